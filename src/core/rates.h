#pragma once
// Benchmark lending rates of the central bank (金融机构贷款基准利率) from
// 1991-04-21 on, and interest summed over the rate periods of an interval.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"

namespace tallivo {

inline constexpr int kRatePeriodCount = 33;

// Loan-term band, chosen once from the span of the whole interval.
enum class RateTier : int { UpToSixMonths = 0, UpToOneYear, UpToThreeYears, UpToFiveYears, OverFiveYears };

// D0 … D32: period k (1..33) runs from D(k-1) inclusive to D(k) exclusive;
// period 33 has no end.
extern const std::array<DaySerial, kRatePeriodCount> RateChangeDates;
// Annual percent per period (row k-1) and tier (column).
extern const std::array<std::array<double, 5>, kRatePeriodCount> BenchmarkRateTable;

// 0 for a date before 1991-04-21, else the period 1..33 containing it.
int RatePeriodIndex(DaySerial date);
// The band of a span as SpanYMD gives it.
RateTier RateTierForSpan(const Span& span);
// Annual percent of period k (1..33) and tier.
double BenchmarkRate(int period, RateTier tier);
// "六个月以内（含六个月）" … "五年以上".
std::string_view RateTierLabel(RateTier tier);

// (A × f) × (r% × years + r% × 1/12 × months + r% × 1/360 × days), in
// extended precision, stored as a double: a year of 12 months and 360 days.
double SpanInterest(double amount, double multiplier, double annual_percent, const Span& span);

struct PeriodSegment {
  int period = 0;
  DaySerial from = 0;
  DaySerial to = 0;
  double rate = 0;
  Span span;
  double interest = 0;
};

struct SegmentedInterest {
  double total = 0;
  std::vector<PeriodSegment> segments;
  // One detail line per segment; the first starts with a line feed and every
  // line ends with one.
  std::vector<std::string> lines;
};

// Interest on `amount` from start to end (start >= 1991-04-21, end >= start),
// each rate period charged at its own rate in the caller's tier.
SegmentedInterest SegmentedBenchmarkInterest(double amount, DaySerial start, DaySerial end,
                                             RateTier tier, double multiplier);

}  // namespace tallivo
