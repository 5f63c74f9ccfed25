/*
 * Checks the interest and damages reports end to end: amounts and rates go in as typed text with
 * two dates, ComputeDelayInterest or ComputeDamages turns them into a value, and
 * DelayInterestReport or DamagesReport turns that value into the report whose lines are compared.
 * Expected lines are matched character by character, spaces and line feeds included, so a change
 * of wording or layout shows up here as much as a change of figures. Many checks pick a line by
 * its index, so a line added near the top of a report shifts them. The last tests look at the
 * value and at the report's blocks, below the level of the text.
 */
#include "core/reports.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/money.h"
#include "worked_example.h"

namespace tallivo {
namespace {

// The parse result is dereferenced without a test, so the literal must be a real date in the form
// 2012-01-08.
DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

// One constant instance serves the tests that need no data of their own. A test that wants another
// publication builds its own CalculationData, so the outcome does not depend on the order of the
// tests.
const CalculationData kBuiltIn = CalculationData::BuiltIn();

using Lines = std::vector<std::string>;

TEST(DelayInterestReport, WorkedExample) {
  // The expected interval and lines come from worked_example.h, which the sheet tests use too, so
  // an edit there moves the expectations of both.
  const Report r = DelayInterestReport(
      ComputeDelayInterest("10000", D("2012-01-08"), D("2012-12-08"), kBuiltIn));
  ASSERT_EQ(r.stop, ReportStop::None);
  EXPECT_EQ(r.interval, testing::worked_example::kInterval);
  EXPECT_EQ(r.amount_words, "一万元");
  EXPECT_EQ(ReportLines(r), testing::worked_example::ReportLines());
}

// 法释〔2014〕8号: 100000, 2014-01-01 … 2015-01-01. The old rule to 2014-08-01
// (0年7个月, tier 1, 6.00 %: 7000.00), then 153 days at 万分之一点七五.
TEST(DelayInterestReport, AcrossTheRuleOf2014) {
  // The value is kept in a variable because the test needs it twice: for the text, and at the end
  // for the figure of the last result, which must be the combined one of old and new rule.
  const DelayInterestValue value =
      ComputeDelayInterest("100000", D("2014-01-01"), D("2015-01-01"), kBuiltIn);
  const Report r = DelayInterestReport(value);
  ASSERT_EQ(r.stop, ReportStop::None);
  // Result 1 is 2 × 100000 × 4.35 % × 1 year = 8700.00. In result 3 whole months count as twelfths
  // and leftover days as 360ths: 12000 × (10/12 + 21/360) = 10700.00 and 11200 × (1/12 + 9/360) =
  // 1213.33. The detail lines carry their own line feeds, the first of a group one in front as
  // well, and the group under result 4 is spaced differently from the one under result 3.
  EXPECT_EQ(ReportLines(r),
            (Lines{" 适用提示：2014年8月1日起的迟延履行期间适用法释〔2014〕8号，见【计算结果4】",
                   " 债务金额(元):100000",
                   " 迟延期间： 1年  0个月 0天",
                   " 所属利率档： 六个月至一年（含一年）",
                   " 最新基准利率调整日期：2015年10月24日",
                   " 双倍计算",
                   "",
                   " -----------------------------------",
                   " 【计算结果1】现行基准利率方法：8700.00",
                   " 【计算结果2】指定给付时基准利率方法：12000.00",
                   " 【计算结果3】分段累加基准利率方法：11913.33",
                   "     分段明细：",
                   "\n     基准利率6.00计算期间20140101至20141122共0年10个月21天 金额10700.00\n",
                   "     基准利率5.60计算期间20141122至20150101共0年1个月9天 金额1213.33\n",
                   "",
                   " -----------------------------------",
                   " 【计算结果4】新旧规定分段计算：9677.50",
                   "     2014年8月1日前，双倍同期贷款基准利率（六个月至一年（含一年））：7000.00",
                   "\n     基准利率6.00计算期间 20140101至20140801共0年7个月0天  金额7000.00\n",
                   "     2014年8月1日起，加倍部分日万分之一点七五×153天：2677.50",
                   "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果"}));
  EXPECT_EQ(FormatMoney(value.results.back().figure), "9677.50");
}

// Result 4 by where the period lies against 2014-08-01 (B). Figures worked out
// from the published rates in exact decimals.
TEST(DelayInterestReport, Result4Cases) {
  // An empty tail means that result 4 must not appear at all. The figures follow one pattern: for
  // 2013-05-20 to 2016-02-29 the old part is 2 × 200000 × 6.15 % × (1 + 2/12 + 12/360) = 29520.00,
  // the new part 200000 × 0.000175 × 577 = 20195.00, together 49715.00. For the period ending one
  // day past B it is 93.33 + 1.75 = 95.08.
  const struct {
    const char* amount;
    const char* start;
    const char* end;
    std::vector<std::string> tail;  // the lines after result 3's details
  } cases[] = {
      // Ends on B: result 3 is the law, nothing appended.
      {"10000", "2014-07-01", "2014-08-01", {}},
      {"10000", "2014-08-01", "2014-08-01", {}},
      // One day past B; the old part's tier comes from S … B (0年1个月, tier 0).
      {"10000", "2014-07-01", "2014-08-02",
       {"", " -----------------------------------", " 【计算结果4】新旧规定分段计算：95.08",
        "     2014年8月1日前，双倍同期贷款基准利率（六个月以内（含六个月））：93.33",
        "\n     基准利率5.60计算期间 20140701至20140801共0年1个月0天  金额93.33\n",
        "     2014年8月1日起，加倍部分日万分之一点七五×1天：1.75",
        "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果"}},
      // Starting on B: no old part.
      {"10000", "2014-08-01", "2014-08-11",
       {"", " -----------------------------------", " 【计算结果4】新旧规定分段计算：17.50",
        "     2014年8月1日起，加倍部分日万分之一点七五×10天：17.50",
        "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果"}},
      // Wholly after B.
      {"50000", "2016-03-15", "2017-06-30",
       {"", " -----------------------------------", " 【计算结果4】新旧规定分段计算：4130.00",
        "     2014年8月1日起，加倍部分日万分之一点七五×472天：4130.00",
        "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果"}},
      // Old part over one period in tier 2 (S … B is 1年2个月12天), new part 577 days.
      {"200000", "2013-05-20", "2016-02-29",
       {"", " -----------------------------------", " 【计算结果4】新旧规定分段计算：49715.00",
        "     2014年8月1日前，双倍同期贷款基准利率（一至三年（含三年））：29520.00",
        "\n     基准利率6.15计算期间 20130520至20140801共1年2个月12天  金额29520.00\n",
        "     2014年8月1日起，加倍部分日万分之一点七五×577天：20195.00",
        "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果"}},
  };
  for (const auto& c : cases) {
    const Report r =
        DelayInterestReport(ComputeDelayInterest(c.amount, D(c.start), D(c.end), kBuiltIn));
    // A failed ASSERT leaves the whole test, so the remaining cases are not run; the start date in
    // the message tells which case it was.
    ASSERT_EQ(r.stop, ReportStop::None) << c.start;
    // The hint that result 4 applies heads the report whenever result 4 is shown.
    const Lines lines = ReportLines(r);
    // The test for an empty list comes first because front() on an empty vector is undefined.
    const bool hinted = !lines.empty() && lines.front() == " 适用提示：2014年8月1日起的迟延履行期间适用法释〔2014〕8号，见【计算结果4】";
    EXPECT_EQ(hinted, !c.tail.empty()) << c.start << " … " << c.end;
    // Eleven fixed lines, from the amount to the heading of the details, stand before the first
    // detail line, and the hint makes them twelve. The loop then passes over the detail lines of
    // result 3, however many there are, by their closing line feed. It stops at the blank line
    // that opens result 4, so the detail line inside result 4 stays in the tail.
    std::size_t after_details = hinted ? 12 : 11;
    while (after_details < lines.size() && lines[after_details].ends_with('\n')) ++after_details;
    const Lines tail(lines.begin() + static_cast<std::ptrdiff_t>(after_details), lines.end());
    EXPECT_EQ(tail, c.tail) << c.start << " … " << c.end;
  }
  // The third result of the long case, period by period over seven periods.
  EXPECT_EQ(ReportLines(DelayInterestReport(
                ComputeDelayInterest("200000", D("2013-05-20"), D("2016-02-29"), kBuiltIn)))[10],
            " 【计算结果3】分段累加基准利率方法：64239.44");
}

TEST(DelayInterestReport, Stops) {
  // The dates are one day apart in the wrong order, the smallest case that must be refused; equal
  // dates are accepted, as EdgeIntervals shows.
  const Report after = DelayInterestReport(
      ComputeDelayInterest("10000", D("2012-01-09"), D("2012-01-08"), kBuiltIn));
  EXPECT_EQ(after.stop, ReportStop::StartAfterEnd);
  // With the dates in the wrong order there is no span to show, so the interval text carries the
  // message instead.
  EXPECT_EQ(after.interval, "日期选择有误");

  const Report empty =
      DelayInterestReport(ComputeDelayInterest("", D("2012-01-08"), D("2012-12-08"), kBuiltIn));
  EXPECT_EQ(empty.stop, ReportStop::EmptyAmount);
  // The span is still filled in although the amount is missing, so an empty amount must not cut
  // the work short before the interval is written.
  EXPECT_EQ(empty.interval, "间隔： 0年11个月0天");

  const Report early = DelayInterestReport(
      ComputeDelayInterest("10000", D("1991-04-20"), D("1992-01-01"), kBuiltIn));
  // 1991-04-20 is the last start refused and 1991-04-21 the first accepted. The check after this
  // one pins the other side of the limit.
  EXPECT_EQ(early.stop, ReportStop::StartTooEarly);
  EXPECT_EQ(
      DelayInterestReport(ComputeDelayInterest("10000", D("1991-04-21"), D("1992-01-01"), kBuiltIn))
          .stop,
      ReportStop::None);

  const Report bad =
      DelayInterestReport(ComputeDelayInterest("abc", D("2012-01-08"), D("2012-12-08"), kBuiltIn));
  EXPECT_EQ(bad.stop, ReportStop::BadAmount);
  // The offending text is handed back unchanged, so that a caller can name what could not be read.
  EXPECT_EQ(bad.bad_text, "abc");
  EXPECT_TRUE(ReportLines(bad).empty());
}

TEST(DelayInterestReport, EdgeIntervals) {
  // Equal dates: tier 0, every result 0.00, one detail line.
  const Report same = DelayInterestReport(
      ComputeDelayInterest("10000", D("2012-07-01"), D("2012-07-01"), kBuiltIn));
  // Without the hint line the indexes are: 2 the tier, 7 to 9 the three results, 10 the heading of
  // the details, 11 the first detail line.
  EXPECT_EQ(ReportLines(same)[2], " 所属利率档： 六个月以内（含六个月）");
  EXPECT_EQ(ReportLines(same)[7], " 【计算结果1】现行基准利率方法：0.00");
  EXPECT_EQ(ReportLines(same)[9], " 【计算结果3】分段累加基准利率方法：0.00");
  // Equal dates still give one segment of zero length: eleven fixed lines and one detail line.
  EXPECT_EQ(ReportLines(same).size(), 12u);

  // Both dates after the last change: the three results agree.
  const Report late = DelayInterestReport(
      ComputeDelayInterest("10000", D("2016-01-01"), D("2017-03-05"), kBuiltIn));
  // (after the line that points to result 4, which applies here)
  EXPECT_EQ(ReportLines(late)[8], " 【计算结果1】现行基准利率方法：1118.89");
  // Cuts a result line from its last full-width colon, so that lines with different labels can be
  // compared by figure alone. The colon stays in the piece. On a line without one, rfind returns
  // npos and substr throws, so a wrong index does not pass unnoticed.
  auto figure = [](const std::string& line) { return line.substr(line.rfind("：")); };
  // A single rate holds for the whole period, 4.75 % for this tier, so the newest rate, the rate
  // at the due date and the sum by periods all come to 2 × 10000 × 4.75 % × (1 + 2/12 + 4/360) =
  // 1118.89.
  EXPECT_EQ(figure(ReportLines(late)[8]), figure(ReportLines(late)[9]));
  EXPECT_EQ(figure(ReportLines(late)[8]), figure(ReportLines(late)[10]));

  // Exactly six months is the first tier; a day more is the second.
  EXPECT_EQ(
      ReportLines(DelayInterestReport(ComputeDelayInterest("1", D("2012-07-01"), D("2013-01-01"), kBuiltIn)))[2],
      " 所属利率档： 六个月以内（含六个月）");
  // The span is now 0年6个月1天. Any leftover day moves the debt up a tier, so the comparison at six
  // months has to include the limit itself.
  EXPECT_EQ(
      ReportLines(DelayInterestReport(ComputeDelayInterest("1", D("2012-07-01"), D("2013-01-02"), kBuiltIn)))[2],
      " 所属利率档： 六个月至一年（含一年）");

  // A negative debt is refused with its message; zero is computed.
  const Report negative = DelayInterestReport(
      ComputeDelayInterest("-10000", D("2012-07-01"), D("2012-10-01"), kBuiltIn));
  EXPECT_EQ(negative.stop, ReportStop::NegativeAmount);
  EXPECT_EQ(negative.message, "债务金额不能为负数。");
  // No words are made for a negative debt, unlike a negative rate, where the debt is already in
  // words by the time the report stops.
  EXPECT_EQ(negative.amount_words, "");
  EXPECT_TRUE(ReportLines(negative).empty());
  const Report zero = DelayInterestReport(
      ComputeDelayInterest("0", D("2012-07-01"), D("2012-10-01"), kBuiltIn));
  ASSERT_EQ(zero.stop, ReportStop::None);
  EXPECT_EQ(ReportLines(zero)[7], " 【计算结果1】现行基准利率方法：0.00");
  // The amount is echoed as typed.
  EXPECT_EQ(ReportLines(DelayInterestReport(
                ComputeDelayInterest("10000.5", D("2012-07-01"), D("2012-10-01"), kBuiltIn)))[0],
            " 债务金额(元):10000.5");
}

TEST(DamagesReport, AgreedRates) {
  // The rate is typed in percent, so 0.05 means 10000 × 0.0005 a day. From 1 January to 1 March
  // are 31 + 28 = 59 days, giving 295.00.
  const Report daily =
      DamagesReport(ComputeDamages("10000", "0.05", DamagesOption::DailyRate, D("2011-01-01"), D("2011-03-01"), kBuiltIn));
  EXPECT_EQ(daily.interval, "间隔： 0年2个月0天");
  EXPECT_EQ(ReportLines(daily), (Lines{" 金额(元):10000", "", " 逾期： 59天  ", " 约定利率：日利率 0.05%", "",
                               " -----------------------------------",
                               " 【计算结果】逾期违约金(元)：295.00"}));

  const Report monthly =
      DamagesReport(ComputeDamages("10000", "1.5", DamagesOption::MonthlyRate, D("2011-01-20"), D("2011-03-10"), kBuiltIn));
  // The leftover days are filled up with the length of the start month: 31 − 20 + 10 = 21, not the
  // 18 days counted from 20 February. The figure depends on it: 150 × (1 + 21/30) = 255.00, where
  // 18 days would give 240.00.
  EXPECT_EQ(ReportLines(monthly)[2], " 逾期： 0年  1个月 21天");
  EXPECT_EQ(ReportLines(monthly)[3], " 约定利率：月利率 1.5%");
  EXPECT_EQ(ReportLines(monthly).back(), " 【计算结果】逾期违约金(元)：255.00");

  const Report annual =
      DamagesReport(ComputeDamages("10000", "18", DamagesOption::AnnualRate, D("2011-01-31"), D("2012-03-01"), kBuiltIn));
  // The same borrowing from January gives 31 − 31 + 1 = 1 day. At 18 % the year brings 1800, the
  // month 150 and the day 5, together 1955.00.
  EXPECT_EQ(ReportLines(annual)[2], " 逾期： 1年  1个月 1天");
  EXPECT_EQ(ReportLines(annual).back(), " 【计算结果】逾期违约金(元)：1955.00");

  // A daily rate counts days, not the span: 29 days here although the span is 0年1个月1天.
  EXPECT_EQ(ReportLines(DamagesReport(ComputeDamages("10000", "0.1", DamagesOption::DailyRate, D("2011-01-31"), D("2011-03-01"), kBuiltIn)))[2],
            " 逾期： 29天  ");
  // 200 a month over 1 month and 31 − 15 + 28 − 31 = 13 days: 200 × (1 + 13/30) = 286.67.
  EXPECT_EQ(ReportLines(DamagesReport(ComputeDamages("10000", "2", DamagesOption::MonthlyRate, D("2011-01-15"), D("2011-02-28"), kBuiltIn))).back(),
            " 【计算结果】逾期违约金(元)：286.67");
}

TEST(DamagesReport, WarningThresholdsAreStrict) {
  // Each option has its own limit in percent: 1 a day, 10 a month, 100 a year. A rate equal to the
  // limit passes without a warning, and the smallest step above it tried here warns.
  const struct {
    DamagesOption option;
    const char* rate;
    bool warned;
  } cases[] = {
      {DamagesOption::DailyRate, "1", false},     {DamagesOption::DailyRate, "1.01", true},
      {DamagesOption::MonthlyRate, "10", false},  {DamagesOption::MonthlyRate, "10.01", true},
      {DamagesOption::AnnualRate, "100", false},  {DamagesOption::AnnualRate, "100.01", true},
      {DamagesOption::AnnualRate, "-500", false},
  };
  for (const auto& c : cases) {
    const Report r = DamagesReport(ComputeDamages("10000", c.rate, c.option, D("2011-01-01"), D("2011-03-01"), kBuiltIn));
    // The usual seven lines become eight, with the warning at index 6 just before the result. The
    // size is tested first because the rate of -500 stops the report and leaves no lines to index.
    const bool warned = ReportLines(r).size() == 8 && ReportLines(r)[6] == " 利率过高，填写可能有误";
    EXPECT_EQ(warned, c.warned) << c.rate;
  }
}

TEST(DamagesReport, Benchmark) {
  const Report r =
      DamagesReport(ComputeDamages("10000", "abc", DamagesOption::Benchmark, D("2012-01-08"), D("2012-12-08"), kBuiltIn));
  ASSERT_EQ(r.stop, ReportStop::None);  // the rate text is ignored
  // The periods are those of the worked example at the single rate, so each amount is half of the
  // doubled one there: 273.33 against 546.67. Here the detail lines close the report, with nothing
  // after them.
  EXPECT_EQ(ReportLines(r),
            (Lines{" 债务金额(元):10000", " 期间： 0年  11个月 0天",
                   " 所属利率档： 六个月至一年（含一年）", " 最新基准利率调整日期：2015年10月24日",
                   " 单倍，按人民银行同期贷款利率（按基准利率）,分段累加计算", "",
                   " 计算结果：575.74", "     分段明细：",
                   "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额273.33\n",
                   "     基准利率6.31计算期间20120608至20120706共0年0个月28天 金额49.08\n",
                   "     基准利率6.00计算期间20120706至20121208共0年5个月2天 金额253.33\n"}));
  // The benchmark option shares the lower limit of the delay interest, because it too needs a
  // published rate at the start date. The empty rate plays no part.
  EXPECT_EQ(DamagesReport(ComputeDamages("1", "", DamagesOption::Benchmark, D("1991-04-20"), D("1992-01-01"), kBuiltIn)).stop,
            ReportStop::StartTooEarly);
}

// Option 5: the benchmark rate to 2019-08-19, the one-year LPR from
// 2019-08-20, times the multiplier; figures worked out from the published
// rates in exact decimals.
TEST(DamagesReport, Lpr) {
  // The period is chosen to cross the change from benchmark to LPR and several LPR publications,
  // so that one report shows both kinds of detail line.
  const Report r =
      DamagesReport(ComputeDamages("100000", "1.3", DamagesOption::Lpr, D("2019-03-15"), D("2020-03-15"), kBuiltIn));
  ASSERT_EQ(r.stop, ReportStop::None);
  EXPECT_EQ(r.interval, "间隔： 1年0个月0天");
  EXPECT_EQ(r.amount_words, "一十万元");
  // The multiplier goes into each segment: 100000 × 1.3 × 4.35 % × (5/12 + 5/360) = 2434.79, and
  // at the end 130000 × 4.05 % × 24/360 = 351.00, where the 24 days are 29 − 20 + 15 through a
  // leap February. Each segment ends on the date the next begins. The date of the newest
  // publication comes from the built-in list, so extending that list changes this expectation.
  EXPECT_EQ(ReportLines(r),
            (Lines{" 债务金额(元):100000", " 期间： 1年  0个月 0天",
                   " 所属利率档： 六个月至一年（含一年）",
                   " 2019年8月20日前按同期贷款基准利率，此后按一年期贷款市场报价利率（LPR）",
                   " 倍数：1.3 最新收录LPR：2026年11月20日", "", " 计算结果：5504.96",
                   "     分段明细：",
                   "\n     基准利率4.35计算期间20190315至20190820共0年5个月5天 金额2434.79\n",
                   "     LPR4.25计算期间20190820至20190920共0年1个月0天 金额460.42\n",
                   "     LPR4.20计算期间20190920至20191120共0年2个月0天 金额910.00\n",
                   "     LPR4.15计算期间20191120至20200220共0年3个月0天 金额1348.75\n",
                   "     LPR4.05计算期间20200220至20200315共0年0个月24天 金额351.00\n"}));

  // Before 2019-08-20 the option is option 4 times the multiplier.
  EXPECT_EQ(ReportLines(DamagesReport(ComputeDamages("10000", "1", DamagesOption::Lpr, D("2012-01-08"), D("2012-12-08"), kBuiltIn)))[6],
            " 计算结果：575.74");
}

TEST(DamagesReport, LprMultiplierWarningAndStops) {
  const DaySerial s = D("2019-03-15");
  const DaySerial e = D("2020-03-15");
  // The limit is four times the rate, and four itself is still accepted. The unmultiplied sum is
  // 4234.583, so 4 gives 16938.33 and 4.1 gives 17361.79.
  const struct {
    const char* multiplier;
    bool warned;
    const char* result;
  } cases[] = {{"4", false, " 计算结果：16938.33"}, {"4.1", true, " 计算结果：17361.79"}};
  for (const auto& c : cases) {
    const Report r = DamagesReport(ComputeDamages("100000", c.multiplier, DamagesOption::Lpr, s, e, kBuiltIn));
    ASSERT_EQ(r.stop, ReportStop::None);
    EXPECT_EQ(ReportLines(r)[6] == " 倍数过高，填写可能有误", c.warned) << c.multiplier;
    // The warning takes index 6 and pushes the result to 7, so the index has to follow the
    // expected warning.
    EXPECT_EQ(ReportLines(r)[c.warned ? 7 : 6], c.result) << c.multiplier;
  }

  const Report empty = DamagesReport(ComputeDamages("10000", "", DamagesOption::Lpr, s, e, kBuiltIn));
  EXPECT_EQ(empty.stop, ReportStop::EmptyRate);
  // The debt is in words although the multiplier is missing, which shows that the amount is dealt
  // with before the rate.
  EXPECT_EQ(empty.amount_words, "一万元");
  EXPECT_TRUE(ReportLines(empty).empty());
  const Report bad = DamagesReport(ComputeDamages("10000", "1.5x", DamagesOption::Lpr, s, e, kBuiltIn));
  // A number followed by other characters is refused as a whole; the readable 1.5 in front is not
  // used.
  EXPECT_EQ(bad.stop, ReportStop::BadRate);
  EXPECT_EQ(bad.bad_text, "1.5x");
  // The amount is converted first, and the 1991-04-21 message comes before both.
  EXPECT_EQ(DamagesReport(ComputeDamages("1a", "", DamagesOption::Lpr, s, e, kBuiltIn)).stop, ReportStop::BadAmount);
  EXPECT_EQ(DamagesReport(ComputeDamages("1a", "x", DamagesOption::Lpr, D("1991-04-20"), e, kBuiltIn)).stop,
            ReportStop::StartTooEarly);
  // Together with the checks around it this fixes the order of the stops: dates in the wrong
  // order, start too early, the amount, then the multiplier. Each input here has a bad multiplier
  // as well, which must not be the one reported.
  EXPECT_EQ(DamagesReport(ComputeDamages("", "x", DamagesOption::Lpr, s, e, kBuiltIn)).stop, ReportStop::EmptyAmount);
  EXPECT_EQ(DamagesReport(ComputeDamages("1", "x", DamagesOption::Lpr, e, s, kBuiltIn)).stop, ReportStop::StartAfterEnd);
}

// A publication of the data file takes effect: 2026-12-21 at 2.90 cuts a new
// period; at an unchanged rate it cuts none but is still the newest.
TEST(DamagesReport, LprWithADataFileEntry) {
  const DaySerial s = D("2026-06-01");
  const DaySerial e = D("2027-03-01");
  // The entry is added to the built-in publications, not put in their place: the report still
  // finds 3.00 for the months before it. The figures use the first of the two rates.
  const LprPublication lower[] = {{D("2026-12-21"), 2.90, 3.40}};
  const Report r = DamagesReport(ComputeDamages("100000", "1", DamagesOption::Lpr, s, e, CalculationData(LprPublicationsWith(lower), HolidayCalendar())));
  EXPECT_EQ(ReportLines(r)[4], " 倍数：1 最新收录LPR：2026年12月21日");
  const Lines lines = ReportLines(r);
  // Up to the new publication 3000 × (6/12 + 20/360) = 1666.67, after it 2900 × (2/12 + 11/360) =
  // 571.94, together 2238.61. The comparison starts at the blank line because the lines above do
  // not depend on the rates, apart from the date checked before.
  EXPECT_EQ(Lines(lines.begin() + 5, lines.end()),
            (Lines{"", " 计算结果：2238.61", "     分段明细：",
                   "\n     LPR3.00计算期间20260601至20261221共0年6个月20天 金额1666.67\n",
                   "     LPR2.90计算期间20261221至20270301共0年2个月11天 金额571.94\n"}));

  const LprPublication same[] = {{D("2026-12-21"), 3.00, 3.50}};
  const Report unchanged =
      DamagesReport(ComputeDamages("100000", "1", DamagesOption::Lpr, s, e, CalculationData(LprPublicationsWith(same), HolidayCalendar())));
  EXPECT_EQ(ReportLines(unchanged)[4], " 倍数：1 最新收录LPR：2026年12月21日");
  // With no cut the whole nine months run at one rate: 100000 × 3.00 % × 9/12 = 2250.00.
  EXPECT_EQ(ReportLines(unchanged)[6], " 计算结果：2250.00");
  // Eight lines up to the heading and a single detail line. A second segment at the same rate
  // would make ten.
  EXPECT_EQ(ReportLines(unchanged).size(), 9u);
}

TEST(DamagesReport, Stops) {
  const DaySerial s = D("2011-01-01");
  const DaySerial e = D("2011-03-01");
  EXPECT_EQ(DamagesReport(ComputeDamages("1", "1", DamagesOption::DailyRate, e, s, kBuiltIn)).interval, "日期选择有误");
  EXPECT_EQ(DamagesReport(ComputeDamages("", "1", DamagesOption::DailyRate, s, e, kBuiltIn)).stop, ReportStop::EmptyAmount);
  // An agreed rate has no lower date limit.
  EXPECT_EQ(DamagesReport(ComputeDamages("1", "1", DamagesOption::DailyRate, D("1980-01-01"), e, kBuiltIn)).stop, ReportStop::None);

  const Report no_rate = DamagesReport(ComputeDamages("10000", "", DamagesOption::MonthlyRate, s, e, kBuiltIn));
  EXPECT_EQ(no_rate.stop, ReportStop::EmptyRate);
  EXPECT_EQ(no_rate.amount_words, "一万元");

  const Report bad_rate = DamagesReport(ComputeDamages("10000", "x", DamagesOption::MonthlyRate, s, e, kBuiltIn));
  EXPECT_EQ(bad_rate.stop, ReportStop::BadRate);
  EXPECT_EQ(bad_rate.bad_text, "x");

  const Report bad_amount = DamagesReport(ComputeDamages("1a", "x", DamagesOption::MonthlyRate, s, e, kBuiltIn));
  // Both texts are unreadable, and the amount must be the one named, since it is converted first.
  EXPECT_EQ(bad_amount.stop, ReportStop::BadAmount);
  EXPECT_EQ(bad_amount.bad_text, "1a");

  // A negative debt, rate or multiplier is refused, the debt first; zero is
  // computed.
  const struct {
    // The rows with a negative debt and an empty or negative rate show that the debt wins. A rate
    // of -0 is not below zero, so it is computed. The message names a multiplier for the LPR
    // option and a rate for the others, so it depends on the option as well as on the stop.
    const char* amount;
    const char* rate;
    DamagesOption option;
    ReportStop stop;
    const char* message;
    const char* words;
  } negatives[] = {
      {"-100", "-1", DamagesOption::DailyRate, ReportStop::NegativeAmount, "债务金额不能为负数。", ""},
      {"-5", "", DamagesOption::Lpr, ReportStop::NegativeAmount, "债务金额不能为负数。", ""},
      {"-5", "", DamagesOption::Benchmark, ReportStop::NegativeAmount, "债务金额不能为负数。", ""},
      {"100", "-0.05", DamagesOption::DailyRate, ReportStop::NegativeRate, "利率不能为负数。", "一百元"},
      {"100", "-1", DamagesOption::MonthlyRate, ReportStop::NegativeRate, "利率不能为负数。", "一百元"},
      {"100", "-500", DamagesOption::AnnualRate, ReportStop::NegativeRate, "利率不能为负数。", "一百元"},
      {"100", "-1", DamagesOption::Lpr, ReportStop::NegativeRate, "倍数不能为负数。", "一百元"},
      {"0", "0", DamagesOption::DailyRate, ReportStop::None, "", "零元"},
      {"100", "-0", DamagesOption::Lpr, ReportStop::None, "", "一百元"},
  };
  for (const auto& c : negatives) {
    const Report r = DamagesReport(ComputeDamages(c.amount, c.rate, c.option, s, e, kBuiltIn));
    EXPECT_EQ(r.stop, c.stop) << c.amount << " " << c.rate;
    EXPECT_EQ(r.message, c.message) << c.amount << " " << c.rate;
    EXPECT_EQ(r.amount_words, c.words) << c.amount << " " << c.rate;
    // Lines must be there exactly when nothing stopped the report.
    EXPECT_EQ(ReportLines(r).empty(), c.stop != ReportStop::None) << c.amount << " " << c.rate;
  }
}

}  // namespace
}  // namespace tallivo

namespace tallivo {
namespace {

// The value behind the worked example: the three results with their
// figures, the segments of result 3 cut at 2012-06-08 and 2012-07-06.
TEST(ReportValue, DelayInterestResultsAndSegments) {
  const DelayInterestValue v =
      ComputeDelayInterest("10000", D("2012-01-08"), D("2012-12-08"), kBuiltIn);
  ASSERT_EQ(v.stop, ReportStop::None);
  EXPECT_EQ(v.amount, 10000);
  EXPECT_EQ(v.span, (Span{0, 11, 0}));
  EXPECT_EQ(v.tier, RateTier::UpToOneYear);
  ASSERT_EQ(v.results.size(), 3u);
  EXPECT_EQ(v.results[0].label, "【计算结果1】现行基准利率方法");
  // The value holds unrounded figures; FormatMoney rounds them to two decimals, which is why text
  // is compared here and not a floating-point number.
  EXPECT_EQ(FormatMoney(v.results[0].figure), "797.50");
  EXPECT_EQ(FormatMoney(v.results[1].figure), "1202.67");
  EXPECT_EQ(FormatMoney(v.results[2].figure), "1151.49");
  // An ASSERT, because the loop below indexes three segments and would read past the end of a
  // shorter list.
  ASSERT_EQ(v.segments.size(), 3u);
  const struct {
    const char* from;
    const char* to;
    const char* rate;
    const char* amount;
  } segments[] = {{"2012-01-08", "2012-06-08", "6.56", "546.67"},
                  {"2012-06-08", "2012-07-06", "6.31", "98.16"},
                  {"2012-07-06", "2012-12-08", "6.00", "506.67"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(v.segments[i].from, D(segments[i].from)) << i;
    EXPECT_EQ(v.segments[i].to, D(segments[i].to)) << i;
    EXPECT_EQ(FormatMoney(v.segments[i].rate), segments[i].rate) << i;
    EXPECT_EQ(FormatMoney(v.segments[i].interest), segments[i].amount) << i;
  }
  // The period ends before 2014-08-01, so the part for the newer rule stays empty; code that reads
  // it has to test for that first.
  EXPECT_FALSE(v.rule2014.has_value());
  EXPECT_TRUE(v.notes.empty());
  EXPECT_TRUE(v.warnings.empty());

  const DelayInterestValue across =
      ComputeDelayInterest("100000", D("2014-01-01"), D("2015-01-01"), kBuiltIn);
  ASSERT_EQ(across.results.size(), 4u);
  EXPECT_EQ(across.results[3].label, "【计算结果4】新旧规定分段计算");
  EXPECT_EQ(FormatMoney(across.results[3].figure), "9677.50");
  ASSERT_TRUE(across.rule2014.has_value());
  // The days of the new part run from 2014-08-01 to 2015-01-01: 31 + 30 + 31 + 30 + 31 = 153.
  EXPECT_EQ(across.rule2014->new_days, 153);
  EXPECT_EQ(across.notes.size(), 1u);
}

// Every result line of a report's text is a result of its value, in order,
// with the figure written from the value; the detail lines after the
// heading are those of the value's segments.
TEST(ReportValue, TheTextIsWrittenFromTheValue) {
  // Values of both pages are stored as ReportValue, which has the results and segments they share,
  // so one loop can check delay interest and damages alike.
  std::vector<std::pair<Report, ReportValue>> reports;
  // One period before the rule of 2014, one across it and one wholly after it, so that reports
  // with three and with four results are covered.
  for (const auto& [start, end] : {std::pair{"2012-01-08", "2012-12-08"},
                                   std::pair{"2013-05-20", "2016-02-29"},
                                   std::pair{"2014-09-01", "2015-01-01"}}) {
    const DelayInterestValue v = ComputeDelayInterest("200000", D(start), D(end), kBuiltIn);
    reports.emplace_back(DelayInterestReport(v), v);
  }
  for (const DamagesOption option : {DamagesOption::DailyRate, DamagesOption::MonthlyRate,
                                     DamagesOption::AnnualRate, DamagesOption::Benchmark,
                                     DamagesOption::Lpr}) {
    // These dates span 2019-08-20, so the LPR option gets segments of both kinds of rate. The rate
    // of 4.5 is above the limit for a daily rate and for a multiplier, so reports with a warning
    // line are among those checked.
    const DamagesValue v =
        ComputeDamages("123456.78", "4.5", option, D("2018-02-28"), D("2020-03-31"), kBuiltIn);
    reports.emplace_back(DamagesReport(v), v);
  }
  for (const auto& [report, value] : reports) {
    const Lines lines = ReportLines(report);
    SCOPED_TRACE(report.interval + (lines.empty() ? "" : lines.front()));
    ASSERT_EQ(report.stop, ReportStop::None);
    Lines result_lines;
    for (const auto& line : lines) {
      // Only the start of a line is looked at, since the hint also mentions 【计算结果4】 further on.
      // The bracket is left open so that numbered and unnumbered results both match.
      if (line.starts_with(" 【计算结果") || line.starts_with(" 计算结果：")) {
        result_lines.push_back(line);
      }
    }
    Lines from_value;
    for (const auto& r : value.results) from_value.push_back(" " + r.label + "：" + FormatMoney(r.figure));
    EXPECT_EQ(result_lines, from_value);

    const auto heading = std::find(lines.begin(), lines.end(), "     分段明细：");
    // Agreed rates have no segments, and their report must not have the heading either.
    if (value.segments.empty()) {
      EXPECT_EQ(heading, lines.end());
      continue;
    }
    ASSERT_NE(heading, lines.end());
    const Lines details = SegmentDetailLines(value.segments);
    // Makes sure enough lines follow the heading before iterators are built past it. More may
    // follow, as result 4 does, so only as many lines as there are details are compared.
    ASSERT_GE(static_cast<std::size_t>(lines.end() - heading - 1), details.size());
    EXPECT_EQ(Lines(heading + 1, heading + 1 + static_cast<std::ptrdiff_t>(details.size())), details);
  }
}

// The blocks of a report: lines without line feeds, and each group of
// segments once, as a block of its own holding the value's segments and
// their detail lines, where the text has them.
TEST(ReportBlocks, SegmentsAreBlocksOfTheirOwn) {
  const DelayInterestValue value =
      ComputeDelayInterest("100000", D("2014-01-01"), D("2015-01-01"), kBuiltIn);
  const Report report = DelayInterestReport(value);
  // These pointers lead into report.blocks and hold only while the report is alive and its blocks
  // are not changed.
  std::vector<const ReportBlock*> segment_blocks;
  std::size_t blanks = 0;
  for (const ReportBlock& block : report.blocks) {
    switch (block.kind) {
      case ReportBlock::Kind::kLine:
        EXPECT_EQ(block.line.find('\n'), std::string::npos) << block.line;
        EXPECT_TRUE(block.segments.empty() && block.detail_lines.empty()) << block.line;
        break;
      case ReportBlock::Kind::kBlank:
        ++blanks;
        break;
      case ReportBlock::Kind::kSegments:
        segment_blocks.push_back(&block);
        // A block has to agree with itself: its detail lines are those written from its own
        // segments. Whether they are the right segments is checked after the loop.
        EXPECT_EQ(block.detail_lines, SegmentDetailLines(block.segments));
        break;
    }
  }
  // One blank stands before the separator of results 1 to 3, the other before that of result 4.
  EXPECT_EQ(blanks, 2u);
  // Result 3's segments after its heading, then the old rule's before 2014-08-01.
  ASSERT_EQ(segment_blocks.size(), 2u);
  EXPECT_EQ(segment_blocks[0]->detail_lines, SegmentDetailLines(value.segments));
  EXPECT_EQ(segment_blocks[1]->detail_lines, SegmentDetailLines(value.rule2014->old_part.segments));
  // The hint is the first block here, so the heading is at 11 and the segments follow at 12.
  // Comparing addresses shows that it is this very block and not one with equal content.
  EXPECT_EQ((report.blocks.begin() + 11)->line, "     分段明细：");
  EXPECT_EQ(&*(report.blocks.begin() + 12), segment_blocks[0]);

  // Agreed rates have no segments; a stop has no blocks.
  const Report agreed = DamagesReport(
      ComputeDamages("10000", "0.05", DamagesOption::DailyRate, D("2011-01-01"), D("2011-03-01"), kBuiltIn));
  // One block for each of the seven lines of the daily-rate report, blank ones included.
  EXPECT_EQ(agreed.blocks.size(), 7u);
  for (const ReportBlock& block : agreed.blocks) EXPECT_NE(block.kind, ReportBlock::Kind::kSegments);
  EXPECT_TRUE(DelayInterestReport(ComputeDelayInterest("abc", D("2012-01-08"), D("2012-12-08"), kBuiltIn))
                  .blocks.empty());
}

}  // namespace
}  // namespace tallivo
