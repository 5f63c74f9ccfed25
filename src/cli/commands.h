#pragma once
// tallivo-calc: every calculator of the window, scriptable. One result per
// line, "name<TAB>text" where there is a name; errors on stderr with exit
// status 1 for a bad value and 2 for bad usage, and nothing on stdout.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tallivo::cli {

enum ExitCode { kOk = 0, kBadValue = 1, kBadUsage = 2 };

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `text` safe to show on a terminal: control characters (C0, DEL, C1) and
// bytes that are not UTF-8 written as \t, \n, \r, \xNN or \u00NN; other
// text, Chinese included, unchanged.
std::string Printable(std::string_view text);

// The usage of one command, its entry of the help text (with its examples);
// empty when there is no such command.
std::string CommandHelp(std::string_view command);

}  // namespace tallivo::cli
