#pragma once
// tallivo-calc fee: the fee of one kind of case or application.
#include <ostream>

#include "options.h"

namespace tallivo::cli {

// fee KIND [AMOUNT] [--half] [--local FIGURE] [--fee-bases FILE | --defaults] | fee --list:
// without --local a kind without an amount takes the local figure of the
// fee settings (ReadFeeSettings).
void FeeCommand(const CommandLine& cl, std::ostream& out);

}  // namespace tallivo::cli
