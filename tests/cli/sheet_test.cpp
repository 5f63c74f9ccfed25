// tallivo-calc --pdf and batch --pdf-dir: the calculation sheets of the
// worked examples, read back with pdftotext.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "calc_process.h"
#include "pdf_text.h"
#include "worked_example.h"

namespace {

namespace fs = std::filesystem;
using tallivo::testing::Calc;
using tallivo::testing::InOrder;
using tallivo::testing::PdfPageCount;
using tallivo::testing::PdfText;

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
         std::to_string(local.tm_mday) + "日";
}

class SheetCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tallivo::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    dir_ = fs::path(::testing::TempDir()) /
           ("tallivo_sheets_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
    return names;
  }

  fs::path dir_;
};

// The sheet of the worked example (tests/worked_example.h), in the order of
// the PDF: double 4.35 % (2015-10-24) and 6.56 % over 11 months; by periods
// 546.67 + 98.16 + 506.67 (6.56 %, 6.31 % to 2012-07-06, 6.00 %).
std::vector<std::string> DelayInterestSheetPieces() {
  std::vector<std::string> pieces = {
      "迟延履行期间债务利息计算书", "债务金额(元)", "10000", "一万元", "2012年1月8日",
      "2012年12月8日", "0年11个月0天", "现行基准利率方法", "797.50", "指定给付时基准利率方法",
      "1202.67", "分段累加基准利率方法", "1151.49", "所属利率档", "六个月至一年（含一年）",
      "最新基准利率调整日期：2015年10月24日"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto [text, figure] = tallivo::testing::worked_example::Segment(i);
    pieces.push_back(text);
    pieces.push_back(figure);
  }
  pieces.insert(pieces.end(), {"第二百六十四条", "计算结果仅供参考"});
  return pieces;
}

// Figures worked out by hand from the fee regulation and the rate table.
TEST_F(SheetCommand, EachCommandWritesItsSheet) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> pieces;
  } cases[] = {
      // 250000 × 1.5 % + 1300; (250000 − 200000) × 0.5 % + 50; 150000 × 0.5 % + 500 + 100.
      {{"acceptance", "250000"},
       {"诉讼费计算书", "标的金额(元)", "250000", "二十五万元", "全额", "离婚50元 人格权100元",
        "财产案件", "5050.00", "离婚案件(涉及财产)", "300.00", "人格权侵权损害赔偿", "1350.00",
        "《诉讼费用交纳办法》第十三条", "计算结果仅供参考"}},
      // 50 + 90000 × 1.5 %; 30 + 99000 × 1 %; 2300 / 3.
      {{"application", "100000"},
       {"申请费计算书", "100000", "一十万元", "执行案件", "1400.00", "财产保全", "1020.00",
        "支付令", "766.67", "第十四条", "计算结果仅供参考"}},
      {{"delay-interest", "10000", "2012-01-08", "2012-12-08"}, DelayInterestSheetPieces()},
      // Across 2014-08-01: double 6.00 % over 7 months = 7000.00, then
      // 100000 × 0.000175 × 153 days = 2677.50; result 4 9677.50.
      {{"delay-interest", "100000", "2014-01-01", "2015-01-01"},
       {"迟延履行期间债务利息计算书", "100000", "一十万元", "2014年1月1日", "2015年1月1日",
        "【计算结果4】新旧规定分段计算（适用）", "9677.50", "【计算结果3】分段累加基准利率方法",
        "11913.33", "三、计算过程", "适用提示", "【计算结果4】新旧规定分段计算：9677.50", "7000.00",
        "153天：2677.50", "第二百六十四条", "法释〔2014〕8号", "计算结果仅供参考"}},
      // 1 month × 1.5 % × 10000 + 21 days × 1.5 % / 30 × 10000 = 150 + 105.
      {{"damages", "10000", "2011-01-20", "2011-03-10", "--monthly", "1.5"},
       {"违约金计算书", "10000", "一万元", "2011年1月20日", "2011年3月10日", "0年1个月21天",
        "月利率", "1.5%", "逾期违约金", "255.00", "计算结果仅供参考"}},
      // Single rate: 6.56 % over 5 months, 6.31 % over 28 days, 6.00 % over
      // 5 months and 2 days.
      {{"damages", "10000", "2012-01-08", "2012-12-08", "--benchmark"},
       {"违约金计算书", "人民银行同期贷款基准利率", "计算结果", "575.74",
        "最新基准利率调整日期：2015年10月24日", "273.33", "49.08", "253.33", "分段累加计算"}},
      // 4 times 4.35 % over 19 days, the LPR 4.25 % over a month and 4.20 %
      // over 11 days: 91.83 + 141.67 + 51.33.
      {{"damages", "10000", "2019-08-01", "2019-10-01", "--lpr", "4"},
       {"违约金计算书", "利率选项", "基准利率/LPR", "倍数", "4倍", "计算结果", "284.83",
        "倍数：4 最新收录LPR：2026年11月20日", "91.83", "LPR4.25", "141.67", "LPR4.20", "51.33",
        "一年期贷款市场报价利率（LPR），分段累加计算"}},
      // 60000 / 100000 × 2300 and 40000 / 100000 × 2300.
      {{"split", "2300", "100000", "60000"},
       {"诉讼费负担计算书", "诉讼费(元)", "2300.00", "标的金额(元)", "100000", "一十万元",
        "60000", "40000.00", "1380.00", "920.00", "0.00", "0.00", "相符", "第二十九条"}},
      {{"deadline", "2012-01-31", "29"},
       {"期间计算书", "起始日(从第二日起计)", "2012年1月31日", "间隔总天数", "29", "截止日",
        "2012年2月29日", "星期三", "0年1个月0天", "计算结果仅供参考"}},
      // 2012-01-28 lies in the Spring Festival holiday; 2012-01-29, a
      // Sunday, was a working day.
      {{"deadline", "2012-01-09", "--until", "2012-01-28"},
       {"期间计算书", "2012年1月9日", "2012年1月28日", "间隔总天数", "19", "星期六",
        "放假公休调休", "顺延至", "2012-01-29 星期日", "0年0个月19天"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const std::string pdf = (dir_ / "sheet.pdf").string();
    fs::remove(pdf);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--pdf", pdf});
    const auto with_sheet = Calc(args);
    if (!tallivo::testing::kPdfOutput) {
      tallivo::testing::ExpectNoPdfOutput(with_sheet, pdf);
      EXPECT_FALSE(fs::exists(pdf));
      continue;
    }
    ASSERT_EQ(with_sheet.status, 0) << with_sheet.err;
    EXPECT_EQ(with_sheet.err, "");
    // The sheet changes nothing of what the command prints.
    EXPECT_EQ(with_sheet.out, Calc(c.args).out);
    std::vector<std::string> pieces = c.pieces;
    pieces.insert(pieces.begin() + 1, "制作日期：" + Today());
    EXPECT_TRUE(InOrder(PdfText(pdf), pieces));
    EXPECT_EQ(PdfPageCount(pdf), 1);
  }
}

TEST_F(SheetCommand, UnwritableTargetIsAnErrorWithoutOutput) {
  const std::string target = (dir_ / "missing" / "out.pdf").string();
  const auto r = Calc({"delay-interest", "10000", "2012-01-08", "2012-12-08", "--pdf", target});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("无法保存 " + target), std::string::npos) << r.err;
  EXPECT_TRUE(Files().empty());
}

TEST_F(SheetCommand, ReportWithoutFiguresHasNoSheet) {
  const std::string pdf = (dir_ / "out.pdf").string();
  const struct {
    std::vector<std::string> args;
  } cases[] = {
      {{"delay-interest", "10000", "2012-12-08", "2012-01-08", "--pdf", pdf}},  // start after end
      {{"damages", "10000", "2011-01-01", "2011-03-01", "--daily", "", "--pdf", pdf}},  // no rate
  };
  for (const auto& c : cases) {
    const auto r = Calc(c.args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Files().empty());
  }
}

// Rows named after their 编号: a slash made safe, a repeated number kept
// apart, a row without a number named by its place, a device name of
// Windows avoided, no file for a row with an error.
TEST_F(SheetCommand, BatchWritesOneFilePerComputedRow) {
  const fs::path csv = dir_ / "cases.csv";
  std::ofstream(csv) << "编号,标的金额,起算日,截止日,利率方式,约定利率\n"
                        "A/1,10000,2012-01-08,2012-12-08,日,0.05\n"
                        "A/1,20000,,,,\n"
                        ",30000,,,,\n"
                        "bad,abc,,,,\n"
                        "CON,5000,,,,\n";
  const fs::path sheets = dir_ / "sheets";
  const auto r = Calc({"batch", csv.string(), "-o", (dir_ / "out.csv").string(), "--pdf-dir",
                       sheets.string()});
  if (!tallivo::testing::kPdfOutput) {
    // The first computed row stops the run: no sheets, no output file.
    tallivo::testing::ExpectNoPdfOutput(r, (sheets / "A_1.pdf").string());
    EXPECT_TRUE(fs::is_empty(sheets));
    EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
    return;
  }
  EXPECT_EQ(r.status, 1) << r.err;  // the row "bad" has an error
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(sheets)) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"A_1.pdf", "A_1-2.pdf", "第3行.pdf", "_CON.pdf"}));

  // The first row: fees, delay interest and damages (10000 × 0.05 % × 335
  // days), a sheet to a page.
  const std::string first = (sheets / "A_1.pdf").string();
  ASSERT_EQ(PdfPageCount(first), 4);
  EXPECT_TRUE(InOrder(PdfText(first, 1, 1), {"诉讼费计算书", "10000", "50.00"}));
  EXPECT_TRUE(InOrder(PdfText(first, 2, 2), {"申请费计算书", "10000", "50.00", "120.00", "16.67"}));
  EXPECT_TRUE(InOrder(PdfText(first, 3, 3),
                      {"迟延履行期间债务利息计算书", "797.50", "1202.67", "1151.49"}));
  EXPECT_TRUE(InOrder(PdfText(first, 4, 4), {"违约金计算书", "日利率", "0.05%", "1675.00"}));
  // The second row with the same number: its own figures (20000 × 2.5 % − 200).
  const std::string second = (sheets / "A_1-2.pdf").string();
  EXPECT_EQ(PdfPageCount(second), 2);
  EXPECT_TRUE(InOrder(PdfText(second, 1, 1), {"诉讼费计算书", "20000", "二万元", "300.00"}));
  EXPECT_TRUE(InOrder(PdfText((sheets / "第3行.pdf").string(), 1, 1), {"30000", "550.00"}));
}

TEST_F(SheetCommand, BatchSheetDirectoryThatCannotBeMade) {
  const fs::path csv = dir_ / "cases.csv";
  std::ofstream(csv) << "编号,标的金额\n1,10000\n";
  const auto r = Calc({"batch", csv.string(), "-o", (dir_ / "out.csv").string(), "--pdf-dir",
                       (csv / "sheets").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("无法创建目录"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
}

}  // namespace
