/*
 * Turns typed amounts, rates and two days into calculated interest or damages, and those into the
 * blocks and lines of a report. The work runs in two steps: a Compute function checks its inputs
 * and fills a value, then a Report function lays that value out without calculating the figures
 * again. The first failed check sets the value's stop and ends the calculation; the report then
 * carries only its head. The layout reads results by position, so the order in which Compute
 * pushes them must match the order in which Report indexes them.
 */
#include "core/reports.h"

#include <algorithm>

#include "core/money.h"
#include "core/precision.h"
#include "core/readers.h"
#include "core/texts.h"

namespace tallivo {
namespace {

std::string IntervalText(const Span& span) {
  return std::string(texts::kIntervalPrefix) + SpanText(span);
}

// "0年  11个月 0天", the delay as the reports state it.
std::string ReportSpanText(const Span& span) {
  return std::to_string(span.years) + "年  " + std::to_string(span.months) + "个月 " +
         std::to_string(span.days) + "天";
}

// The checks every report makes first, in this order: the dates' order (the
// span from here on), an amount at all, a start inside the rate table (when
// the report uses one: `rate_table` not null), an amount that reads as a
// debt (not below zero). Returns the amount, or nothing with the stop set.
std::optional<double> CheckInputs(ReportValue& value, std::string_view amount_text, DaySerial start,
                                  DaySerial end, const BenchmarkTable* rate_table) {
  // Stored before any check, so that a stopped value still carries what was typed and the two
  // days.
  value.amount_text = amount_text;
  value.start = start;
  value.end = end;
  // One call finds both date faults, but they are reported at different points: the wrong order at
  // once, a too early start only after the empty amount. With no amount and a too early start the
  // stop is therefore EmptyAmount.
  const ReportStop dates = DatesStop(start, end, rate_table);
  if (dates == ReportStop::StartAfterEnd) {
    value.stop = dates;
    return std::nullopt;
  }
  // Set before the later checks return, because StartReport prints the interval for every stop but
  // StartAfterEnd.
  value.span = SpanYMD(start, end);
  if (amount_text.empty()) {
    value.stop = ReportStop::EmptyAmount;
    return std::nullopt;
  }
  if (dates != ReportStop::None) {
    value.stop = dates;
    return std::nullopt;
  }
  // Read as a plain number, so a sign is no fault yet: "-5" passes here and stops below as
  // NegativeAmount with its own message, while "abc" stops as BadAmount with the text in bad_text.
  const Reading<double> amount = ParseAmount(amount_text);
  if (!amount) {
    value.stop = ReportStop::BadAmount;
    value.bad_text = amount_text;
    return std::nullopt;
  }
  value.amount = *amount;
  if (const auto fault = QuantityFault(*amount, Quantity::kDebt)) {
    value.stop = ReportStop::NegativeAmount;
    value.message = StopMessage({*fault, std::string(amount_text)});
    return std::nullopt;
  }
  return value.amount;
}

// The agreed rate or the multiplier, after the amount: empty stops with an
// empty report, a text that is not a number with the conversion error, a
// number below zero with its message.
std::optional<double> CheckRate(DamagesValue& value, std::string_view rate_text) {
  if (rate_text.empty()) {
    value.stop = ReportStop::EmptyRate;
    return std::nullopt;
  }
  const Reading<double> rate = ParseAmount(rate_text);
  if (!rate) {
    value.stop = ReportStop::BadRate;
    value.bad_text = rate_text;
    return std::nullopt;
  }
  // Kept even when the sign check below stops the calculation, so a negative rate can be present
  // in a stopped value.
  value.rate = *rate;
  if (const auto fault = QuantityFault(*rate, RateQuantity(value.option))) {
    value.stop = ReportStop::NegativeRate;
    value.message = StopMessage({*fault, std::string(rate_text)});
    return std::nullopt;
  }
  return value.rate;
}

// The interval label, the amount in words and the stop: what every report
// shows whether or not it got to its figures.
Report StartReport(const ReportValue& value) {
  Report report;
  report.stop = value.stop;
  report.bad_text = value.bad_text;
  // With the days in the wrong order CheckInputs returned before it set the span, so the error
  // text takes the interval's place.
  report.interval = value.stop == ReportStop::StartAfterEnd ? std::string(texts::kDateOrderError)
                                                            : IntervalText(value.span);
  report.message = value.message;
  // The amount is set as soon as it parses, so a later stop over the rate still shows the amount
  // in words. A negative amount is set too and has to be excluded by its stop.
  if (value.amount && value.stop != ReportStop::NegativeAmount) report.amount_words = AmountToChinese(*value.amount);
  return report;
}

// The blocks of a report as it is written.
class Blocks {
 public:
  // Holds a reference to the report's own vector: the report must outlive this object, and blocks
  // appear in the order of the calls.
  explicit Blocks(std::vector<ReportBlock>& blocks) : blocks_(blocks) {}
  void Line(std::string_view line) {
    blocks_.push_back({ReportBlock::Kind::kLine, std::string(line), {}, {}});
  }
  void Blank() { blocks_.push_back({ReportBlock::Kind::kBlank, {}, {}, {}}); }
  // The detail lines of the segments are written here, once.
  void Segments(const std::vector<PeriodSegment>& segments) {
    // No segments, no block: after AppendSegments the heading then stands alone.
    if (segments.empty()) return;
    blocks_.push_back(
        {ReportBlock::Kind::kSegments, {}, segments, SegmentDetailLines(segments)});
  }

 private:
  std::vector<ReportBlock>& blocks_;
};

std::string ResultLine(const ReportFigure& result) {
  return " " + result.label + "：" + result.shown.Text();
}

void AppendSegments(Blocks& blocks, const ReportValue& value) {
  blocks.Line(texts::kDetailHeading);
  blocks.Segments(value.segments);
}

// The first lines of a report over the rate table: the amount, the span
// under its caption, the band of the rate table.
void AppendRateTableHead(Blocks& blocks, const ReportValue& value, std::string_view span_caption) {
  // The amount as typed, not as parsed: "1,000" keeps its comma.
  blocks.Line(" 债务金额(元):" + value.amount_text);
  blocks.Line(std::string(span_caption) + ReportSpanText(value.span));
  blocks.Line(" 所属利率档： " + std::string(RateTierLabel(value.tier)));
}

// The warnings, but `shown` (a warning the report has already written in
// its place).
void AppendWarnings(Blocks& blocks, const ReportValue& value, std::string_view shown = {}) {
  for (const std::string& warning : value.warnings) {
    // Compared by text, so `shown` must be exactly the string that Compute stored.
    if (warning != shown) blocks.Line(" " + warning);
  }
}

// Heads a report whose period ends after 2014-08-01, where result 4 is the
// law and the three results of the rule of 2009 come first.
constexpr std::string_view kRule2014AppliesLine =
    " 适用提示：2014年8月1日起的迟延履行期间适用法释〔2014〕8号，见【计算结果4】";

constexpr std::string_view kGeneralInterestNote =
    "一般债务利息按生效法律文书确定的方法另行计算，未计入本结果";

}  // namespace

// Gives one stop only, the order of the days before the start of the table. Equal days pass, and a
// null table skips the second test.
ReportStop DatesStop(DaySerial start, DaySerial end, const BenchmarkTable* rate_table) {
  if (start > end) return ReportStop::StartAfterEnd;
  if (rate_table != nullptr && rate_table->StartsBefore(start)) return ReportStop::StartTooEarly;
  return ReportStop::None;
}

// The same typed field is a multiplier under Lpr and a percentage under the other options; this
// decides which message a negative one gets.
Quantity RateQuantity(DamagesOption option) {
  return option == DamagesOption::Lpr ? Quantity::kMultiplier : Quantity::kRate;
}

std::vector<std::string> ReportLines(const Report& report) {
  std::size_t count = 0;
  // Lines and blanks have no detail lines and count as one each: a line, a blank and a segments
  // block of three lines reserve five.
  for (const ReportBlock& block : report.blocks) count += std::max<std::size_t>(1, block.detail_lines.size());
  std::vector<std::string> lines;
  lines.reserve(count);
  for (const ReportBlock& block : report.blocks) {
    switch (block.kind) {
      case ReportBlock::Kind::kLine:
        lines.push_back(block.line);
        break;
      case ReportBlock::Kind::kBlank:
        lines.emplace_back();
        break;
      case ReportBlock::Kind::kSegments:
        lines.insert(lines.end(), block.detail_lines.begin(), block.detail_lines.end());
        break;
    }
  }
  return lines;
}

// Pushes three results that use double the benchmark rate, then a fourth only when the rule of
// 2014 applies. DelayInterestReport reads them as 0 to 2 and 3, so a new result must not be put
// between them.
DelayInterestValue ComputeDelayInterest(std::string_view amount_text, DaySerial start,
                                        DaySerial end, const CalculationData& data) {
  const BenchmarkTable& table = data.rates();
  DelayInterestValue value;
  const auto amount = CheckInputs(value, amount_text, start, end, &table);
  if (!amount) return value;
  const Span span = value.span;
  const double a = *amount;
  // Chosen once from the whole span and shared by the first three results, even where result 3
  // passes through several rate periods.
  const RateTier tier = RateTierForSpan(span);
  value.tier = tier;

  const double latest = SpanInterest(a, 2, table.Rate(kRatePeriodCount, tier), span);
  value.results.push_back({"【计算结果1】现行基准利率方法", latest});
  // PeriodIndex gets a start inside the table, since CheckInputs was given the table and stops an
  // earlier one.
  const double at_start = SpanInterest(a, 2, table.Rate(table.PeriodIndex(start), tier), span);
  value.results.push_back({"【计算结果2】指定给付时基准利率方法", at_start});
  SegmentedInterest segmented = SegmentedBenchmarkInterest(table, a, start, end, tier, 2);
  value.results.push_back({"【计算结果3】分段累加基准利率方法", segmented.total});
  value.segments = std::move(segmented.segments);

  DelayInterest2014 rule2014 = DelayInterestUnder2014Rule(table, a, start, end);
  // Leaves rule2014 empty and results at three figures; the report tests rule2014 before it reads
  // the fourth.
  if (!rule2014.applies) return value;
  value.results.push_back({"【计算结果4】新旧规定分段计算", rule2014.total});
  value.notes.emplace_back(kGeneralInterestNote);
  value.rule2014 = std::move(rule2014);
  return value;
}

Report DelayInterestReport(const DelayInterestValue& value) {
  Report report = StartReport(value);
  // A stopped value has no results, so this return must come before any indexing below.
  if (value.stop != ReportStop::None) return report;
  Blocks blocks(report.blocks);
  if (value.rule2014) blocks.Line(kRule2014AppliesLine);
  AppendRateTableHead(blocks, value, " 迟延期间： ");
  blocks.Line(texts::kLatestRateLine);
  blocks.Line(" 双倍计算");
  blocks.Blank();
  blocks.Line(texts::kRuleLine);
  for (std::size_t i = 0; i < 3; ++i) blocks.Line(ResultLine(value.results[i]));
  AppendSegments(blocks, value);

  if (!value.rule2014) return report;
  const DelayInterest2014& rule2014 = *value.rule2014;
  blocks.Blank();
  blocks.Line(texts::kRuleLine);
  blocks.Line(ResultLine(value.results[3]));
  // These segments belong to the old part alone, under its own tier, and are separate from
  // value.segments printed above.
  if (rule2014.has_old_part) {
    blocks.Line("     2014年8月1日前，双倍同期贷款基准利率（" +
                std::string(RateTierLabel(rule2014.old_tier)) + "）：" +
                rule2014.old_shown.Text());
    blocks.Segments(rule2014.old_part.segments);
  }
  blocks.Line("     2014年8月1日起，加倍部分日万分之一点七五×" +
              std::to_string(rule2014.new_days) + "天：" + rule2014.new_shown.Text());
  for (const std::string& note : value.notes) blocks.Line("     " + note);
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
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point out a new option without a caption.
  return "";
}

namespace {

// Both ComputeDamages and DamagesReport branch on this, which keeps calculation and layout in
// step. A new segmented option left out here would fall into the annual-rate formula.
bool IsSegmented(DamagesOption option) {
  return option == DamagesOption::Benchmark || option == DamagesOption::Lpr;
}

// Options 4 and 5: the rate period by period, the tier chosen once from the
// whole interval. Option 5 takes a multiplier from the rate text.
void ComputeSegmentedDamages(DamagesValue& value, std::string_view amount_text, DaySerial start,
                             DaySerial end, const CalculationData& data) {
  // Needs value.option and value.rate_text set by the caller.
  const BenchmarkTable& table = data.rates();
  const std::span<const LprPublication> lpr = data.lpr();
  const auto amount = CheckInputs(value, amount_text, start, end, &table);
  if (!amount) return;

  const bool lpr_option = value.option == DamagesOption::Lpr;
  double multiplier = 1;
  // Only Lpr reads the rate text; under Benchmark an empty or unreadable one causes no stop.
  if (lpr_option) {
    const auto parsed = CheckRate(value, value.rate_text);
    if (!parsed) return;
    multiplier = *parsed;
  }

  value.tier = RateTierForSpan(value.span);
  SegmentedInterest segmented;
  if (lpr_option) {
    // max_element on an empty list returns its end, which must not be dereferenced; newest_lpr
    // then stays empty and the report prints nothing after its label. Comparing dates means the
    // list need not be sorted.
    if (!lpr.empty()) {
      value.newest_lpr = std::max_element(lpr.begin(), lpr.end(), [](const auto& a, const auto& b) {
                           return a.date < b.date;
                         })->date;
    }
    // Strictly above: 4 gives no warning, 4.5 does. The calculation goes on either way.
    if (multiplier > 4) value.warnings.emplace_back("倍数过高，填写可能有误");
    value.missing_lpr = MissingLprPublication(data, value.start, value.end);
    if (value.missing_lpr) value.warnings.push_back(MissingLprText(*value.missing_lpr));
    value.lpr_sources = LprSourcesOfPeriod(data, value.start, value.end);
    segmented =
        SegmentedLprInterest(table, *amount, value.start, value.end, value.tier, multiplier, lpr);
  } else {
    segmented = SegmentedBenchmarkInterest(table, *amount, value.start, value.end, value.tier, 1);
  }
  value.results.push_back({"计算结果", segmented.total});
  value.segments = std::move(segmented.segments);
}

Report SegmentedDamagesReport(const DamagesValue& value) {
  Report report = StartReport(value);
  if (value.stop != ReportStop::None) return report;
  Blocks blocks(report.blocks);
  AppendRateTableHead(blocks, value, " 期间： ");
  if (value.option == DamagesOption::Lpr) {
    blocks.Line(" " + std::string(texts::kLprRateRule));
    std::string newest;
    if (value.newest_lpr) {
      const CivilDate d = FromSerial(*value.newest_lpr);
      newest = texts::ChineseDate(d.year, d.month, d.day);
    }
    blocks.Line(" 倍数：" + value.rate_text + " 最新收录LPR：" + newest);
    // Two lines, broken after "；", within the memo's width.
    const std::string missing = value.missing_lpr ? MissingLprText(*value.missing_lpr) : "";
    if (!missing.empty()) {
      // find gives the first byte of "；", and adding its size keeps the mark on the first line.
      // The message must contain that mark.
      const std::size_t cut = missing.find("；") + std::string_view("；").size();
      blocks.Line(" 提示：" + missing.substr(0, cut));
      blocks.Line("       " + missing.substr(cut));
    }
    blocks.Blank();
    // The missing-LPR warning is already printed above in two lines; passing it here leaves the
    // others, such as the one for a high multiplier.
    AppendWarnings(blocks, value, missing);
  } else {
    blocks.Line(texts::kLatestRateLine);
    blocks.Line(" 单倍，按人民银行同期贷款利率（按基准利率）,分段累加计算");
    blocks.Blank();
  }
  blocks.Line(ResultLine(value.results[0]));
  AppendSegments(blocks, value);
  return report;
}

// The delay as the agreed-rate report states it: whole days under the daily
// rate, years, months and days otherwise.
std::string AgreedRateDelay(const DamagesValue& value) {
  // Follows the formulas in ComputeDamages: the daily rate counts end - start, the others use the
  // span.
  if (value.option == DamagesOption::DailyRate) {
    return std::to_string(value.end - value.start) + "天  ";
  }
  return ReportSpanText(value.span);
}

}  // namespace

DamagesValue ComputeDamages(std::string_view amount_text, std::string_view rate_text,
                            DamagesOption option, DaySerial start, DaySerial end,
                            const CalculationData& data) {
  DamagesValue value;
  // Both are set before any check, because CheckRate and the segmented path read the option, and
  // the reports print the rate as typed.
  value.rate_text = rate_text;
  value.option = option;
  if (IsSegmented(option)) {
    ComputeSegmentedDamages(value, amount_text, start, end, data);
    return value;
  }

  // No table is passed: an agreed rate does not depend on it, so the start may lie before its
  // first period.
  const auto amount = CheckInputs(value, amount_text, start, end, nullptr);
  if (!amount) return value;
  const Span span = value.span;
  const auto rate = CheckRate(value, rate_text);
  if (!rate) return value;

  // The products are carried in Extended and converted to double once, when the result is stored.
  const Extended a = *amount;
  const Extended r = *rate;
  double threshold = 0;
  Extended damages = 0;
  switch (option) {
    case DamagesOption::DailyRate: {
      const int days = end - start;
      threshold = 1;
      // The rate is in percent: 10000 at 0.05 for 30 days gives 10000 × 0.0005 × 30 = 150.
      damages = a * r * kPercent * days;
      break;
    }
    case DamagesOption::MonthlyRate:
      threshold = 10;
      // Years become twelve months each and a left-over day counts as a thirtieth of a month. For
      // 1 year, 2 months and 15 days at 1 percent on 10000: 14 × 100 + 15 × 100 / 30 = 1450.
      damages = static_cast<Extended>(12 * span.years + span.months) * r * kPercent * a +
                span.days * r * kOneThirtieth * kPercent * a;
      break;
    case DamagesOption::AnnualRate:
    default:
      threshold = 100;
      // A month is a twelfth of the year's rate and a left-over day a 360th. For 1 year, 2 months
      // and 15 days at 6 percent on 10000: 600 + 100 + 25 = 725.
      damages = span.years * r * kPercent * a + span.months * r * kOneTwelfth * kPercent * a +
                span.days * r * kOne360th * kPercent * a;
      break;
  }
  // The limit is in percent for the option's own unit: 1 a day, 10 a month, 100 a year. Exceeding
  // it only adds a warning; the result is still given.
  if (*rate > threshold) value.warnings.emplace_back("利率过高，填写可能有误");
  value.results.push_back({"【计算结果】逾期违约金(元)", static_cast<double>(damages)});
  return value;
}

Report DamagesReport(const DamagesValue& value) {
  if (IsSegmented(value.option)) return SegmentedDamagesReport(value);
  Report report = StartReport(value);
  if (value.stop != ReportStop::None) return report;
  Blocks blocks(report.blocks);
  blocks.Line(" 金额(元):" + value.amount_text);
  blocks.Blank();
  blocks.Line(" 逾期： " + AgreedRateDelay(value));
  blocks.Line(" 约定利率：" + std::string(DamagesOptionCaption(value.option)) + " " +
              value.rate_text + "%");
  blocks.Blank();
  blocks.Line(texts::kRuleLine);
  AppendWarnings(blocks, value);
  blocks.Line(ResultLine(value.results[0]));
  return report;
}

}  // namespace tallivo
