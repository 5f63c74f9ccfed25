#pragma once
// 执行款计算书: the ledger of a case written out as a calculation sheet.
#include "core/dates.h"
#include "core/ledger.h"
#include "core/sheet.h"

namespace tallivo {

// From a computed ledger (no stop): the inputs and the chosen options, the
// eight totals, one report line per payment and per accrual piece, and the
// basis.
Sheet LedgerSheet(const LedgerValue& value, DaySerial made);

}  // namespace tallivo
