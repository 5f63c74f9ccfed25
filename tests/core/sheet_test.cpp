// Calculation sheets: every input and result of a page, in page order, with
// figures worked out by hand from the fee regulation and the rate table.
#include "core/sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/readers.h"
#include "core/reports.h"
#include "core/split.h"
#include "worked_example.h"

namespace tallivo {
namespace {

const DaySerial kMade = ToSerial(2026, 12, 16);

using Items = std::vector<SheetItem>;

TEST(Sheet, ChineseDates) {
  EXPECT_EQ(ChineseDateText(ToSerial(2012, 1, 8)), "2012年1月8日");
  EXPECT_EQ(ChineseDateText(ToSerial(1991, 4, 21)), "1991年4月21日");
  EXPECT_EQ(ChineseDateText(ToSerial(2026, 12, 16)), "2026年12月16日");
}

// 10000 from 2012-01-08 to 2012-12-08: 0 years 11 months, tier 1 (六个月至一年).
// Double the newest rate, 4.35 % (2015-10-24), over 11/12 year = 797.50;
// double 6.56 % = 1202.67; by periods 2 × 10000 × 6.56 % × 5/12 = 546.667,
// 2 × 10000 × 6.31 % × 28/360 = 98.156 and 2 × 10000 × 6.00 % × (5/12 + 2/360)
// = 506.667, together 1151.49.
TEST(Sheet, DelayInterestHasInputsResultsReportAndBasis) {
  const DaySerial start = ToSerial(2012, 1, 8);
  const DaySerial end = ToSerial(2012, 12, 8);
  const DelayInterestValue value =
      ComputeDelayInterest("10000", start, end, CalculationData::BuiltIn());
  const Sheet sheet = DelayInterestSheet(value, kMade);

  EXPECT_EQ(sheet.title, "迟延履行期间债务利息计算书");
  EXPECT_EQ(sheet.made, "2026年12月16日");
  EXPECT_EQ(sheet.inputs, (Items{{"债务金额(元)", "10000", 1000000},
                                 {"起算日", "2012年1月8日"},
                                 {"截止日", "2012年12月8日"},
                                 {"迟延期间", "0年11个月0天"}}));
  Items results;
  for (const auto& [label, value] : testing::worked_example::Results()) {
    results.push_back(MoneyItem(label, value, *ParseAmount(value)));
  }
  EXPECT_EQ(sheet.results, results);
  EXPECT_EQ(sheet.results[2].cents, 115149);
  // The report as the page shows it, its segment detail lines given way to a
  // table right after the heading 分段明细.
  ASSERT_EQ(sheet.report.size(), 11u);
  EXPECT_EQ(sheet.report[0], " 债务金额(元):10000");
  EXPECT_EQ(sheet.report[3], " 最新基准利率调整日期：2015年10月24日");
  EXPECT_EQ(sheet.report[5], "");
  EXPECT_EQ(sheet.report[10], "     分段明细：");
  for (const auto& line : sheet.report) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  ASSERT_EQ(sheet.tables.size(), 1u);
  const SheetTable& table = sheet.tables[0];
  EXPECT_EQ(table.after_line, 11u);
  EXPECT_EQ(table.columns,
            (std::vector<std::string>{"年利率", "起始日", "截止日", "期间", "金额(元)"}));
  EXPECT_EQ(table.rows,
            (std::vector<std::vector<std::string>>{
                {"基准利率 6.56%", "2012年1月8日", "2012年6月8日", "0年5个月0天", "546.67"},
                {"基准利率 6.31%", "2012年6月8日", "2012年7月6日", "0年0个月28天", "98.16"},
                {"基准利率 6.00%", "2012年7月6日", "2012年12月8日", "0年5个月2天", "506.67"}}));
  // 546.67 + 98.16 + 506.67 = 1151.50, the total 1151.49: the note says why.
  EXPECT_NE(table.note.find("相差一分"), std::string::npos);
  // A period that ends before 2014-08-01: the rule of 2009 alone.
  // The long formula in × broken after its "=".
  EXPECT_EQ(sheet.basis,
            (std::vector<std::string>{
                "清偿的迟延履行期间债务利息=",
                "    清偿的法律文书确定的金钱债务×同期贷款基准利率×2(倍)×迟延履行期间",
                "《中华人民共和国民事诉讼法》第二百六十四条",
                "《最高人民法院关于在执行工作中如何计算迟延履行期间的债务利息等问题的批复》"}));
  EXPECT_EQ(sheet.remark, "计算结果仅供参考");
}

// 100000 from 2014-01-01 to 2015-01-01 (1 year, tier 六个月至一年): 4.35 % and
// 6.00 % doubled over the year, 8700.00 and 12000.00; by periods 6.00 % over
// 0年10个月21天 (10700.00) and 5.60 % from 2014-11-22 over 0年1个月9天
// (1213.33), 11913.33. Result 4: 2 × 6.00 % × 7/12 to 2014-08-01 = 7000.00
// plus 100000 × 0.000175 × 153 days = 2677.50, 9677.50. The basis adds the
// interpretation of 2014.
TEST(Sheet, DelayInterestAcrossTheRuleOf2014) {
  const DaySerial start = ToSerial(2014, 1, 1);
  const DaySerial end = ToSerial(2015, 1, 1);
  const DelayInterestValue value =
      ComputeDelayInterest("100000", start, end, CalculationData::BuiltIn());
  const Sheet sheet = DelayInterestSheet(value, kMade);
  // Result 4 is the one that applies: listed first and marked.
  EXPECT_EQ(sheet.results, (Items{{"【计算结果4】新旧规定分段计算（适用）", "9677.50", 967750},
                                  {"【计算结果1】现行基准利率方法", "8700.00", 870000},
                                  {"【计算结果2】指定给付时基准利率方法", "12000.00", 1200000},
                                  {"【计算结果3】分段累加基准利率方法", "11913.33", 1191333}}));
  ASSERT_GE(sheet.report.size(), 3u);
  const std::vector<std::string> tail(sheet.report.end() - 3, sheet.report.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{
                "     2014年8月1日前，双倍同期贷款基准利率（六个月至一年（含一年））：7000.00",
                "     2014年8月1日起，加倍部分日万分之一点七五×153天：2677.50",
                "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果"}));
  // The segments of result 3, then the one segment before 2014-08-01 (no
  // note: a lone segment is its total) in place of its detail line.
  ASSERT_EQ(sheet.tables.size(), 2u);
  EXPECT_EQ(sheet.tables[0].rows.size(), 2u);
  EXPECT_EQ(sheet.tables[1].after_line, sheet.report.size() - 2);
  EXPECT_EQ(sheet.tables[1].rows,
            (std::vector<std::vector<std::string>>{
                {"基准利率 6.00%", "2014年1月1日", "2014年8月1日", "0年7个月0天", "7000.00"}}));
  EXPECT_EQ(sheet.tables[1].note, "");
  ASSERT_EQ(sheet.basis.size(), 7u);
  EXPECT_EQ(sheet.basis[2], "《中华人民共和国民事诉讼法》第二百六十四条");
  EXPECT_EQ(sheet.basis[4], "2014年8月1日起：加倍部分债务利息=");
  EXPECT_EQ(sheet.basis[5], "    尚未清偿的金钱债务×日万分之一点七五×迟延履行期间");
  EXPECT_EQ(sheet.basis[6],
            "（《最高人民法院关于执行程序中计算迟延履行期间的债务利息适用法律若干问题的解释》"
            "法释〔2014〕8号）");
}

// Option 1 of the damages page: 10000 × 0.05 % × 59 days = 295.00. The whole
// plain text, as copy-whole puts it on the clipboard.
TEST(Sheet, DamagesPlainText) {
  const DaySerial start = ToSerial(2011, 1, 1);
  const DaySerial end = ToSerial(2011, 3, 1);
  const DamagesValue value = ComputeDamages("10000", "0.05", DamagesOption::DailyRate, start, end, CalculationData::BuiltIn());
  const Sheet sheet =
      DamagesSheet(value, kMade);
  EXPECT_EQ(SheetPlainText(sheet),
            "违约金计算书\n"
            "制作日期：2026年12月16日\n"
            "\n"
            "一、计算条件\n"
            "债务金额(元)：10000\n"
            "大写：人民币壹万元整\n"
            "起算日：2011年1月1日\n"
            "截止日：2011年3月1日\n"
            "逾期期间：0年2个月0天\n"
            "利率选项：日利率\n"
            "约定利率：0.05%\n"
            "\n"
            "二、计算结果\n"
            "【计算结果】逾期违约金(元)：295.00\n"
            "大写：人民币贰佰玖拾伍元整\n"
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
            "逾期违约金=债务×逾期期间×日利率或月利率或年利率\n"
            "年利率=12×月利率=360×日利率\n"
            "\n"
            "计算结果仅供参考\n");
}

// Option 4: the single benchmark rate by periods, 10000 × 6.56 % × 5/12 =
// 273.33, × 6.31 % × 28/360 = 49.08, × 6.00 % × (5/12 + 2/360) = 253.33,
// together 575.74; no agreed rate among the inputs.
TEST(Sheet, BenchmarkDamagesHaveNoAgreedRate) {
  const DaySerial start = ToSerial(2012, 1, 8);
  const DaySerial end = ToSerial(2012, 12, 8);
  const DamagesValue value = ComputeDamages("10000", "abc", DamagesOption::Benchmark, start, end, CalculationData::BuiltIn());
  const Sheet sheet =
      DamagesSheet(value, kMade);
  EXPECT_EQ(sheet.inputs.back(), (SheetItem{"利率选项", "人民银行同期贷款基准利率"}));
  EXPECT_EQ(sheet.results, (Items{{"计算结果", "575.74", 57574}}));
  ASSERT_GE(sheet.report.size(), 4u);
  EXPECT_EQ(sheet.report[3], " 最新基准利率调整日期：2015年10月24日");
  ASSERT_EQ(sheet.tables.size(), 1u);
  EXPECT_EQ(sheet.tables[0].after_line, sheet.report.size());
  std::vector<std::string> amounts;
  for (const auto& row : sheet.tables[0].rows) amounts.push_back(row.back());
  EXPECT_EQ(amounts, (std::vector<std::string>{"273.33", "49.08", "253.33"}));
  EXPECT_EQ(sheet.basis.back(), "以中国人民银行同期贷款基准利率，分段累加计算");
}

// Option 5: 10000 from 2019-08-01 to 2019-10-01 (0年2个月, tier 六个月以内) at 4
// times the rate: the benchmark 4.35 % over 19 days = 91.83, the LPR 4.25 %
// over one month = 141.67 and 4.20 % from 2019-09-20 over 11 days = 51.33,
// together 284.83. The multiplier is an input in 倍, not an agreed rate.
TEST(Sheet, LprDamagesShowTheMultiplier) {
  const DaySerial start = ToSerial(2019, 8, 1);
  const DaySerial end = ToSerial(2019, 10, 1);
  const DamagesValue value = ComputeDamages("10000", "4", DamagesOption::Lpr, start, end, CalculationData::BuiltIn());
  const Sheet sheet = DamagesSheet(value, kMade);
  EXPECT_EQ(sheet.inputs, (Items{{"债务金额(元)", "10000", 1000000},
                                 {"起算日", "2019年8月1日"},
                                 {"截止日", "2019年10月1日"},
                                 {"逾期期间", "0年2个月0天"},
                                 {"利率选项", "基准利率/LPR"},
                                 {"倍数", "4倍"}}));
  EXPECT_EQ(sheet.results, (Items{{"计算结果", "284.83", 28483}}));
  ASSERT_EQ(sheet.tables.size(), 1u);
  EXPECT_EQ(sheet.tables[0].rows,
            (std::vector<std::vector<std::string>>{
                {"基准利率 4.35%", "2019年8月1日", "2019年8月20日", "0年0个月19天", "91.83"},
                {"LPR 4.25%", "2019年8月20日", "2019年9月20日", "0年1个月0天", "141.67"},
                {"LPR 4.20%", "2019年9月20日", "2019年10月1日", "0年0个月11天", "51.33"}}));
  EXPECT_EQ(sheet.basis.back(),
            "2019年8月20日前按同期贷款基准利率，此后按一年期贷款市场报价利率（LPR），分段累加计算");
}

// 250000 halved: (250000 × 0.015 + 1300) / 2 = 2525, (50000 × 0.005 + 50) / 2
// = 150, ((150000 × 0.005 + 500) + 100) / 2 = 675; shown in words too.
TEST(Sheet, AcceptanceFeesHalvedInWords) {
  const Sheet sheet =
      AcceptanceSheet({"250000", 250000, true, true, 50, 100, 2525, 150, 675}, kMade);
  EXPECT_EQ(sheet.title, "诉讼费计算书");
  EXPECT_EQ(sheet.inputs, (Items{{"标的金额(元)", "250000", 25000000},
                                 {"收费方式", "减半"},
                                 {"起算基数", "离婚50元 人格权100元"}}));
  // The page's own words beside the figure; the 大写 row of each in
  // financial numerals.
  EXPECT_EQ(sheet.results, (Items{{"财产案件", "2525.00（二千五百二十五元）", 252500},
                                  {"离婚案件(涉及财产)", "150.00（一百五十元）", 15000},
                                  {"人格权侵权损害赔偿", "675.00（六百七十五元）", 67500}}));
  const std::vector<SheetSection> sections = SheetSections(sheet);
  ASSERT_GE(sections.size(), 2u);
  EXPECT_EQ(sections[1].rows, (Items{{"财产案件", "2525.00（二千五百二十五元）"},
                                     {"大写", "人民币贰仟伍佰贰拾伍元整"},
                                     {"离婚案件(涉及财产)", "150.00（一百五十元）"},
                                     {"大写", "人民币壹佰伍拾元整"},
                                     {"人格权侵权损害赔偿", "675.00（六百七十五元）"},
                                     {"大写", "人民币陆佰柒拾伍元整"}}));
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
  EXPECT_EQ(sheet.inputs, (Items{{"标的金额(元)", "1000.5", 100050}}));
  EXPECT_EQ(
      sheet.results,
      (Items{{"执行案件", "50.00", 5000}, {"财产保全", "30.01", 3001}, {"支付令", "16.67", 1667}}));
  // In words the fee names the same fen as its figure.
  const Sheet in_words =
      ApplicationSheet({"1000.5", 1000.5, true, 50, preservation, 50.0L / 3}, kMade);
  EXPECT_EQ(in_words.results[1].value, "30.01（三十元零一分）");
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
  // A row without a value (备注) is left out.
  EXPECT_EQ(sheet.results,
            (Items{{"截止日", "2012年2月29日"}, {"星期", "星期三"}, {"间隔", "0年1个月0天"}}));

  DeadlineSheetInput backward = forward;
  backward.count_text.clear();
  backward.end = ToSerial(2012, 1, 28);
  backward.weekday = "星期六";
  backward.note = "假日 ";
  backward.span_text = "0年0个月19天";
  backward.start = ToSerial(2012, 1, 9);
  backward.days = 19;
  backward.more_results = {{"顺延至", "2012年1月30日 星期一"}, {"提示", ""}};
  sheet = DeadlineSheet(backward, kMade);
  EXPECT_EQ(sheet.inputs,
            (Items{{"起始日(从第二日起计)", "2012年1月9日"}, {"截止日", "2012年1月28日"}}));
  EXPECT_EQ(sheet.results, (Items{{"间隔总天数", "19"},
                                  {"星期", "星期六"},
                                  {"备注", "假日"},
                                  {"顺延至", "2012年1月30日 星期一"},
                                  {"间隔", "0年0个月19天"}}));
}

// The sheet of a computed deadline names what the date page and tallivo-calc
// show: 2026-09-18 + 15 days ends on Saturday 2026-10-03, a day off of the
// National Day holiday, and runs on to Thursday 2026-10-08; a period ending
// on Saturday 2028-03-11 runs on to Monday, in a year no list holds yet; a
// statutory period picked is named with its article.
TEST(Sheet, DeadlineFromItsComputation) {
  const HolidayCalendar calendar;
  Sheet sheet = DeadlineSheet(
      DescribeDeadline(ToSerial(2026, 9, 18), ToSerial(2026, 10, 3), DeadlineCount{"15", PeriodUnit::kDays},
                       calendar),
      kMade);
  EXPECT_EQ(sheet.inputs,
            (Items{{"起始日(从第二日起计)", "2026年9月18日"}, {"间隔总天数", "15"}}));
  EXPECT_EQ(sheet.results, (Items{{"截止日", "2026年10月3日"},
                                  {"星期", "星期六"},
                                  {"备注", "放假公休调休"},
                                  {"顺延至", "2026年10月8日 星期四（10月1日至10月7日 国庆节放假）"},
                                  {"间隔", "0年0个月15天"}}));
  // How the period is counted and rolled over, and the year's arrangement.
  ASSERT_EQ(sheet.basis.size(), 3u);
  EXPECT_TRUE(sheet.basis[0].starts_with("《中华人民共和国民事诉讼法》第八十五条"));
  EXPECT_TRUE(sheet.basis[1].starts_with("《中华人民共和国民法典》第二百零一条至第二百零三条"));
  EXPECT_EQ(sheet.basis[2], "《国务院办公厅关于2026年部分节假日安排的通知》");

  sheet = DeadlineSheet(DescribeDeadline(ToSerial(2027, 3, 11), ToSerial(2028, 3, 11),
                                         DeadlineCount{"1", PeriodUnit::kYears}, calendar),
                        kMade);
  EXPECT_EQ(sheet.inputs[1], (SheetItem{"期间", "1年"}));
  EXPECT_EQ(sheet.results, (Items{{"截止日", "2028年3月11日"},
                                  {"星期", "星期六"},
                                  {"备注", "假日"},
                                  {"顺延至", "2028年3月13日 星期一"},
                                  {"提示", "2028年节假日安排未收录"},
                                  {"间隔", "1年0个月0天"}}));
  // No arrangement of 2028 is built in: none is named.
  EXPECT_EQ(sheet.basis.size(), 2u);

  // 申请再审 6个月 from 2026-08-31: Sunday 2027-02-28.
  sheet = DeadlineSheet(DescribeDeadline(ToSerial(2026, 8, 31), ToSerial(2027, 2, 28),
                                         DeadlineCount{"6", PeriodUnit::kMonths,
                                                       FindStatutoryPeriod("retrial")},
                                         calendar),
                        kMade);
  EXPECT_EQ(sheet.inputs, (Items{{"起始日(从第二日起计)", "2026年8月31日"},
                                 {"法定期间", "申请再审6个月"},
                                 {"期间", "6个月"}}));
  ASSERT_EQ(sheet.basis.size(), 4u);
  EXPECT_EQ(sheet.basis[0], "《民事诉讼法》第二百一十六条");
  EXPECT_EQ(sheet.basis[3], "《国务院办公厅关于2027年部分节假日安排的通知》");

  // An end date given: the days are the result.
  sheet = DeadlineSheet(
      DescribeDeadline(ToSerial(2012, 1, 9), ToSerial(2012, 1, 28), std::nullopt, calendar), kMade);
  EXPECT_EQ(sheet.inputs,
            (Items{{"起始日(从第二日起计)", "2012年1月9日"}, {"截止日", "2012年1月28日"}}));
  EXPECT_EQ(sheet.results.front(), (SheetItem{"间隔总天数", "19"}));
}

// 100000 with a fee of 2300.00, 60000 to the first party: 1380.00 and 920.00.
TEST(Sheet, SplitRowsSharesAndNote) {
  FeeSplit split;
  split.Activate("2300.00", "100000");
  split.SetRowText(0, "60000");
  const Sheet sheet = SplitSheet(split, "2300.00", "100000", kMade);
  EXPECT_EQ(sheet.title, "诉讼费负担计算书");
  EXPECT_EQ(sheet.inputs, (Items{{"诉讼费(元)", "2300.00", 230000},
                                 {"标的金额(元)", "100000", 10000000},
                                 {"分项1金额(元)", "60000", 6000000},
                                 {"分项2金额(元)", "40000.00", 4000000},
                                 {"分项3金额(元)", "0.00", 0},
                                 {"分项4金额(元)", "0.00", 0}}));
  EXPECT_EQ(sheet.results, (Items{{"分项1负担诉讼费(元)", "1380.00", 138000},
                                  {"分项2负担诉讼费(元)", "920.00", 92000},
                                  {"分项3负担诉讼费(元)", "0.00", 0},
                                  {"分项4负担诉讼费(元)", "0.00", 0},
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

// The case fields given stand under the title, in their order; blank ones
// are left out. A field of more than one line or over 200 characters is
// refused, named as the batch column.
TEST(Sheet, CaseFieldsUnderTheTitle) {
  Sheet sheet = ApplicationSheet({"10000", 10000, false, 50, 120, 50.0L / 3}, kMade);
  sheet.case_fields = {"（2026）京0105执123号", "甲银行", "  ", "北京市朝阳区人民法院"};
  EXPECT_EQ(CaseFieldItems(sheet.case_fields), (Items{{"案号", "（2026）京0105执123号"},
                                                      {"原告/申请人", "甲银行"},
                                                      {"法院", "北京市朝阳区人民法院"}}));
  EXPECT_TRUE(SheetPlainText(sheet).starts_with(
      "申请费计算书\n案号：（2026）京0105执123号\n原告/申请人：甲银行\n"
      "法院：北京市朝阳区人民法院\n制作日期：2026年12月16日\n"));
  EXPECT_TRUE(CaseFieldItems({}).empty());

  EXPECT_EQ(CaseFieldsError(sheet.case_fields), std::nullopt);
  EXPECT_EQ(CaseFieldsError({"", "", "", std::string(200, 'x')}), std::nullopt);
  std::string long_name;
  for (int i = 0; i < 201; ++i) long_name += "张";
  EXPECT_EQ(CaseFieldsError({"", "", long_name, ""}), "被告超过200个字符。");
  EXPECT_EQ(CaseFieldsError({"123\n456", "", "", ""}), "案号含有换行或控制字符。");
}

// The plain text of a segment table: the columns aligned for a fixed-width
// font (a Chinese character two wide), the amounts to the right, the note
// under it, where the report had its detail lines.
// A case field that would read otherwise than typed (bidi controls, C1
// controls, characters that take no room, bytes that are not UTF-8) is
// refused, in the style of the control-character
// check, and a field far too long is refused by its length alone.
TEST(Sheet, CaseFieldsReadAsTyped) {
  EXPECT_EQ(CaseFieldsError({"（2026）京0105执\xe2\x80\xae" "321\xe2\x80\xac号", "", "", ""}),
            "案号含有改变文字方向的控制字符（U+202E）。");
  EXPECT_EQ(CaseFieldsError({"", "张三\xc2\x85", "", ""}), "原告含有换行或控制字符。");
  EXPECT_EQ(CaseFieldsError({"", "", "李四\xe2\x80\x8b", ""}), "被告含有不占位置的字符（U+200B）。");
  EXPECT_EQ(CaseFieldsError({"", "", "", "法院\xfe"}), "法院不是有效的UTF-8文本。");
  EXPECT_EQ(CaseFieldsError({std::string(1 << 20, '\xff'), "", "", ""}), "案号超过200个字符。");
  EXPECT_EQ(SheetTextError("付款备注", "\xe2\x80\xae"), "付款备注含有改变文字方向的控制字符（U+202E）。");
}

TEST(Sheet, PlainTextTable) {
  const DamagesValue value = ComputeDamages("10000", "4", DamagesOption::Lpr, ToSerial(2019, 8, 1),
                                            ToSerial(2019, 10, 1), CalculationData::BuiltIn());
  const std::string text = SheetPlainText(DamagesSheet(value, kMade));
  EXPECT_NE(text.find("     分段明细：\n"
                      "     年利率          起始日         截止日         期间          金额(元)\n"
                      "     基准利率 4.35%  2019年8月1日   2019年8月20日  0年0个月19天     91.83\n"
                      "     LPR 4.25%       2019年8月20日  2019年9月20日  0年1个月0天     141.67\n"
                      "     LPR 4.20%       2019年9月20日  2019年10月1日  0年0个月11天     51.33\n"
                      "     注："),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace tallivo
