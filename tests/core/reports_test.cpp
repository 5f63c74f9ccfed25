#include "core/reports.h"

#include <gtest/gtest.h>

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

using Lines = std::vector<std::string>;

TEST(DelayInterestReport, WorkedExample) {
  const Report r = DelayInterestReport("10000", D("2012-01-08"), D("2012-12-08"));
  ASSERT_EQ(r.stop, ReportStop::None);
  EXPECT_EQ(r.interval, "间隔： 0年11个月0天");
  EXPECT_EQ(r.amount_words, "一万元");
  EXPECT_EQ(r.lines,
            (Lines{" 债务金额(元):10000",
                   " 迟延期间： 0年  11个月 0天",
                   " 所属利率档： 六个月至一年（含一年）",
                   " 最新基准利率调整日期：2012年6月8日",
                   " 双倍计算",
                   "",
                   " -----------------------------------",
                   " 【计算结果1】现行基准利率方法：1156.83",
                   " 【计算结果2】指定给付时基准利率方法：1202.67",
                   " 【计算结果3】分段累加基准利率方法：1177.67",
                   "     分段明细：",
                   "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额546.67\n",
                   "     基准利率6.31计算期间20120608至20121208共0年6个月0天 金额631.00\n"}));
}

TEST(DelayInterestReport, Stops) {
  const Report after = DelayInterestReport("10000", D("2012-01-09"), D("2012-01-08"));
  EXPECT_EQ(after.stop, ReportStop::StartAfterEnd);
  EXPECT_EQ(after.interval, "日期选择有误");

  const Report empty = DelayInterestReport("", D("2012-01-08"), D("2012-12-08"));
  EXPECT_EQ(empty.stop, ReportStop::EmptyAmount);
  EXPECT_EQ(empty.interval, "间隔： 0年11个月0天");

  const Report early = DelayInterestReport("10000", D("1991-04-20"), D("1992-01-01"));
  EXPECT_EQ(early.stop, ReportStop::StartTooEarly);
  EXPECT_EQ(DelayInterestReport("10000", D("1991-04-21"), D("1992-01-01")).stop, ReportStop::None);

  const Report bad = DelayInterestReport("abc", D("2012-01-08"), D("2012-12-08"));
  EXPECT_EQ(bad.stop, ReportStop::BadAmount);
  EXPECT_EQ(bad.bad_text, "abc");
  EXPECT_TRUE(bad.lines.empty());
}

TEST(DelayInterestReport, EdgeIntervals) {
  // Equal dates: tier 0, every result 0.00, one detail line.
  const Report same = DelayInterestReport("10000", D("2012-07-01"), D("2012-07-01"));
  EXPECT_EQ(same.lines[2], " 所属利率档： 六个月以内（含六个月）");
  EXPECT_EQ(same.lines[7], " 【计算结果1】现行基准利率方法：0.00");
  EXPECT_EQ(same.lines[9], " 【计算结果3】分段累加基准利率方法：0.00");
  EXPECT_EQ(same.lines.size(), 12u);

  // Both dates after the last change: the three results agree.
  const Report late = DelayInterestReport("10000", D("2013-01-01"), D("2014-03-05"));
  auto figure = [](const std::string& line) { return line.substr(line.rfind("：")); };
  EXPECT_EQ(figure(late.lines[7]), figure(late.lines[8]));
  EXPECT_EQ(figure(late.lines[7]), figure(late.lines[9]));

  // Exactly six months is the first tier; a day more is the second.
  EXPECT_EQ(DelayInterestReport("1", D("2012-07-01"), D("2013-01-01")).lines[2],
            " 所属利率档： 六个月以内（含六个月）");
  EXPECT_EQ(DelayInterestReport("1", D("2012-07-01"), D("2013-01-02")).lines[2],
            " 所属利率档： 六个月至一年（含一年）");

  // The amount is echoed as typed; a negative amount is computed like any other.
  const Report negative = DelayInterestReport("-10000", D("2012-07-01"), D("2012-10-01"));
  EXPECT_EQ(negative.amount_words, "负一万元");
  EXPECT_EQ(negative.lines[7], " 【计算结果1】现行基准利率方法：-292.50");
  EXPECT_EQ(DelayInterestReport("10000.5", D("2012-07-01"), D("2012-10-01")).lines[0],
            " 债务金额(元):10000.5");
}

TEST(DamagesReport, AgreedRates) {
  const Report daily =
      DamagesReport("10000", "0.05", DamagesOption::DailyRate, D("2011-01-01"), D("2011-03-01"));
  EXPECT_EQ(daily.interval, "间隔： 0年2个月0天");
  EXPECT_EQ(daily.lines, (Lines{" 金额(元):10000", "", " 逾期： 59天  ", " 约定利率：日利率 0.05%", "",
                               " -----------------------------------",
                               " 【计算结果】逾期违约金(元)：295.00"}));

  const Report monthly =
      DamagesReport("10000", "1.5", DamagesOption::MonthlyRate, D("2011-01-20"), D("2011-03-10"));
  EXPECT_EQ(monthly.lines[2], " 逾期： 0年  1个月 21天");
  EXPECT_EQ(monthly.lines[3], " 约定利率：月利率 1.5%");
  EXPECT_EQ(monthly.lines.back(), " 【计算结果】逾期违约金(元)：255.00");

  const Report annual =
      DamagesReport("10000", "18", DamagesOption::AnnualRate, D("2011-01-31"), D("2012-03-01"));
  EXPECT_EQ(annual.lines[2], " 逾期： 1年  1个月 1天");
  EXPECT_EQ(annual.lines.back(), " 【计算结果】逾期违约金(元)：1955.00");

  // A daily rate counts days, not the span: 29 days here although the span is 0年1个月1天.
  EXPECT_EQ(DamagesReport("10000", "0.1", DamagesOption::DailyRate, D("2011-01-31"), D("2011-03-01"))
                .lines[2],
            " 逾期： 29天  ");
  EXPECT_EQ(DamagesReport("10000", "2", DamagesOption::MonthlyRate, D("2011-01-15"), D("2011-02-28"))
                .lines.back(),
            " 【计算结果】逾期违约金(元)：286.67");
}

TEST(DamagesReport, WarningThresholdsAreStrict) {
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
    const Report r = DamagesReport("10000", c.rate, c.option, D("2011-01-01"), D("2011-03-01"));
    const bool warned = r.lines.size() == 8 && r.lines[6] == " 利率过高，填写可能有误";
    EXPECT_EQ(warned, c.warned) << c.rate;
  }
}

TEST(DamagesReport, Benchmark) {
  const Report r =
      DamagesReport("10000", "abc", DamagesOption::Benchmark, D("2012-01-08"), D("2012-12-08"));
  ASSERT_EQ(r.stop, ReportStop::None);  // the rate text is ignored
  EXPECT_EQ(r.lines,
            (Lines{" 债务金额(元):10000", " 期间： 0年  11个月 0天",
                   " 所属利率档： 六个月至一年（含一年）", " 最新基准利率调整日期：2012年6月8日",
                   " 单倍，按人民银行同期贷款利率（按基准利率）,分段累加计算", "",
                   " 计算结果：588.83", "     分段明细：",
                   "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额273.33\n",
                   "     基准利率6.31计算期间20120608至20121208共0年6个月0天 金额315.50\n"}));
  EXPECT_EQ(DamagesReport("1", "", DamagesOption::Benchmark, D("1991-04-20"), D("1992-01-01")).stop,
            ReportStop::StartTooEarly);
}

TEST(DamagesReport, Stops) {
  const DaySerial s = D("2011-01-01");
  const DaySerial e = D("2011-03-01");
  EXPECT_EQ(DamagesReport("1", "1", DamagesOption::DailyRate, e, s).interval, "日期选择有误");
  EXPECT_EQ(DamagesReport("", "1", DamagesOption::DailyRate, s, e).stop, ReportStop::EmptyAmount);
  // An agreed rate has no lower date limit.
  EXPECT_EQ(DamagesReport("1", "1", DamagesOption::DailyRate, D("1980-01-01"), e).stop, ReportStop::None);

  const Report no_rate = DamagesReport("10000", "", DamagesOption::MonthlyRate, s, e);
  EXPECT_EQ(no_rate.stop, ReportStop::EmptyRate);
  EXPECT_EQ(no_rate.amount_words, "一万元");

  const Report bad_rate = DamagesReport("10000", "x", DamagesOption::MonthlyRate, s, e);
  EXPECT_EQ(bad_rate.stop, ReportStop::BadRate);
  EXPECT_EQ(bad_rate.bad_text, "x");

  const Report bad_amount = DamagesReport("1a", "x", DamagesOption::MonthlyRate, s, e);
  EXPECT_EQ(bad_amount.stop, ReportStop::BadAmount);
  EXPECT_EQ(bad_amount.bad_text, "1a");

  const Report negative = DamagesReport("-100", "-1", DamagesOption::DailyRate, s, e);
  EXPECT_EQ(negative.amount_words, "负一百元");
  EXPECT_EQ(negative.lines.back(), " 【计算结果】逾期违约金(元)：59.00");
}

}  // namespace
}  // namespace tallivo
