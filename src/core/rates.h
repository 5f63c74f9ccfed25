#pragma once
// Benchmark lending rates of the central bank (金融机构贷款基准利率) from
// 1991-04-21 to the last change of 2015-10-24, the Loan Prime Rate (贷款市场
// 报价利率, LPR) published from 2019-08-20 on, and interest summed over the
// rate periods of an interval.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cents.h"
#include "core/dates.h"

namespace tallivo {

inline constexpr int kRatePeriodCount = 40;

// Loan-term band, chosen once from the span of the whole interval.
enum class RateTier : int { UpToSixMonths = 0, UpToOneYear, UpToThreeYears, UpToFiveYears, OverFiveYears };

// D0 … D39: period k (1..40) runs from D(k-1) inclusive to D(k) exclusive;
// period 40 (2015-10-24) has no end. From 2014-11-22 the bank published three
// bands only; the table repeats the merged value in both old columns.
extern const std::array<DaySerial, kRatePeriodCount> RateChangeDates;
// Annual percent per period (row k-1) and tier (column).
extern const std::array<std::array<double, 5>, kRatePeriodCount> BenchmarkRateTable;

// The band of a span as SpanYMD gives it.
RateTier RateTierForSpan(const Span& span);
// "六个月以内（含六个月）" … "五年以上".
std::string_view RateTierLabel(RateTier tier);

// (A × f) × (r% × years + r% × 1/12 × months + r% × 1/360 × days), in
// extended precision, stored as a double: a year of 12 months and 360 days.
double SpanInterest(double amount, double multiplier, double annual_percent, const Span& span);

// One rate period of a schedule: from its first day (to the next period's
// first day, exclusive) at `rate`, annual percent. `name` starts its detail
// lines: "基准利率" or "LPR".
struct SchedulePeriod {
  DaySerial from = 0;
  double rate = 0;
  std::string_view name;
};

inline constexpr std::string_view kBenchmarkPeriodName = "基准利率";

// The benchmark table a computation reads: the first day of each period and
// its rates. The bank stopped changing it in 2015, so the one table there is
// is the built-in one; it reaches the computations inside CalculationData all
// the same, beside the lists that do change, so that every computation reads
// what it was handed.
class BenchmarkTable {
 public:
  // RateChangeDates and BenchmarkRateTable.
  static const BenchmarkTable& BuiltIn();

  // The first day of period k (1..40).
  DaySerial PeriodStart(int period) const { return (*starts_)[period - 1]; }
  // 0 for a date before the first period, else the period 1..40 containing it.
  int PeriodIndex(DaySerial date) const;
  // Annual percent of period k (1..40) and tier.
  double Rate(int period, RateTier tier) const {
    return (*rates_)[period - 1][static_cast<int>(tier)];
  }
  // Whether `date` lies before the first period: nothing is computed from it.
  bool StartsBefore(DaySerial date) const { return date < PeriodStart(1); }
  // The periods 1..40 at their rates in `tier`.
  std::array<SchedulePeriod, kRatePeriodCount> Schedule(RateTier tier) const;

 private:
  BenchmarkTable(const std::array<DaySerial, kRatePeriodCount>& starts,
                 const std::array<std::array<double, 5>, kRatePeriodCount>& rates)
      : starts_(&starts), rates_(&rates) {}
  const std::array<DaySerial, kRatePeriodCount>* starts_;
  const std::array<std::array<double, 5>, kRatePeriodCount>* rates_;
};

struct PeriodSegment {
  std::string_view name;  // of its schedule period: "基准利率" or "LPR"
  int period = 0;
  DaySerial from = 0;
  DaySerial to = 0;
  double rate = 0;
  Span span;
  double interest = 0;  // not rounded: the total adds these
  Money shown;          // the interest as its detail line and a sheet show it
};

struct SegmentedInterest {
  double total = 0;  // the segments' interest added before rounding
  std::vector<PeriodSegment> segments;
};

// The detail lines of the segments of one interval, one per segment: the
// first starts with a line feed, every line ends with one. A lone segment is
// written with a blank after "计算期间" and two before "金额".
std::vector<std::string> SegmentDetailLines(std::span<const PeriodSegment> segments);

// Interest on `amount` from start to end (start >= 1991-04-21, end >= start),
// each rate period charged at its own rate in the caller's tier.
SegmentedInterest SegmentedBenchmarkInterest(const BenchmarkTable& table, double amount,
                                             DaySerial start, DaySerial end, RateTier tier,
                                             double multiplier);

// The same over any schedule (periods in increasing order of `from`): the
// interval is cut at the periods' first days and each piece is charged for
// its own span at its period's rate. `period` of a segment is the 1-based place in the schedule. Empty when start lies before
// the first period or end before start.
SegmentedInterest SegmentedInterestOver(std::span<const SchedulePeriod> schedule, double amount,
                                        DaySerial start, DaySerial end, double multiplier);

// 2014-08-01: from this day the doubled part of delay interest is a fixed
// 日万分之一点七五 of the debt a day (法释〔2014〕8号).
DaySerial DelayRule2014Date();
inline constexpr double kDailyDelayRate2014 = 0.000175;

// Delay interest of a period that ends after 2014-08-01 (B): the 2009 rule,
// double the benchmark rate period by period, from start up to B (only when
// start < B; its tier chosen from the span start … B), and from max(start, B)
// on the fixed daily rate times the whole days to end.
struct DelayInterest2014 {
  bool applies = false;         // end > B; otherwise result 3 is the law
  bool has_old_part = false;    // start < B
  RateTier old_tier = RateTier::UpToSixMonths;
  SegmentedInterest old_part;   // the segments and total of start … B
  Money old_shown;              // old_part.total as shown
  int new_days = 0;             // whole days from max(start, B) to end
  double new_part = 0;          // amount × 0.000175 × days
  Money new_shown;              // new_part as shown
  double total = 0;             // old_part.total + new_part
};
DelayInterest2014 DelayInterestUnder2014Rule(const BenchmarkTable& table, double amount,
                                             DaySerial start, DaySerial end);

}  // namespace tallivo
