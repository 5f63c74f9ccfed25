#pragma once
// The tables of a computation (core/calculation_data.h) made from a data
// file `set`: its [lpr] entries merged into the built-in publications, its
// holiday and notholiday lists into the built-in calendar, with the marks of
// where each came from, all from one read of the file (data/lpr_list.h,
// data/holidays.h and data/entry_marks.h give the rules of each section).
// The window, tallivo-calc and the batch make it the same way, and give it
// the day of the computation (data/today.h) themselves.
#include <optional>
#include <string>
#include <string_view>

#include "core/calculation_data.h"
#include "data/ini_file.h"

namespace tallivo::data {

// The tables from a data file's content.
CalculationData CalculationDataIn(std::string_view content);

// Without a data file (nullptr), or with none on disk, the built-in lists.
// A data file that is there but cannot be one (ReadWholeFile: a device, a
// pipe, a folder, over 1 MiB, unreadable) also gives the built-in lists,
// and `problem` (when given) says why in words for the user.
CalculationData ReadCalculationData(const IniFile* data_file, std::string* problem = nullptr);

// A data file the user named: its tables, or nothing and why not (a missing
// file included) in `problem`.
std::optional<CalculationData> ReadNamedDataFile(const std::filesystem::path& path,
                                                 std::string* problem);

}  // namespace tallivo::data
