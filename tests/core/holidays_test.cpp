// Days off as a court counts a deadline: the built-in arrangements, the lists
// a data file adds, the roll-over to the next working day and the warning for
// years the lists do not cover. Expected days come from the State Council
// notices and a calendar.
#include "core/holidays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

struct EndDateCase {
  const char* end;
  const char* note;
  const char* line;  // the date page's line under the note
};

void ExpectNotes(const HolidayCalendar& calendar, std::initializer_list<EndDateCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    const EndDateNotes notes = DescribeEndDate(calendar, D(c.end));
    EXPECT_EQ(notes.note, c.note);
    EXPECT_EQ(RollOverLine(notes), c.line);
  }
}

TEST(HolidayCalendar, BuiltInListsAreExactlyTheArrangementsFile) {
  // Every day of the file with its kind, and no other listed day from the
  // first row's month to the end of the last year.
  std::ifstream in(HOLIDAYS_CSV);
  ASSERT_TRUE(in) << HOLIDAYS_CSV;
  std::string line;
  std::getline(in, line);
  ASSERT_EQ(line, "date,kind,name");
  std::map<DaySerial, std::string> kinds;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string date, kind;
    std::getline(row, date, ',');
    std::getline(row, kind, ',');
    const auto day = ParseIsoDate(date);
    ASSERT_TRUE(day) << line;
    kinds[*day] = kind;
  }
  ASSERT_EQ(kinds.size(), 645u);

  const HolidayCalendar calendar;
  EXPECT_EQ(calendar.newest_year(), 2026);
  EXPECT_EQ(HolidayCalendar::BuiltInNewestYear(), 2026);
  for (DaySerial day = D("2007-12-01"); day <= D("2026-12-31"); ++day) {
    const std::chrono::weekday weekday{std::chrono::sys_days{std::chrono::year{1899} / 12 / 30} +
                                       std::chrono::days{day}};
    const bool weekend = weekday == std::chrono::Saturday || weekday == std::chrono::Sunday;
    const auto found = kinds.find(day);
    const std::string_view expected = found == kinds.end() ? (weekend ? "假日 " : "")
                                      : found->second == "holiday" ? "放假公休调休"
                                                                   : "调为工作日";
    ASSERT_EQ(calendar.Note(day), expected) << FormatIsoDate(day);
  }
}

TEST(HolidayCalendar, RollOverToTheNextWorkingDay) {
  const HolidayCalendar calendar;
  ExpectNotes(calendar, {
      // 国庆 2026: 10-01 … 10-07 off; Thursday 10-08 is the first working day.
      {"2026-10-03", "放假公休调休", "顺延至2026-10-08 星期四"},
      // 春节 2025: Sunday 01-26 is a make-up working day.
      {"2025-01-26", "调为工作日", ""},
      // 春节 2024: 02-10 … 02-17 off, then the make-up Sunday 02-18.
      {"2024-02-10", "放假公休调休", "顺延至2024-02-18 星期日"},
      // 元旦 2012: Sunday 01-01 … Tuesday 01-03 off.
      {"2012-01-01", "放假公休调休", "顺延至2012-01-04 星期三"},
      // A plain weekend and a plain weekday in a covered year.
      {"2026-12-26", "假日 ", "顺延至2026-12-28 星期一"},
      {"2026-12-31", "", ""},
      // 2027 is not in the lists: the warning, with and without a roll-over.
      {"2027-03-13", "假日 ", "顺延至2027-03-15 星期一（2027年节假日安排未收录）"},
      {"2027-03-15", "", "（2027年节假日安排未收录）"},
  });
  const EndDateNotes national_day = DescribeEndDate(calendar, D("2026-10-03"));
  EXPECT_EQ(national_day.weekday, "星期六");
  EXPECT_EQ(RolledToText(national_day), "2026-10-08 星期四");
  EXPECT_EQ(national_day.uncovered_year, std::nullopt);
  EXPECT_EQ(RolledToText(DescribeEndDate(calendar, D("2026-12-31"))), "");
  EXPECT_EQ(UncoveredYearText(2027), "2027年节假日安排未收录");
}

TEST(HolidayCalendar, ListedDaysAddToTheBuiltInOnes) {
  // A data file's lists for a National Day week of 2027 with a make-up
  // Saturday, and one more day off at the end of 2026.
  const HolidayCalendar calendar(
      {D("2027-10-07"), D("2027-10-01"), D("2027-10-02"), D("2027-10-03"), D("2027-10-04"),
       D("2027-10-05"), D("2027-10-06"), D("2027-10-01"), D("2026-12-31")},
      {D("2027-10-09"), D("2026-10-03")});
  EXPECT_EQ(calendar.newest_year(), 2027);
  ExpectNotes(calendar, {
      {"2027-10-01", "放假公休调休", "顺延至2027-10-08 星期五"},
      {"2027-10-09", "调为工作日", ""},
      // A working day in either list wins over a day off in the other.
      {"2026-10-03", "调为工作日", ""},
      // Rolled into 2027, which the file now covers.
      {"2026-12-31", "放假公休调休", "顺延至2027-01-01 星期五"},
      // The built-in days still count.
      {"2024-02-10", "放假公休调休", "顺延至2024-02-18 星期日"},
      {"2028-01-03", "", "（2028年节假日安排未收录）"},
  });

  // The year that counts is the one rolled to: a last day off in 2026 that
  // rolls into 2027 warns when nothing lists 2027.
  const HolidayCalendar year_end({D("2026-12-31")}, {});
  EXPECT_EQ(RollOverLine(DescribeEndDate(year_end, D("2026-12-31"))),
            "顺延至2027-01-01 星期五（2027年节假日安排未收录）");
}

}  // namespace
}  // namespace tallivo
