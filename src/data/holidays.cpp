#include "data/holidays.h"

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
  return detail::NumberedListIn(content, section, kMaxListedDays, CompactDate);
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
