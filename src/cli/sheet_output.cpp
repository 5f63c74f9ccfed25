/*
 * Dates the calculation sheets by the day data::Today() returns.
 */
#include "sheet_output.h"

#include "data/today.h"

namespace tallivo::cli {

DaySerial SheetDate() { return data::Today(); }

}  // namespace tallivo::cli
