#include "core/rates.h"

#include <gtest/gtest.h>

#include "core/money.h"

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

TEST(RateTable, ChangeDatesAndCells) {
  EXPECT_EQ(RateChangeDates.front(), D("1991-04-21"));
  EXPECT_EQ(RateChangeDates.back(), D("2012-06-08"));
  for (int k = 1; k < kRatePeriodCount; ++k) {
    EXPECT_LT(RateChangeDates[k - 1], RateChangeDates[k]) << k;
  }
  for (int k = 1; k <= kRatePeriodCount; ++k) {
    for (int t = 1; t < 5; ++t) {
      EXPECT_LT(BenchmarkRate(k, RateTier(t - 1)), BenchmarkRate(k, RateTier(t))) << k << '/' << t;
    }
  }
  EXPECT_EQ(BenchmarkRate(33, RateTier::UpToSixMonths), 5.85);
  EXPECT_EQ(BenchmarkRate(1, RateTier::OverFiveYears), 9.72);
  EXPECT_EQ(BenchmarkRate(27, RateTier::UpToThreeYears), 5.40);
  EXPECT_EQ(BenchmarkRate(32, RateTier::OverFiveYears), 7.05);
  EXPECT_EQ(BenchmarkRate(5, RateTier::UpToSixMonths), 10.08);
  EXPECT_EQ(BenchmarkRateTable[30], BenchmarkRateTable[32]);  // 2011-04-06 and 2012-06-08
}

TEST(RateTable, PeriodOfADate) {
  const struct {
    const char* date;
    int period;
  } cases[] = {
      {"1991-04-20", 0}, {"1991-04-21", 1},  {"1993-05-14", 1},  {"1993-05-15", 2},
      {"2008-12-22", 26}, {"2008-12-23", 27}, {"2012-06-07", 32}, {"2012-06-08", 33},
      {"2030-01-01", 33}, {"1900-01-01", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RatePeriodIndex(D(c.date)), c.period) << c.date;
  EXPECT_EQ(BenchmarkRate(RatePeriodIndex(D("2008-12-23")), RateTier::UpToSixMonths), 4.86);
}

TEST(RateTable, TierOfASpan) {
  const struct {
    Span span;
    RateTier tier;
  } cases[] = {
      {{0, 0, 0}, RateTier::UpToSixMonths}, {{0, 6, 0}, RateTier::UpToSixMonths},
      {{0, 6, 1}, RateTier::UpToOneYear},   {{0, 11, 30}, RateTier::UpToOneYear},
      {{1, 0, 0}, RateTier::UpToOneYear},   {{1, 0, 1}, RateTier::UpToThreeYears},
      {{2, 11, 30}, RateTier::UpToThreeYears}, {{3, 0, 0}, RateTier::UpToThreeYears},
      {{3, 1, 0}, RateTier::UpToFiveYears}, {{4, 0, 0}, RateTier::UpToFiveYears},
      {{5, 0, 0}, RateTier::UpToFiveYears}, {{5, 0, 1}, RateTier::OverFiveYears},
      {{12, 3, 4}, RateTier::OverFiveYears},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RateTierForSpan(c.span), c.tier)
        << c.span.years << '/' << c.span.months << '/' << c.span.days;
  }
  EXPECT_EQ(RateTierLabel(RateTier::UpToOneYear), "六个月至一年（含一年）");
}

TEST(SegmentedInterest, TwoPeriodsDoubled) {
  const auto result = SegmentedBenchmarkInterest(10000, D("2012-01-08"), D("2012-12-08"),
                                                 RateTier::UpToOneYear, 2);
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[0],
            "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额546.67\n");
  EXPECT_EQ(result.lines[1],
            "     基准利率6.31计算期间20120608至20121208共0年6个月0天 金额631.00\n");
  EXPECT_EQ(FormatMoney(result.total), "1177.67");
  EXPECT_EQ(result.segments[0].period, 32);
  EXPECT_EQ(result.segments[1].period, 33);
}

TEST(SegmentedInterest, TwoPeriodsSingle) {
  const auto result = SegmentedBenchmarkInterest(10000, D("2012-01-08"), D("2012-12-08"),
                                                 RateTier::UpToOneYear, 1);
  EXPECT_EQ(FormatMoney(result.segments[0].interest), "273.33");
  EXPECT_EQ(FormatMoney(result.segments[1].interest), "315.50");
  EXPECT_EQ(FormatMoney(result.total), "588.83");
}

TEST(SegmentedInterest, SingleSegmentAndZeroSpans) {
  auto one = SegmentedBenchmarkInterest(10000, D("2012-07-01"), D("2012-10-01"),
                                        RateTier::UpToSixMonths, 2);
  ASSERT_EQ(one.lines.size(), 1u);
  EXPECT_EQ(one.lines[0], "\n     基准利率5.85计算期间 20120701至20121001共0年3个月0天  金额292.50\n");

  auto same = SegmentedBenchmarkInterest(10000, D("2012-07-01"), D("2012-07-01"),
                                         RateTier::UpToSixMonths, 2);
  ASSERT_EQ(same.lines.size(), 1u);
  EXPECT_EQ(same.total, 0);
  EXPECT_NE(same.lines[0].find("共0年0个月0天  金额0.00"), std::string::npos);

  // An end on a change date opens a last segment of zero length, still listed.
  auto on_change = SegmentedBenchmarkInterest(10000, D("2008-12-01"), D("2008-12-23"),
                                              RateTier::UpToSixMonths, 2);
  ASSERT_EQ(on_change.lines.size(), 2u);
  EXPECT_EQ(on_change.lines[1], "     基准利率4.86计算期间20081223至20081223共0年0个月0天 金额0.00\n");
}

// Each segment is charged for its own span, which need not add up to the span
// of the whole interval.
TEST(SegmentedInterest, SegmentsMeasureTheirOwnSpans) {
  auto r = SegmentedBenchmarkInterest(10000, D("2011-01-31"), D("2011-03-01"),
                                      RateTier::UpToSixMonths, 1);
  ASSERT_EQ(r.segments.size(), 2u);
  EXPECT_EQ(r.segments[0].span, (Span{0, 0, 9}));
  EXPECT_EQ(r.segments[1].span, (Span{0, 0, 20}));
  EXPECT_EQ(r.lines[0].substr(0, 1), "\n");
  EXPECT_NE(r.lines[1].substr(0, 1), "\n");
}

TEST(SegmentedInterest, AllPeriods) {
  auto r = SegmentedBenchmarkInterest(1000000, D("1991-04-21"), D("2026-12-15"),
                                      RateTier::OverFiveYears, 2);
  EXPECT_EQ(r.lines.size(), 33u);
  double sum = 0;
  for (const auto& s : r.segments) sum += s.interest;
  EXPECT_NEAR(r.total, sum, 1e-6);
}

}  // namespace
}  // namespace tallivo
