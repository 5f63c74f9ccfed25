#pragma once
// The note that the date calculator writes beside an end date: a weekend day,
// a listed day off, a listed working day. The two lists live in the data file
// `set`, sections `holiday` and `notholiday`:
//
//   [holiday]
//   num=2
//   1=20120123
//   2=20120124
//
// Keys are the decimal numbers 1 … num; each value is a day written
// "yyyyMMdd" and compared as text, so "2012-01-23" never matches anything.
// The count is read again before each key (every read sees the disk), and the
// loop goes on after a match. Used by the window and by tallivo-calc alike.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/ini_file.h"

namespace tallivo::data {

inline constexpr std::string_view kWeekendNote = "假日 ";
inline constexpr std::string_view kHolidayNote = "放假公休调休";
inline constexpr std::string_view kWorkingDayNote = "调为工作日";

inline constexpr std::string_view kHolidaySection = "holiday";
inline constexpr std::string_view kWorkingDaySection = "notholiday";

// No list is read past this key, whatever its count says: a damaged or
// hostile download with num=2147483647 would otherwise keep the window busy
// for hours, two file reads per key. Real lists hold a few dozen days a year.
inline constexpr std::int32_t kMaxListedDays = 10000;

// Whether `compact_date` ("yyyyMMdd") is the value of one of the keys
// 1 … num of `section`.
bool IsListedDay(const IniFile& data_file, std::string_view section,
                 std::string_view compact_date);

// The note of a day, later rules overriding earlier ones: empty; "假日 " when
// the weekday name is 星期六 or 星期日; "放假公休调休" when the day is in the
// holiday list; "调为工作日" when it is in the working-day list. Without a
// data file (nullptr) only the weekend rule applies.
std::string DayNote(const IniFile* data_file, std::string_view weekday_name,
                    std::string_view compact_date);

}  // namespace tallivo::data
