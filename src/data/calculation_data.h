#pragma once
// The tables of a computation (core/calculation_data.h) made from a data
// file `set`: its [lpr] entries merged into the built-in publications, its
// holiday and notholiday lists into the built-in calendar, all from one
// read of the file (data/lpr_list.h and data/holidays.h give the rules of
// each section). The window, tallivo-calc and the batch make it the same
// way.
#include "core/calculation_data.h"
#include "data/ini_file.h"

namespace tallivo::data {

// Without a data file (nullptr), or with none on disk, the built-in lists.
CalculationData ReadCalculationData(const IniFile* data_file);

}  // namespace tallivo::data
