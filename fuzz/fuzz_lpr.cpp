// The [lpr] entries of a downloaded data file: each line of the input is an
// entry value. Whatever it holds, an accepted entry keeps the rules (a date
// from 2019-08-20 on, two rates strictly between 0 and 100), the merged list
// stays in strict date order, and the interest over it is finite.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/lpr.h"
#include "data/lpr_list.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<tallivo::LprPublication> entries;
  while (!text.empty() && entries.size() < 64) {
    const auto lf = text.find('\n');
    const std::string_view value = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    const auto entry = tallivo::data::ParseLprEntry(value);
    if (!entry) continue;
    FUZZ_CHECK(entry->date >= tallivo::FirstLprDate());
    FUZZ_CHECK(entry->one_year > 0 && entry->one_year < 100);
    FUZZ_CHECK(entry->over_five_years > 0 && entry->over_five_years < 100);
    entries.push_back(*entry);
  }
  const auto list = tallivo::LprPublicationsWith(entries);
  for (std::size_t i = 1; i < list.size(); ++i) FUZZ_CHECK(list[i - 1].date < list[i].date);
  const auto interest = tallivo::SegmentedLprInterest(
      tallivo::BenchmarkTable::BuiltIn(), 1e6, tallivo::ToSerial(2019, 1, 1),
      list.back().date + 400, tallivo::RateTier::UpToOneYear, 1.5, list);
  FUZZ_CHECK(std::isfinite(interest.total) && interest.total > 0);
  FUZZ_CHECK(!interest.segments.empty());
  return 0;
}
