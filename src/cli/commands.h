#pragma once
// tallivo-calc: every calculator of the window, scriptable. One result per
// line, "name<TAB>text" where there is a name; errors on stderr with exit
// status 1 for a bad value and 2 for bad usage, and nothing on stdout.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation_data.h"
#include "core/sheet.h"
#include "errors.h"
#include "options.h"

namespace tallivo::cli {

// The command named by args[0] (any but batch) with the words after it. Its
// output reaches `out` only when it succeeds; an unknown command is bad usage.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// --pdf FILE: the sheet `make_sheet` builds, with the case fields of
// --case-number, --plaintiff, --defendant and --court under its title. The
// case options without --pdf are bad usage; a file that cannot be written is
// an error.
void WriteSheetIfAsked(const CommandLine& cl, const std::function<Sheet()>& make_sheet);

}  // namespace tallivo::cli
