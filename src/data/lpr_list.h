#pragma once
// Newer Loan Prime Rate publications without a new release: the data file
// `set` may carry a section `lpr`, read at each computation that uses the
// LPR:
//
//   [lpr]
//   num=2
//   1=20251222,3.00,3.50
//   2=20260120, 3.00 , 3.50
//
// Keys are the decimal numbers 1 … num; each value is the publication date
// ("yyyyMMdd", a real calendar date not before 2019-08-20), the one-year and
// the over-five-year rate in annual percent, split at the two commas and
// trimmed of blanks. A rate is read by the amount syntax and must lie between
// 0 and 100 (both excluded). An entry that breaks any rule, or has more or
// fewer fields, is skipped. An entry adds a publication to the built-in list
// or replaces the one of its date; of two entries with the same date the
// later key wins. The update run brings the section with the data file, as
// it brings the holiday lists.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/lpr.h"
#include "data/ini_file.h"

namespace tallivo::data {

inline constexpr std::string_view kLprSection = "lpr";

// No key is read past this one, whatever num says: a publication a month for
// a hundred years. It keeps a damaged or hostile download from turning one
// keystroke into millions of file reads.
inline constexpr std::int32_t kMaxLprEntries = 1200;

// One value "yyyyMMdd,one-year,over-five-year"; nullopt when it breaks a rule.
std::optional<LprPublication> ParseLprEntry(std::string_view value);

// The entries of the section that keep the rules, in key order: from the
// file's content, or from one read of the file.
std::vector<LprPublication> LprEntriesIn(std::string_view content);
std::vector<LprPublication> ReadLprEntries(const IniFile& data_file);

// Where the entries' publications came from (entry_marks.h: a mark of their
// date, else the data file), in date order, one a date as the last entry of
// a date has it; an entry the same as the built-in publication of its date
// is built in and left out.
std::vector<LprSource> LprSourcesOf(const std::vector<LprPublication>& entries,
                                    const std::vector<LprSource>& marks);

// The publications in effect, in date order: the built-in list with the data
// file's entries merged in (only the built-in list without a data file).
std::vector<LprPublication> LprPublicationsInEffect(const IniFile* data_file);

}  // namespace tallivo::data
