/*
 * Turns the mark sections of the data file's content into typed marks, and a mark back into its
 * text. Both readers go through SourceOf, which searches by SourceWord, so reading and writing
 * share one set of words.
 */
#include "data/entry_marks.h"

#include "data/ini_file.h"

namespace tallivo::data {
namespace {

EntrySource SourceOf(std::string_view word) {
  for (const EntrySource source : {EntrySource::kManual, EntrySource::kImportedFile, EntrySource::kNotice}) {
    if (word == SourceWord(source)) return source;
  }
  // An unknown or empty word is no error: the mark stays in the result, with kDataFile as its
  // source.
  return EntrySource::kDataFile;
}

}  // namespace

std::string_view SourceWord(EntrySource source) {
  switch (source) {
    case EntrySource::kManual: return "manual";
    case EntrySource::kImportedFile: return "imported";
    case EntrySource::kNotice: return "notice";
    default: return "";
  }
}

std::vector<LprSource> LprMarksIn(std::string_view content) {
  std::vector<LprSource> marks;
  for (const auto& [key, value] : detail::EntriesIn(content, kLprSourceSection, kMaxMarks)) {
    // A key that is no date drops only its own mark; the ones after it are still read.
    if (const std::optional<DaySerial> day = ParseCompactDate(key)) marks.push_back({*day, SourceOf(value)});
  }
  return marks;
}

std::vector<ListedDayMark> HolidayMarksIn(std::string_view content) {
  std::vector<ListedDayMark> marks;
  for (const auto& [key, value] : detail::EntriesIn(content, kHolidaySourceSection, kMaxMarks)) {
    const std::optional<DaySerial> day = ParseCompactDate(key);
    if (!day) continue;
    const std::size_t comma = value.find(',');
    // Without a comma, substr(0, npos) is the whole value. "notice,元旦" splits at 6 into the word
    // and the name; only the first comma splits, so a name may hold others.
    marks.push_back({*day, SourceOf(std::string_view(value).substr(0, comma)),
                     comma == std::string::npos ? std::string() : value.substr(comma + 1)});
  }
  return marks;
}

std::string HolidayMarkValue(const ListedDayMark& mark) {
  std::string value(SourceWord(mark.source));
  if (!mark.name.empty()) value += "," + mark.name;
  return value;
}

}  // namespace tallivo::data
