/*
 * Builds the holiday calendar from the data file's two lists and their marks, and looks up a day's
 * note in it.
 */
#include "data/holidays.h"

#include "data/entry_marks.h"

namespace tallivo::data {

std::vector<DaySerial> ListedDaysIn(std::string_view content, std::string_view section) {
  return detail::NumberedListIn(content, section, kMaxListedDays, ParseCompactDate);
}

HolidayCalendar ReadHolidayCalendar(const IniFile* data_file) {
  if (data_file == nullptr) return HolidayCalendar();
  // The lists and the marks all come from this one string, so a file replaced meanwhile cannot mix
  // old days with new marks.
  const std::string content = data_file->ReadContent();
  return HolidayCalendar(ListedDaysIn(content, kHolidaySection),
                         ListedDaysIn(content, kWorkingDaySection), HolidayMarksIn(content));
}

std::string DayNote(const IniFile* data_file, std::string_view weekday_name,
                    std::string_view compact_date) {
  if (const auto day = ParseCompactDate(compact_date)) {
    return std::string(ReadHolidayCalendar(data_file).Note(*day));
  }
  // Reached only when the date does not parse: the weekday name alone decides, and the data file
  // is not read.
  return weekday_name == "星期六" || weekday_name == "星期日" ? std::string(kWeekendNote)
                                                              : std::string();
}

}  // namespace tallivo::data
