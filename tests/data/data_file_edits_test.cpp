// The user's changes to the data file: each leaves every line it does not
// change as it was, writes the sections it changes in the form older
// programs read, and marks where the entries came from; and the program's
// today with its test clock.
#include "data/data_file_edits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "data/calculation_data.h"
#include "data/holidays.h"
#include "data/local_time.h"
#include "data/lpr_list.h"
#include "data/today.h"

namespace tallivo::data {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

// A data file as the update site serves it: the version, links, a list,
// the LPR section, CRLF line ends, a comment.
constexpr std::string_view kSiteFile =
    "[ad]\r\nnum=12\r\n"
    "[holiday]\r\nnum=2\r\n1=20280101\r\n2=20200131\r\n"
    "[lpr]\r\n; the site's publications\r\nnum=2\r\n1=20261221,2.90,3.40\r\n2=20270120,2.85,3.35\r\n\r\n"
    "[links]\r\nnum=1\r\n1=http://example.org\r\n";

TEST(DataFileEdits, AnLprEntryByHandReplacesItsDateAndIsMarked) {
  const std::string corrected =
      WithLprEntry(kSiteFile, {D("2026-12-21"), 3.0, 3.5}, EntrySource::kManual);
  EXPECT_EQ(corrected,
            "[ad]\r\nnum=12\r\n"
            "[holiday]\r\nnum=2\r\n1=20280101\r\n2=20200131\r\n"
            "[lpr]\r\nnum=2\r\n1=20270120,2.85,3.35\r\n2=20261221,3.00,3.50\r\n"
            "; the site's publications\r\n\r\n"
            "[links]\r\nnum=1\r\n1=http://example.org\r\n"
            "[lpr_source]\r\n20261221=manual\r\n");
  // Today's reader of [lpr] takes it; the tables know where it came from.
  EXPECT_EQ(LprEntriesIn(corrected),
            (std::vector<LprPublication>{{D("2027-01-20"), 2.85, 3.35}, {D("2026-12-21"), 3.0, 3.5}}));
  const CalculationData tables = CalculationDataIn(corrected);
  EXPECT_EQ(tables.LprSourceOf(D("2026-12-21")), EntrySource::kManual);
  EXPECT_EQ(tables.LprSourceOf(D("2027-01-20")), EntrySource::kDataFile);
  EXPECT_EQ(tables.LprSourceOf(D("2026-11-20")), EntrySource::kBuiltIn);

  // Taken out again: the entry and its mark; a date the file lists none of
  // is no change.
  const std::optional<std::string> removed = WithoutLprEntry(corrected, D("2026-12-21"));
  ASSERT_TRUE(removed);
  EXPECT_EQ(LprEntriesIn(*removed), (std::vector<LprPublication>{{D("2027-01-20"), 2.85, 3.35}}));
  EXPECT_EQ(removed->find("20261221"), std::string::npos);
  EXPECT_EQ(WithoutLprEntry(*removed, D("2026-11-20")), std::nullopt);

  // A new file; an entry the same as the built-in one of its date is built in.
  const std::string fresh = WithLprEntry("", {D("2026-11-20"), 3.0, 3.5}, EntrySource::kManual);
  EXPECT_EQ(fresh, "[lpr]\r\nnum=1\r\n1=20261120,3.00,3.50\r\n[lpr_source]\r\n20261120=manual\r\n");
  EXPECT_EQ(CalculationDataIn(fresh).LprSourceOf(D("2026-11-20")), EntrySource::kBuiltIn);
}

// The arrangement of 2020 as its first notice gave it (春节 01-24 … 01-30,
// working 01-19 and 02-01) in place of the data file's days of that year;
// then again with the extension: the second leaves nothing of the first.
TEST(DataFileEdits, AYearsArrangementReplacesTheOneTheFileHeld) {
  std::vector<ArrangedDay> spring;
  for (DaySerial day = D("2020-01-24"); day <= D("2020-01-30"); ++day) {
    spring.push_back({day, false, "春节", EntrySource::kNotice});
  }
  spring.push_back({D("2020-01-19"), true, "春节", EntrySource::kNotice});
  spring.push_back({D("2020-02-01"), true, "春节", EntrySource::kNotice});
  const std::string first = WithArrangement(kSiteFile, 2020, spring);
  // The other year's day stays, the file's own day of 2020 goes.
  EXPECT_EQ(ListedDaysIn(first, kHolidaySection).front(), D("2028-01-01"));
  EXPECT_EQ(ListedDaysIn(first, kHolidaySection).size(), 1u + 7u);
  EXPECT_EQ(ListedDaysIn(first, kWorkingDaySection),
            (std::vector<DaySerial>{D("2020-01-19"), D("2020-02-01")}));
  EXPECT_NE(first.find("[holiday_source]\r\n20200124=notice,春节\r\n"), std::string::npos);
  EXPECT_NE(first.find("[lpr]\r\n; the site's publications\r\nnum=2\r\n"), std::string::npos);  // untouched
  const HolidayCalendar calendar = CalculationDataIn(first).holidays();
  EXPECT_EQ(calendar.Note(D("2020-01-31")), "");  // the built-in extension gave way
  EXPECT_EQ(calendar.Note(D("2020-02-01")), "调为工作日");
  EXPECT_EQ(calendar.Arrangement(2020).size(), 9u);

  spring.erase(spring.end() - 1);  // 02-01 a day off now, 01-31 and 02-02 too
  for (const char* day : {"2020-01-31", "2020-02-01", "2020-02-02"}) {
    spring.push_back({D(day), false, "春节", EntrySource::kNotice});
  }
  const std::string second = WithArrangement(first, 2020, spring);
  EXPECT_EQ(ListedDaysIn(second, kWorkingDaySection), std::vector<DaySerial>{D("2020-01-19")});
  EXPECT_EQ(ListedDaysIn(second, kHolidaySection).size(), 1u + 10u);
  EXPECT_EQ(second.find("20200201=notice"), second.rfind("20200201=notice"));  // one mark
  EXPECT_EQ(CalculationDataIn(second).holidays().Note(D("2020-02-01")), "放假公休调休");
}

TEST(DataFileEdits, AnotherDataFilesEntriesAreShownAndMarked) {
  const std::string imported =
      "[lpr]\nnum=3\n1=20261120,3.00,3.50\n2=20261221,2.90,3.40\n3=20270120,2.80,3.30\n"
      "[holiday]\nnum=2\n1=20280101\n2=20270101\n[notholiday]\nnum=1\n1=20280129\n"
      "[holiday_source]\n20280101=notice,元旦\n";
  const DataFileImport result = ImportDataFile(kSiteFile, imported);
  EXPECT_EQ(result.problem, "");
  // What the file holds already, built in or its own, is no change.
  EXPECT_EQ(result.changes,
            (std::vector<std::string>{
                "更正 LPR 2027年1月20日：一年期2.85%，五年期以上3.35% → 一年期2.80%，五年期以上3.30%",
                "上班 2028年1月29日 星期六"}));
  const CalculationData tables = CalculationDataIn(result.content);
  EXPECT_EQ(tables.LprSourceOf(D("2027-01-20")), EntrySource::kImportedFile);
  EXPECT_EQ(tables.holidays().Note(D("2028-01-29")), "调为工作日");
  EXPECT_EQ(ImportDataFile(kSiteFile, "[links]\nnum=0\n").problem,
            "文件中没有可读的LPR或节假日数据（[lpr]、[holiday]、[notholiday]）。");
}

// The program's today: the local date, or the day of TALLIVO_TODAY.
TEST(Today, TheLocalDateUnlessTheTestClockSaysOtherwise) {
  const auto local_date = [] {
    const std::tm local = LocalTime(std::time(nullptr));
    return ToSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  };
  // The local date, read on either side of Today (a midnight between).
  const auto is_local_date = [&local_date] {
    const DaySerial before = local_date();
    const DaySerial today = Today();
    return today == before || today == local_date();
  };
  const auto set = [](const char* value) {
#ifdef _WIN32
    _putenv_s(kTodayVariable, value);
#else
    setenv(kTodayVariable, value, 1);
#endif
  };
  set("2027-01-04");
  EXPECT_EQ(Today(), D("2027-01-04"));
  set("2027年11月1日");
  EXPECT_EQ(Today(), D("2027-11-01"));
  set("not a day");
  EXPECT_TRUE(is_local_date());
#ifdef _WIN32
  _putenv_s(kTodayVariable, "");
#else
  unsetenv(kTodayVariable);
#endif
  EXPECT_TRUE(is_local_date());
}

}  // namespace
}  // namespace tallivo::data
