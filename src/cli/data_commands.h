#pragma once
// tallivo-calc rates and holidays: what the tables hold and where each entry
// came from, and the user's additions to the data file (an LPR publication
// by hand, a holiday notice), the same as the window's 数据 page makes them.
// `notes` takes what the command says besides its output (stderr).
#include <ostream>

#include "options.h"

namespace tallivo::cli {

// rates [--data FILE | --built-in]: the benchmark table and the LPR
// publications with their sources, and a 提示 line for a publication due and
// missing; rates --add-lpr DATE,ONE,FIVE | --remove-lpr DATE [--data FILE]:
// the publication entered by hand (CheckLprEntry) or an entry of the data
// file taken out.
void RatesCommand(const CommandLine& cl, std::ostream& out, std::ostream& notes);

// holidays --list YYYY [--data FILE | --built-in]: the arrangement of a
// year; holidays --import-notice FILE --year YYYY [--data FILE]: the notice
// read (ReadNotice) and its arrangement saved into the data file.
void HolidaysCommand(const CommandLine& cl, std::ostream& out, std::ostream& notes);

}  // namespace tallivo::cli
