#pragma once
// tallivo-calc: every calculator of the window, scriptable. One result per
// line, "name<TAB>text" where there is a name; errors on stderr with exit
// status 1 for a bad value and 2 for bad usage, and nothing on stdout.
#include <ostream>
#include <string>
#include <vector>

#include "errors.h"

namespace tallivo::cli {

// The command named by args[0] (any but batch) with the words after it. Its
// output reaches `out` only when it succeeds; an unknown command is bad usage.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tallivo::cli
