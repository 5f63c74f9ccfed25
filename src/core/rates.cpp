/*
 * Holds the benchmark rates and computes simple interest over an interval whose rate changes on
 * the way. A table becomes a schedule of periods for one tier; the interval is cut at the
 * schedule's first days, each piece is charged for its own years, months and days, and the
 * unrounded amounts are added. The tier is the caller's choice and stays the same for the whole
 * run. The 2014 delay rule uses the same path for the days before its date and a fixed daily rate
 * after it.
 */
#include "core/rates.h"

#include <algorithm>
#include <charconv>

#include "core/money.h"
#include "core/precision.h"

namespace tallivo {
namespace {

constexpr DaySerial Serial(int y, unsigned m, unsigned d) { return ConstantSerial(y, m, d); }

}  // namespace

// Must ascend and match BenchmarkRateTable row for row, since the lookups stop at the first later
// date and use its place as the row. A further date needs a further row and a higher
// kRatePeriodCount; an array with too few entries would compile and be filled up with zeros.
const std::array<DaySerial, kRatePeriodCount> RateChangeDates = {
    Serial(1991, 4, 21),  Serial(1993, 5, 15),  Serial(1993, 7, 11),  Serial(1995, 1, 1),
    Serial(1995, 7, 1),   Serial(1996, 5, 1),   Serial(1996, 8, 23),  Serial(1997, 10, 23),
    Serial(1998, 3, 25),  Serial(1998, 7, 1),   Serial(1998, 12, 7),  Serial(1999, 6, 10),
    Serial(2002, 2, 21),  Serial(2004, 10, 29), Serial(2006, 4, 28),  Serial(2006, 8, 19),
    Serial(2007, 3, 18),  Serial(2007, 5, 19),  Serial(2007, 7, 21),  Serial(2007, 8, 22),
    Serial(2007, 9, 15),  Serial(2007, 12, 21), Serial(2008, 9, 16),  Serial(2008, 10, 9),
    Serial(2008, 10, 30), Serial(2008, 11, 27), Serial(2008, 12, 23), Serial(2010, 10, 20),
    Serial(2010, 12, 26), Serial(2011, 2, 9),   Serial(2011, 4, 6),   Serial(2011, 7, 7),
    Serial(2012, 6, 8),   Serial(2012, 7, 6),   Serial(2014, 11, 22), Serial(2015, 3, 1),
    Serial(2015, 5, 11),  Serial(2015, 6, 28),  Serial(2015, 8, 26),  Serial(2015, 10, 24),
};

// The columns stand in the order of RateTier, whose number is the index. Repeating the merged
// bands spares the lookup a special case: from 2015-10-24 both UpToSixMonths and UpToOneYear read
// 4.35.
const std::array<std::array<double, 5>, kRatePeriodCount> BenchmarkRateTable = {{
    {8.10, 8.64, 9.00, 9.54, 9.72},        // 1991-04-21
    {8.82, 9.36, 10.80, 12.06, 12.24},     // 1993-05-15
    {9.00, 10.98, 12.24, 13.86, 14.04},    // 1993-07-11
    {9.00, 10.98, 12.96, 14.58, 14.76},    // 1995-01-01
    {10.08, 12.06, 13.50, 15.12, 15.30},   // 1995-07-01
    {9.72, 10.98, 13.14, 14.94, 15.12},    // 1996-05-01
    {9.18, 10.08, 10.98, 11.70, 12.42},    // 1996-08-23
    {7.65, 8.64, 9.36, 9.90, 10.53},       // 1997-10-23
    {7.02, 7.92, 9.00, 9.72, 10.35},       // 1998-03-25
    {6.57, 6.93, 7.11, 7.65, 8.01},        // 1998-07-01
    {6.12, 6.39, 6.66, 7.20, 7.56},        // 1998-12-07
    {5.58, 5.85, 5.94, 6.03, 6.21},        // 1999-06-10
    {5.04, 5.31, 5.49, 5.58, 5.76},        // 2002-02-21
    {5.22, 5.58, 5.76, 5.85, 6.12},        // 2004-10-29
    {5.40, 5.85, 6.03, 6.12, 6.39},        // 2006-04-28
    {5.58, 6.12, 6.30, 6.48, 6.84},        // 2006-08-19
    {5.67, 6.39, 6.57, 6.75, 7.11},        // 2007-03-18
    {5.85, 6.57, 6.75, 6.93, 7.20},        // 2007-05-19
    {6.03, 6.84, 7.02, 7.20, 7.38},        // 2007-07-21
    {6.21, 7.02, 7.20, 7.38, 7.56},        // 2007-08-22
    {6.48, 7.29, 7.47, 7.65, 7.83},        // 2007-09-15
    {6.57, 7.47, 7.56, 7.74, 7.83},        // 2007-12-21
    {6.21, 7.20, 7.29, 7.56, 7.74},        // 2008-09-16
    {6.12, 6.93, 7.02, 7.29, 7.47},        // 2008-10-09
    {6.03, 6.66, 6.75, 7.02, 7.20},        // 2008-10-30
    {5.04, 5.58, 5.67, 5.94, 6.12},        // 2008-11-27
    {4.86, 5.31, 5.40, 5.76, 5.94},        // 2008-12-23
    {5.10, 5.56, 5.60, 5.96, 6.14},        // 2010-10-20
    {5.35, 5.81, 5.85, 6.22, 6.40},        // 2010-12-26
    {5.60, 6.06, 6.10, 6.45, 6.60},        // 2011-02-09
    {5.85, 6.31, 6.40, 6.65, 6.80},        // 2011-04-06
    {6.10, 6.56, 6.65, 6.90, 7.05},        // 2011-07-07
    {5.85, 6.31, 6.40, 6.65, 6.80},        // 2012-06-08
    {5.60, 6.00, 6.15, 6.40, 6.55},        // 2012-07-06
    {5.60, 5.60, 6.00, 6.00, 6.15},        // 2014-11-22, three bands from here on
    {5.35, 5.35, 5.75, 5.75, 5.90},        // 2015-03-01
    {5.10, 5.10, 5.50, 5.50, 5.65},        // 2015-05-11
    {4.85, 4.85, 5.25, 5.25, 5.40},        // 2015-06-28
    {4.60, 4.60, 5.00, 5.00, 5.15},        // 2015-08-26
    {4.35, 4.35, 4.75, 4.75, 4.90},        // 2015-10-24
}};

const BenchmarkTable& BenchmarkTable::BuiltIn() {
  static const BenchmarkTable table(RateChangeDates, BenchmarkRateTable);
  return table;
}

// A change day belongs to the period it opens: 2015-10-23 gives 39 and 2015-10-24 gives 40. The
// loop stops before the last period because PeriodStart(k + 1) would then read past the array.
int BenchmarkTable::PeriodIndex(DaySerial date) const {
  if (date < PeriodStart(1)) return 0;
  for (int k = 1; k < kRatePeriodCount; ++k) {
    if (date < PeriodStart(k + 1)) return k;
  }
  return kRatePeriodCount;
}

// Upper limits are inclusive, so a single day beyond one moves the span up: 1 year is UpToOneYear,
// 1 year and 1 day is UpToThreeYears, and 6 months and 1 day is UpToOneYear.
RateTier RateTierForSpan(const Span& s) {
  const bool whole_years = s.months == 0 && s.days == 0;
  if (s.years <= 0) {
    return (s.months < 6 || (s.months == 6 && s.days == 0)) ? RateTier::UpToSixMonths
                                                            : RateTier::UpToOneYear;
  }
  if (s.years == 1) return whole_years ? RateTier::UpToOneYear : RateTier::UpToThreeYears;
  if (s.years == 2) return RateTier::UpToThreeYears;
  if (s.years == 3) return whole_years ? RateTier::UpToThreeYears : RateTier::UpToFiveYears;
  if (s.years == 4) return RateTier::UpToFiveYears;
  if (s.years == 5) return whole_years ? RateTier::UpToFiveYears : RateTier::OverFiveYears;
  return RateTier::OverFiveYears;
}

std::string_view RateTierLabel(RateTier tier) {
  switch (tier) {
    case RateTier::UpToSixMonths: return "六个月以内（含六个月）";
    case RateTier::UpToOneYear: return "六个月至一年（含一年）";
    case RateTier::UpToThreeYears: return "一至三年（含三年）";
    case RateTier::UpToFiveYears: return "三至五年（含五年）";
    case RateTier::OverFiveYears: return "五年以上";
  }
  return "";
}

// For 10000 at 4.35 percent, multiplier 1, over 1 year, 2 months and 3 days: 435 + 72.5 + 3.625 =
// 511.125. The casts make each product extended from the start; computing in double or regrouping
// the terms could shift the last bits and with them a shown cent.
double SpanInterest(double amount, double multiplier, double annual_percent, const Span& span) {
  const Extended rate = static_cast<Extended>(annual_percent) * kPercent;
  const Extended time_value = rate * span.years + rate * kOneTwelfth * span.months +
                              rate * kOne360th * span.days;
  return static_cast<double>((static_cast<Extended>(amount) * multiplier) * time_value);
}

namespace {

// The 1-based place in the schedule of the period that contains `date`; 0
// before the first period.
int ScheduleIndex(std::span<const SchedulePeriod> schedule, DaySerial date) {
  int k = 0;
  while (k < static_cast<int>(schedule.size()) && schedule[k].from <= date) ++k;
  return k;
}

}  // namespace

SegmentedInterest SegmentedInterestOver(std::span<const SchedulePeriod> schedule, double amount,
                                        DaySerial start, DaySerial end, double multiplier) {
  SegmentedInterest result;
  const int first = ScheduleIndex(schedule, start);
  const int last = ScheduleIndex(schedule, end);
  // A start before the first period gives place 0 and no interest at all, even for later days the
  // schedule covers; this also keeps schedule[k - 1] within bounds.
  if (first < 1 || last < first) return result;
  result.segments.reserve(static_cast<std::size_t>(last - first + 1));
  for (int k = first; k <= last; ++k) {
    const SchedulePeriod& period = schedule[k - 1];
    PeriodSegment seg;
    // Only the view is copied, so the text behind it must outlive the segments; the schedule
    // itself may be a temporary, as in SegmentedBenchmarkInterest.
    seg.name = period.name;
    seg.period = k;
    seg.rate = period.rate;
    // Each piece ends on the day the next begins, so no day is lost or charged twice: 2015-08-01
    // to 2015-12-01 is cut on 08-26 and 10-24 into three pieces, in periods 38, 39 and 40.
    seg.from = k == first ? start : period.from;
    seg.to = k == last ? end : schedule[k].from;
    seg.span = SpanYMD(seg.from, seg.to);
    seg.interest = SpanInterest(amount, multiplier, seg.rate, seg.span);
    seg.shown = Money(seg.interest);
    // Adds the unrounded interest, not `shown`, so the total can differ by a cent or so from the
    // sum of the amounts on the detail lines.
    result.total = static_cast<double>(static_cast<Extended>(result.total) + seg.interest);

    result.segments.push_back(seg);
  }
  return result;
}

namespace {

void AppendInteger(std::string& text, int value) {
  char buf[16];
  text.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

}  // namespace

std::vector<std::string> SegmentDetailLines(std::span<const PeriodSegment> segments) {
  std::vector<std::string> lines;
  lines.reserve(segments.size());
  const bool only = segments.size() == 1;
  for (const PeriodSegment& seg : segments) {
    std::string line;
    line.reserve(128);  // some 100 bytes: one allocation a line
    // `lines` is empty only while the first segment is being written, which is what puts the
    // leading line feed there alone.
    line += lines.empty() ? "\n     " : "     ";
    line += seg.name;
    line += FormatMoney(seg.rate);
    line += only ? "计算期间 " : "计算期间";
    line += FormatCompactDate(seg.from);
    line += "至";
    line += FormatCompactDate(seg.to);
    line += "共";
    AppendInteger(line, seg.span.years);
    line += "年";
    AppendInteger(line, seg.span.months);
    line += "个月";
    AppendInteger(line, seg.span.days);
    line += only ? "天  金额" : "天 金额";
    line += seg.shown.Text();
    line += '\n';
    lines.push_back(std::move(line));
  }
  return lines;
}

std::array<SchedulePeriod, kRatePeriodCount> BenchmarkTable::Schedule(RateTier tier) const {
  std::array<SchedulePeriod, kRatePeriodCount> schedule;
  for (int k = 1; k <= kRatePeriodCount; ++k) {
    schedule[k - 1] = {PeriodStart(k), Rate(k, tier), kBenchmarkPeriodName};
  }
  return schedule;
}

SegmentedInterest SegmentedBenchmarkInterest(const BenchmarkTable& table, double amount,
                                             DaySerial start, DaySerial end, RateTier tier,
                                             double multiplier) {
  return SegmentedInterestOver(table.Schedule(tier), amount, start, end, multiplier);
}

DaySerial DelayRule2014Date() { return Serial(2014, 8, 1); }

// Splits the interval at the rule date and adds both unrounded parts. For 10000 from 2014-01-01 to
// 2015-01-01, the old part is 7 months, tier UpToOneYear, at twice 6.00 percent: 700. The new part
// is 153 days at 0.000175: 267.75. The total is 967.75. An end on the rule date itself leaves
// `applies` false.
DelayInterest2014 DelayInterestUnder2014Rule(const BenchmarkTable& table, double amount,
                                             DaySerial start, DaySerial end) {
  DelayInterest2014 result;
  const DaySerial rule_date = DelayRule2014Date();
  if (!(end > rule_date) || start > end) return result;
  result.applies = true;
  if (start < rule_date) {
    result.has_old_part = true;
    // The tier comes from the days before the rule date alone; measuring to `end` could pick a
    // longer band and another rate.
    result.old_tier = RateTierForSpan(SpanYMD(start, rule_date));
    result.old_part =
        SegmentedBenchmarkInterest(table, amount, start, rule_date, result.old_tier, 2);
  }
  result.old_shown = Money(result.old_part.total);
  result.new_days = end - std::max(start, rule_date);
  result.new_part = static_cast<double>(static_cast<Extended>(amount) * kDailyDelayRate2014 *
                                        result.new_days);
  result.new_shown = Money(result.new_part);
  result.total = static_cast<double>(static_cast<Extended>(result.old_part.total) +
                                     static_cast<Extended>(result.new_part));
  return result;
}

}  // namespace tallivo
