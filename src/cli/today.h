#pragma once
// The day the command line takes for today: the date a sheet is made, the
// end of a ledger without --until, the end of a batch row whose 截止日 is
// empty. The local date of the system's clock, unless the environment
// variable TALLIVO_TODAY gives one (yyyy-mm-dd or any form ParseDay reads),
// as tests do to hold the day still; it is read here alone.
#include "core/dates.h"

namespace tallivo::cli {

inline constexpr const char* kTodayVariable = "TALLIVO_TODAY";

// Today; BadUsage when TALLIVO_TODAY is set to no day.
DaySerial Today();

}  // namespace tallivo::cli
