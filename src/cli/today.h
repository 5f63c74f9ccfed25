#pragma once
// The day the command line takes for today: the date a sheet is made, the
// end of a ledger without --until, the end of a batch row whose 截止日 is
// empty, the day by which a publication is due. The program's today
// (data/today.h: the local date, or the day of TALLIVO_TODAY, as tests set
// it to hold the day still).
#include "core/dates.h"

namespace tallivo::cli {

// Today; BadUsage when TALLIVO_TODAY is set to no day.
DaySerial Today();

}  // namespace tallivo::cli
