#pragma once
// The holiday lists of the data file `set`, sections `holiday` (days off) and
// `notholiday` (weekend days made working days), merged with the built-in
// lists (core/holidays.h):
//
//   [holiday]
//   num=2
//   1=20270206
//   2=20270207
//
// Keys are the decimal numbers 1 … num; each value is a day written
// "yyyyMMdd" and compared as text, so "2012-01-23" never matches anything.
// The file is read once per computation: the count and every key of both
// lists come from that one look at the disk, so a file the downloader has
// just replaced is seen whole at the next computation. Used by the window and
// by tallivo-calc alike.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/holidays.h"
#include "data/ini_file.h"

namespace tallivo::data {

inline constexpr std::string_view kHolidaySection = "holiday";
inline constexpr std::string_view kWorkingDaySection = "notholiday";

// No list is read past this key, whatever its count says: a damaged or
// hostile download with num=2147483647 must not keep the window busy. Real
// lists hold a few dozen days a year.
inline constexpr std::int32_t kMaxListedDays = 10000;

// The days of the keys 1 … num of `section` in the file's content that hold
// a day written "yyyyMMdd" (an entry that is not a calendar day can match no
// day and is left out).
std::vector<DaySerial> ListedDaysIn(std::string_view content, std::string_view section);

// The built-in lists together with those of the data file and the marks of
// its days (entry_marks.h), read in one look at the disk. Without a data
// file (nullptr), or with none on disk, the built-in lists alone.
HolidayCalendar ReadHolidayCalendar(const IniFile* data_file);

// The note of a day (HolidayCalendar::Note) with the data file read once:
// empty; "假日 " when the weekday name is 星期六 or 星期日; "放假公休调休" for a
// listed day off; "调为工作日" for a listed working day.
std::string DayNote(const IniFile* data_file, std::string_view weekday_name,
                    std::string_view compact_date);

}  // namespace tallivo::data
