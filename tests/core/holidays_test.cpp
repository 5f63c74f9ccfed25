// Days off as a court counts a deadline: the built-in arrangements, the lists
// a data file adds, the roll-over to the next working day and the warning for
// years the lists do not cover. Expected days come from the State Council
// notices and a calendar.
#include "core/holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

}  // namespace

void PrintTo(const ArrangedDay& d, std::ostream* os) {
  *os << FormatIsoDate(d.day) << (d.working ? " 上班 " : " 放假 ") << d.name << " "
      << EntrySourceText(d.source);
}

namespace {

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

TEST(HolidayCalendar, BuiltInListsAreExactlyTheArrangementsFiles) {
  // Every day of the files with its kind and, for a day off, the holiday it
  // belongs to; no other listed day from the first row's month to the end of
  // the last year.
  struct Row {
    std::string kind;
    std::string name;
  };
  std::map<DaySerial, Row> rows;
  for (const char* path : {HOLIDAYS_CSV, HOLIDAYS_2027_CSV}) {
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line, "date,kind,name");
    while (std::getline(in, line)) {
      std::istringstream row(line);
      std::string date, kind, name;
      std::getline(row, date, ',');
      std::getline(row, kind, ',');
      std::getline(row, name);
      const auto day = ParseIsoDate(date);
      ASSERT_TRUE(day) << line;
      ASSERT_TRUE(rows.emplace(*day, Row{kind, name}).second) << line;
    }
  }
  ASSERT_EQ(rows.size(), 645u + 34u);

  const HolidayCalendar calendar;
  EXPECT_EQ(calendar.newest_year(), 2027);
  EXPECT_EQ(HolidayCalendar::BuiltInNewestYear(), 2027);
  for (DaySerial day = D("2007-12-01"); day <= D("2027-12-31"); ++day) {
    const std::chrono::weekday weekday{std::chrono::sys_days{std::chrono::year{1899} / 12 / 30} +
                                       std::chrono::days{day}};
    const bool weekend = weekday == std::chrono::Saturday || weekday == std::chrono::Sunday;
    const auto found = rows.find(day);
    const bool listed_off = found != rows.end() && found->second.kind == "holiday";
    const std::string_view expected = found == rows.end() ? (weekend ? "假日 " : "")
                                      : listed_off         ? "放假公休调休"
                                                           : "调为工作日";
    ASSERT_EQ(calendar.Note(day), expected) << FormatIsoDate(day);
    const std::optional<NamedHoliday> holiday = calendar.HolidayOf(day);
    ASSERT_EQ(holiday.has_value(), listed_off) << FormatIsoDate(day);
    if (holiday) {
      ASSERT_EQ(holiday->name, found->second.name) << FormatIsoDate(day);
      ASSERT_LE(holiday->first, day);
      ASSERT_GE(holiday->last, day);
    }
  }
}

TEST(HolidayCalendar, TheArrangementOf2027) {
  // 国办发明电〔2026〕10号: 春节 02-05 … 02-13 off, Sundays 01-31 and 02-14
  // working; 国庆 10-01 … 10-07 off, Saturday 10-09 working.
  const HolidayCalendar calendar;
  for (DaySerial day = D("2027-02-05"); day <= D("2027-02-13"); ++day) {
    EXPECT_EQ(calendar.Note(day), "放假公休调休") << FormatIsoDate(day);
    EXPECT_EQ(calendar.HolidayOf(day), (NamedHoliday{"春节", D("2027-02-05"), D("2027-02-13")}));
  }
  for (const char* working : {"2027-01-31", "2027-02-14", "2027-05-08", "2027-09-26", "2027-10-09"}) {
    EXPECT_EQ(calendar.Note(D(working)), "调为工作日") << working;
    EXPECT_FALSE(calendar.IsDayOff(D(working))) << working;
  }
  EXPECT_EQ(calendar.Note(D("2027-02-04")), "");
  EXPECT_EQ(calendar.Note(D("2027-02-15")), "");
  // A plain weekend is a day off of no holiday.
  EXPECT_EQ(calendar.Note(D("2027-06-12")), "假日 ");
  EXPECT_EQ(calendar.HolidayOf(D("2027-06-12")), std::nullopt);
}

TEST(HolidayCalendar, RollOverToTheNextWorkingDay) {
  const HolidayCalendar calendar;
  ExpectNotes(calendar, {
      // 国庆 2026: 10-01 … 10-07 off; Thursday 10-08 is the first working
      // day. The whole holiday is named, from its first day.
      {"2026-10-03", "放假公休调休", "法定节假日，顺延至2026-10-08 星期四（10月1日至10月7日 国庆节放假）"},
      // 春节 2025: Sunday 01-26 is a make-up working day, said in plain words.
      {"2025-01-26", "调为工作日", "调休上班日"},
      // 春节 2024: 02-10 … 02-17 off, then the make-up Sunday 02-18, which
      // is said to be one: a Sunday is no working day to a reader.
      {"2024-02-10", "放假公休调休",
       "法定节假日，顺延至2024-02-18 星期日 调休上班日（2月10日至2月17日 春节放假）"},
      // 元旦 2012: Sunday 01-01 … Tuesday 01-03 off.
      {"2012-01-01", "放假公休调休", "法定节假日，顺延至2012-01-04 星期三（1月1日至1月3日 元旦放假）"},
      // 春节 2027: 02-05 … 02-13 off, Sunday 02-14 a working day; from the
      // weekend before it, a plain Saturday and Sunday run into it.
      {"2027-02-06", "放假公休调休",
       "法定节假日，顺延至2027-02-14 星期日 调休上班日（2月5日至2月13日 春节放假）"},
      {"2027-01-30", "假日 ", "休息日，顺延至2027-01-31 星期日 调休上班日"},
      {"2027-02-14", "调为工作日", "调休上班日"},
      // 元旦 2027 begins on Friday; Saturday and Sunday belong to it.
      {"2026-12-31", "", ""},
      {"2027-01-02", "放假公休调休", "法定节假日，顺延至2027-01-04 星期一（1月1日至1月3日 元旦放假）"},
      // 清明 2027 from Saturday 04-03 to Monday 04-05; 中秋 2027 a single
      // Wednesday; Sunday 2027-10-10 after the make-up Saturday is plain.
      {"2027-04-03", "放假公休调休", "法定节假日，顺延至2027-04-06 星期二（4月3日至4月5日 清明节放假）"},
      {"2027-09-15", "放假公休调休", "法定节假日，顺延至2027-09-16 星期四（9月15日 中秋节放假）"},
      {"2027-10-10", "假日 ", "休息日，顺延至2027-10-11 星期一"},
      // A plain weekend and a plain weekday in a covered year.
      {"2026-12-26", "假日 ", "休息日，顺延至2026-12-28 星期一"},
      // 2028 is not in the lists: the warning, with and without a roll-over.
      {"2028-03-11", "假日 ", "休息日，顺延至2028-03-13 星期一（2028年节假日安排未收录）"},
      {"2028-03-13", "", "（2028年节假日安排未收录）"},
  });
  const EndDateNotes national_day = DescribeEndDate(calendar, D("2026-10-03"));
  EXPECT_EQ(national_day.weekday, "星期六");
  EXPECT_EQ(RolledToText(national_day), "2026-10-08 星期四");
  EXPECT_EQ(SkippedHolidaysText(national_day), "10月1日至10月7日 国庆节放假");
  EXPECT_EQ(national_day.uncovered_year, std::nullopt);
  EXPECT_EQ(RolledToText(DescribeEndDate(calendar, D("2026-12-31"))), "");
  EXPECT_EQ(UncoveredYearText(2028), "2028年节假日安排未收录");
  // A make-up working day rolled to is named so.
  EXPECT_EQ(RolledToText(DescribeEndDate(calendar, D("2027-02-06"))), "2027-02-14 星期日 调休上班日");
}

// Each note in the words a reader knows, beside the old text where that is
// written: tallivo-calc's 备注 and the sheet's.
TEST(HolidayCalendar, NotesInPlainWords) {
  const struct {
    std::string_view note;
    const char* plain;
    const char* text;
  } cases[] = {
      {kWeekendNote, "休息日", "假日（休息日）"},
      {kHolidayNote, "法定节假日", "放假公休调休（法定节假日）"},
      {kWorkingDayNote, "调休上班日", "调为工作日（调休上班日）"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainNote(c.note), c.plain) << c.note;
    EXPECT_EQ(NoteText(c.note), c.text) << c.note;
  }
}

TEST(HolidayCalendar, ListedDaysAddToTheBuiltInOnes) {
  // A data file's lists for a National Day week of 2028 with a make-up
  // Saturday, and one more day off at the end of 2026. Its days have no
  // holiday name: a roll-over over them alone carries no note.
  const HolidayCalendar calendar(
      {D("2028-10-06"), D("2028-10-01"), D("2028-10-02"), D("2028-10-03"), D("2028-10-04"),
       D("2028-10-05"), D("2028-10-01"), D("2026-12-31")},
      {D("2028-10-07"), D("2026-10-03")});
  EXPECT_EQ(calendar.newest_year(), 2028);
  ExpectNotes(calendar, {
      {"2028-10-01", "放假公休调休", "法定节假日，顺延至2028-10-07 星期六 调休上班日"},
      {"2028-10-07", "调为工作日", "调休上班日"},
      // A working day in either list wins over a day off in the other.
      {"2026-10-03", "调为工作日", "调休上班日"},
      // The file's last day of 2026, then 元旦 2027 of the built-in lists:
      // only the built-in holiday is named.
      {"2026-12-31", "放假公休调休", "法定节假日，顺延至2027-01-04 星期一（1月1日至1月3日 元旦放假）"},
      // The built-in days still count.
      {"2024-02-10", "放假公休调休",
       "法定节假日，顺延至2024-02-18 星期日 调休上班日（2月10日至2月17日 春节放假）"},
      {"2029-01-03", "", "（2029年节假日安排未收录）"},
  });
  EXPECT_EQ(calendar.HolidayOf(D("2028-10-02")), std::nullopt);

  // The year that counts is the one rolled to: a last day off in 2027 that
  // rolls into 2028 warns when nothing lists 2028.
  const HolidayCalendar year_end({D("2027-12-31")}, {});
  EXPECT_EQ(RollOverLine(DescribeEndDate(year_end, D("2027-12-31"))),
            "法定节假日，顺延至2028-01-03 星期一（2028年节假日安排未收录）");
}

// The arrangements year by year hold every built-in day once: the days of
// December from the 25th on (元旦's, 2007-12-29 … 2007-12-31 the first) in the
// next year's, as its notice names them.
TEST(HolidayCalendar, TheBuiltInDaysYearByYear) {
  const HolidayCalendar calendar;
  std::vector<int> years;
  for (int year = 2008; year <= 2027; ++year) years.push_back(year);
  EXPECT_EQ(calendar.ArrangedYears(), years);
  std::size_t days = 0;
  for (const int year : years) {
    for (const ArrangedDay& day : calendar.Arrangement(year)) {
      ++days;
      EXPECT_EQ(ArrangementYear(day.day), year) << FormatIsoDate(day.day);
      EXPECT_EQ(calendar.Note(day.day), day.working ? "调为工作日" : "放假公休调休") << FormatIsoDate(day.day);
      EXPECT_EQ(day.source, EntrySource::kBuiltIn);
      // Every December day of the lists is 元旦's of the next year.
      if (FromSerial(day.day).month == 12) {
        EXPECT_EQ(day.name, "元旦") << FormatIsoDate(day.day);
      }
    }
  }
  EXPECT_EQ(days, 645u + 34u);
  EXPECT_EQ(calendar.Arrangement(2019).front(), (ArrangedDay{D("2018-12-29"), true, "元旦", EntrySource::kBuiltIn}));
  EXPECT_TRUE(calendar.Arrangement(2028).empty());
}

// A year a notice brought into the data file is arranged by it alone: the
// built-in days of 2020 give way to those of its first notice (without the
// extension of 春节), and the notice's days carry their holidays' names.
TEST(HolidayCalendar, AYearANoticeArrangedReplacesTheBuiltInOne) {
  std::vector<DaySerial> off;
  std::vector<DaySerial> working;
  std::vector<ListedDayMark> marks;
  const auto arrange = [&](const char* first, const char* last, bool is_working, const char* name) {
    for (DaySerial day = D(first); day <= D(last); ++day) {
      (is_working ? working : off).push_back(day);
      marks.push_back({day, EntrySource::kNotice, name});
    }
  };
  arrange("2020-01-24", "2020-01-30", false, "春节");
  arrange("2020-01-19", "2020-01-19", true, "春节");
  arrange("2020-02-01", "2020-02-01", true, "春节");
  arrange("2028-01-26", "2028-02-01", false, "春节");
  // A day the data file lists without a mark adds to the built-in year.
  off.push_back(D("2021-03-01"));
  const HolidayCalendar calendar(off, working, marks);
  EXPECT_EQ(calendar.Note(D("2020-01-31")), "");  // built in: 春节 to 02-02
  EXPECT_EQ(calendar.Note(D("2020-02-01")), "调为工作日");
  EXPECT_EQ(calendar.Note(D("2020-01-01")), "");  // the notice days given hold no 元旦
  EXPECT_EQ(calendar.Note(D("2021-03-01")), "放假公休调休");
  EXPECT_EQ(calendar.Note(D("2021-02-12")), "放假公休调休");  // 2021 stays built in
  EXPECT_EQ(calendar.HolidayOf(D("2028-01-28")), (NamedHoliday{"春节", D("2028-01-26"), D("2028-02-01")}));
  EXPECT_EQ(calendar.HolidayOf(D("2021-03-01")), std::nullopt);
  ExpectNotes(calendar,
              {{"2020-01-30", "放假公休调休", "法定节假日，顺延至2020-01-31 星期五（1月24日至1月30日 春节放假）"}});
  EXPECT_EQ(calendar.Arrangement(2020).size(), 9u);
  EXPECT_EQ(calendar.Arrangement(2020)[0], (ArrangedDay{D("2020-01-19"), true, "春节", EntrySource::kNotice}));
  const std::vector<ArrangedDay> y2021 = calendar.Arrangement(2021);
  EXPECT_NE(std::find(y2021.begin(), y2021.end(), ArrangedDay{D("2021-03-01"), false, "", EntrySource::kDataFile}),
            y2021.end());
  EXPECT_EQ(calendar.ArrangedYears().back(), 2028);
}

// From 1 November of the year before, an uncovered year's arrangement is due:
// the note says how to add it.
TEST(HolidayCalendar, AnUncoveredYearsArrangementIsDueFromNovember) {
  const HolidayCalendar calendar;
  EXPECT_FALSE(ArrangementDue(2028, D("2027-10-31")));
  EXPECT_TRUE(ArrangementDue(2028, D("2027-11-01")));
  const DaySerial end = D("2028-03-11");
  EXPECT_EQ(RollOverLine(DescribeEndDate(calendar, end, D("2027-10-31"))),
            "休息日，顺延至2028-03-13 星期一（2028年节假日安排未收录）");
  const EndDateNotes due = DescribeEndDate(calendar, end, D("2027-11-01"));
  EXPECT_TRUE(due.arrangement_due);
  EXPECT_EQ(RollOverLine(due),
            "休息日，顺延至2028-03-13 星期一（2028年节假日安排未收录；如已公布，请在【数据】页导入通知）");
  EXPECT_EQ(UncoveredYearNote(due), "2028年节假日安排未收录；如已公布，请在【数据】页导入通知");
  // Two years on, nothing can be published yet.
  EXPECT_FALSE(DescribeEndDate(calendar, D("2029-03-13"), D("2027-11-01")).arrangement_due);
  EXPECT_EQ(UncoveredYearNote(DescribeEndDate(calendar, D("2026-03-13"), D("2027-11-01"))), "");
}

}  // namespace
}  // namespace tallivo
