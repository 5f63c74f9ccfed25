#pragma once
// Blanks (spaces and tabs) around a text, as INI files and spreadsheet cells
// carry them.
#include <string_view>

namespace tallivo {

// The text without the blanks before and after it.
inline std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace tallivo
