#pragma once
// The changes a user makes to the data file `set` through the program: an
// LPR publication entered by hand or removed, a year's holiday arrangement
// read from a notice, the entries of another data file. Each gives the
// file's new content from its old one, for one replacement of the file
// (IniFile::Update, which writes through ReplaceFile): the sections a change
// touches are written whole ([lpr] as `num=` and `1=yyyyMMdd,3.00,3.50`,
// the holiday lists as `num=` and `1=yyyyMMdd`), every other line stays as
// it was. Older programs read these sections as before and pass over the
// marks of where the entries came from (entry_marks.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/holidays.h"
#include "core/lpr.h"
#include "data/ini_file.h"

namespace tallivo::data {

// `file` replaced whole with what `edit` makes of its content
// (IniFile::Update); a refusal, or an edit that cannot be made (a list
// full), throws FileWriteError "无法保存 PATH：why".
void EditDataFile(IniFile& file, const std::function<std::string(std::string_view)>& edit);

// The [lpr] entries with `entry` in place of every entry of its date (or
// added at the end), marked with `source` (kManual, kImportedFile).
std::string WithLprEntry(std::string_view content, const LprPublication& entry,
                         EntrySource source);

// Without the [lpr] entries of `date` and their mark; nothing when the file
// lists no entry of that date.
std::optional<std::string> WithoutLprEntry(std::string_view content, DaySerial date);

// The holiday lists with the arrangement of `year` a notice gave in place of
// the one they held: every listed day of that year's arrangement
// (ArrangementYear) goes with its mark, and `days` come in (a day off to
// [holiday], a working day to [notholiday]), each marked `notice` with its
// holiday. The year then replaces the built-in arrangement of that year
// (HolidayCalendar). Throws std::length_error when a list would pass
// kMaxListedDays.
std::string WithArrangement(std::string_view content, int year, const std::vector<ArrangedDay>& days);

// Another data file's entries taken into this one: its LPR publications and
// the days of its holiday lists, marked kImportedFile (its days keep the
// holiday names its own marks give them).
struct DataFileImport {
  std::string problem;               // why nothing can be taken; empty: it can
  std::vector<std::string> changes;  // what it adds or changes, a line each
  std::string content;               // this file after it
};
DataFileImport ImportDataFile(std::string_view content, std::string_view imported);

}  // namespace tallivo::data
