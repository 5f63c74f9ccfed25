#include "core/lpr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/money.h"

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

// After the forty benchmark periods, one period per change of the one-year
// rate: 13 changes from 2019-08-20 to 2025-05-20 in the published list.
TEST(Lpr, ScheduleFollowsTheChangesOfTheOneYearRate) {
  const auto schedule =
      LprSchedule(BenchmarkTable::BuiltIn(), RateTier::UpToSixMonths, BuiltInLprPublications);
  const struct {
    const char* from;
    double rate;
  } changes[] = {
      {"2019-08-20", 4.25}, {"2019-09-20", 4.20}, {"2019-11-20", 4.15}, {"2020-02-20", 4.05},
      {"2020-04-20", 3.85}, {"2021-12-20", 3.80}, {"2022-01-20", 3.70}, {"2022-08-22", 3.65},
      {"2023-06-20", 3.55}, {"2023-08-21", 3.45}, {"2024-07-22", 3.35}, {"2024-10-21", 3.10},
      {"2025-05-20", 3.00},
  };
  ASSERT_EQ(schedule.size(), 40 + std::size(changes));
  EXPECT_EQ(schedule[39].from, D("2015-10-24"));
  EXPECT_EQ(schedule[39].rate, 4.35);
  EXPECT_EQ(schedule[39].name, "基准利率");
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    EXPECT_EQ(schedule[40 + i].from, D(changes[i].from)) << changes[i].from;
    EXPECT_EQ(schedule[40 + i].rate, changes[i].rate) << changes[i].from;
    EXPECT_EQ(schedule[40 + i].name, "LPR");
  }
  // Every tier gets the one-year LPR; the benchmark periods keep their tier.
  const auto over_five =
      LprSchedule(BenchmarkTable::BuiltIn(), RateTier::OverFiveYears, BuiltInLprPublications);
  EXPECT_EQ(over_five[39].rate, 4.90);
  EXPECT_EQ(over_five.back().rate, 3.00);
}

TEST(Lpr, ExtraEntriesAddOrReplaceByDate) {
  const LprPublication extra[] = {
      {D("2026-12-21"), 2.90, 3.40},
      {D("2020-03-20"), 4.00, 4.70},  // replaces the built-in 4.05 of that date
      {D("2026-12-21"), 2.95, 3.45},  // the later entry of a date wins
  };
  const auto list = LprPublicationsWith(extra);
  ASSERT_EQ(list.size(), BuiltInLprPublications.size() + 1);
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].date, list[i].date);
  EXPECT_EQ(list.back(), (LprPublication{D("2026-12-21"), 2.95, 3.45}));
  const auto replaced = std::find_if(list.begin(), list.end(),
                                     [](const auto& p) { return p.date == D("2020-03-20"); });
  ASSERT_NE(replaced, list.end());
  EXPECT_EQ(replaced->one_year, 4.00);
  // 2020-03-20 now differs from 2020-02-20 (4.05) and 2020-04-20 (3.85):
  // one more period, and one at the end for 2026-12-21.
  EXPECT_EQ(LprSchedule(BenchmarkTable::BuiltIn(), RateTier::UpToOneYear, list).size(),
            40u + 13u + 2u);
}

// Figures worked out segment by segment from the published rates in exact
// decimals (2019-03-15 … 2020-03-15, 0年12个月 → tier 1 benchmark 4.35).
TEST(Lpr, SegmentedAcrossTheFirstPublicationAndRateChanges) {
  const auto r =
      SegmentedLprInterest(BenchmarkTable::BuiltIn(), 100000, D("2019-03-15"), D("2020-03-15"),
                           RateTier::UpToOneYear, 1.3, BuiltInLprPublications);
  EXPECT_EQ(SegmentDetailLines(r.segments),
            (std::vector<std::string>{
                "\n     基准利率4.35计算期间20190315至20190820共0年5个月5天 金额2434.79\n",
                "     LPR4.25计算期间20190820至20190920共0年1个月0天 金额460.42\n",
                "     LPR4.20计算期间20190920至20191120共0年2个月0天 金额910.00\n",
                "     LPR4.15计算期间20191120至20200220共0年3个月0天 金额1348.75\n",
                "     LPR4.05计算期间20200220至20200315共0年0个月24天 金额351.00\n"}));
  EXPECT_EQ(FormatMoney(r.total), "5504.96");

  // Every period from the table's first day: 53 segments.
  const auto all =
      SegmentedLprInterest(BenchmarkTable::BuiltIn(), 1000000, D("1991-04-21"), D("2026-12-15"),
                           RateTier::OverFiveYears, 1, BuiltInLprPublications);
  EXPECT_EQ(SegmentDetailLines(all.segments).size(), 53u);
  EXPECT_EQ(FormatMoney(all.total), "2453324.44");
  EXPECT_EQ(SegmentDetailLines(all.segments)[39],
            "     基准利率4.90计算期间20151024至20190820共3年9个月27天 金额187425.00\n");

  // Wholly within one LPR period: one line in the single-segment form.
  const auto one =
      SegmentedLprInterest(BenchmarkTable::BuiltIn(), 10000, D("2025-06-01"), D("2025-09-01"),
                           RateTier::UpToSixMonths, 1, BuiltInLprPublications);
  EXPECT_EQ(SegmentDetailLines(one.segments), (std::vector<std::string>{
                           "\n     LPR3.00计算期间 20250601至20250901共0年3个月0天  金额75.00\n"}));
}

}  // namespace
}  // namespace tallivo
