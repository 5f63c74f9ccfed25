/*
 * Turns calendar dates into day serials and back, and builds date arithmetic, parsing and
 * formatting on that pair. ToSerial and FromSerial shift std::chrono's day count by one fixed
 * origin. Period and span code splits a serial into year, month and day, works on those fields,
 * and AddPeriod joins them again. ToSerial checks nothing, so the parsers and AddPeriod settle the
 * ranges before they call it.
 */
#include "core/dates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace tallivo {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Serial 0. ConstantSerial in the header spells out the same origin, so the two must change
// together. 1900-01-01 is serial 2.
constexpr sys_days kEpoch = sys_days{year{1899} / 12 / 30};

}  // namespace

DaySerial ToSerial(int y, int m, int d) {
  const sys_days days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
  return static_cast<DaySerial>((days - kEpoch).count());
}

DaySerial ToSerial(const CivilDate& date) { return ToSerial(date.year, date.month, date.day); }

CivilDate FromSerial(DaySerial serial) {
  const year_month_day ymd{kEpoch + std::chrono::days{serial}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int WeekdayOf(DaySerial serial) {
  return static_cast<int>(std::chrono::weekday{kEpoch + std::chrono::days{serial}}.c_encoding());
}

std::string_view ChineseWeekdayName(DaySerial serial) {
  // Sunday comes first because WeekdayOf, which gives the index, counts from Sunday as 0.
  static constexpr std::array<std::string_view, 7> kNames = {
      "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  return kNames[WeekdayOf(serial)];
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  switch (m) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 2:
      return IsLeapYear(y) ? 29 : 28;
    default:
      return 30;  // April, June, September, November, and any other number
  }
}

Span SpanYMD(DaySerial start, DaySerial end) {
  const CivilDate s = FromSerial(start);
  const CivilDate e = FromSerial(end);
  const int start_month_length = DaysInMonth(s.year, s.month);
  const int end_month_length = DaysInMonth(e.year, e.month);

  Span span{e.year - s.year, e.month - s.month, 0};
  if (e.day >= s.day) {
    // The end month comes earlier in its year: 2013-11-10 to 2014-02-20 starts as 1 year, -9
    // months and becomes 0 years, 3 months, 10 days.
    if (span.months < 0) {
      span.years -= 1;
      span.months += 12;
    }
    span.days = e.day - s.day;
    return span;
  }
  // One month is borrowed: the days left in the start month plus the end day.
  if (span.months <= 0) {
    // Eleven, not twelve: one month of the year taken back is the borrowed one. 2013-11-20 to
    // 2014-02-10 goes from 1 year, -9 months to 0 years, 2 months, with 10 + 10 = 20 days.
    span.years -= 1;
    span.months += 11;
  } else {
    span.months -= 1;
  }
  span.days = (start_month_length - s.day) + e.day;
  if (e.day == end_month_length) {
    // An end on the last day of its month completes the borrowed month.
    span.days = start_month_length - s.day;
    // 2014-01-31 to 2014-02-28 thus gives 1 month, 0 days. The count can reach 12, as from
    // 2012-02-29 to 2013-02-28, which becomes 1 year.
    span.months += 1;
    if (span.months == 12) {
      span.years += 1;
      span.months = 0;
    }
  }
  return span;
}

std::optional<DaySerial> AddPeriod(DaySerial start, std::int32_t count, PeriodUnit unit) {
  constexpr int kFirstYear = 1;
  constexpr int kLastYear = 9999;
  if (unit == PeriodUnit::kDays) {
    // Added in 64 bits, so that a large count is refused by the range test instead of overflowing
    // the serial.
    const std::int64_t end = std::int64_t{start} + count;
    if (end < ToSerial(kFirstYear, 1, 1) || end > ToSerial(kLastYear, 12, 31)) return std::nullopt;
    return static_cast<DaySerial>(end);
  }
  // 12 × a 32-bit count fits in 64 bits.
  const std::int64_t months = unit == PeriodUnit::kYears ? std::int64_t{count} * 12 : count;
  const CivilDate s = FromSerial(start);
  // Months counted from year 0, January as 0. 2014-11-30 + 3 months: 2014 × 12 + 10 + 3 = 24181,
  // which is year 2015, remainder 1, so February, and day 30 is cut to 28.
  const std::int64_t index = std::int64_t{s.year} * 12 + (s.month - 1) + months;
  // Tested before the division, which would round a negative index toward zero and give a wrong
  // month.
  if (index < kFirstYear * 12 || index >= (kLastYear + 1) * 12) return std::nullopt;
  const int year = static_cast<int>(index / 12);
  const int month = static_cast<int>(index % 12) + 1;
  return ToSerial(year, month, std::min(s.day, DaysInMonth(year, month)));
}

std::optional<DaySerial> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](std::size_t pos, std::size_t len) -> int {
    int value = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int y = number(0, 4);
  const int m = number(5, 2);
  const int d = number(8, 2);
  // The -1 of a non-digit fails here too. The month is tested before DaysInMonth, which would
  // answer 30 for a month that does not exist.
  if (y < 0 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return ToSerial(y, m, d);
}

std::optional<DaySerial> ParseCompactDate(std::string_view text) {
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  // Rewritten with hyphens so that ParseIsoDate makes the calendar check: "20140230" becomes
  // "2014-02-30" and is refused.
  std::string iso(text.substr(0, 4));
  iso.append("-").append(text.substr(4, 2)).append("-").append(text.substr(6, 2));
  return ParseIsoDate(iso);
}

std::string FormatIsoDate(DaySerial serial) {
  const CivilDate d = FromSerial(serial);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string FormatCompactDate(DaySerial serial) {
  const CivilDate d = FromSerial(serial);
  // The digit path below holds four year digits; a year such as 10000 would put 10 in the first
  // place, which is no digit.
  if (d.year < 0 || d.year > 9999) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
  }
  // The segment lines write two of these each: digits without printf.
  const int digits[8] = {d.year / 1000, d.year / 100 % 10, d.year / 10 % 10, d.year % 10,
                         d.month / 10,  d.month % 10,      d.day / 10,       d.day % 10};
  std::string text(8, '0');
  for (int i = 0; i < 8; ++i) text[i] = static_cast<char>('0' + digits[i]);
  return text;
}

std::string SpanText(const Span& span) {
  return std::to_string(span.years) + "年" + std::to_string(span.months) + "个月" +
         std::to_string(span.days) + "天";
}

}  // namespace tallivo
