#pragma once
// The Loan Prime Rate (一年期 / 五年期以上贷款市场报价利率, LPR): judgments
// since 2019-08-20 set interest at the one-year LPR in place of the benchmark
// rate, which stopped changing on 2015-10-24. A publication holds from its
// date until the next one. The built-in list runs from the first publication
// (2019-08-20) to 2026-11-20; the data file can add newer ones (data/lpr_list).
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/entry_source.h"
#include "core/rates.h"

namespace tallivo {

struct LprPublication {
  DaySerial date = 0;
  double one_year = 0;         // annual percent
  double over_five_years = 0;  // annual percent
  friend bool operator==(const LprPublication&, const LprPublication&) = default;
};

// A publication in effect that did not come built in, and where it came from
// (a data file's entry the same as the built-in one of its date is built in).
struct LprSource {
  DaySerial date = 0;
  EntrySource source = EntrySource::kDataFile;
  friend bool operator==(const LprSource&, const LprSource&) = default;
};

inline constexpr int kBuiltInLprCount = 88;
// Every monthly publication from 2019-08-20 to 2026-11-20, in date order.
extern const std::array<LprPublication, kBuiltInLprCount> BuiltInLprPublications;

// 2019-08-20, the first publication: the benchmark rate holds before it.
DaySerial FirstLprDate();

inline constexpr std::string_view kLprPeriodName = "LPR";

// The built-in list with `extra` merged in, in date order: an extra entry
// adds a publication or replaces the one of its date; of two extra entries
// with the same date the later one wins.
std::vector<LprPublication> LprPublicationsWith(std::span<const LprPublication> extra);

// The rate periods of interest "按同期贷款基准利率计算至2019年8月19日，自2019年8
// 月20日起按一年期LPR计算": the benchmark periods 1..40 in `tier`, the last
// one ending at the first publication, then one period per publication whose
// one-year rate differs from the one before it, at that rate in every tier.
// `publications` is a list in date order, as LprPublicationsWith gives it.
std::vector<SchedulePeriod> LprSchedule(const BenchmarkTable& table, RateTier tier,
                                        std::span<const LprPublication> publications);

// Interest period by period over that schedule, with multiplier f.
SegmentedInterest SegmentedLprInterest(const BenchmarkTable& table, double amount, DaySerial start,
                                       DaySerial end, RateTier tier, double multiplier,
                                       std::span<const LprPublication> publications);

}  // namespace tallivo
