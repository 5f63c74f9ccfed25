#pragma once
// A word for /bin/sh, quoted so that the shell passes it through unchanged.
#include <string>

namespace tallivo::testing {

inline std::string ShellQuote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace tallivo::testing
