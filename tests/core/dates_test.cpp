/*
 * Checks calendar arithmetic done on day serials, where the difference of two serials is a number
 * of days. D turns ISO text into a serial, and the tests feed such serials to the formatters, to
 * SpanYMD, which splits a distance into years, months and days, and to AddPeriod, which moves a
 * date by a count. Those two must agree on month ends, so some cases add a period and then measure
 * it again.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

namespace tallivo {
namespace {

// The optional is dereferenced unchecked, so iso must be a valid date; texts meant to be refused
// go to ParseIsoDate directly.
DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

TEST(Dates, SerialsCountFrom18991230) {
  // 30 December 1899 is day 0 and the 31st is day 1, which makes 1 January 1900 day 2.
  EXPECT_EQ(ToSerial(1899, 12, 30), 0);
  EXPECT_EQ(ToSerial(1900, 1, 1), 2);
  EXPECT_EQ(ToSerial(2012, 1, 9), 40917);
  EXPECT_EQ(FromSerial(40917), (CivilDate{2012, 1, 9}));
  EXPECT_EQ(D("2011-01-31") - D("2011-01-01"), 30);
  EXPECT_EQ(FormatCompactDate(D("2012-06-08")), "20120608");
  EXPECT_EQ(FormatIsoDate(D("2012-02-29")), "2012-02-29");
}

TEST(Dates, WeekdaysInChinese) {
  EXPECT_EQ(ChineseWeekdayName(D("2012-02-29")), "星期三");
  EXPECT_EQ(ChineseWeekdayName(D("2012-01-01")), "星期日");
  EXPECT_EQ(ChineseWeekdayName(D("2011-12-31")), "星期六");
  // Day 0 is a Saturday, so every multiple of 7 is one too: 2011-12-31 is serial 40908 = 7 × 5844.
  EXPECT_EQ(ChineseWeekdayName(0), "星期六");
}

TEST(Dates, ParseIsoDateRejectsWhatIsNotACalendarDay) {
  // Two sorts of refusal: days that do not exist, and real days not written as four, two and two
  // digits joined by hyphens.
  for (const char* text : {"2011-02-29", "2011-13-01", "2011-00-10", "2011-1-1", "20110101",
                           "2011/01/01", "abcd-ef-gh", ""}) {
    EXPECT_FALSE(ParseIsoDate(text).has_value()) << text;
  }
  EXPECT_TRUE(ParseIsoDate("2000-02-29").has_value());
}

TEST(Dates, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2012));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2011));
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2012, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2011, 2), 28);
  EXPECT_EQ(DaysInMonth(2011, 1), 31);
  EXPECT_EQ(DaysInMonth(2011, 4), 30);
  EXPECT_EQ(DaysInMonth(2011, 12), 31);
  // Months 0 and 13 give 30 and no error, so the result cannot be used to tell whether a month is
  // valid.
  EXPECT_EQ(DaysInMonth(2011, 0), 30);
  EXPECT_EQ(DaysInMonth(2011, 13), 30);
}

TEST(SpanYMD, BorrowsTheStartMonthAndCompletesMonthEnds) {
  // Missing days are borrowed from the start's month: 20 January to 10 March is 10 - 20 + 31 = 21
  // days and one month. An end on the last day of a month shorter than the start day completes
  // that month: 30 January to 28 February is one day left in January plus all of February, {0, 1,
  // 1}.
  const struct {
    const char* start;
    const char* end;
    // Years, months, days. With the end before the start only the years are negative: 15 to 14
    // June 2011 borrows 30 days, then 12 months, and gives {-1, 11, 29}.
    Span span;
  } cases[] = {
      {"2011-05-10", "2011-05-10", {0, 0, 0}},
      {"2011-01-15", "2011-02-28", {0, 1, 13}},
      {"2011-02-28", "2011-03-31", {0, 1, 3}},
      {"2011-01-01", "2011-12-31", {0, 11, 30}},
      {"2011-01-01", "2012-01-01", {1, 0, 0}},
      {"2011-12-31", "2012-01-31", {0, 1, 0}},
      {"2011-01-31", "2011-03-01", {0, 1, 1}},
      {"2011-01-20", "2011-03-10", {0, 1, 21}},
      {"2010-12-15", "2011-01-10", {0, 0, 26}},
      {"2011-03-30", "2011-04-29", {0, 0, 30}},
      {"2011-01-31", "2011-02-28", {0, 1, 0}},
      {"2011-01-30", "2011-02-28", {0, 1, 1}},
      {"2011-08-31", "2011-09-30", {0, 1, 0}},
      {"2011-01-31", "2012-01-30", {0, 11, 30}},
      {"2012-02-29", "2013-02-28", {1, 0, 0}},
      {"2012-02-29", "2015-02-28", {3, 0, 0}},
      {"2011-06-15", "2011-06-14", {-1, 11, 29}},
      {"2013-05-10", "2012-03-05", {-2, 9, 26}},
      {"2011-03-31", "2011-04-30", {0, 1, 0}},
      {"2011-08-30", "2011-09-30", {0, 1, 0}},
      {"2011-09-30", "2011-10-31", {0, 1, 1}},
      {"2011-03-31", "2012-02-29", {0, 11, 0}},
      {"2012-01-31", "2012-02-29", {0, 1, 0}},
      {"2012-03-15", "2012-03-14", {-1, 11, 30}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpanYMD(D(c.start), D(c.end)), c.span) << c.start << " -> " << c.end;
  }
  EXPECT_EQ(SpanText({0, 1, 21}), "0年1个月21天");
  EXPECT_EQ(SpanText({-1, 11, 30}), "-1年11个月30天");
}

TEST(AddPeriod, MonthsAndYearsKeepTheDayOrTakeTheMonthEnd) {
  // Months carry over year ends both ways: 15 January 2012 less 13 months is 15 December 2010. The
  // day is only ever lowered to fit, so 30 April plus six months is 30 October, not the 31st.
  const struct {
    const char* start;
    std::int32_t count;
    PeriodUnit unit;
    const char* end;
  } cases[] = {
      {"2014-05-28", 3, PeriodUnit::kMonths, "2014-08-28"},
      {"2012-01-31", 1, PeriodUnit::kMonths, "2012-02-29"},  // leap year
      {"2011-01-31", 1, PeriodUnit::kMonths, "2011-02-28"},  // common year
      {"2011-12-31", 2, PeriodUnit::kMonths, "2012-02-29"},
      {"2011-08-31", 1, PeriodUnit::kMonths, "2011-09-30"},
      {"2012-01-15", 0, PeriodUnit::kMonths, "2012-01-15"},
      {"2012-01-15", 12, PeriodUnit::kMonths, "2013-01-15"},
      {"2026-04-30", 6, PeriodUnit::kMonths, "2026-10-30"},
      {"2012-03-31", -1, PeriodUnit::kMonths, "2012-02-29"},
      {"2012-01-15", -13, PeriodUnit::kMonths, "2010-12-15"},
      {"2024-02-29", 1, PeriodUnit::kYears, "2025-02-28"},
      {"2024-02-29", 4, PeriodUnit::kYears, "2028-02-29"},
      {"2024-02-29", -1, PeriodUnit::kYears, "2023-02-28"},
      {"2024-02-29", 2, PeriodUnit::kYears, "2026-02-28"},
      {"2012-01-09", 15, PeriodUnit::kDays, "2012-01-24"},
      {"2012-03-15", -1, PeriodUnit::kDays, "2012-03-14"},
  };
  for (const auto& c : cases) {
    // An empty result equals no serial, so a period refused by mistake fails here without being
    // dereferenced.
    EXPECT_EQ(AddPeriod(D(c.start), c.count, c.unit), D(c.end)) << c.start << " + " << c.count;
  }
  // The span of a whole number of months is that many months.
  EXPECT_EQ(SpanYMD(D("2014-05-28"), *AddPeriod(D("2014-05-28"), 3, PeriodUnit::kMonths)),
            (Span{0, 3, 0}));
  // The addition lowers the day to 28 February 2025, and the span still has to count that as a
  // full year.
  EXPECT_EQ(SpanYMD(D("2024-02-29"), *AddPeriod(D("2024-02-29"), 1, PeriodUnit::kYears)),
            (Span{1, 0, 0}));
}

TEST(AddPeriod, NothingBeyondTheYears1To9999) {
  EXPECT_EQ(AddPeriod(D("9999-12-01"), 1, PeriodUnit::kMonths), std::nullopt);
  EXPECT_EQ(AddPeriod(D("9999-12-01"), 30, PeriodUnit::kDays), D("9999-12-31"));
  EXPECT_EQ(AddPeriod(D("9999-12-01"), 31, PeriodUnit::kDays), std::nullopt);
  // One month before January of year 1 is refused even though the day could be fitted; the next
  // case starts in February and stays in range.
  EXPECT_EQ(AddPeriod(D("0001-01-31"), -1, PeriodUnit::kMonths), std::nullopt);
  EXPECT_EQ(AddPeriod(D("0001-02-28"), -1, PeriodUnit::kMonths), D("0001-01-28"));
  // Counts at the limits of a 32-bit integer must give no date, so no sum may wrap round into a
  // valid one.
  EXPECT_EQ(AddPeriod(D("2012-01-09"), 2147483647, PeriodUnit::kYears), std::nullopt);
  EXPECT_EQ(AddPeriod(D("2012-01-09"), -2147483647 - 1, PeriodUnit::kYears), std::nullopt);
  EXPECT_EQ(AddPeriod(D("2012-01-09"), 2147483647, PeriodUnit::kMonths), std::nullopt);
  EXPECT_EQ(AddPeriod(D("2012-01-09"), 2147483647, PeriodUnit::kDays), std::nullopt);
  // 2012 + 7987 = 9999, the last year allowed.
  EXPECT_EQ(AddPeriod(D("2012-01-09"), 7987, PeriodUnit::kYears), D("9999-01-09"));
  EXPECT_EQ(AddPeriod(D("2012-01-09"), 7988, PeriodUnit::kYears), std::nullopt);
}

}  // namespace
}  // namespace tallivo
