#pragma once
// The help text of tallivo-calc: the one list of its commands.
#include <string>
#include <string_view>

namespace tallivo::cli {

// The whole text, for --help.
std::string_view HelpText();

// The usage of one command, its entry of the help text (with its examples);
// empty when there is no such command.
std::string CommandHelp(std::string_view command);

}  // namespace tallivo::cli
