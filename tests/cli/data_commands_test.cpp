// tallivo-calc and what the tables ought to know: on 2027-01-04 the
// December LPR is missing and damages, the ledger and rates say so (a 提示
// line on stdout, the text on stderr) until `rates --add-lpr` enters it; a
// deadline into an uncovered year says how to add its arrangement once it is
// due; `holidays --import-notice` reads the published notices into the days
// the program has built in, and leaves the data file alone where it cannot
// read a notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc_process.h"

namespace {

namespace fs = std::filesystem;
using tallivo::testing::Calc;
using tallivo::testing::TestToday;
using Result = tallivo::testing::CalcResult;

// Stderr and the tab-separated 提示 lines carry this sentence unbroken. The damages report wraps it
// after the semicolon, so that test spells out the two-line form instead of searching for this
// constant.
constexpr const char* kMissing =
    "2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；如已公布，请在【数据】页添加。";

std::string Notice(const char* name) { return std::string(TALLIVO_FIXTURES) + "/notices/" + name; }

// Each test gets its own empty directory and a data file path inside it. SetUp does not create the
// file itself, which lets a test prove that a command wrote nothing by checking that the path
// still does not exist.
class DataCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory;
    // remove_all then clears anything left by an earlier run that had the same id.
    dir_ = fs::path(::testing::TempDir()) / ("tallivo-data-commands-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    data_ = (dir_ / "set").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The command with the data file of the test.
  Result With(std::vector<std::string> args) {
    // The arguments are taken by value, so appending here leaves the caller's vector as it was;
    // the damages arguments below are passed twice and must not gain a second --data.
    args.insert(args.end(), {"--data", data_});
    return Calc(args);
  }
  fs::path dir_;
  std::string data_;
};

TEST_F(DataCommands, AMissingPublicationIsSaidUntilItIsEntered) {
  const TestToday today("2027-01-04");
  const std::vector<std::string> damages = {"damages", "100000", "2026-06-01", "2027-01-04", "--lpr", "1"};
  // The temporary stream is destroyed at the end of this statement, so the file is closed before
  // the command opens it.
  std::ofstream(data_, std::ios::binary) << "";  // an empty data file
  const Result before = With(damages);
  ASSERT_EQ(before.status, 0) << before.err;
  EXPECT_NE(before.out.find(" 倍数：1 最新收录LPR：2026年11月20日\n"
                            " 提示：2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；\n"
                            "       如已公布，请在【数据】页添加。\n\n"),
            std::string::npos)
      << before.out;
  EXPECT_EQ(before.err, std::string(kMissing) + "\n");

  const Result added = With({"rates", "--add-lpr", "2026-12-21,3.00,3.50"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "已保存\t新增 2026年12月21日：一年期3.00%，五年期以上3.50%\n数据文件\t" + data_ + "\n");
  EXPECT_EQ(added.err, "");
  // The comparison is exact: CRLF line ends, a count in num, numbered entries, and a second
  // section that records by date where each rate came from.
  EXPECT_EQ(tallivo::testing::ReadFile(data_),
            "[lpr]\r\nnum=1\r\n1=20261221,3.00,3.50\r\n[lpr_source]\r\n20261221=manual\r\n");

  const Result after = With(damages);
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out.find("提示"), std::string::npos) << after.out;
  // The entered rates equal those of November, so the amount cannot show that the entry is in use;
  // the date of the latest LPR does. The blank line straight after it shows the hint is gone.
  // 1775.00 is seven months at 250.00 plus three days at 100000 × 3% / 360, together 25.00.
  EXPECT_NE(after.out.find(" 倍数：1 最新收录LPR：2026年12月21日\n\n 计算结果：1775.00\n"), std::string::npos)
      << after.out;
  EXPECT_EQ(after.err, "");
  const Result rates = With({"rates"});
  // Matching the end of the listing checks two things at once: the entry sorts after November with
  // its own source, and no 提示 line follows it.
  EXPECT_TRUE(rates.out.ends_with("LPR\t2026-11-20\t3.00\t3.50\t内置\nLPR\t2026-12-21\t3.00\t3.50\t用户录入\n"))
      << rates.out;

  // Out again, the listing misses it once more.
  const Result removed = With({"rates", "--remove-lpr", "2026-12-21"});
  ASSERT_EQ(removed.status, 0) << removed.err;
  // The 现为 line tells what holds for that date after the removal. Nothing built in lies beneath
  // this entry, hence 无.
  EXPECT_EQ(removed.out, "已删除\t2026-12-21\t3.00\t3.50\t用户录入\n现为\t2026-12-21\t无\n数据文件\t" + data_ + "\n");
  const Result listing = With({"rates"});
  EXPECT_TRUE(listing.out.ends_with(std::string("LPR\t2026-11-20\t3.00\t3.50\t内置\n提示\t") + kMissing + "\n"));
  EXPECT_EQ(listing.err, std::string(kMissing) + "\n");
}

TEST_F(DataCommands, TheLedgerSaysItToo) {
  const TestToday today("2027-01-04");
  const Result r = Calc({"ledger", "100000", "--delay-from", "2026-06-01", "--until", "2027-01-04",
                         "--interest-lpr", "1", "--interest-from", "2026-06-01", "--built-in"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(std::string("\n多付\t0.00\n提示\t") + kMissing + "\n\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, std::string(kMissing) + "\n");
}

TEST_F(DataCommands, EntriesByHandAreChecked) {
  const TestToday today("2027-01-04");
  // Status 0 means saved, 1 that the entry was understood but refused, 2 that the command itself
  // was wrong. The rows share one data file and run in order, so the later ones meet the entry
  // saved by the first.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"rates", "--add-lpr", "2026-12-22,3.00,3.50"}, 0,
       "按公布规则，2026年12月的LPR应于2026年12月21日公布，请核对公布日。\n"},
      {{"rates", "--add-lpr", "2026-11-23,3.00,3.50"}, 1,
       "已收录2026年11月20日的LPR；同月只公布一次，更正请用该日期。\n"},
      {{"rates", "--add-lpr", "2027-01-20,3.00,3.50"}, 1,
       "2027年1月20日晚于今天（2027年1月4日），尚未公布。\n"},
      {{"rates", "--add-lpr", "2026-12-21,3.00"}, 2,
       "tallivo-calc rates: --add-lpr 应写作 公布日,一年期,五年期以上（如 2026-12-21,3.00,3.50）\n"},
      {{"rates", "--remove-lpr", "2026-11-20"}, 1, "2026-11-20的LPR为内置，不能删除；更正请用 --add-lpr\n"},
      {{"rates", "--add-lpr", "2026-12-21,3.00,3.50", "--built-in"}, 2,
       "tallivo-calc rates: 修改数据文件时不能用 --built-in\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    // Only the row with --built-in has a fourth argument; it runs without --data, so that the
    // refusal is about --built-in alone.
    const Result r = c.args.size() > 3 ? Calc(c.args) : With(c.args);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
  // Only the first was saved, with its warning on stdout too.
  EXPECT_EQ(tallivo::testing::ReadFile(data_),
            "[lpr]\r\nnum=1\r\n1=20261222,3.00,3.50\r\n[lpr_source]\r\n20261222=manual\r\n");
  // A data file marked read-only is left alone, and the message names it.
  fs::permissions(data_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The date is the one already stored, so a save would replace that entry; 2.90 appears nowhere
  // else and would betray any write.
  const Result refused = With({"rates", "--add-lpr", "2026-12-22,2.90,3.40"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "tallivo-calc rates: 无法保存 " + data_ + "：文件为只读，不予覆盖\n");
  EXPECT_EQ(tallivo::testing::ReadFile(data_).find("2.90"), std::string::npos);
  fs::permissions(data_, fs::perms::owner_write, fs::perm_options::add);
}

// 2019, then its change of 劳动节; 2020, then its extension of 春节: imported
// into a data file they are the built-in days, now from the data file.
TEST_F(DataCommands, NoticesImportedGiveTheBuiltInDays) {
  const Result built_in = Calc({"holidays", "--list", "2019", "--built-in"});
  ASSERT_EQ(built_in.status, 0) << built_in.err;
  // The listing goes by arrangement, not by calendar year: a make-up day in December 2018 belongs
  // to 2019.
  EXPECT_TRUE(built_in.out.starts_with("日期\t安排\t节日\t来源\n2018-12-29\t上班\t元旦\t内置\n")) << built_in.out;

  const Result same = With({"holidays", "--import-notice", Notice("2027.txt"), "--year", "2027"});
  ASSERT_EQ(same.status, 0) << same.err;
  EXPECT_TRUE(same.out.ends_with("提示\t与现有的2027年安排相同，数据文件未改动\n")) << same.out;
  // This has to come before the 2019 imports, which create the file.
  EXPECT_FALSE(fs::exists(data_));

  const Result original = With({"holidays", "--import-notice", Notice("2019.txt"), "--year", "2019"});
  ASSERT_EQ(original.status, 0) << original.err;
  EXPECT_NE(original.out.find("变化\t2019-05-02\t放假（劳动节） → 工作日\n"), std::string::npos) << original.out;
  // The change is measured against the notice just imported, not the built-in days. That is why
  // 2019-05-02 goes from 工作日 back to 放假 here, the reverse of the step before.
  const Result changed = With({"holidays", "--import-notice", Notice("2019-amended.txt"), "--year", "2019"});
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_NE(changed.out.find("变化\t2019-05-02\t工作日 → 放假（劳动节）\n"), std::string::npos) << changed.out;
  EXPECT_NE(changed.out.find("已保存\t2019年节假日安排：放假24天，上班7天\n"), std::string::npos);

  const auto without_sources = [](std::string listing) {
    // The lengths count UTF-8 bytes: a tab, two characters of three bytes and a newline make 8;
    // with four characters it is 14. Changing a label means changing its number. Each pass removes
    // one match, so the loop ends when none is left.
    for (std::size_t at; (at = listing.find("\t内置\n")) != std::string::npos;) listing.replace(at, 8, "\n");
    for (std::size_t at; (at = listing.find("\t导入通知\n")) != std::string::npos;) listing.replace(at, 14, "\n");
    return listing;
  };
  const Result imported = With({"holidays", "--list", "2019"});
  EXPECT_NE(imported.out.find("2019-05-02\t放假\t劳动节\t导入通知\n"), std::string::npos);
  EXPECT_EQ(without_sources(imported.out), without_sources(built_in.out));

  // 2008's make-up days worded 「两个公休日调至」 are said to be read as such.
  const Result y2008 = With({"holidays", "--import-notice", Notice("2008.txt"), "--year", "2008"});
  EXPECT_NE(y2008.out.find("说明\t2008-09-27 的公休日调至国庆节假期之内，按上班计\n"), std::string::npos) << y2008.out;
}

TEST_F(DataCommands, ANoticeThatCannotBeReadChangesNothing) {
  const std::string file = (dir_ / "notice.txt").string();
  std::ofstream(file, std::ios::binary)
      << "国务院办公厅关于2028年部分节假日安排的通知\n"
         "一、元旦：1月1日（周五）至3日（周一）放假，共3天。\n"
         "二、春节：1月26日（周三）至2月1日放假调休，共7天。1月29日至30日调休上班。\n";
  const Result r = With({"holidays", "--import-notice", file, "--year", "2028"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "第2行：1月1日（周五）与日历不符：2028年1月1日是星期六\n"
            "第3行：未能读取：1月29日至30日调休上班（无法识别的写法）\n"
            "通知 " + file + " 有2处有误或未能读取，数据文件未改动\n");
  EXPECT_FALSE(fs::exists(data_));
  const Result wrong_year = With({"holidays", "--import-notice", Notice("2027.txt"), "--year", "2026"});
  EXPECT_EQ(wrong_year.status, 1);
  const Result built_in = Calc({"holidays", "--import-notice", Notice("2027.txt"), "--year", "2027", "--built-in"});
  EXPECT_EQ(built_in.status, 2);
  // A notice that cannot be opened gives 2, unlike one that opens but cannot be read in full,
  // which gives 1.
  const Result missing = With({"holidays", "--import-notice", (dir_ / "none.txt").string(), "--year", "2028"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("无法读取通知"), std::string::npos) << missing.err;
}

// A deadline into 2028 before its arrangement is due, and after.
TEST_F(DataCommands, AnUncoveredYearSaysHowToAddItOnceDue) {
  // Fifteen days from 20 December 2027 run into January 2028, the uncovered year.
  const std::vector<std::string> deadline = {"deadline", "2027-12-20", "15", "--built-in"};
  {
    // The two dates are adjacent, which pins the switch to 1 November. Before it the gap is noted
    // on stdout only; from then on the longer text goes to stderr as well. The braces end the
    // first TestToday before the second is made.
    const TestToday today("2027-10-31");
    const Result r = Calc(deadline);
    EXPECT_TRUE(r.out.ends_with("提示\t2028年节假日安排未收录\n")) << r.out;
    EXPECT_EQ(r.err, "");
  }
  const TestToday today("2027-11-01");
  const Result r = Calc(deadline);
  const std::string note = "2028年节假日安排未收录；如已公布，请在【数据】页导入通知";
  EXPECT_TRUE(r.out.ends_with("提示\t" + note + "\n")) << r.out;
  EXPECT_EQ(r.err, note + "\n");
  const Result listing = Calc({"holidays", "--list", "2028"});
  EXPECT_EQ(listing.out,
            "提示\t2028年节假日安排未收录；可用 tallivo-calc holidays --import-notice FILE --year 2028 导入其通知\n");
}

}  // namespace
