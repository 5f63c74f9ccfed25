#pragma once
// tallivo-calc's command line: --help, --version, batch and the other
// commands, each with its exit status (errors.h).
#include <ostream>
#include <string>
#include <vector>

#include "errors.h"

namespace tallivo::cli {

// `args` are the words after the program's name.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tallivo::cli
