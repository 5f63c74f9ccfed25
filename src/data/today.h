#pragma once
// The program's today, the one day every front end asks for: the day a
// sheet is made, the default end of a computation, and the day by which an
// LPR publication or a holiday arrangement is due (CalculationData::today).
//
// For tests the environment variable TALLIVO_TODAY gives the day
// (yyyy-mm-dd, or any form ParseDay reads), so that what is due can be
// tested on any day; a value that is no day is passed over. Read here only.
#include "core/dates.h"

namespace tallivo::data {

inline constexpr const char* kTodayVariable = "TALLIVO_TODAY";

// The local date, or the day of TALLIVO_TODAY.
DaySerial Today();

}  // namespace tallivo::data
