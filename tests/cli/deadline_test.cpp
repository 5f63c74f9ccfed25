// tallivo-calc deadline: the date calculator tab from a script, with the
// holiday lists of a data file.
#include <gtest/gtest.h>

#include "calc_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tallivo::testing::Calc;
using Result = tallivo::testing::CalcResult;

// The data file the widget tests use too: lists around the 2012 Spring
// Festival. (Not found from __FILE__: a compiler cache may make that path
// relative to the build directory.)
const std::string kFixture = TALLIVO_SOURCE_DIR "/tests/fixtures/holidays_set.ini";

std::string Lines(const char* end, const char* weekday, const char* note, const char* span) {
  return std::string("截止日\t") + end + "\n星期\t" + weekday + "\n备注\t" + note + "\n间隔\t" +
         span + "\n";
}

TEST(Deadline, EndDateWeekdayNoteAndSpan) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"deadline", "2012-01-31", "29"}, Lines("2012-02-29", "星期三", "", "0年1个月0天")},
      {{"deadline", "2011-01-20", "49"}, Lines("2011-03-10", "星期四", "", "0年1个月21天")},
      {{"deadline", "2012-03-15", "--", "-1"},
       Lines("2012-03-14", "星期三", "", "-1年11个月30天")},
      {{"deadline", "2012-01-09", "0"}, Lines("2012-01-09", "星期一", "", "0年0个月0天")},
      {{"deadline", "2012-01-09", "20000"}, Lines("2066-10-12", "星期二", "", "54年9个月3天")},
      // Without a data file only weekends are noted.
      {{"deadline", "2012-01-09", "12"}, Lines("2012-01-21", "星期六", "假日 ", "0年0个月12天")},
      {{"deadline", "2012-01-09", "14", "--data", "/nonexistent/set"},
       Lines("2012-01-23", "星期一", "", "0年0个月14天")},
      // With the lists.
      {{"deadline", "2012-01-09", "5", "--data", kFixture},
       Lines("2012-01-14", "星期六", "假日 ", "0年0个月5天")},
      {{"deadline", "2012-01-09", "14", "--data", kFixture},
       Lines("2012-01-23", "星期一", "放假公休调休", "0年0个月14天")},
      {{"deadline", "--data", kFixture, "2012-01-09", "19"},
       Lines("2012-01-28", "星期六", "放假公休调休", "0年0个月19天")},
      {{"deadline", "2012-01-09", "12", "--data", kFixture},
       Lines("2012-01-21", "星期六", "调为工作日", "0年0个月12天")},
      {{"deadline", "2012-01-09", "21", "--data", kFixture},
       Lines("2012-01-30", "星期一", "调为工作日", "0年0个月21天")},
      {{"deadline", "--data", kFixture, "2012-01-09", "--", "-8"},
       Lines("2012-01-01", "星期日", "假日 ", "-1年11个月23天")},
      {{"deadline", "2012-01-09", "15", "--data", kFixture},
       Lines("2012-01-24", "星期二", "", "0年0个月15天")},
      // Backwards: the days from the start to the end.
      {{"deadline", "2012-01-09", "--until", "2012-01-28", "--data", kFixture},
       Lines("2012-01-28", "星期六", "放假公休调休", "0年0个月19天") + "天数\t19\n"},
      {{"deadline", "2011-01-20", "--until", "2011-03-10"},
       Lines("2011-03-10", "星期四", "", "0年1个月21天") + "天数\t49\n"},
      {{"deadline", "2012-01-09", "--until", "2012-01-09"},
       Lines("2012-01-09", "星期一", "", "0年0个月0天") + "天数\t0\n"},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST(Deadline, ValuesThatCannotBeComputed) {
  const struct {
    std::vector<std::string> args;
    const char* err;  // the start of the message
  } cases[] = {
      {{"deadline", "2012-01-10", "--until", "2012-01-09"}, "错误：终止日期早于起始日期,请更正\n"},
      {{"deadline", "2012-01-09", "1a"}, "'1a'"},
      {{"deadline", "2012-01-09", "2147483648"}, "'2147483648'"},
      {{"deadline", "2012-01-09", "2147483647"}, "截止日超出可选日期范围"},
      {{"deadline", "2012-01-09", "--", "-100000"}, "截止日超出可选日期范围"},
      {{"deadline", "1752-09-13", "1"}, "'1752-09-13' 超出可选日期范围"},
      {{"deadline", "2012-02-30", "1"}, "'2012-02-30'"},
      {{"deadline", "2012-01-09", "--until", "2012-1-9"}, "'2012-1-9'"},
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
  std::ofstream(path) << "[holiday]\nnum=2147483647\n1=20120110\n10000=20120111\n"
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

TEST(Deadline, BadUsage) {
  const std::vector<std::string> cases[] = {
      {"deadline", "2012-01-09"},
      {"deadline", "2012-01-09", "3", "--until", "2012-01-12"},
      {"deadline", "2012-01-09", "3", "4"},
      {"deadline", "2012-01-09", "-1"},  // a negative count needs "--" before it
      {"deadline", "2012-01-09", "3", "--data"},
  };
  for (const auto& args : cases) {
    const Result r = Calc(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
}

}  // namespace
