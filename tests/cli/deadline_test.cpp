// tallivo-calc deadline: the date calculator tab from a script, with the
// built-in holiday arrangements and the lists of a data file. Expected days
// come from the State Council notices and a calendar.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc_process.h"

namespace {

using tallivo::testing::Calc;
using Result = tallivo::testing::CalcResult;

// The data file the widget tests use too: lists around the 2012 Spring
// Festival. (Not found through __FILE__: a compiler cache may make that a
// path relative to the build directory.)
const std::string kFixture = std::string(TALLIVO_FIXTURES) + "/holidays_set.ini";

std::string Lines(const char* end, const char* weekday, const char* note, const char* span) {
  return std::string("截止日\t") + end + "\n星期\t" + weekday + "\n备注\t" + note + "\n间隔\t" +
         span + "\n";
}

// The roll-over line, and the warning line when a year is not covered.
std::string RollOver(const char* rolled_to, const char* uncovered = nullptr) {
  std::string lines = std::string("顺延至\t") + rolled_to + "\n";
  if (uncovered != nullptr) lines += std::string("提示\t") + uncovered + "\n";
  return lines;
}

// The holidays a roll-over skipped, as the roll-over line names them.
constexpr const char* kNationalDay2026 = "（10月1日至10月7日 国庆节放假）";
constexpr const char* kSpringFestival2012 = "（1月22日至1月28日 春节放假）";
constexpr const char* kNewYear2012 = "（1月1日至1月3日 元旦放假）";

std::string RollOverSkipping(const std::string& rolled_to, const char* skipped) {
  return RollOver((rolled_to + skipped).c_str());
}

void ExpectOutputs(const std::vector<std::pair<std::vector<std::string>, std::string>>& cases) {
  for (const auto& [args, out] : cases) {
    const Result r = Calc(args);
    std::string trace;
    for (const auto& a : args) trace += a + " ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, "");
  }
}

TEST(Deadline, EndDateWeekdayNoteSpanAndRollOver) {
  ExpectOutputs({
      {{"deadline", "2012-01-31", "29"},
       Lines("2012-02-29", "星期三", "", "0年1个月0天") + RollOver("")},
      {{"deadline", "2011-01-20", "49"},
       Lines("2011-03-10", "星期四", "", "0年1个月21天") + RollOver("")},
      {{"deadline", "2012-03-15", "--", "-1"},
       Lines("2012-03-14", "星期三", "", "-1年11个月30天") + RollOver("")},
      {{"deadline", "2012-01-09", "0"}, Lines("2012-01-09", "星期一", "", "0年0个月0天") + RollOver("")},
      {{"deadline", "2012-01-09", "20000"},
       Lines("2066-10-12", "星期二", "", "54年9个月3天") + RollOver("", "2066年节假日安排未收录")},
      // The built-in arrangements, no data file needed. 国庆 2026: 10-01 …
      // 10-07 off, so the 15 days from 09-18 run on to Thursday 10-08.
      {{"deadline", "2026-09-18", "15"},
       Lines("2026-10-03", "星期六", "放假公休调休", "0年0个月15天") + RollOverSkipping("2026-10-08 星期四", kNationalDay2026)},
      // 春节 2025: Sunday 01-26 is a make-up working day.
      {{"deadline", "2025-01-11", "15"},
       Lines("2025-01-26", "星期日", "调为工作日", "0年0个月15天") + RollOver("")},
      // 春节 2024: 02-10 … 02-17 off; Sunday 02-18 is a make-up working day.
      {{"deadline", "2024-02-01", "9"},
       Lines("2024-02-10", "星期六", "放假公休调休", "0年0个月9天") + RollOverSkipping("2024-02-18 星期日", "（2月10日至2月17日 春节放假）")},
      // 春节 2012 (01-22 … 01-28 off, Saturday 01-21 and Sunday 01-29 worked)
      // and 元旦 2012 (01-01 … 01-03 off).
      {{"deadline", "2012-01-09", "12"},
       Lines("2012-01-21", "星期六", "调为工作日", "0年0个月12天") + RollOver("")},
      {{"deadline", "2012-01-09", "14", "--built-in"},
       Lines("2012-01-23", "星期一", "放假公休调休", "0年0个月14天") + RollOverSkipping("2012-01-29 星期日", kSpringFestival2012)},
      // 春节 2027 (02-05 … 02-13 off, Sunday 02-14 worked), and a plain
      // Saturday of 2027, a year now in the lists.
      {{"deadline", "2027-01-22", "15"},
       Lines("2027-02-06", "星期六", "放假公休调休", "0年0个月15天") +
           RollOver("2027-02-14 星期日（2月5日至2月13日 春节放假）")},
      {{"deadline", "2027-03-01", "12"},
       Lines("2027-03-13", "星期六", "假日 ", "0年0个月12天") + RollOver("2027-03-15 星期一")},
      // A plain Saturday of 2028, a year not in the lists.
      {{"deadline", "2028-03-01", "10"},
       Lines("2028-03-11", "星期六", "假日 ", "0年0个月10天") +
           RollOver("2028-03-13 星期一", "2028年节假日安排未收录")},
      {{"deadline", "2028-03-01", "12"},
       Lines("2028-03-13", "星期一", "", "0年0个月12天") + RollOver("", "2028年节假日安排未收录")},
  });
}

TEST(Deadline, TheDataFileAddsToTheBuiltInLists) {
  ExpectOutputs({
      // The fixture's lists agree with the built-in ones except where noted.
      {{"deadline", "2012-01-09", "5", "--data", kFixture},
       Lines("2012-01-14", "星期六", "假日 ", "0年0个月5天") + RollOver("2012-01-16 星期一")},
      {{"deadline", "2012-01-09", "14", "--data", kFixture},
       Lines("2012-01-23", "星期一", "放假公休调休", "0年0个月14天") + RollOverSkipping("2012-01-29 星期日", kSpringFestival2012)},
      {{"deadline", "--data", kFixture, "2012-01-09", "19"},
       Lines("2012-01-28", "星期六", "放假公休调休", "0年0个月19天") + RollOverSkipping("2012-01-29 星期日", kSpringFestival2012)},
      {{"deadline", "2012-01-09", "12", "--data", kFixture},
       Lines("2012-01-21", "星期六", "调为工作日", "0年0个月12天") + RollOver("")},
      // Only the fixture makes Monday 01-30 a working day.
      {{"deadline", "2012-01-09", "21", "--data", kFixture},
       Lines("2012-01-30", "星期一", "调为工作日", "0年0个月21天") + RollOver("")},
      // The fixture writes 2012-01-01 with dashes and lists 01-24 beyond its
      // count; both are days off by the built-in lists.
      {{"deadline", "--data", kFixture, "2012-01-09", "--", "-8"},
       Lines("2012-01-01", "星期日", "放假公休调休", "-1年11个月23天") + RollOverSkipping("2012-01-04 星期三", kNewYear2012)},
      {{"deadline", "2012-01-09", "15", "--data", kFixture},
       Lines("2012-01-24", "星期二", "放假公休调休", "0年0个月15天") + RollOverSkipping("2012-01-29 星期日", kSpringFestival2012)},
      // Backwards: the days from the start to the end, then the roll-over.
      {{"deadline", "2012-01-09", "--until", "2012-01-28", "--data", kFixture},
       Lines("2012-01-28", "星期六", "放假公休调休", "0年0个月19天") + "天数\t19\n" +
           RollOverSkipping("2012-01-29 星期日", kSpringFestival2012)},
      {{"deadline", "2011-01-20", "--until", "2011-03-10"},
       Lines("2011-03-10", "星期四", "", "0年1个月21天") + "天数\t49\n" + RollOver("")},
      {{"deadline", "2012-01-09", "--until", "2012-01-09"},
       Lines("2012-01-09", "星期一", "", "0年0个月0天") + "天数\t0\n" + RollOver("")},
      {{"deadline", "2028-03-01", "--until", "2028-03-11"},
       Lines("2028-03-11", "星期六", "假日 ", "0年0个月10天") + "天数\t10\n" +
           RollOver("2028-03-13 星期一", "2028年节假日安排未收录")},
  });

  // A file that brings 2028: a National Day week rolls (its days have no
  // holiday name, so nothing is named), and the year is covered from then on.
  const std::string path = ::testing::TempDir() + "tallivo_set_2028.ini";
  std::ofstream(path, std::ios::binary)
      << "[holiday]\r\nnum=5\r\n1=20281002\r\n2=20281003\r\n3=20281004\r\n"
         "4=20281005\r\n5=20281006\r\n"
         "[notholiday]\r\nnum=1\r\n1=20280930\r\n";
  ExpectOutputs({
      {{"deadline", "2028-09-17", "15", "--data", path},
       Lines("2028-10-02", "星期一", "放假公休调休", "0年0个月15天") + RollOver("2028-10-09 星期一")},
      {{"deadline", "2028-09-15", "15", "--data", path},
       Lines("2028-09-30", "星期六", "调为工作日", "0年0个月15天") + RollOver("")},
      {{"deadline", "2029-01-05", "1", "--data", path},
       Lines("2029-01-06", "星期六", "假日 ", "0年0个月1天") +
           RollOver("2029-01-08 星期一", "2029年节假日安排未收录")},
  });
}

TEST(Deadline, PeriodsInMonthsAndYears) {
  ExpectOutputs({
      {{"deadline", "2014-05-28", "3", "--months"},
       Lines("2014-08-28", "星期四", "", "0年3个月0天") + RollOver("")},
      // From a 31st into February: the month's last day, in a leap and a
      // common year.
      {{"deadline", "2012-01-31", "1", "--months"},
       Lines("2012-02-29", "星期三", "", "0年1个月0天") + RollOver("")},
      {{"deadline", "2011-01-31", "1", "--months"},
       Lines("2011-02-28", "星期一", "", "0年1个月0天") + RollOver("")},
      {{"deadline", "2012-03-31", "--months", "--", "-1"},
       Lines("2012-02-29", "星期三", "", "-1年11个月0天") + RollOver("")},
      // Six months to apply for a retrial, ending on the 国庆 2026 holiday.
      {{"deadline", "2026-04-03", "6", "--months"},
       Lines("2026-10-03", "星期六", "放假公休调休", "0年6个月0天") + RollOverSkipping("2026-10-08 星期四", kNationalDay2026)},
      // Years from a 29 February.
      {{"deadline", "2024-02-29", "1", "--years"},
       Lines("2025-02-28", "星期五", "", "1年0个月0天") + RollOver("")},
      {{"deadline", "2024-02-29", "2", "--years"},
       Lines("2026-02-28", "星期六", "调为工作日", "2年0个月0天") + RollOver("")},
      {{"deadline", "2024-02-29", "4", "--years"},
       Lines("2028-02-29", "星期二", "", "4年0个月0天") + RollOver("", "2028年节假日安排未收录")},
  });
}

TEST(Deadline, ValuesThatCannotBeComputed) {
  const struct {
    std::vector<std::string> args;
    const char* err;  // the start of the message
  } cases[] = {
      {{"deadline", "2012-01-10", "--until", "2012-01-09"}, "错误：终止日期早于起始日期,请更正\n"},
      {{"deadline", "2012-01-09", "1a"}, "“1a”不是有效的整数。\n"},
      {{"deadline", "2012-01-09", "2147483648"}, "“2147483648”不是有效的整数。\n"},
      {{"deadline", "2012-01-09", "2147483647"}, "截止日超出可选日期范围"},
      {{"deadline", "2012-01-09", "--", "-100000"}, "截止日超出可选日期范围"},
      {{"deadline", "1752-09-13", "1"}, "'1752-09-13' 超出可选日期范围"},
      {{"deadline", "2012-02-30", "1"}, "'2012-02-30'"},
      {{"deadline", "2012-01-09", "--until", "2012.1.9"}, "'2012.1.9'"},
      {{"deadline", "2012-01-09", "7989", "--years"}, "截止日超出可选日期范围"},
      {{"deadline", "2012-01-09", "2147483647", "--months"}, "截止日超出可选日期范围"},
      {{"deadline", "1752-10-09", "--months", "--", "-1"}, "截止日超出可选日期范围"},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
  }
}

TEST(Deadline, AnAbsurdCountStopsAtTheLastPossibleKey) {
  // A damaged download must not keep the program reading for hours: keys
  // beyond 10000 are never read, whatever the count says.
  const std::string path = ::testing::TempDir() + "tallivo_huge_set.ini";
  std::ofstream(path, std::ios::binary) << "[holiday]\nnum=2147483647\n1=20120110\n10000=20120111\n"
                                           "10001=20120112\n[notholiday]\nnum=2147483647\n";
  const struct {
    const char* days;  // from 2012-01-09
    const char* note;
  } cases[] = {{"1", "放假公休调休"}, {"2", "放假公休调休"}, {"3", ""}};
  for (const auto& c : cases) {
    const Result r = Calc({"deadline", "2012-01-09", c.days, "--data", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\n备注\t") + c.note + "\n"), std::string::npos)
        << c.days << ": " << r.out;
  }
}

// --period NAME: the count and unit of the statutory period, then its name
// and article after the lines of the result.
TEST(Deadline, StatutoryPeriods) {
  ExpectOutputs({
      {{"deadline", "2027-01-22", "--period", "appeal-judgment"},
       Lines("2027-02-06", "星期六", "放假公休调休", "0年0个月15天") +
           RollOver("2027-02-14 星期日（2月5日至2月13日 春节放假）") +
           "法定期间\t上诉期（判决）15日\n依据\t《民事诉讼法》第一百七十一条\n"},
      {{"deadline", "2026-09-20", "--period=appeal-ruling", "--built-in"},
       Lines("2026-09-30", "星期三", "", "0年0个月10天") + RollOver("") +
           "法定期间\t上诉期（裁定）10日\n依据\t《民事诉讼法》第一百七十一条\n"},
      {{"deadline", "2026-08-02", "--period", "foreign-public-notice"},
       Lines("2026-10-01", "星期四", "放假公休调休", "0年1个月30天") +
           RollOverSkipping("2026-10-08 星期四", kNationalDay2026) +
           "法定期间\t涉外：公告送达60日\n依据\t《民事诉讼法》第二百八十三条\n"},
      {{"deadline", "2026-08-31", "--period", "retrial"},
       Lines("2027-02-28", "星期日", "假日 ", "0年6个月0天") + RollOver("2027-03-01 星期一") +
           "法定期间\t申请再审6个月\n依据\t《民事诉讼法》第二百一十六条\n"},
      {{"deadline", "2025-10-01", "--period", "enforcement"},
       Lines("2027-10-01", "星期五", "放假公休调休", "2年0个月0天") +
           RollOver("2027-10-08 星期五（10月1日至10月7日 国庆节放假）") +
           "法定期间\t申请执行2年\n依据\t《民事诉讼法》第二百五十条\n"},
      {{"deadline", "2027-03-01", "--period", "evidence"},
       Lines("2027-03-16", "星期二", "", "0年0个月15天") + RollOver("") +
           "法定期间\t举证期限（普通程序）不少于15日\n依据\t《民诉法解释》第九十九条\n"},
  });

  // The list: one line per period, NAME, name and length, article; every
  // NAME works with --period.
  const Result list = Calc({"deadline", "--periods"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::istringstream lines(list.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 14u) << list.out;
  EXPECT_EQ(rows.front(), "appeal-judgment\t上诉期（判决）15日\t《民事诉讼法》第一百七十一条");
  EXPECT_EQ(rows[12], "limitation\t诉讼时效3年\t《民法典》第一百八十八条");
  EXPECT_EQ(rows.back(), "set-aside-award\t申请撤销仲裁裁决3个月\t《仲裁法》（2025年修订）第七十二条");
  for (const std::string& row : rows) {
    const std::string name = row.substr(0, row.find('\t'));
    const Result r = Calc({"deadline", "2026-01-05", "--period", name, "--built-in"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    const std::string title = row.substr(name.size() + 1, row.rfind('\t') - name.size() - 1);
    EXPECT_NE(r.out.find("\n法定期间\t" + title + "\n依据\t" + row.substr(row.rfind('\t') + 1) + "\n"),
              std::string::npos)
        << r.out;
  }
}

TEST(Deadline, BadUsage) {
  const std::vector<std::string> cases[] = {
      {"deadline", "2012-01-09"},
      {"deadline", "2012-01-09", "3", "--until", "2012-01-12"},
      {"deadline", "2012-01-09", "3", "4"},
      {"deadline", "2012-01-09", "-1"},  // a negative count needs "--" before it
      {"deadline", "2012-01-09", "3", "--data"},
      {"deadline", "2012-01-09", "3", "--months", "--years"},
      {"deadline", "2012-01-09", "--until", "2012-01-12", "--months"},
      {"deadline", "2012-01-09", "3", "--weeks"},
      // A period gives the count and the unit itself.
      {"deadline", "2012-01-09", "15", "--period", "appeal-judgment"},
      {"deadline", "2012-01-09", "--period", "retrial", "--months"},
      {"deadline", "2012-01-09", "--period", "defence", "--until", "2012-01-12"},
      {"deadline", "2012-01-09", "--period", "appeal"},
      {"deadline", "2012-01-09", "--period"},
      {"deadline", "2012-01-09", "--periods"},
      {"deadline", "--periods", "--built-in"},
  };
  for (const auto& args : cases) {
    const Result r = Calc(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
}

}  // namespace
