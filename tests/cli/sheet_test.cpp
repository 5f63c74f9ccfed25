// tallivo-calc --pdf and batch --pdf-dir: the calculation sheets of the
// worked examples, read back with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "calc_process.h"
#include "data/today.h"
#include "pdf_text.h"
#include "worked_example.h"

namespace {

namespace fs = std::filesystem;
using tallivo::testing::Calc;
using tallivo::testing::InOrder;
using tallivo::testing::PdfPageCount;
using tallivo::testing::PdfText;

// The date the sheets are made: the tests' today (test_today.h).
std::string Today() {
  const tallivo::CivilDate today = tallivo::FromSerial(tallivo::data::Today());
  return std::to_string(today.year) + "年" + std::to_string(today.month) + "月" +
         std::to_string(today.day) + "日";
}

class SheetCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A build without PDF output reads no sheet back: its cases check the
    // message that says so, wherever pdftotext is.
    if (tallivo::testing::kPdfOutput && !tallivo::testing::HavePdfToText()) {
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    dir_ = fs::path(::testing::TempDir()) /
           ("tallivo_sheets_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.insert(tallivo::data::Utf8Text(entry.path().filename()));
    return names;
  }

  fs::path dir_;
};

// The sheet of the worked example (tests/worked_example.h), in the order of
// the PDF: double 4.35 % (2015-10-24) and 6.56 % over 11 months; by periods
// 546.67 + 98.16 + 506.67 (6.56 %, 6.31 % to 2012-07-06, 6.00 %).
std::vector<std::string> DelayInterestSheetPieces() {
  std::vector<std::string> pieces = {
      "迟延履行期间债务利息计算书", "债务金额(元)", "10000", "大写", "人民币壹万元整",
      "2012年1月8日", "2012年12月8日", "0年11个月0天", "现行基准利率方法", "797.50",
      "人民币柒佰玖拾柒元伍角", "指定给付时基准利率方法", "1202.67", "人民币壹仟贰佰零贰元陆角柒分",
      "分段累加基准利率方法", "1151.49", "人民币壹仟壹佰伍拾壹元肆角玖分", "所属利率档",
      "六个月至一年（含一年）", "最新基准利率调整日期：2015年10月24日",
      // The segments as a table: rate, from, to, span, amount.
      "年利率", "起始日", "截止日", "期间", "金额(元)", "基准利率 6.56%", "2012年1月8日",
      "2012年6月8日", "0年5个月0天", "546.67", "基准利率 6.31%", "2012年6月8日", "2012年7月6日",
      "0年0个月28天", "98.16", "基准利率 6.00%", "2012年7月6日", "2012年12月8日", "0年5个月2天",
      "506.67", "注：各段金额分别四舍五入至分", "第二百六十四条", "计算结果仅供参考"};
  return pieces;
}

// Figures worked out by hand from the fee regulation and the rate table.
TEST_F(SheetCommand, EachCommandWritesItsSheet) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> pieces;
    int pages = 1;
  } cases[] = {
      // 250000 × 1.5 % + 1300; (250000 − 200000) × 0.5 % + 50; 150000 × 0.5 % + 500 + 100.
      {{"acceptance", "250000"},
       {"诉讼费计算书", "标的金额(元)", "250000", "大写", "人民币贰拾伍万元整", "全额",
        "离婚50元 人格权100元", "财产案件", "5050.00", "大写", "人民币伍仟零伍拾元整",
        "离婚案件(涉及财产)", "300.00", "人民币叁佰元整", "人格权侵权损害赔偿", "1350.00",
        "人民币壹仟叁佰伍拾元整", "《诉讼费用交纳办法》第十三条", "计算结果仅供参考"}},
      // The case fields given stand under the title; the window's words
      // stay beside the figure, the 大写 row follows in financial numerals.
      {{"acceptance", "13126", "--half", "--words", "--case-number", "（2026）京0105民初1号",
        "--plaintiff", "甲公司", "--defendant", "乙公司", "--court", "北京市朝阳区人民法院"},
       {"诉讼费计算书", "案号：（2026）京0105民初1号", "原告/申请人：甲公司",
        "被告/被申请人：乙公司", "法院：北京市朝阳区人民法院", "13126",
        "人民币壹万叁仟壹佰贰拾陆元整", "减半", "64.08", "六十四元零八分", "人民币陆拾肆元零捌分"}},
      // 50 + 90000 × 1.5 %; 30 + 99000 × 1 %; 2300 / 3.
      {{"application", "100000"},
       {"申请费计算书", "100000", "人民币壹拾万元整", "执行案件", "1400.00", "人民币壹仟肆佰元整",
        "财产保全", "1020.00", "人民币壹仟零贰拾元整", "支付令", "766.67",
        "人民币柒佰陆拾陆元陆角柒分", "第十四条", "计算结果仅供参考"}},
      {{"delay-interest", "10000", "2012-01-08", "2012-12-08"}, DelayInterestSheetPieces()},
      // Across 2014-08-01: double 6.00 % over 7 months = 7000.00, then
      // 100000 × 0.000175 × 153 days = 2677.50; result 4 9677.50.
      {{"delay-interest", "100000", "2014-01-01", "2015-01-01"},
       {"迟延履行期间债务利息计算书", "100000", "人民币壹拾万元整", "2014年1月1日", "2015年1月1日",
        "【计算结果4】新旧规定分段计算（适用）", "9677.50", "【计算结果3】分段累加基准利率方法",
        "11913.33", "三、计算过程", "适用提示", "【计算结果4】新旧规定分段计算：9677.50", "7000.00",
        "153天：2677.50", "第二百六十四条", "法释〔2014〕8号", "计算结果仅供参考"},
       2},
      // 1 month × 1.5 % × 10000 + 21 days × 1.5 % / 30 × 10000 = 150 + 105.
      {{"damages", "10000", "2011-01-20", "2011-03-10", "--monthly", "1.5"},
       {"违约金计算书", "10000", "人民币壹万元整", "2011年1月20日", "2011年3月10日", "0年1个月21天",
        "月利率", "1.5%", "逾期违约金", "255.00", "人民币贰佰伍拾伍元整",
        "逾期违约金=债务×逾期期间×日利率或月利率或年利率", "计算结果仅供参考"}},
      // Single rate: 6.56 % over 5 months, 6.31 % over 28 days, 6.00 % over
      // 5 months and 2 days.
      {{"damages", "10000", "2012-01-08", "2012-12-08", "--benchmark"},
       {"违约金计算书", "人民银行同期贷款基准利率", "计算结果", "575.74",
        "最新基准利率调整日期：2015年10月24日", "273.33", "49.08", "253.33", "分段累加计算"}},
      // 4 times 4.35 % over 19 days, the LPR 4.25 % over a month and 4.20 %
      // over 11 days: 91.83 + 141.67 + 51.33.
      {{"damages", "10000", "2019-08-01", "2019-10-01", "--lpr", "4"},
       {"违约金计算书", "利率选项", "基准利率/LPR", "倍数", "4倍", "计算结果", "284.83",
        "倍数：4 最新收录LPR：2026年11月20日", "91.83", "LPR 4.25%", "141.67", "LPR 4.20%", "51.33",
        "一年期贷款市场报价利率（LPR），分段累加计算"}},
      // 60000 / 100000 × 2300 and 40000 / 100000 × 2300.
      {{"split", "2300", "100000", "60000"},
       {"诉讼费负担计算书", "诉讼费(元)", "2300.00", "人民币贰仟叁佰元整", "标的金额(元)", "100000",
        "人民币壹拾万元整", "60000", "人民币陆万元整", "40000.00", "人民币肆万元整", "1380.00",
        "人民币壹仟叁佰捌拾元整", "920.00", "人民币玖佰贰拾元整", "0.00", "人民币零元整", "相符",
        "第二十九条"}},
      {{"deadline", "2012-01-31", "29"},
       {"期间计算书", "起始日(从第二日起计)", "2012年1月31日", "间隔总天数", "29", "截止日",
        "2012年2月29日", "星期三", "0年1个月0天", "民事诉讼法》第八十五条",
        "民法典》第二百零一条至第二百零三条", "国务院办公厅关于2012年部分节假日安排的通知",
        "计算结果仅供参考"}},
      // 2012-01-28 lies in the Spring Festival holiday; 2012-01-29, a
      // Sunday, was a working day.
      {{"deadline", "2012-01-09", "--until", "2012-01-28"},
       {"期间计算书", "2012年1月9日", "2012年1月28日", "间隔总天数", "19", "星期六",
        "放假公休调休（法定节假日）", "顺延至", "2012年1月29日 星期日 调休上班日", "0年0个月19天"}},
      // A period of one's own named on the sheet, ending in the Spring
      // Festival of 2027 and running on to a make-up Sunday.
      {{"deadline", "2027-01-22", "15", "--period-name", "举证期限", "--built-in"},
       {"期间计算书", "2027年1月22日", "期间名称", "举证期限", "间隔总天数", "15", "2027年2月6日",
        "放假公休调休（法定节假日）", "2027年2月14日 星期日 调休上班日", "0年0个月15天"}},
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
    // The sheet (and its case fields, which go only with it) change nothing
    // of what the command prints.
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      if (c.args[i] == "--case-number" || c.args[i] == "--plaintiff" ||
          c.args[i] == "--defendant" || c.args[i] == "--court") {
        ++i;  // and its value
        continue;
      }
      plain.push_back(c.args[i]);
    }
    EXPECT_EQ(with_sheet.out, Calc(plain).out);
    std::vector<std::string> pieces = c.pieces;
    // The date it was made after the title and the case fields.
    auto made = pieces.begin() + 1;
    while (made != pieces.end() && (made->starts_with("案号") || made->starts_with("原告") ||
                                    made->starts_with("被告") || made->starts_with("法院"))) {
      ++made;
    }
    pieces.insert(made, "制作日期：" + Today());
    EXPECT_TRUE(InOrder(PdfText(pdf), pieces));
    EXPECT_EQ(PdfPageCount(pdf), c.pages);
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

// A case number that would read otherwise than typed goes on no sheet: the
// command says which field and why, and writes nothing; the row of a batch
// says so in its column 错误.
TEST_F(SheetCommand, CaseFieldsThatReadOtherwiseAreRefused) {
  const std::string pdf = (dir_ / "sheet.pdf").string();
  const struct {
    const char* option;
    std::string value;
    std::string message;
  } cases[] = {
      {"--case-number", "（2026）京0105执\xe2\x80\xae" "321\xe2\x80\xac号",
       "案号含有改变文字方向的控制字符（U+202E）。"},
      {"--plaintiff", "甲公司\xc2\x9b", "原告含有换行或控制字符。"},
      {"--defendant", "乙\xe2\x80\x8b公司", "被告含有不占位置的字符（U+200B）。"},
      {"--court", "北京\xff法院", "法院不是有效的UTF-8文本。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto r = Calc({"acceptance", "10000", "--pdf", pdf, c.option, c.value});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_TRUE(Files().empty());
  }
  const fs::path csv = dir_ / "cases.csv";
  std::ofstream(csv, std::ios::binary) << "编号,标的金额,案号\n"
                                          "1,10000,（2026）京0105执\xe2\x80\xae" "321\xe2\x80\xac号\n";
  const auto batch = Calc({"batch", csv.string(), "-o", (dir_ / "out.csv").string(), "--pdf-dir",
                           (dir_ / "sheets").string()});
  EXPECT_EQ(batch.status, 1) << batch.err;
  EXPECT_NE(tallivo::testing::ReadFile((dir_ / "out.csv").string())
                .find(",案号含有改变文字方向的控制字符（U+202E）。"),
            std::string::npos);
  EXPECT_TRUE(!fs::exists(dir_ / "sheets") || fs::is_empty(dir_ / "sheets"));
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
  std::ofstream(csv, std::ios::binary)
      << "编号,标的金额,起算日,截止日,利率方式,约定利率,案号,被告\n"
         "A/1,10000,2012-01-08,2012-12-08,日,0.05,（2012）朝民初字第1号,张某\n"
         "A/1,20000,,,,,,\n"
         ",30000,,,,,,\n"
         "bad,abc,,,,,,\n"
         "CON,5000,,,,,,\"李\n某\"\n";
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
  for (const auto& entry : fs::directory_iterator(sheets))
    names.insert(tallivo::data::Utf8Text(entry.path().filename()));
  // The row CON names a defendant on two lines: an error row, no sheet.
  EXPECT_EQ(names, (std::set<std::string>{"A_1.pdf", "A_1-2.pdf", "第3行.pdf"}));
  EXPECT_NE(
      tallivo::testing::ReadFile((dir_ / "out.csv").string()).find(",被告含有换行或控制字符。"),
      std::string::npos);

  // The first row: fees, delay interest and damages (10000 × 0.05 % × 335
  // days), a sheet to a page.
  const std::string first = (sheets / "A_1.pdf").string();
  ASSERT_EQ(PdfPageCount(first), 4);
  // The case fields of the row on each of its sheets.
  for (int page = 1; page <= 4; ++page) {
    EXPECT_TRUE(InOrder(PdfText(first, page, page), {"计算书", "案号：（2012）朝民初字第1号",
                                                     "被告/被申请人：张某", "制作日期"}));
  }
  EXPECT_TRUE(InOrder(PdfText(first, 1, 1), {"诉讼费计算书", "10000", "50.00"}));
  EXPECT_TRUE(InOrder(PdfText(first, 2, 2), {"申请费计算书", "10000", "50.00", "120.00", "16.67"}));
  EXPECT_TRUE(InOrder(PdfText(first, 3, 3),
                      {"迟延履行期间债务利息计算书", "797.50", "1202.67", "1151.49"}));
  EXPECT_TRUE(InOrder(PdfText(first, 4, 4), {"违约金计算书", "日利率", "0.05%", "1675.00"}));
  // The second row with the same number: its own figures (20000 × 2.5 % − 200).
  const std::string second = (sheets / "A_1-2.pdf").string();
  EXPECT_EQ(PdfPageCount(second), 2);
  EXPECT_TRUE(
      InOrder(PdfText(second, 1, 1), {"诉讼费计算书", "20000", "人民币贰万元整", "300.00"}));
  EXPECT_EQ(PdfText(second, 1, 1).find("案号"), std::string::npos);
  EXPECT_TRUE(InOrder(PdfText((sheets / "第3行.pdf").string(), 1, 1), {"30000", "550.00"}));
}

TEST_F(SheetCommand, BatchSheetDirectoryThatCannotBeMade) {
  const fs::path csv = dir_ / "cases.csv";
  std::ofstream(csv, std::ios::binary) << "编号,标的金额\n1,10000\n";
  const auto r = Calc({"batch", csv.string(), "-o", (dir_ / "out.csv").string(), "--pdf-dir",
                       (csv / "sheets").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("无法创建目录"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
}

}  // namespace
