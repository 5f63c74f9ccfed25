#pragma once
// tallivo-calc fee: the fee of one kind of case or application.
#include <ostream>

#include "options.h"

namespace tallivo::cli {

// fee KIND [AMOUNT] [--half] [--local FIGURE] | fee --list
void FeeCommand(const CommandLine& cl, std::ostream& out);

}  // namespace tallivo::cli
