#include "data/holidays.h"

namespace tallivo::data {

bool IsListedDay(const IniFile& data_file, std::string_view section,
                 std::string_view compact_date) {
  bool listed = false;
  for (std::int32_t k = 1; k <= kMaxListedDays; ++k) {
    // The count as the file says it now: the downloader may have replaced
    // the file since the previous key.
    if (k > data_file.ReadInteger(section, "num", 0)) break;
    if (data_file.ReadString(section, std::to_string(k), "") == compact_date) listed = true;
  }
  return listed;
}

std::string DayNote(const IniFile* data_file, std::string_view weekday_name,
                    std::string_view compact_date) {
  std::string note;
  if (weekday_name == "星期六" || weekday_name == "星期日") note = kWeekendNote;
  if (data_file == nullptr) return note;
  if (IsListedDay(*data_file, kHolidaySection, compact_date)) note = kHolidayNote;
  if (IsListedDay(*data_file, kWorkingDaySection, compact_date)) note = kWorkingDayNote;
  return note;
}

}  // namespace tallivo::data
