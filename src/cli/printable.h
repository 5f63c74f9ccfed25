#pragma once
// Text from the command line or from a file, safe to show in a message.
#include <string>
#include <string_view>

namespace tallivo::cli {

// `text` safe to show on a terminal: control characters (C0, DEL, C1) and
// bytes that are not UTF-8 written as \t, \n, \r, \xNN or \u00NN; other
// text, Chinese included, unchanged.
std::string Printable(std::string_view text);

}  // namespace tallivo::cli
