#include "data/holidays.h"

#include <algorithm>

namespace tallivo::data {
namespace {

// "yyyyMMdd", eight digits naming a calendar day, as its serial.
std::optional<DaySerial> CompactDate(std::string_view text) {
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string iso = std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) +
                          "-" + std::string(text.substr(6, 2));
  return ParseIsoDate(iso);
}

}  // namespace

std::vector<DaySerial> ListedDaysIn(std::string_view content, std::string_view section) {
  const std::int32_t count =
      std::clamp(detail::IntegerIn(content, section, "num").value_or(0), 0, kMaxListedDays);
  std::vector<DaySerial> days;
  for (const auto& value : detail::NumberedValuesIn(content, section, count)) {
    if (!value) continue;
    if (const auto day = CompactDate(*value)) days.push_back(*day);
  }
  return days;
}

HolidayCalendar ReadHolidayCalendar(const IniFile* data_file) {
  if (data_file == nullptr) return HolidayCalendar();
  const std::string content = data_file->ReadContent();
  return HolidayCalendar(ListedDaysIn(content, kHolidaySection),
                         ListedDaysIn(content, kWorkingDaySection));
}

std::string DayNote(const IniFile* data_file, std::string_view weekday_name,
                    std::string_view compact_date) {
  if (const auto day = CompactDate(compact_date)) {
    return std::string(ReadHolidayCalendar(data_file).Note(*day));
  }
  return weekday_name == "星期六" || weekday_name == "星期日" ? std::string(kWeekendNote)
                                                              : std::string();
}

}  // namespace tallivo::data
