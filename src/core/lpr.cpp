/*
 * Keeps the built-in LPR publications and turns publications into the rate periods that interest
 * is computed over. LprPublicationsWith merges further entries into a copy of the table, and
 * LprSchedule appends the resulting rate changes to the benchmark periods of a tier.
 * SegmentedLprInterest hands that schedule to the general segment calculation. The steps rely on
 * publications being in ascending date order, which the table has and the merge keeps.
 */
#include "core/lpr.h"

#include <algorithm>

namespace tallivo {
namespace {

constexpr DaySerial Serial(int y, unsigned m, unsigned d) { return ConstantSerial(y, m, d); }

}  // namespace

// resources/rates/lpr.csv; a test compares the two.
const std::array<LprPublication, kBuiltInLprCount> BuiltInLprPublications = {{
    {Serial(2019, 8, 20), 4.25, 4.85},
    {Serial(2019, 9, 20), 4.20, 4.85},
    {Serial(2019, 10, 21), 4.20, 4.85},
    {Serial(2019, 11, 20), 4.15, 4.80},
    {Serial(2019, 12, 20), 4.15, 4.80},
    {Serial(2020, 1, 20), 4.15, 4.80},
    {Serial(2020, 2, 20), 4.05, 4.75},
    {Serial(2020, 3, 20), 4.05, 4.75},
    {Serial(2020, 4, 20), 3.85, 4.65},
    {Serial(2020, 5, 20), 3.85, 4.65},
    {Serial(2020, 6, 22), 3.85, 4.65},
    {Serial(2020, 7, 20), 3.85, 4.65},
    {Serial(2020, 8, 20), 3.85, 4.65},
    {Serial(2020, 9, 21), 3.85, 4.65},
    {Serial(2020, 10, 20), 3.85, 4.65},
    {Serial(2020, 11, 20), 3.85, 4.65},
    {Serial(2020, 12, 21), 3.85, 4.65},
    {Serial(2021, 1, 20), 3.85, 4.65},
    {Serial(2021, 2, 22), 3.85, 4.65},
    {Serial(2021, 3, 22), 3.85, 4.65},
    {Serial(2021, 4, 20), 3.85, 4.65},
    {Serial(2021, 5, 20), 3.85, 4.65},
    {Serial(2021, 6, 21), 3.85, 4.65},
    {Serial(2021, 7, 20), 3.85, 4.65},
    {Serial(2021, 8, 20), 3.85, 4.65},
    {Serial(2021, 9, 22), 3.85, 4.65},
    {Serial(2021, 10, 20), 3.85, 4.65},
    {Serial(2021, 11, 22), 3.85, 4.65},
    {Serial(2021, 12, 20), 3.80, 4.65},
    {Serial(2022, 1, 20), 3.70, 4.60},
    {Serial(2022, 2, 21), 3.70, 4.60},
    {Serial(2022, 3, 21), 3.70, 4.60},
    {Serial(2022, 4, 20), 3.70, 4.60},
    {Serial(2022, 5, 20), 3.70, 4.45},
    {Serial(2022, 6, 20), 3.70, 4.45},
    {Serial(2022, 7, 20), 3.70, 4.45},
    {Serial(2022, 8, 22), 3.65, 4.30},
    {Serial(2022, 9, 20), 3.65, 4.30},
    {Serial(2022, 10, 20), 3.65, 4.30},
    {Serial(2022, 11, 21), 3.65, 4.30},
    {Serial(2022, 12, 20), 3.65, 4.30},
    {Serial(2023, 1, 20), 3.65, 4.30},
    {Serial(2023, 2, 20), 3.65, 4.30},
    {Serial(2023, 3, 20), 3.65, 4.30},
    {Serial(2023, 4, 20), 3.65, 4.30},
    {Serial(2023, 5, 22), 3.65, 4.30},
    {Serial(2023, 6, 20), 3.55, 4.20},
    {Serial(2023, 7, 20), 3.55, 4.20},
    {Serial(2023, 8, 21), 3.45, 4.20},
    {Serial(2023, 9, 20), 3.45, 4.20},
    {Serial(2023, 10, 20), 3.45, 4.20},
    {Serial(2023, 11, 20), 3.45, 4.20},
    {Serial(2023, 12, 20), 3.45, 4.20},
    {Serial(2024, 1, 22), 3.45, 4.20},
    {Serial(2024, 2, 20), 3.45, 3.95},
    {Serial(2024, 3, 20), 3.45, 3.95},
    {Serial(2024, 4, 22), 3.45, 3.95},
    {Serial(2024, 5, 20), 3.45, 3.95},
    {Serial(2024, 6, 20), 3.45, 3.95},
    {Serial(2024, 7, 22), 3.35, 3.85},
    {Serial(2024, 8, 20), 3.35, 3.85},
    {Serial(2024, 9, 20), 3.35, 3.85},
    {Serial(2024, 10, 21), 3.10, 3.60},
    {Serial(2024, 11, 20), 3.10, 3.60},
    {Serial(2024, 12, 20), 3.10, 3.60},
    {Serial(2025, 1, 20), 3.10, 3.60},
    {Serial(2025, 2, 20), 3.10, 3.60},
    {Serial(2025, 3, 20), 3.10, 3.60},
    {Serial(2025, 4, 21), 3.10, 3.60},
    {Serial(2025, 5, 20), 3.00, 3.50},
    {Serial(2025, 6, 20), 3.00, 3.50},
    {Serial(2025, 7, 21), 3.00, 3.50},
    {Serial(2025, 8, 20), 3.00, 3.50},
    {Serial(2025, 9, 22), 3.00, 3.50},
    {Serial(2025, 10, 20), 3.00, 3.50},
    {Serial(2025, 11, 20), 3.00, 3.50},
    {Serial(2025, 12, 22), 3.00, 3.50},
    {Serial(2026, 1, 20), 3.00, 3.50},
    {Serial(2026, 2, 24), 3.00, 3.50},
    {Serial(2026, 3, 20), 3.00, 3.50},
    {Serial(2026, 4, 20), 3.00, 3.50},
    {Serial(2026, 5, 20), 3.00, 3.50},
    {Serial(2026, 6, 22), 3.00, 3.50},
    {Serial(2026, 7, 20), 3.00, 3.50},
    {Serial(2026, 8, 20), 3.00, 3.50},
    {Serial(2026, 9, 21), 3.00, 3.50},
    {Serial(2026, 10, 20), 3.00, 3.50},
    {Serial(2026, 11, 20), 3.00, 3.50},
}};

// Takes the first row as the earliest, so the table must stay sorted by date; it gives 2019-08-20.
DaySerial FirstLprDate() { return BuiltInLprPublications.front().date; }

// The extra entries may come in any order. One dated like an entry already in the list replaces it
// whole, so of two extras with the same date the later one wins; any other is inserted at its
// place by date.
std::vector<LprPublication> LprPublicationsWith(std::span<const LprPublication> extra) {
  std::vector<LprPublication> list(BuiltInLprPublications.begin(), BuiltInLprPublications.end());
  for (const LprPublication& entry : extra) {
    // Finds the first entry not earlier than the new date. The binary search needs a sorted list,
    // and inserting at this position keeps it sorted for the next round.
    const auto at = std::lower_bound(
        list.begin(), list.end(), entry.date,
        [](const LprPublication& p, DaySerial date) { return p.date < date; });
    // The end test must come first: a date after the whole list has no entry to compare with, and
    // the new one is then appended.
    if (at != list.end() && at->date == entry.date) {
      *at = entry;
    } else {
      list.insert(at, entry);
    }
  }
  return list;
}

// A period is added only where the one-year rate changes: 4.25 from 2019-08-20 and 4.20 from
// 2019-09-20 each add one, while 4.20 again on 2019-10-21 adds none. The tier selects the
// benchmark periods only; from the first LPR date on, the one-year rate is used whatever the tier.
std::vector<SchedulePeriod> LprSchedule(const BenchmarkTable& table, RateTier tier,
                                        std::span<const LprPublication> publications) {
  const auto benchmark = table.Schedule(tier);
  std::vector<SchedulePeriod> schedule(benchmark.begin(), benchmark.end());
  // Null until a publication has been accepted, so the first accepted one always opens a period.
  const LprPublication* before = nullptr;
  for (const LprPublication& p : publications) {
    if (p.date < FirstLprDate()) continue;  // the benchmark rate holds there
    if (before == nullptr || p.one_year != before->one_year) {
      schedule.push_back({p.date, p.one_year, kLprPeriodName});
    }
    before = &p;
  }
  return schedule;
}

SegmentedInterest SegmentedLprInterest(const BenchmarkTable& table, double amount, DaySerial start,
                                       DaySerial end, RateTier tier, double multiplier,
                                       std::span<const LprPublication> publications) {
  // The schedule holds the rates as published; the multiplier is passed on separately.
  return SegmentedInterestOver(LprSchedule(table, tier, publications), amount, start, end,
                               multiplier);
}

}  // namespace tallivo
