#pragma once
// The program's today, the one day every front end asks for: the day a
// sheet is made, the default end of a computation, and the day by which an
// LPR publication or a holiday arrangement is due (CalculationData::today).
//
// For tests the environment variable TALLIVO_TODAY gives the day
// (yyyy-mm-dd, or any form ParseDay reads), so that what is due can be
// tested on any day. It is read here only; tallivo-calc refuses a value
// that is no day (cli/today.h), the window passes it over.
#include <optional>

#include "core/dates.h"
#include "core/readers.h"

namespace tallivo::data {

inline constexpr const char* kTodayVariable = "TALLIVO_TODAY";

// What TALLIVO_TODAY gives: a day, or the stop of a text that is none;
// nothing when it is not set or empty.
std::optional<Reading<DaySerial>> GivenToday();

// The day of TALLIVO_TODAY, or the local date.
DaySerial Today();

}  // namespace tallivo::data
