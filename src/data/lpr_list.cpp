/*
 * Turns numbered data-file values into dated rate pairs and works out which dates differ from the
 * built-in table. Content goes through NumberedListIn to ParseLprEntry, where a malformed value is
 * dropped without stopping the rest, and the survivors go to LprPublicationsWith. LprSourcesOf
 * works on entries already parsed and reads no file.
 */
#include "data/lpr_list.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/readers.h"
#include "core/blanks.h"

namespace tallivo::data {
namespace {

std::optional<double> Rate(std::string_view text) {
  const std::optional<double> rate = ParseAmount(text).optional();
  // Both bounds are exclusive, and the negated form also refuses a NaN, which fails either
  // comparison.
  if (!rate || !(*rate > 0 && *rate < 100)) return std::nullopt;
  return rate;
}

}  // namespace

std::optional<LprPublication> ParseLprEntry(std::string_view value) {
  const auto first_comma = value.find(',');
  if (first_comma == std::string_view::npos) return std::nullopt;
  const auto second_comma = value.find(',', first_comma + 1);
  if (second_comma == std::string_view::npos) return std::nullopt;
  // A third comma refuses the whole entry, so `a,b,c,d` is not cut down to three fields.
  if (value.find(',', second_comma + 1) != std::string_view::npos) return std::nullopt;

  const std::optional<DaySerial> date = ParseCompactDate(Trimmed(value.substr(0, first_comma)));
  if (!date || *date < FirstLprDate()) return std::nullopt;

  const auto one_year =
      Rate(Trimmed(value.substr(first_comma + 1, second_comma - first_comma - 1)));
  const auto over_five_years = Rate(Trimmed(value.substr(second_comma + 1)));
  if (!one_year || !over_five_years) return std::nullopt;
  return LprPublication{*date, *one_year, *over_five_years};
}

std::vector<LprPublication> LprEntriesIn(std::string_view content) {
  return detail::NumberedListIn(content, kLprSection, kMaxLprEntries, ParseLprEntry);
}

std::vector<LprPublication> ReadLprEntries(const IniFile& data_file) {
  // One read of the file and one pass over its keys: every entry comes from
  // the same state of the file, and a large file costs one scan, not one per key.
  return LprEntriesIn(data_file.ReadContent());
}

std::vector<LprSource> LprSourcesOf(const std::vector<LprPublication>& entries,
                                    const std::vector<LprSource>& marks) {
  std::map<DaySerial, EntrySource> marked;  // the first mark of a date, as INI reads a key
  for (const LprSource& mark : marks) marked.emplace(mark.date, mark.source);
  std::map<DaySerial, EntrySource> sources;
  for (const LprPublication& entry : entries) {
    const auto built_in = std::find_if(BuiltInLprPublications.begin(), BuiltInLprPublications.end(),
                                       [&](const LprPublication& p) { return p.date == entry.date; });
    if (built_in != BuiltInLprPublications.end() && *built_in == entry) {
      // The last entry of a date decides: one equal to the built-in publication also removes the
      // source an earlier, differing entry of that date stored.
      sources.erase(entry.date);
      continue;
    }
    const auto mark = marked.find(entry.date);
    sources[entry.date] = mark == marked.end() ? EntrySource::kDataFile : mark->second;
  }
  std::vector<LprSource> list;
  for (const auto& [date, source] : sources) list.push_back({date, source});
  return list;
}

std::vector<LprPublication> LprPublicationsInEffect(const IniFile* data_file) {
  // Null counts as no entries, the same result as a missing or unreadable file, for which
  // ReadContent gives empty text.
  if (data_file == nullptr) return LprPublicationsWith({});
  return LprPublicationsWith(ReadLprEntries(*data_file));
}

}  // namespace tallivo::data
