// tallivo-calc fee: every kind of the fee regulation by its name, halving,
// local figures and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "calc_process.h"

namespace {

using tallivo::testing::Calc;
using Result = tallivo::testing::CalcResult;

// The expected figures assume no saved fee settings in the data home, because a saved local figure
// would turn a range such as 50.00至100.00 into a single number. A kind is accepted by its English
// key or by its Chinese name, and both spellings of 破产案件 must give the same 33900.00, half of the
// 67800.00 property fee on the same 8000000.
TEST(FeeCommand, KindsWithTheirFigures) {
  const struct {
    // Each list needs at least two entries, since the failure messages below print args[1].
    std::vector<std::string> args;
    // The whole of standard output, compared exactly. The second label is part of the check: court
    // acceptance charges print 受理费 and application charges print 申请费, and the refusal cases show
    // that only the former can be halved. Halving comes after the local figure is chosen, so 75
    // becomes 37.50, and it applies to both ends of a range, so 50.00至100.00 becomes 25.00至50.00.
    const char* out;
  } cases[] = {
      {{"fee", "property", "8000000"}, "案件类别\t财产案件\n受理费\t67800.00\n"},
      {{"fee", "non-property"}, "案件类别\t其他非财产案件\n受理费\t50.00至100.00\n"},
      {{"fee", "non-property", "--half"}, "案件类别\t其他非财产案件\n受理费\t25.00至50.00\n"},
      {{"fee", "non-property", "--local", "75", "--half"},
       "案件类别\t其他非财产案件\n受理费\t37.50\n"},
      {{"fee", "ip"}, "案件类别\t知识产权民事案件\n受理费\t500.00至1000.00\n"},
      {{"fee", "ip", "300000"}, "案件类别\t知识产权民事案件\n受理费\t5800.00\n"},
      {{"fee", "ip", "--local=800"}, "案件类别\t知识产权民事案件\n受理费\t800.00\n"},
      {{"fee", "labour", "--half"}, "案件类别\t劳动争议案件\n受理费\t5.00\n"},
      {{"fee", "admin"}, "案件类别\t其他行政案件\n受理费\t50.00\n"},
      {{"fee", "admin-special"}, "案件类别\t商标、专利、海事行政案件\n受理费\t100.00\n"},
      {{"fee", "jurisdiction", "--local", "100"}, "案件类别\t管辖权异议不成立\n受理费\t100.00\n"},
      {{"fee", "enforcement"}, "案件类别\t申请执行\n申请费\t50.00至500.00\n"},
      {{"fee", "enforcement", "600000"}, "案件类别\t申请执行\n申请费\t8400.00\n"},
      {{"fee", "preservation", "1000.5"}, "案件类别\t申请保全措施\n申请费\t30.01\n"},
      {{"fee", "payment-order", "30000"}, "案件类别\t申请支付令\n申请费\t183.33\n"},
      {{"fee", "public-notice"}, "案件类别\t申请公示催告\n申请费\t100.00\n"},
      {{"fee", "arbitration"}, "案件类别\t申请撤销仲裁裁决或者认定仲裁协议效力\n申请费\t400.00\n"},
      {{"fee", "bankruptcy", "8000000"}, "案件类别\t破产案件\n申请费\t33900.00\n"},
      {{"fee", "bankruptcy", "2e8"}, "案件类别\t破产案件\n申请费\t300000.00\n"},
      {{"fee", "maritime-fund"},
       "案件类别\t申请设立海事赔偿责任限制基金\n申请费\t1000.00至10000.00\n"},
      {{"fee", "maritime-injunction"}, "案件类别\t申请海事强制令\n申请费\t1000.00至5000.00\n"},
      {{"fee", "maritime-priority"}, "案件类别\t申请船舶优先权催告\n申请费\t1000.00至5000.00\n"},
      {{"fee", "maritime-claims"}, "案件类别\t申请海事债权登记\n申请费\t1000.00\n"},
      {{"fee", "maritime-average"}, "案件类别\t申请共同海损理算\n申请费\t1000.00\n"},
      {{"fee", "破产案件", "8000000"}, "案件类别\t破产案件\n申请费\t33900.00\n"},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
    // A successful run must leave standard error empty, so a stray warning fails the case even
    // when the figures are right.
    EXPECT_EQ(r.err, "");
  }
}

TEST(FeeCommand, ListNamesEveryKind) {
  const Result r = Calc({"fee", "--list"});
  // An assertion rather than an expectation: without a successful listing there is nothing worth
  // splitting below.
  ASSERT_EQ(r.status, 0) << r.err;
  // The comparison is of whole vectors, so the order of the listing is fixed as well as its
  // contents. A new kind has to be inserted here at the position where the command prints it.
  const std::vector<std::string> keys = {"property",
                                         "non-property",
                                         "ip",
                                         "labour",
                                         "admin-special",
                                         "admin",
                                         "jurisdiction",
                                         "enforcement",
                                         "preservation",
                                         "payment-order",
                                         "public-notice",
                                         "arbitration",
                                         "bankruptcy",
                                         "maritime-fund",
                                         "maritime-injunction",
                                         "maritime-priority",
                                         "maritime-claims",
                                         "maritime-average"};
  std::vector<std::string> listed;
  std::size_t at = 0;
  // Takes one newline-terminated line per turn and keeps the text before its first tab, which is
  // the key. After the last line, the position just past its newline equals the size of the output
  // and the loop ends.
  while (at < r.out.size()) {
    const std::size_t end = r.out.find('\n', at);
    const std::string line = r.out.substr(at, end - at);
    listed.push_back(line.substr(0, line.find('\t')));
    at = end + 1;
  }
  EXPECT_EQ(listed, keys);
  EXPECT_NE(r.out.find("bankruptcy\t破产案件\t第十四条第（六）项\n"), std::string::npos);
  // Each listed kind is a kind the command takes.
  for (const std::string& key : keys) {
    // Two calls are needed because the kinds differ in what they accept: bankruptcy is refused
    // without an amount, labour is refused with one, and ip takes both. Success of either call
    // shows that the key is known.
    const Result one = Calc({"fee", key, "100000"});
    const Result none = Calc({"fee", key});
    EXPECT_TRUE(one.status == 0 || none.status == 0) << key;
  }
}

// Status 1 is for a well-formed command whose values or combination the fee rules do not allow,
// and status 2 for an unknown kind or wrong usage. Only the status 2 messages here start with the
// command name. The local figures 101 and 499 lie one step outside the ranges 50 to 100 and 500 to
// 1000, so they pin the limits.
TEST(FeeCommand, Refusals) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"fee", "bankruptcy"}, 1, "“破产案件”按金额计算，缺少金额。\n"},
      {{"fee", "property"}, 1, "“财产案件”按金额计算，缺少金额。\n"},
      {{"fee", "labour", "5000"}, 1, "“劳动争议案件”按件交纳，不按金额计算。\n"},
      {{"fee", "ip", "0"}, 1, "标的金额必须大于0\n"},
      {{"fee", "ip", "abc"}, 1, "“abc”不是有效的数值。\n"},
      {{"fee", "bankruptcy", "--", "-5"}, 1, "标的金额必须大于0\n"},
      {{"fee", "enforcement", "--half"},
       1,
       "减半交纳只适用于案件受理费，“申请执行”交纳的是申请费。\n"},
      {{"fee", "non-property", "--local", "101"},
       1,
       "其他非财产案件收费标准设定高于或低于法定数，操作被退回。\n"},
      {{"fee", "ip", "--local", "499"},
       1,
       "知识产权案件收费标准设定高于或低于法定数，操作被退回。\n"},
      {{"fee", "ip", "300000", "--local", "800"},
       1,
       "有争议金额的知识产权民事案件按财产案件标准交纳，不适用地方标准。\n"},
      {{"fee", "labour", "--local", "10"}, 1, "“劳动争议案件”没有可由地方确定的收费幅度。\n"},
      {{"fee", "maritime-fund", "--local", "2000"},
       1,
       "“申请设立海事赔偿责任限制基金”没有可由地方确定的收费幅度。\n"},
      {{"fee", "jurisdiction", "--local", "八十"}, 1, "“八十”不是有效的整数。\n"},
      {{"fee", "maritime"},
       2,
       "tallivo-calc fee: 未知的案件类别 maritime（tallivo-calc fee --list 列出全部）\n"},
      {{"fee"},
       2,
       "tallivo-calc fee: 用法：tallivo-calc fee KIND [AMOUNT] [--half] [--local FIGURE] | "
       "tallivo-calc fee --list\n"},
      {{"fee", "ip", "1", "2"},
       2,
       "tallivo-calc fee: 用法：tallivo-calc fee KIND [AMOUNT] [--half] [--local FIGURE] | "
       "tallivo-calc fee --list\n"},
      {{"fee", "--list", "--half"},
       2,
       "tallivo-calc fee: 用法：tallivo-calc fee KIND [AMOUNT] [--half] [--local FIGURE] | "
       "tallivo-calc fee --list\n"},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    // The message uses the last argument because the bare fee case has no second one.
    EXPECT_EQ(r.status, c.status) << c.args.back();
    // A refusal prints no partial result; everything it has to say goes to standard error.
    EXPECT_EQ(r.out, "") << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

// The fee settings of acceptance, fee and batch are the window's: the
// per-user fee-base file set2 (the dialog's bases and local figures), FILE
// with --fee-bases, the defaults with --defaults; options given still
// override. 250000 with bases 200 and 300: divorce 200 + 50000 × 0.5 % =
// 450.00, personality 300 + 500 + 150000 × 0.5 % = 1550.00.
TEST(FeeSettings, TheUsersFeeBaseFileUnlessAnotherIsNamed) {
  namespace fs = std::filesystem;
  const fs::path set2 = fs::path(tallivo::testing::kDataHome) / "tallivo" / "set2";
  // Opening a file for writing does not create missing directories, so the folder must exist
  // before set2 is written.
  fs::create_directories(set2.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before any command reads it. This file uses CRLF line ends and the other one plain LF, so both
  // forms are exercised.
  std::ofstream(set2, std::ios::binary) << "[tlv]\r\nlihun=200\r\nrenge=300\r\nqita=80\r\nzhichan=800\r\nguanxia=60\r\n";
  // The process id keeps test processes that run at the same time from sharing this file, and the
  // batch input's name is built from it too.
  const std::string other = ::testing::TempDir() + "fee_settings_" + std::to_string(getpid());
  // Deliberately incomplete. Keys it lacks fall back to the defaults and not to set2: personality
  // comes out as 1350.00, base 100, instead of the 1550.00 that set2's 300 would give, and ip
  // returns to its range.
  std::ofstream(other, std::ios::binary) << "[tlv]\nlihun=120\nqita=70\n";
  // The property fee is a constant here because the bases do not affect it; only the divorce and
  // personality lines vary between the cases.
  const auto fees = [](const std::string& divorce, const std::string& personality) {
    return "标的金额\t二十五万元\n财产案件\t5050.00\n离婚案件(涉及财产)\t" + divorce +
           "\n人格权侵权损害赔偿\t" + personality + "\n";
  };
  const auto kind = [](const std::string& name, const std::string& fee) {
    return "案件类别\t" + name + "\n受理费\t" + fee + "\n";
  };
  // An option replaces just its own value: with --personality-base 100 the divorce fee still uses
  // set2's 200 and stays 450.00. A local figure from the file is passed over when ip has an
  // amount, giving 5800.00, whereas the same figure given with --local is refused.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"acceptance", "250000"}, fees("450.00", "1550.00")},
      {{"acceptance", "250000", "--defaults"}, fees("300.00", "1350.00")},
      {{"acceptance", "250000", "--fee-bases", other}, fees("370.00", "1350.00")},
      {{"acceptance", "250000", "--personality-base", "100"}, fees("450.00", "1350.00")},
      {{"acceptance", "250000", "--defaults", "--divorce-base=300"}, fees("550.00", "1350.00")},
      {{"fee", "non-property"}, kind("其他非财产案件", "80.00")},
      {{"fee", "non-property", "--half"}, kind("其他非财产案件", "40.00")},
      {{"fee", "ip"}, kind("知识产权民事案件", "800.00")},
      {{"fee", "ip", "300000"}, kind("知识产权民事案件", "5800.00")},
      {{"fee", "jurisdiction"}, kind("管辖权异议不成立", "60.00")},
      {{"fee", "jurisdiction", "--local", "100"}, kind("管辖权异议不成立", "100.00")},
      {{"fee", "non-property", "--defaults"}, kind("其他非财产案件", "50.00至100.00")},
      {{"fee", "non-property", "--fee-bases", other}, kind("其他非财产案件", "70.00")},
      {{"fee", "ip", "--fee-bases", other}, kind("知识产权民事案件", "500.00至1000.00")},
  };
  for (const auto& c : cases) {
    const Result r = Calc(c.args);
    SCOPED_TRACE(c.args.size() > 2 ? c.args[0] + " " + c.args[2] : c.args[0]);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }

  // The batch: the same fees, and the local figure of a kind without an amount.
  const std::string input = other + ".csv";
  // Both rows carry an amount, but only ip is charged by it: 250000 gives 5050.00, while
  // non-property keeps its local figure or range.
  std::ofstream(input, std::ios::binary) << "标的金额,案件类别\n250000,non-property\n250000,ip\n";
  for (const auto& [args, figures] :
       std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
           {{}, {"450.00,1550.00", "80.00", "5050.00"}},
           {{"--defaults"}, {"300.00,1350.00", "50.00至100.00", "5050.00"}}}) {
    std::vector<std::string> all = {"batch", input};
    all.insert(all.end(), args.begin(), args.end());
    const Result r = Calc(all);
    ASSERT_EQ(r.status, 0) << r.err;
    // The leading line break ties the match to the start of a data row, after the heading row.
    EXPECT_NE(r.out.find("\r\n250000,non-property,5050.00," + figures[0] + ","), std::string::npos)
        << r.out;
    // Including the start of the ip row pins this figure to the end of the non-property row, so
    // the same number in another column cannot satisfy the check.
    EXPECT_NE(r.out.find("," + figures[1] + ",,\r\n250000,ip,"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("," + figures[2] + ",,\r\n")) << r.out;
  }

  // A file that cannot be read, two sources, and a base outside its range
  // in the file, taken as the window takes it: the divorce fee of 1000 is its
  // base of 400.
  const Result missing = Calc({"acceptance", "1000", "--fee-bases", other + ".missing"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "tallivo-calc acceptance: 无法读取收费基数文件 " + other + ".missing：文件不存在\n");
  // Naming a file and asking for the defaults contradict each other, so this is a usage error and
  // neither one takes precedence.
  EXPECT_EQ(Calc({"fee", "ip", "--fee-bases", other, "--defaults"}).status, 2);
  // Opening for output truncates the file, so the earlier bases and local figures are gone and
  // lihun is the only key left.
  std::ofstream(set2, std::ios::binary) << "[tlv]\nlihun=400\n";
  const Result out_of_range = Calc({"acceptance", "1000"});
  EXPECT_EQ(out_of_range.status, 0) << out_of_range.err;
  EXPECT_NE(out_of_range.out.find("\n离婚案件(涉及财产)\t400.00\n"), std::string::npos)
      << out_of_range.out;
  // Needed for the other tests as well as for tidiness: with set2 left in the data home, the cases
  // that expect ranges or default bases would pick up its figures.
  fs::remove(set2);
  fs::remove(other);
  fs::remove(input);
}

}  // namespace
