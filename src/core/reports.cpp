#include "core/reports.h"

#include <algorithm>

#include "core/amount.h"
#include "core/money.h"
#include "core/precision.h"
#include "core/texts.h"

namespace tallivo {
namespace {

const DaySerial kFirstRateDate = RateChangeDates[0];

std::string IntervalText(const Span& span) {
  return std::string(texts::kIntervalPrefix) + SpanText(span);
}

// "0年  11个月 0天", the delay as the reports state it.
std::string ReportSpanText(const Span& span) {
  return std::to_string(span.years) + "年  " + std::to_string(span.months) + "个月 " +
         std::to_string(span.days) + "天";
}

// The checks every report makes first, in this order: the dates' order (the
// interval shown from here on), an amount at all, a start inside the rate
// table (when the report uses it), an amount that converts. Returns the
// amount, or nothing with the stop set.
std::optional<double> CheckInputs(Report& report, std::string_view amount_text, DaySerial start,
                                  DaySerial end, bool uses_rate_table) {
  if (start > end) {
    report.stop = ReportStop::StartAfterEnd;
    report.interval = texts::kDateOrderError;
    return std::nullopt;
  }
  report.interval = IntervalText(SpanYMD(start, end));
  if (amount_text.empty()) {
    report.stop = ReportStop::EmptyAmount;
    return std::nullopt;
  }
  if (uses_rate_table && StartsBeforeRateTable(start)) {
    report.stop = ReportStop::StartTooEarly;
    return std::nullopt;
  }
  const auto amount = ParseAmount(amount_text);
  if (!amount) {
    report.stop = ReportStop::BadAmount;
    report.bad_text = amount_text;
    return std::nullopt;
  }
  return amount;
}

// The agreed rate or the multiplier, after the amount: empty stops with an
// empty report, a text that is not a number with the conversion error.
std::optional<double> CheckRate(Report& report, std::string_view rate_text) {
  if (rate_text.empty()) {
    report.stop = ReportStop::EmptyRate;
    return std::nullopt;
  }
  const auto rate = ParseAmount(rate_text);
  if (!rate) {
    report.stop = ReportStop::BadRate;
    report.bad_text = rate_text;
  }
  return rate;
}

void AppendSegments(Report& report, const SegmentedInterest& segmented) {
  report.lines.emplace_back(texts::kDetailHeading);
  report.lines.insert(report.lines.end(), segmented.lines.begin(), segmented.lines.end());
}

}  // namespace

bool StartsBeforeRateTable(DaySerial start) { return start < kFirstRateDate; }

Report DelayInterestReport(std::string_view amount_text, DaySerial start, DaySerial end) {
  Report report;
  const auto amount = CheckInputs(report, amount_text, start, end, true);
  if (!amount) return report;
  const Span span = SpanYMD(start, end);
  const double a = *amount;
  report.amount_words = AmountToChinese(a);

  const RateTier tier = RateTierForSpan(span);
  auto& lines = report.lines;
  lines.push_back(" 债务金额(元):" + std::string(amount_text));
  lines.push_back(" 迟延期间： " + ReportSpanText(span));
  lines.push_back(" 所属利率档： " + std::string(RateTierLabel(tier)));
  lines.emplace_back(texts::kLatestRateLine);
  lines.emplace_back(" 双倍计算");
  lines.emplace_back();
  lines.emplace_back(texts::kRuleLine);

  const double latest = SpanInterest(a, 2, BenchmarkRate(kRatePeriodCount, tier), span);
  lines.push_back(" 【计算结果1】现行基准利率方法：" + FormatMoney(latest));
  const double at_start = SpanInterest(a, 2, BenchmarkRate(RatePeriodIndex(start), tier), span);
  lines.push_back(" 【计算结果2】指定给付时基准利率方法：" + FormatMoney(at_start));
  const SegmentedInterest segmented = SegmentedBenchmarkInterest(a, start, end, tier, 2);
  lines.push_back(" 【计算结果3】分段累加基准利率方法：" + FormatMoney(segmented.total));
  AppendSegments(report, segmented);
  report.result = segmented.total;

  const DelayInterest2014 rule2014 = DelayInterestUnder2014Rule(a, start, end);
  if (!rule2014.applies) return report;
  lines.emplace_back();
  lines.emplace_back(texts::kRuleLine);
  lines.push_back(" 【计算结果4】新旧规定分段计算：" + FormatMoney(rule2014.total));
  if (rule2014.has_old_part) {
    lines.push_back("     2014年8月1日前，双倍同期贷款基准利率（" +
                    std::string(RateTierLabel(rule2014.old_tier)) + "）：" +
                    FormatMoney(rule2014.old_part.total));
    lines.insert(lines.end(), rule2014.old_part.lines.begin(), rule2014.old_part.lines.end());
  }
  lines.push_back("     2014年8月1日起，加倍部分日万分之一点七五×" +
                  std::to_string(rule2014.new_days) + "天：" + FormatMoney(rule2014.new_part));
  lines.emplace_back("     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果");
  report.result = rule2014.total;
  return report;
}

std::string_view DamagesOptionCaption(DamagesOption option) {
  switch (option) {
    case DamagesOption::DailyRate: return "日利率";
    case DamagesOption::MonthlyRate: return "月利率";
    case DamagesOption::AnnualRate: return "年利率";
    case DamagesOption::Benchmark: return "人民银行同期贷款基准利率";
    case DamagesOption::Lpr: return texts::kLprOptionCaption;
  }
  return "";
}

namespace {

// Options 4 and 5: the rate period by period, the tier chosen once from the
// whole interval. Option 5 takes a multiplier from the rate text.
Report SegmentedDamagesReport(std::string_view amount_text, std::string_view multiplier_text,
                              DamagesOption option, DaySerial start, DaySerial end,
                              std::span<const LprPublication> lpr) {
  Report report;
  const auto amount = CheckInputs(report, amount_text, start, end, true);
  if (!amount) return report;
  const Span span = SpanYMD(start, end);
  report.amount_words = AmountToChinese(*amount);

  const bool lpr_option = option == DamagesOption::Lpr;
  double multiplier = 1;
  if (lpr_option) {
    const auto parsed = CheckRate(report, multiplier_text);
    if (!parsed) return report;
    multiplier = *parsed;
  }

  const RateTier tier = RateTierForSpan(span);
  auto& lines = report.lines;
  lines.push_back(" 债务金额(元):" + std::string(amount_text));
  lines.push_back(" 期间： " + ReportSpanText(span));
  lines.push_back(" 所属利率档： " + std::string(RateTierLabel(tier)));
  SegmentedInterest segmented;
  if (lpr_option) {
    lines.push_back(" " + std::string(texts::kLprRateRule));
    std::string newest;
    if (!lpr.empty()) {
      const auto latest = std::max_element(
          lpr.begin(), lpr.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
      const CivilDate d = FromSerial(latest->date);
      newest = texts::ChineseDate(d.year, d.month, d.day);
    }
    lines.push_back(" 倍数：" + std::string(multiplier_text) + " 最新收录LPR：" + newest);
    lines.emplace_back();
    if (multiplier > 4) lines.emplace_back(" 倍数过高，填写可能有误");
    segmented = SegmentedLprInterest(*amount, start, end, tier, multiplier, lpr);
  } else {
    lines.emplace_back(texts::kLatestRateLine);
    lines.emplace_back(" 单倍，按人民银行同期贷款利率（按基准利率）,分段累加计算");
    lines.emplace_back();
    segmented = SegmentedBenchmarkInterest(*amount, start, end, tier, 1);
  }
  lines.push_back(" 计算结果：" + FormatMoney(segmented.total));
  AppendSegments(report, segmented);
  report.result = segmented.total;
  return report;
}

}  // namespace

Report DamagesReport(std::string_view amount_text, std::string_view rate_text,
                     DamagesOption option, DaySerial start, DaySerial end,
                     std::span<const LprPublication> lpr) {
  if (option == DamagesOption::Benchmark || option == DamagesOption::Lpr) {
    return SegmentedDamagesReport(amount_text, rate_text, option, start, end, lpr);
  }

  Report report;
  const auto amount = CheckInputs(report, amount_text, start, end, false);
  if (!amount) return report;
  const Span span = SpanYMD(start, end);
  report.amount_words = AmountToChinese(*amount);
  const auto rate = CheckRate(report, rate_text);
  if (!rate) return report;

  const Extended a = *amount;
  const Extended r = *rate;
  std::string delay;
  double threshold = 0;
  Extended value = 0;
  switch (option) {
    case DamagesOption::DailyRate: {
      const int days = end - start;
      delay = std::to_string(days) + "天  ";
      threshold = 1;
      value = a * r * kPercent * days;
      break;
    }
    case DamagesOption::MonthlyRate:
      delay = ReportSpanText(span);
      threshold = 10;
      value = static_cast<Extended>(12 * span.years + span.months) * r * kPercent * a +
              span.days * r * kOneThirtieth * kPercent * a;
      break;
    case DamagesOption::AnnualRate:
    default:
      delay = ReportSpanText(span);
      threshold = 100;
      value = span.years * r * kPercent * a + span.months * r * kOneTwelfth * kPercent * a +
              span.days * r * kOne360th * kPercent * a;
      break;
  }
  const double damages = static_cast<double>(value);

  auto& lines = report.lines;
  lines.push_back(" 金额(元):" + std::string(amount_text));
  lines.emplace_back();
  lines.push_back(" 逾期： " + delay);
  lines.push_back(" 约定利率：" + std::string(DamagesOptionCaption(option)) + " " +
                  std::string(rate_text) + "%");
  lines.emplace_back();
  lines.emplace_back(texts::kRuleLine);
  if (*rate > threshold) lines.emplace_back(" 利率过高，填写可能有误");
  lines.push_back(" 【计算结果】逾期违约金(元)：" + FormatMoney(damages));
  report.result = damages;
  return report;
}

}  // namespace tallivo
