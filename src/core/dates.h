#pragma once
// Calendar arithmetic shared by every date-based calculator. A date is a day
// serial: whole days counted from 1899-12-30 (serial 0) on the proleptic
// Gregorian calendar.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallivo {

using DaySerial = std::int32_t;

struct CivilDate {
  int year = 1899;
  int month = 12;  // 1..12
  int day = 30;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// A span in years, months and days, as a court states a period.
struct Span {
  int years = 0;
  int months = 0;
  int days = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// Serial of a valid calendar date (the caller checks validity).
DaySerial ToSerial(int year, int month, int day);
// The same at compile time, for the constant tables of rates.
constexpr DaySerial ConstantSerial(int y, unsigned m, unsigned d) {
  using namespace std::chrono;
  return static_cast<DaySerial>(
      (sys_days{year{y} / month{m} / day{d}} - sys_days{year{1899} / 12 / 30}).count());
}
DaySerial ToSerial(const CivilDate& date);
CivilDate FromSerial(DaySerial serial);

// 0 = Sunday … 6 = Saturday.
int WeekdayOf(DaySerial serial);
// 星期日 … 星期六, whatever the system locale.
std::string_view ChineseWeekdayName(DaySerial serial);

bool IsLeapYear(int year);
// 28..31; 30 for a month number outside 1..12.
int DaysInMonth(int year, int month);

// The span from start to end, borrowing the days left in the start month and
// treating an end on the last day of its month as a whole month. Called with
// the earlier date first; an end before the start gives the mechanical result
// (negative years, months and days in their usual ranges).
Span SpanYMD(DaySerial start, DaySerial end);

// The unit of a period: 日, 月, 年 (kPeriodUnitNames, in this order).
enum class PeriodUnit { kDays, kMonths, kYears };
inline constexpr std::string_view kPeriodUnitNames[] = {"日", "月", "年"};

// start + count units. Days are added to the serial. Months (a year is 12
// months) give the same day of the month count months on, or the last day of
// that month when it has no such day (2014-05-28 + 3 months = 2014-08-28,
// 2012-01-31 + 1 month = 2012-02-29); a negative count goes back the same
// way. Nothing when the result would lie outside the years 1 to 9999.
std::optional<DaySerial> AddPeriod(DaySerial start, std::int32_t count, PeriodUnit unit);

// "yyyy-mm-dd" (an exact calendar date, nothing else) to a serial.
std::optional<DaySerial> ParseIsoDate(std::string_view text);
// "yyyymmdd", eight digits naming a calendar date, to a serial (the data
// file's lists write their days so).
std::optional<DaySerial> ParseCompactDate(std::string_view text);
// "yyyy-mm-dd" and "yyyymmdd".
std::string FormatIsoDate(DaySerial serial);
std::string FormatCompactDate(DaySerial serial);

// The days a date can be picked from, in the window's date pickers and for
// tallivo-calc: the first day of the Gregorian calendar in Britain to the
// last of the year 9999.
inline constexpr DaySerial kFirstPickableDay = ConstantSerial(1752, 9, 14);
inline constexpr DaySerial kLastPickableDay = ConstantSerial(9999, 12, 31);

// "Y年M个月D天", the span as the calculators label it.
std::string SpanText(const Span& span);

}  // namespace tallivo
