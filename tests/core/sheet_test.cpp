// Calculation sheets: every input and result of a page, in page order, with
// figures worked out by hand from the fee regulation and the rate table.
#include "core/sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reports.h"
#include "core/split.h"

namespace tallivo {
namespace {

const DaySerial kMade = ToSerial(2026, 12, 16);

using Items = std::vector<SheetItem>;

TEST(Sheet, ChineseDates) {
  EXPECT_EQ(ChineseDateText(ToSerial(2012, 1, 8)), "2012年1月8日");
  EXPECT_EQ(ChineseDateText(ToSerial(1991, 4, 21)), "1991年4月21日");
  EXPECT_EQ(ChineseDateText(ToSerial(2026, 12, 16)), "2026年12月16日");
}

// 10000 from 2012-01-08 to 2012-12-08: 0 years 11 months, tier 1; double
// 6.31 % over 11/12 year = 1156.83, double 6.56 % = 1202.67, and by periods
// 2 × 10000 × 6.56 % × 5/12 = 546.67 plus 2 × 10000 × 6.31 % × 6/12 = 631.00.
TEST(Sheet, DelayInterestHasInputsResultsReportAndBasis) {
  const DaySerial start = ToSerial(2012, 1, 8);
  const DaySerial end = ToSerial(2012, 12, 8);
  const Report report = DelayInterestReport("10000", start, end);
  const Sheet sheet = DelayInterestSheet(report, "10000", start, end, kMade);

  EXPECT_EQ(sheet.title, "迟延履行期间债务利息计算书");
  EXPECT_EQ(sheet.made, "2026年12月16日");
  EXPECT_EQ(sheet.inputs, (Items{{"债务金额(元)", "10000"},
                                 {"金额大写", "一万元"},
                                 {"起算日", "2012年1月8日"},
                                 {"截止日", "2012年12月8日"},
                                 {"迟延期间", "0年11个月0天"}}));
  EXPECT_EQ(sheet.results, (Items{{"【计算结果1】现行基准利率方法", "1156.83"},
                                  {"【计算结果2】指定给付时基准利率方法", "1202.67"},
                                  {"【计算结果3】分段累加基准利率方法", "1177.67"}}));
  // The report as the page shows it: the detail lines without their own
  // line feeds, one sheet line each, right after the heading.
  ASSERT_EQ(sheet.report.size(), 13u);
  EXPECT_EQ(sheet.report[0], " 债务金额(元):10000");
  EXPECT_EQ(sheet.report[5], "");
  EXPECT_EQ(sheet.report[10], "     分段明细：");
  EXPECT_EQ(sheet.report[11], "     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额546.67");
  EXPECT_EQ(sheet.report[12], "     基准利率6.31计算期间20120608至20121208共0年6个月0天 金额631.00");
  for (const auto& line : sheet.report) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  ASSERT_EQ(sheet.basis.size(), 3u);
  EXPECT_EQ(sheet.basis[1], "《中华人民共和国民事诉讼法》第二百二十九条");
  EXPECT_EQ(sheet.remark, "计算结果仅供参考");
}

// Option 1 of the damages page: 10000 × 0.05 % × 59 days = 295.00. The whole
// plain text, as copy-whole puts it on the clipboard.
TEST(Sheet, DamagesPlainText) {
  const DaySerial start = ToSerial(2011, 1, 1);
  const DaySerial end = ToSerial(2011, 3, 1);
  const Report report = DamagesReport("10000", "0.05", DamagesOption::DailyRate, start, end);
  const Sheet sheet =
      DamagesSheet(report, "10000", "0.05", DamagesOption::DailyRate, start, end, kMade);
  EXPECT_EQ(SheetPlainText(sheet),
            "违约金计算书\n"
            "制作日期：2026年12月16日\n"
            "\n"
            "一、计算条件\n"
            "债务金额(元)：10000\n"
            "金额大写：一万元\n"
            "起算日：2011年1月1日\n"
            "截止日：2011年3月1日\n"
            "逾期期间：0年2个月0天\n"
            "利率选项：日利率\n"
            "约定利率：0.05%\n"
            "\n"
            "二、计算结果\n"
            "【计算结果】逾期违约金(元)：295.00\n"
            "\n"
            "三、计算过程\n"
            " 金额(元):10000\n"
            "\n"
            " 逾期： 59天  \n"
            " 约定利率：日利率 0.05%\n"
            "\n"
            " -----------------------------------\n"
            " 【计算结果】逾期违约金(元)：295.00\n"
            "\n"
            "四、计算依据\n"
            "逾期违约金=债务*逾期期间*日利率或月利率或年利率\n"
            "年利率=12*月利率=360*日利率\n"
            "\n"
            "计算结果仅供参考\n");
}

// Option 4: single benchmark rate by periods, 273.33 + 315.50 = 588.83; no
// agreed rate among the inputs.
TEST(Sheet, BenchmarkDamagesHaveNoAgreedRate) {
  const DaySerial start = ToSerial(2012, 1, 8);
  const DaySerial end = ToSerial(2012, 12, 8);
  const Report report = DamagesReport("10000", "abc", DamagesOption::Benchmark, start, end);
  const Sheet sheet =
      DamagesSheet(report, "10000", "abc", DamagesOption::Benchmark, start, end, kMade);
  EXPECT_EQ(sheet.inputs.back(), (SheetItem{"利率选项", "人民银行同期贷款基准利率"}));
  EXPECT_EQ(sheet.results, (Items{{"计算结果", "588.83"}}));
  ASSERT_GE(sheet.report.size(), 2u);
  EXPECT_NE(sheet.report[sheet.report.size() - 2].find("金额273.33"), std::string::npos);
  EXPECT_NE(sheet.report.back().find("金额315.50"), std::string::npos);
  EXPECT_EQ(sheet.basis.back(), "以中国人民银行同期贷款基准利率，分段累加计算");
}

// 250000 halved: (250000 × 0.015 + 1300) / 2 = 2525, (50000 × 0.005 + 50) / 2
// = 150, ((150000 × 0.005 + 500) + 100) / 2 = 675; shown in words too.
TEST(Sheet, AcceptanceFeesHalvedInWords) {
  const Sheet sheet =
      AcceptanceSheet({"250000", 250000, true, true, 50, 100, 2525, 150, 675}, kMade);
  EXPECT_EQ(sheet.title, "诉讼费计算书");
  EXPECT_EQ(sheet.inputs, (Items{{"标的金额(元)", "250000"},
                                 {"金额大写", "二十五万元"},
                                 {"收费方式", "减半"},
                                 {"起算基数", "离婚50元 人格权100元"}}));
  EXPECT_EQ(sheet.results, (Items{{"财产案件", "2525.00（二千五百二十五元）"},
                                  {"离婚案件(涉及财产)", "150.00（一百五十元）"},
                                  {"人格权侵权损害赔偿", "675.00（六百七十五元）"}}));
  EXPECT_EQ(sheet.basis, (std::vector<std::string>{"《诉讼费用交纳办法》第十三条",
                                                   "《诉讼费用交纳办法》第十六条"}));
  EXPECT_TRUE(sheet.report.empty());
}

// 1000.5: the preservation fee 1000.5 × 0.01 + 20 keeps its extended value,
// just above 30.005, and reads 30.01.
TEST(Sheet, ApplicationFeesKeepTheirExtendedValue) {
  const Extended preservation = static_cast<Extended>(1000.5) * 0.01 + 20;
  const Sheet sheet = ApplicationSheet({"1000.5", 1000.5, false, 50, preservation, 50.0L / 3}, kMade);
  EXPECT_EQ(sheet.title, "申请费计算书");
  EXPECT_EQ(sheet.inputs, (Items{{"标的金额(元)", "1000.5"}, {"金额大写", "一千元五角"}}));
  EXPECT_EQ(sheet.results,
            (Items{{"执行案件", "50.00"}, {"财产保全", "30.01"}, {"支付令", "16.67"}}));
}

TEST(Sheet, DeadlineForwardAndBackward) {
  DeadlineSheetInput forward;
  forward.start = ToSerial(2012, 1, 31);
  forward.count_text = "29";
  forward.end = ToSerial(2012, 2, 29);
  forward.weekday = "星期三";
  forward.note = "";
  forward.span_text = "0年1个月0天";
  Sheet sheet = DeadlineSheet(forward, kMade);
  EXPECT_EQ(sheet.title, "期间计算书");
  EXPECT_EQ(sheet.inputs,
            (Items{{"起始日(从第二日起计)", "2012年1月31日"}, {"间隔总天数", "29"}}));
  EXPECT_EQ(sheet.results, (Items{{"截止日", "2012年2月29日"},
                                  {"星期", "星期三"},
                                  {"备注", ""},
                                  {"间隔", "0年1个月0天"}}));

  DeadlineSheetInput backward = forward;
  backward.count_text.clear();
  backward.end = ToSerial(2012, 1, 28);
  backward.weekday = "星期六";
  backward.note = "假日 ";
  backward.span_text = "0年0个月19天";
  backward.start = ToSerial(2012, 1, 9);
  backward.days = 19;
  backward.more_results = {{"顺延至", "2012-01-30 星期一"}};
  sheet = DeadlineSheet(backward, kMade);
  EXPECT_EQ(sheet.inputs,
            (Items{{"起始日(从第二日起计)", "2012年1月9日"}, {"截止日", "2012年1月28日"}}));
  EXPECT_EQ(sheet.results, (Items{{"间隔总天数", "19"},
                                  {"星期", "星期六"},
                                  {"备注", "假日"},
                                  {"顺延至", "2012-01-30 星期一"},
                                  {"间隔", "0年0个月19天"}}));
}

// 100000 with a fee of 2300.00, 60000 to the first party: 1380.00 and 920.00.
TEST(Sheet, SplitRowsSharesAndNote) {
  FeeSplit split;
  split.Activate("2300.00", "100000");
  split.SetRowText(0, "60000");
  const Sheet sheet = SplitSheet(split, "2300.00", "100000", "财产案件", kMade);
  EXPECT_EQ(sheet.title, "诉讼费负担计算书");
  EXPECT_EQ(sheet.inputs, (Items{{"案件类别", "财产案件"},
                                 {"诉讼费(元)", "2300.00"},
                                 {"标的金额(元)", "100000"},
                                 {"金额大写", "一十万元"},
                                 {"分项1金额(元)", "60000"},
                                 {"分项2金额(元)", "40000.00"},
                                 {"分项3金额(元)", "0.00"},
                                 {"分项4金额(元)", "0.00"}}));
  EXPECT_EQ(sheet.results, (Items{{"分项1负担诉讼费(元)", "1380.00"},
                                  {"分项2负担诉讼费(元)", "920.00"},
                                  {"分项3负担诉讼费(元)", "0.00"},
                                  {"分项4负担诉讼费(元)", "0.00"},
                                  {"备注", "分项诉讼费与总诉讼费 相符！"}}));
  EXPECT_EQ(sheet.basis, (std::vector<std::string>{"《诉讼费用交纳办法》第二十九条"}));
}

TEST(Sheet, SectionsLeaveOutWhatIsEmpty) {
  const Sheet sheet = ApplicationSheet({"10000", 10000, false, 50, 120, 50.0L / 3}, kMade);
  const auto sections = SheetSections(sheet);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].heading, "一、计算条件");
  EXPECT_EQ(sections[1].heading, "二、计算结果");
  EXPECT_EQ(sections[2].heading, "三、计算依据");
}

}  // namespace
}  // namespace tallivo
