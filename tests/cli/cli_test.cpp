// tallivo-calc run as a process: what a script sees on stdout, stderr and in
// the exit status.
#include <gtest/gtest.h>

#include "calc_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tallivo::testing::Calc;
using Result = tallivo::testing::CalcResult;

TEST(Cli, FeesAsTheTabsShowThem) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"acceptance", "250000"},
       "标的金额\t二十五万元\n财产案件\t5050.00\n离婚案件(涉及财产)\t300.00\n人格权侵权损害赔偿\t1350.00\n"},
      {{"acceptance", "100000", "--half"},
       "标的金额\t一十万元\n财产案件\t1150.00\n离婚案件(涉及财产)\t25.00\n人格权侵权损害赔偿\t300.00\n"},
      {{"acceptance", "100000", "--words"},
       "标的金额\t一十万元\n财产案件\t二千三百元\n离婚案件(涉及财产)\t五十元\n人格权侵权损害赔偿\t六百元\n"},
      {{"acceptance", "100000", "--divorce-base", "300", "--personality-base", "500"},
       "标的金额\t一十万元\n财产案件\t2300.00\n离婚案件(涉及财产)\t300.00\n人格权侵权损害赔偿\t1000.00\n"},
      {{"application", "10000", "--words"},
       "标的金额\t一万元\n执行案件\t五十元\n财产保全\t一百二十元\n支付令\t一十六元六角七分\n"},
      {{"application", "1000.5"}, "标的金额\t一千元五角\n执行案件\t50.00\n财产保全\t30.01\n支付令\t16.67\n"},
      // The words name the cents of the figure: 30.005, 11360.005, 64.075.
      {{"application", "1000.5", "--words"},
       "标的金额\t一千元五角\n执行案件\t五十元\n财产保全\t三十元零一分\n支付令\t一十六元六角七分\n"},
      {{"application", "896000.5", "--words"},
       "标的金额\t八十九万六千元五角\n执行案件\t一万一千三百六十元零一分\n财产保全\t五千元\n"
       "支付令\t四千二百五十三元三角四分\n"},
      {{"acceptance", "13126", "--half", "--words"},
       "标的金额\t一万三千一百二十六元\n财产案件\t六十四元零八分\n离婚案件(涉及财产)\t二十五元\n"
       "人格权侵权损害赔偿\t五十元\n"},
      {{"words", "0.295"}, "零元二角九分\n"},
      {{"words", "--", "-3.2"}, "负三元二角\n"},
      {{"digits", "100001000"}, "一亿一千\n"},
      {{"money", "2.675"}, "2.67\n"},
      {{"span", "2012-02-29", "2013-02-28"}, "1年0个月0天\n"},
      {{"split", "2300", "100000", "60000"},
       "1\t1380.00\n2\t920.00\n3\t0.00\n4\t0.00\n备注\t 分项诉讼费与总诉讼费 相符！  \n"},
      {{"split", "50", "3", "1", "1", "1"},
       "1\t16.67\n2\t16.67\n3\t16.67\n4\t0.00\n备注\t 因四舍五入，总诉讼费与分项诉讼费之和相差-0.01\n"},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, "");
  }
}

TEST(Cli, ReportsCarryTheirLineFeeds) {
  const Result r = Calc({"delay-interest", "10000", "2012-01-08", "2012-12-08"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "间隔： 0年11个月0天\n"
            " 债务金额(元):10000\n"
            " 迟延期间： 0年  11个月 0天\n"
            " 所属利率档： 六个月至一年（含一年）\n"
            " 最新基准利率调整日期：2012年6月8日\n"
            " 双倍计算\n"
            "\n"
            " -----------------------------------\n"
            " 【计算结果1】现行基准利率方法：1156.83\n"
            " 【计算结果2】指定给付时基准利率方法：1202.67\n"
            " 【计算结果3】分段累加基准利率方法：1177.67\n"
            "     分段明细：\n"
            "\n"
            "     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额546.67\n"
            "\n"
            "     基准利率6.31计算期间20120608至20121208共0年6个月0天 金额631.00\n"
            "\n");

  const Result d = Calc({"damages", "10000", "2011-01-01", "2011-03-01", "--daily", "0.05"});
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(d.out,
            "间隔： 0年2个月0天\n 金额(元):10000\n\n 逾期： 59天  \n 约定利率：日利率 0.05%\n\n"
            " -----------------------------------\n 【计算结果】逾期违约金(元)：295.00\n");

  const Result late = Calc({"delay-interest", "10000", "2012-12-09", "2012-12-08"});
  EXPECT_EQ(late.status, 0);
  EXPECT_EQ(late.out, "日期选择有误\n");
}

TEST(Cli, ErrorsGoToStderrWithNothingOnStdout) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"words", "abc"}, 1, "'abc' is not a valid floating point value.\n"},
      {{"acceptance", "0"}, 1, "标的金额必须大于0\n"},
      {{"acceptance", "1,000"}, 1, "'1,000' is not a valid floating point value.\n"},
      {{"delay-interest", "10000", "1991-04-20", "1992-01-01"}, 1, "起始日期不能早于1991年4月21日\n"},
      {{"damages", "10000", "2011-01-01", "2011-03-01", "--monthly", "x"}, 1,
       "'x' is not a valid floating point value.\n"},
      {{"split", "2300", "100000", "160000"}, 1, "数值输入有误！\n"},
      {{"span", "2011-02-29", "2011-03-01"}, 1, nullptr},
      {{"words", "-100"}, 2, nullptr},
      {{"nonsense"}, 2, nullptr},
      {{"damages", "1", "2011-01-01", "2011-03-01"}, 2, nullptr},
      {{}, 2, nullptr},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.out, "");
    if (c.err != nullptr) {
      EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(r.err.empty());
  }
}

TEST(Cli, HelpNamesEveryCommand) {
  const Result r = Calc({"--help"});
  ASSERT_EQ(r.status, 0);
  for (const char* command : {"words", "digits", "money", "acceptance", "application", "span",
                              "delay-interest", "damages", "split"}) {
    EXPECT_NE(r.out.find(std::string("tallivo-calc ") + command), std::string::npos) << command;
  }
  EXPECT_EQ(Calc({"--version"}).out.rfind("tallivo-calc ", 0), 0u);
}

}  // namespace
