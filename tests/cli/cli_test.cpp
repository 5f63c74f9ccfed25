// tallivo-calc run as a process: what a script sees on stdout, stderr and in
// the exit status.
#include <gtest/gtest.h>

#include "calc_process.h"
#include "worked_example.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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
      // Financial numerals of the figure as shown (0.295 is 0.29, the fen of
      // the words above as well).
      {{"words", "--financial", "107000.53"}, "壹拾万柒仟元零伍角叁分\n"},
      {{"words", "0.295", "--financial"}, "贰角玖分\n"},
      {{"words", "--financial", "999999999999.994"},
       "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分\n"},
      {{"digits", "100001000"}, "一亿一千\n"},
      {{"money", "2.675"}, "2.67\n"},
      {{"span", "2012-02-29", "2013-02-28"}, "1年0个月0天\n"},
      {{"split", "2300", "100000", "60000"},
       "1\t1380.00\n2\t920.00\n3\t0.00\n4\t0.00\n备注\t 分项诉讼费与总诉讼费 相符！  \n"},
      // Every given row is computed, also one equal to the row's text
      // before it (0) or to the rest a row above wrote into it.
      {{"split", "2300", "100000", "0"},
       "1\t0.00\n2\t2300.00\n3\t0.00\n4\t0.00\n备注\t 分项诉讼费与总诉讼费 相符！  \n"},
      {{"split", "2300", "100000", "0", "0"},
       "1\t0.00\n2\t0.00\n3\t2300.00\n4\t0.00\n备注\t 分项诉讼费与总诉讼费 相符！  \n"},
      {{"split", "2300", "100000", "60000", "40000.00"},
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
  EXPECT_EQ(r.out, tallivo::testing::worked_example::CalcOutput());

  // A period past 2014-08-01 gets the fourth result (worked out by hand:
  // 7000.00 before, 153 days × 17.50 after).
  const Result rule2014 = Calc({"delay-interest", "100000", "2014-01-01", "2015-01-01"});
  ASSERT_EQ(rule2014.status, 0) << rule2014.err;
  const std::string tail =
      "\n"
      " -----------------------------------\n"
      " 【计算结果4】新旧规定分段计算：9677.50\n"
      "     2014年8月1日前，双倍同期贷款基准利率（六个月至一年（含一年））：7000.00\n"
      "\n"
      "     基准利率6.00计算期间 20140101至20140801共0年7个月0天  金额7000.00\n"
      "\n"
      "     2014年8月1日起，加倍部分日万分之一点七五×153天：2677.50\n"
      "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果\n";
  ASSERT_GE(rule2014.out.size(), tail.size());
  EXPECT_EQ(rule2014.out.substr(rule2014.out.size() - tail.size()), tail);
  // After the interval, the hint that result 4 is the one that applies.
  const std::size_t after_interval = rule2014.out.find('\n') + 1;
  EXPECT_EQ(rule2014.out.substr(after_interval, rule2014.out.find('\n', after_interval) + 1 - after_interval),
            " 适用提示：2014年8月1日起的迟延履行期间适用法释〔2014〕8号，见【计算结果4】\n");

  const Result d = Calc({"damages", "10000", "2011-01-01", "2011-03-01", "--daily", "0.05"});
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(d.out,
            "间隔： 0年2个月0天\n 金额(元):10000\n\n 逾期： 59天  \n 约定利率：日利率 0.05%\n\n"
            " -----------------------------------\n 【计算结果】逾期违约金(元)：295.00\n");

}

TEST(Cli, ErrorsGoToStderrWithNothingOnStdout) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"words", "abc"}, 1, "“abc”不是有效的数值。\n"},
      {{"acceptance", "0"}, 1, "标的金额必须大于0\n"},
      {{"acceptance", "1,00"}, 1, "“1,00”不是有效的数值。\n"},
      {{"delay-interest", "10000", "1991-04-20", "1992-01-01"}, 1, "起始日期不能早于1991年4月21日\n"},
      {{"damages", "10000", "2011-01-01", "2011-03-01", "--monthly", "x"}, 1,
       "“x”不是有效的数值。\n"},
      {{"split", "2300", "100000", "160000"}, 1, "数值输入有误！\n"},
      // The bases the fee-base dialog takes, with its messages.
      {{"acceptance", "1000", "--divorce-base", "5x"}, 1, "“5x”不是有效的整数。\n"},
      {{"acceptance", "1000", "--divorce-base", "-2147483648"}, 1,
       "离婚案件收费基数设定高于或低于法定数，操作被退回。\n"},
      {{"acceptance", "1000", "--divorce-base", "301", "--personality-base", "20"}, 1,
       "离婚案件收费基数设定高于或低于法定数，操作被退回。\n"},
      {{"acceptance", "1000", "--personality-base=99"}, 1,
       "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。\n"},
      {{"acceptance", "1000", "--personality-base", "501"}, 1,
       "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。\n"},
      {{"span", "2011-02-29", "2011-03-01"}, 1, nullptr},
      {{"words", "-100"}, 2, nullptr},
      {{"nonsense"}, 2, nullptr},
      {{"damages", "1", "2011-01-01", "2011-03-01"}, 2, nullptr},
      {{"damages", "1", "2020-01-01", "2020-03-01", "--lpr", ""}, 2, nullptr},
      {{"damages", "1", "2020-01-01", "2020-03-01", "--lpr", "1", "--daily", "1"}, 2, nullptr},
      {{"damages", "1", "2020-01-01", "2020-03-01", "--daily", "1", "--data", "set"}, 2, nullptr},
      {{"damages", "1", "2020-01-01", "2020-03-01", "--lpr", "x"}, 1,
       "“x”不是有效的数值。\n"},
      // A negative debt, rate or multiplier is no result.
      {{"delay-interest", "--", "-100", "2012-01-08", "2012-12-08"}, 1, "债务金额不能为负数。\n"},
      {{"damages", "--daily", "1", "--", "-5", "2011-01-01", "2011-03-01"}, 1, "债务金额不能为负数。\n"},
      {{"damages", "--benchmark", "--", "-5", "2011-01-01", "2011-03-01"}, 1, "债务金额不能为负数。\n"},
      {{"damages", "10000", "2011-01-01", "2011-03-01", "--daily", "-0.05"}, 1, "利率不能为负数。\n"},
      {{"damages", "10000", "2020-01-01", "2020-03-01", "--lpr", "-1", "--built-in"}, 1, "倍数不能为负数。\n"},
      // A report that stops before its figures, or an amount or a figure too
      // large to write, is no result.
      {{"delay-interest", "100", "2025-03-01", "2018-06-30"}, 1, "日期选择有误\n"},
      {{"damages", "100", "2025-03-01", "2018-06-30", "--daily", "1"}, 1, "日期选择有误\n"},
      {{"delay-interest", "", "2018-03-01", "2018-06-30"}, 1, "标的金额缺失\n"},
      {{"damages", "", "2018-03-01", "2018-06-30", "--benchmark"}, 1, "标的金额缺失\n"},
      {{"damages", "100", "2018-03-01", "2018-06-30", "--monthly", ""}, 1, "约定利率缺失\n"},
      {{"delay-interest", "1e308", "2018-03-01", "2018-06-30"}, 1, "数值过大!\n"},
      {{"damages", "1e308", "2018-03-01", "2018-06-30", "--daily", "1"}, 1, "数值过大!\n"},
      {{"damages", "100", "2018-03-01", "2018-06-30", "--daily", "1e308"}, 1, "数值过大!\n"},
      {{"words", "1e308"}, 1, "数值过大!\n"},
      {{"words", "--financial", "999999999999.999"}, 1, "数值过大!\n"},
      {{"words", "--financial", "--", "-0.01"}, 1, "大写金额不能为负数。\n"},
      // The case fields belong on a sheet; without --pdf they are a mistake.
      {{"acceptance", "1000", "--court", "北京市朝阳区人民法院"}, 2, nullptr},
      {{"acceptance", "1e25"}, 1, "数值过大!\n"},
      {{"application", "1e308"}, 1, "数值过大!\n"},
      {{"digits", "12a"}, 1, "输入含非数字字符!\n"},
      {{"digits", "1234567890123456789012345"}, 1, "数值过大!\n"},
      {{"rates", "extra"}, 2, nullptr},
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

// A data file for the LPR: a publication of 2026-12-21 at a new rate.
class CliLpr : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "tallivo-cli-lpr-" + std::to_string(getpid()) + ".ini";
    std::ofstream(path_, std::ios::binary)
        << "[lpr]\nnum=2\n1=20261221,2.90,3.40\n2=2026-12-21,1,1\n";
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

TEST_F(CliLpr, DamagesAtTheLpr) {
  // Across 2019-08-20 and four LPR changes; figures worked out from the
  // published rates.
  const Result r = Calc({"damages", "100000", "2019-03-15", "2020-03-15", "--lpr", "1.3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "间隔： 1年0个月0天\n"
            " 债务金额(元):100000\n"
            " 期间： 1年  0个月 0天\n"
            " 所属利率档： 六个月至一年（含一年）\n"
            " 2019年8月20日前按同期贷款基准利率，此后按一年期贷款市场报价利率（LPR）\n"
            " 倍数：1.3 最新收录LPR：2026年11月20日\n"
            "\n"
            " 计算结果：5504.96\n"
            "     分段明细：\n"
            "\n     基准利率4.35计算期间20190315至20190820共0年5个月5天 金额2434.79\n\n"
            "     LPR4.25计算期间20190820至20190920共0年1个月0天 金额460.42\n\n"
            "     LPR4.20计算期间20190920至20191120共0年2个月0天 金额910.00\n\n"
            "     LPR4.15计算期间20191120至20200220共0年3个月0天 金额1348.75\n\n"
            "     LPR4.05计算期间20200220至20200315共0年0个月24天 金额351.00\n\n");

  // The data file's publication takes effect (its second entry is skipped).
  const Result with_data = Calc({"damages", "100000", "2026-06-01", "2027-03-01", "--lpr", "1",
                                 "--data", path_});
  const Result without = Calc({"damages", "100000", "2026-06-01", "2027-03-01", "--lpr", "1"});
  ASSERT_EQ(with_data.status, 0) << with_data.err;
  EXPECT_NE(with_data.out.find(" 倍数：1 最新收录LPR：2026年12月21日\n\n 计算结果：2238.61\n"),
            std::string::npos)
      << with_data.out;
  EXPECT_NE(with_data.out.find("     LPR2.90计算期间20261221至20270301共0年2个月11天 金额571.94\n"),
            std::string::npos);
  EXPECT_NE(without.out.find(" 计算结果：2250.00\n"), std::string::npos) << without.out;
}

TEST_F(CliLpr, RatesListsBothTables) {
  const Result r = Calc({"rates"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Each table under its column headings.
  ASSERT_EQ(lines.size(), 1u + 40u + 1u + 88u);
  EXPECT_EQ(lines[0],
            "利率\t调整日期\t六个月以内（含六个月）\t六个月至一年（含一年）\t一至三年（含三年）"
            "\t三至五年（含五年）\t五年以上");
  EXPECT_EQ(lines[1], "基准\t1991-04-21\t8.10\t8.64\t9.00\t9.54\t9.72");
  EXPECT_EQ(lines[34], "基准\t2012-07-06\t5.60\t6.00\t6.15\t6.40\t6.55");
  EXPECT_EQ(lines[40], "基准\t2015-10-24\t4.35\t4.35\t4.75\t4.75\t4.90");
  EXPECT_EQ(lines[41], "利率\t公布日期\t一年期\t五年期以上\t来源");
  EXPECT_EQ(lines[42], "LPR\t2019-08-20\t4.25\t4.85\t内置");
  EXPECT_EQ(lines[44], "LPR\t2019-10-21\t4.20\t4.85\t内置");  // unchanged, still listed
  EXPECT_EQ(lines.back(), "LPR\t2026-11-20\t3.00\t3.50\t内置");

  const Result with_data = Calc({"rates", "--data", path_});
  ASSERT_EQ(with_data.status, 0) << with_data.err;
  EXPECT_EQ(with_data.out, r.out + "LPR\t2026-12-21\t2.90\t3.40\t数据文件\n");
}

// Without --data the commands read the per-user data file, the one the
// window reads; --data names another file in its place, --built-in takes the
// built-in lists alone. The file adds an LPR publication of 2026-12-21 at
// 2.90 and a day off on Monday 2027-01-04.
TEST_F(CliLpr, ThePerUserDataFileUnlessAnotherIsNamed) {
  namespace fs = std::filesystem;
  const fs::path per_user = fs::path(tallivo::testing::kDataHome) / "tallivo" / "set";
  fs::create_directories(per_user.parent_path());
  std::ofstream(per_user, std::ios::binary)
      << "[lpr]\nnum=1\n1=20261221,2.90,3.40\n[holiday]\nnum=1\n1=20270104\n";
  const std::vector<std::string> damages = {"damages", "100000", "2026-06-01", "2027-03-01", "--lpr", "1"};
  auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return Calc(args);
  };
  const std::string empty = (per_user.parent_path() / "empty-set").string();
  std::ofstream{empty};
  const struct {
    std::vector<std::string> options;
    bool per_user_lists;
  } cases[] = {{{}, true}, {{"--built-in"}, false}, {{"--data", empty}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "(default)" : c.options[0]);
    const Result d = with(damages, c.options);
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_NE(d.out.find(c.per_user_lists ? " 计算结果：2238.61\n" : " 计算结果：2250.00\n"),
              std::string::npos)
        << d.out;
    const Result rates = with({"rates"}, c.options);
    ASSERT_EQ(rates.status, 0) << rates.err;
    EXPECT_EQ(rates.out.ends_with("LPR\t2026-12-21\t2.90\t3.40\t数据文件\n"), c.per_user_lists);
    const Result deadline = with({"deadline", "2027-01-01", "3"}, c.options);
    ASSERT_EQ(deadline.status, 0) << deadline.err;
    EXPECT_NE(deadline.out.find(c.per_user_lists ? "备注\t放假公休调休（法定节假日）\n" : "备注\t\n"),
              std::string::npos)
        << deadline.out;
  }
  // One source or the other; the agreed rates read no list.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"rates", "--built-in", "--data", path_},
           {"deadline", "2027-01-01", "3", "--data", path_, "--built-in"},
           {"damages", "1", "2020-01-01", "2020-03-01", "--lpr", "1", "--built-in", "--data", path_},
           {"damages", "1", "2020-01-01", "2020-03-01", "--daily", "1", "--built-in"}}) {
    const Result r = Calc(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "");
  }
  fs::remove(per_user);
  fs::remove(empty);
}

// One command's entry of the help text: its name and its example lines.
struct HelpEntry {
  std::string command;
  std::vector<std::string> examples;  // "tallivo-calc ..." lines, as written
};

// The entries of the command list: a line indented by two blanks names a
// command, lines indented by six that start with "tallivo-calc " are its
// examples.
std::vector<HelpEntry> HelpEntries(const std::string& help) {
  std::vector<HelpEntry> entries;
  const auto from = help.find("\n命令：\n");
  const auto to = help.find("\n选项：\n");
  EXPECT_NE(from, std::string::npos);
  EXPECT_NE(to, std::string::npos);
  std::istringstream lines(help.substr(from + 1, to - from));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') {
      const std::string name = line.substr(2, line.find(' ', 2) - 2);
      if (entries.empty() || entries.back().command != name) entries.push_back({name, {}});
    } else if (line.rfind("      tallivo-calc ", 0) == 0 && !entries.empty()) {
      entries.back().examples.push_back(line.substr(6));
    }
  }
  return entries;
}

// Blanks, tabs and line feeds as single blanks.
std::string Collapsed(const std::string& text) {
  std::string out;
  std::istringstream words(text);
  std::string word;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Every command of the help text runs its own examples and gives what the
// example promises after "->" (a trailing "..." leaves the rest open); its
// usage after the command, with -h, and from "help COMMAND" is its entry.
TEST(Cli, EveryCommandOfTheHelpRunsItsExamples) {
  const Result help = Calc({"--help"});
  ASSERT_EQ(help.status, 0);
  const std::vector<HelpEntry> entries = HelpEntries(help.out);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.command);
  EXPECT_EQ(names, (std::vector<std::string>{"words", "digits", "money", "acceptance",
                                             "application", "fee", "span", "delay-interest",
                                             "damages", "rates", "split", "deadline", "holidays",
                                             "ledger", "batch"}));
  // Every example of the text is in a command's entry, so every one is run.
  std::size_t examples = 0;
  for (const auto& e : entries) examples += e.examples.size();
  std::size_t example_lines = 0;
  for (std::size_t at = 0; (at = help.out.find("\n      tallivo-calc ", at)) != std::string::npos; ++at) {
    ++example_lines;
  }
  EXPECT_EQ(examples, example_lines);

  // The examples run in a directory of their own, with the example cases.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("cli_help_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "examples");
  std::filesystem::copy_file(TALLIVO_SOURCE_DIR "/examples/cases.csv", dir / "examples/cases.csv");
  std::filesystem::copy_file(TALLIVO_SOURCE_DIR "/examples/notice-2027.txt",
                             dir / "examples/notice-2027.txt");
  // Removable again whatever the checkout's file modes.
  std::filesystem::permissions(dir / "examples/notice-2027.txt", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  const auto old_dir = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // rates --add-lpr enters the publication of 2026-12-21, which a day of
  // 2027 has seen.
  const tallivo::testing::TestToday today("2027-01-04");

  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.command);
    EXPECT_FALSE(entry.examples.empty());
    for (const auto& example : entry.examples) {
      SCOPED_TRACE(example);
      const auto arrow = example.find(" -> ");
      std::istringstream words(example.substr(0, arrow));
      std::vector<std::string> args;
      std::string word;
      words >> word;  // tallivo-calc
      while (words >> word) args.push_back(word);
      ASSERT_FALSE(args.empty());
      EXPECT_EQ(args[0], entry.command);
      const Result r = Calc(args);
      if (entry.command == "batch") {
        // Two of the example cases cannot be computed; the file written
        // is the one the README shows.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err, "共读取 10 行，计算 8 行，出错 2 行\n");
        EXPECT_EQ(tallivo::testing::ReadFile("cases-out.csv"),
                  tallivo::testing::ReadFile(TALLIVO_SOURCE_DIR "/examples/cases-out.csv"));
        continue;
      }
      const auto pdf = std::find(args.begin(), args.end(), "--pdf");
      if (!tallivo::testing::kPdfOutput && pdf != args.end() && pdf + 1 != args.end()) {
        tallivo::testing::ExpectNoPdfOutput(r, *(pdf + 1));
        continue;
      }
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_FALSE(r.out.empty());
      if (pdf != args.end() && pdf + 1 != args.end()) {
        EXPECT_EQ(tallivo::testing::ReadFile(*(pdf + 1)).rfind("%PDF-", 0), 0u) << *(pdf + 1);
      }
      if (arrow != std::string::npos) {
        std::string promised = Collapsed(example.substr(arrow + 4));
        const bool open = promised.size() >= 3 && promised.compare(promised.size() - 3, 3, "...") == 0;
        if (open) promised = Collapsed(promised.substr(0, promised.size() - 3));
        const std::string shown = Collapsed(r.out);
        if (open) {
          EXPECT_EQ(shown.substr(0, promised.size()), promised);
        } else {
          EXPECT_EQ(shown, promised);
        }
      }
    }

    const Result usage = Calc({entry.command, "--help"});
    EXPECT_EQ(usage.status, 0) << usage.err;
    EXPECT_EQ(usage.err, "");
    EXPECT_EQ(usage.out.rfind("用法：tallivo-calc " + entry.command + " ", 0), 0u) << usage.out;
    for (const auto& example : entry.examples) {
      EXPECT_NE(usage.out.find(example), std::string::npos) << usage.out;
    }
    EXPECT_EQ(Calc({entry.command, "-h"}).out, usage.out);
    EXPECT_EQ(Calc({"help", entry.command}).out, usage.out);
    // After the arguments and options too, but not after "--".
    EXPECT_EQ(Calc({entry.command, "1", "--help"}).out, usage.out);
    EXPECT_NE(Calc({entry.command, "--", "--help"}).out, usage.out);
  }
  std::filesystem::current_path(old_dir);
  std::filesystem::remove_all(dir);

  const Result unknown = Calc({"help", "nonsense"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(Calc({"nonsense", "--help"}).status, 2);
  EXPECT_EQ(Calc({"--version"}).out.rfind("tallivo-calc ", 0), 0u);
}

// The help is in Chinese, the whole text and every command's entry: the
// command and option names, the placeholders (AMOUNT, FILE) and the examples
// stay as they are, and no English sentence is left (each has some of these
// words).
TEST(Cli, TheHelpIsInChinese) {
  std::vector<std::string> texts = {Calc({"--help"}).out};
  for (const HelpEntry& entry : HelpEntries(texts[0])) {
    texts.push_back(Calc({entry.command, "--help"}).out);
  }
  ASSERT_EQ(texts.size(), 16u);  // the text and the entry of each of its 15 commands
  const std::regex option("--?[a-z0-9][a-z0-9-]*");
  const std::regex english(
      "\\b(the|and|of|with|from|in|for|to|is|its|each|every|when|where|by|or|an?|that|this|"
      "unless|after|before|one|which|as|at|on)\\b");
  for (const std::string& text : texts) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("      tallivo-calc ", 0) == 0) continue;  // an example
      SCOPED_TRACE(line);
      EXPECT_FALSE(std::regex_search(std::regex_replace(line, option, ""), english));
    }
  }
}

// Output that cannot be written is a failure with a message, never exit 0.
TEST(Cli, OutputThatCannotBeWrittenFails) {
#ifdef _WIN32
  GTEST_SKIP() << "a full disk is /dev/full, which Windows has no counterpart of";
#else
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string err_path = ::testing::TempDir() + "cli_full_" + std::to_string(getpid());
  const std::string input = ::testing::TempDir() + "cli_full_input_" + std::to_string(getpid());
  std::ofstream(input, std::ios::binary) << "标的金额\n100\n";
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"words", "5"}, 1, "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      {{"acceptance", "250000"}, 1, "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      {{"--help"}, 1, "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      {{"rates"}, 1, "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      {{"batch", "--help"}, 1, "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      {{"--version"}, 1, "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      {{"help", "split"}, 1, "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      {{"delay-interest", "10000", "2012-01-08", "2012-12-08"}, 1,
       "tallivo-calc: 无法写入标准输出：磁盘空间已满\n"},
      // Output that cannot be written is the batch's exit status 2, the
      // same words for standard output and for a file.
      {{"batch", input}, 2, "tallivo-calc batch: 无法写入标准输出：磁盘空间已满\n"},
      // A device is no file to write the batch's output over.
      {{"batch", input, "-o", "/dev/full"}, 2,
       "tallivo-calc batch: 无法写入 /dev/full：该位置已有的不是普通文件（设备、管道或文件夹），"
       "不予覆盖\n"},
      // A command that failed says why, once.
      {{"words", "abc"}, 1, "“abc”不是有效的数值。\n"},
  };
  for (const auto& c : cases) {
    std::string command = tallivo::testing::ShellQuote(TALLIVO_CALC);
    for (const auto& a : c.args) command += " " + tallivo::testing::ShellQuote(a);
    command += " </dev/null >/dev/full 2>" + tallivo::testing::ShellQuote(err_path);
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << c.args[0];
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.args[0];
    EXPECT_EQ(tallivo::testing::ReadFile(err_path), c.err) << c.args[0];
  }
  std::remove(err_path.c_str());
  std::remove(input.c_str());
#endif
}

// Control characters and bytes that are not UTF-8 are not echoed to the
// terminal as they are.
TEST(Cli, ErrorMessagesEscapeWhatTheyEcho) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"words", "\x1b[2J\x1b]0;title\x07"}, "“\\x1b[2J\\x1b]0;title\\x07”不是有效的数值。\n"},
#ifndef _WIN32
      // A Windows command line is UTF-16: bytes that are not UTF-8 cannot
      // be passed there.
      {{"words",
        "\xff\xfe"
        "5\xe4\xb8"},
       "“\\xff\\xfe5\\xe4\\xb8”不是有效的数值。\n"},
#endif
      {{"words", "a\tb\nc\rd\x7f\xc2\x9b"}, "“a\\tb\\nc\\rd\\x7f\\u009b”不是有效的数值。\n"},
      {{"words", "一万"}, "“一万”不是有效的数值。\n"},
      {{"\x1b[31mred"}, "tallivo-calc: 未知的子命令 '\\x1b[31mred'（见 tallivo-calc --help）\n"},
      {{"help", "\x1b[31mred"},
       "tallivo-calc: 未知的子命令 '\\x1b[31mred'（见 tallivo-calc --help）\n"},
      {{"words", "--\x07"}, "tallivo-calc words: 未知选项 --\\x07（负数请写在 -- 之后）\n"},
      {{"span", "2012-01-01", "\x1b[1m"}, "'\\x1b[1m' 不是有效的日期（应为 yyyy-mm-dd）\n"},
      {{"split", "2300", "100000", "\x1b[1m"}, "“\\x1b[1m”不是有效的数值。\n"},
      // Characters that turn the text around or take no room are shown as
      // what they are, and a long argument by its first 40 characters.
      {{"words", "\xe2\x80\xae" "321\xe2\x80\x8b"}, "“\\u202e321\\u200b”不是有效的数值。\n"},
      {{std::string(100, 'x')},
       "tallivo-calc: 未知的子命令 '" + std::string(40, 'x') + "…'（见 tallivo-calc --help）\n"},
      {{"words", std::string(100000, '9')}, "“" + std::string(40, '9') + "…”不是有效的数值。\n"},
#ifdef _WIN32
      // No file name there may hold a control character.
      {{"batch", "/nonexistent/\x1b[1m"},
       "tallivo-calc batch: 无法打开 /nonexistent/\\x1b[1m：无效的参数或文件名\n"},
#else
      {{"batch", "/nonexistent/\x1b[1m"},
       "tallivo-calc batch: 无法打开 /nonexistent/\\x1b[1m：文件或文件夹不存在\n"},
#endif
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, c.err);
  }
  // The batch's option, then its entry of the help.
  const Result batch = Calc({"batch", "--\x1b"});
  EXPECT_EQ(batch.status, 2);
  EXPECT_EQ(batch.err, "tallivo-calc batch: 未知选项 --\\x1b（负数请写在 -- 之后）\n" +
                           Calc({"batch", "--help"}).out);
}

// A message that names a file shows its path escaped, whatever the reason
// after it (which the system gives).
TEST(Cli, MessagesNamingAFileEscapeItsPath) {
  const std::string input =
      ::testing::TempDir() + "tallivo_escaped_paths_" + std::to_string(getpid()) + ".csv";
  std::ofstream(input, std::ios::binary) << "标的金额\n100\n";
  // A folder inside a regular file cannot be made, not even by root.
  const std::string under_a_file = std::string(TALLIVO_CALC) + "/a\nb\x1b[31m";
  const std::string under_a_file_shown = std::string(TALLIVO_CALC) + "/a\\nb\\x1b[31m";
  const struct {
    std::vector<std::string> args;
    std::string err_start;
  } cases[] = {
      {{"acceptance", "1", "--pdf", "/nonexistent/a\nb\x1b[31m.pdf"},
       "tallivo-calc acceptance: 无法保存 /nonexistent/a\\nb\\x1b[31m.pdf："},
      {{"deadline", "2026-09-18", "15", "--pdf", "/nonexistent/\xc2\x9b\t.pdf"},
       "tallivo-calc deadline: 无法保存 /nonexistent/\\u009b\\t.pdf："},
      {{"batch", input, "-o", "/nonexistent/a\nb\x1b[31m.csv"},
       "tallivo-calc batch: 无法写入 /nonexistent/a\\nb\\x1b[31m.csv："},
      {{"batch", input, "-o", input + ".out", "--pdf-dir", under_a_file},
       "tallivo-calc batch: 无法创建目录 " + under_a_file_shown + "："},
      {{"batch", "/nonexistent/a\rb.csv"}, "tallivo-calc batch: 无法打开 /nonexistent/a\\rb.csv："},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    EXPECT_EQ(r.status, 2) << c.err_start;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, c.err_start.size()), c.err_start);
    // One line: the line feed that ends it, no other control character.
    EXPECT_EQ(r.err.find_first_of("\n\r\x1b\t"), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.find("\xc2\x9b"), std::string::npos) << r.err;
  }
  std::remove(input.c_str());
}

// Every option that takes a value may be written --name=value.
TEST(Cli, OptionValuesJoinedWithAnEqualsSign) {
  const struct {
    std::vector<std::string> joined;
    std::vector<std::string> separate;
  } cases[] = {
      {{"damages", "10000", "2011-01-01", "2011-03-01", "--daily=-0"},
       {"damages", "10000", "2011-01-01", "2011-03-01", "--daily", "-0"}},
      {{"damages", "10000", "2011-01-01", "2011-03-01", "--monthly=1.5"},
       {"damages", "10000", "2011-01-01", "2011-03-01", "--monthly", "1.5"}},
      {{"damages", "10000", "2011-01-01", "2011-03-01", "--annual=18"},
       {"damages", "10000", "2011-01-01", "2011-03-01", "--annual", "18"}},
      {{"acceptance", "300000", "--divorce-base=300", "--personality-base=500"},
       {"acceptance", "300000", "--divorce-base", "300", "--personality-base", "500"}},
      {{"deadline", "2012-01-09", "--until=2012-01-28"}, {"deadline", "2012-01-09", "--until", "2012-01-28"}},
      {{"deadline", "2012-01-09", "14", "--data=" TALLIVO_SOURCE_DIR "/tests/fixtures/holidays_set.ini"},
       {"deadline", "2012-01-09", "14", "--data", TALLIVO_SOURCE_DIR "/tests/fixtures/holidays_set.ini"}},
  };
  for (const auto& c : cases) {
    const Result joined = Calc(c.joined);
    const Result separate = Calc(c.separate);
    EXPECT_EQ(separate.status, 0) << separate.err;
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out, separate.out);
    EXPECT_EQ(joined.err, "");
  }
  // The data file's note shows that --data= was read.
  EXPECT_NE(Calc(cases[5].joined).out.find("放假公休调休"), std::string::npos);

  const Result flag = Calc({"acceptance", "1000", "--half=yes"});
  EXPECT_EQ(flag.status, 2);
  EXPECT_EQ(flag.err, "tallivo-calc acceptance: 选项 --half 不带取值\n");
  EXPECT_EQ(Calc({"words", "--nonsense=1", "5"}).status, 2);
}

}  // namespace

// The program answers as the dispatch it calls, byte for byte: the figures,
// the messages, the exit statuses, Chinese in its arguments and in a file's
// name, standard input, and an output longer than its buffer. (On Windows
// the other tests run the dispatch: this holds the program to it there.)
TEST(Cli, TheProgramAnswersAsTheDispatch) {
  const std::string dir = ::testing::TempDir() + "tallivo_dispatch_" + std::to_string(getpid());
  std::filesystem::create_directories(tallivo::data::PathFromUtf8(dir));
  const std::string cases_file = dir + "/案件（一）.csv";
  std::ofstream(tallivo::data::PathFromUtf8(cases_file), std::ios::binary)
      << "编号,标的金额,起算日,截止日\n甲,250000,2012-01-08,2012-12-08\n乙,5x,,\n";
  const struct {
    std::vector<std::string> args;
    std::string stdin_path;
  } cases[] = {
      {{"acceptance", "250000"}, ""},
      {{"application", "1000.5", "--words"}, ""},
      {{"delay-interest", "10000", "2012-01-08", "2012-12-08"}, ""},
      {{"deadline", "2012-01-09", "--period", "appeal-judgment"}, ""},
      {{"words", "一万"}, ""},
      {{"nonsense"}, ""},
      {{"--help"}, ""},
      {{"batch", cases_file}, ""},
      {{"batch"}, cases_file},
      {{"batch", dir + "/没有这个文件.csv"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const Result program = tallivo::testing::CalcProcess(c.args, c.stdin_path);
    const Result dispatch = tallivo::testing::CalcInProcess(c.args, c.stdin_path);
    EXPECT_EQ(program.status, dispatch.status);
    EXPECT_EQ(program.out, dispatch.out);
    EXPECT_EQ(program.err, dispatch.err);
  }
  // Not all of them empty answers: the table shows figures and messages.
  EXPECT_NE(tallivo::testing::CalcProcess({"batch", cases_file}).out.find("甲,250000,"),
            std::string::npos);
  std::filesystem::remove_all(tallivo::data::PathFromUtf8(dir));
}
