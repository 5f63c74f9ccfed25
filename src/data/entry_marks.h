#pragma once
// Where the data file's entries came from, kept in the file beside them in
// sections of their own, which older programs pass over:
//
//   [lpr_source]
//   20261221=manual
//
//   [holiday_source]
//   20280101=notice,元旦
//   20280205=imported
//
// A key is the day of an entry (yyyyMMdd: an [lpr] publication, a day of the
// holiday or notholiday list); the value is `manual` (entered by hand),
// `imported` (taken from another data file) or `notice` (read from a State
// Council notice), for a holiday day followed by "," and the holiday's name
// (UTF-8). An entry without a mark is the data file's own (the update site's,
// or one written in an editor); a mark without its entry means nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/holidays.h"
#include "core/lpr.h"

namespace tallivo::data {

inline constexpr std::string_view kLprSourceSection = "lpr_source";
inline constexpr std::string_view kHolidaySourceSection = "holiday_source";

// More marks than entries can be are none.
inline constexpr std::size_t kMaxMarks = 2 * 10000 + 1200;

// "manual", "imported", "notice"; empty for the sources no mark names.
std::string_view SourceWord(EntrySource source);

// The marks of the [lpr] entries, in the file's order (kDataFile for a word
// that is none of the three).
std::vector<LprSource> LprMarksIn(std::string_view content);
// The marks of the holiday lists' days, in the file's order.
std::vector<ListedDayMark> HolidayMarksIn(std::string_view content);

// The value of a holiday day's mark: "notice,元旦", "imported".
std::string HolidayMarkValue(const ListedDayMark& mark);

}  // namespace tallivo::data
