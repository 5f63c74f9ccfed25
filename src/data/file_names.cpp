/*
 * Cleans a text in a fixed order: bad bytes replaced, ends trimmed, length cut, and last the test
 * for device names, which so sees the stem already shortened.
 */
#include "data/file_names.h"

#include <cstring>
#include <set>

namespace tallivo::data {

std::string SafeFileStem(std::string_view text, std::size_t max_bytes) {
  std::string stem;
  for (const char c : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters where char
    // is signed.
    const auto byte = static_cast<unsigned char>(c);
    const bool bad = byte < 0x20 || byte == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
    stem += bad ? '_' : c;
  }
  // Windows drops trailing dots and blanks; a leading dot hides the file.
  const auto first = stem.find_first_not_of(". ");
  const auto last = stem.find_last_not_of(". ");
  stem = first == std::string::npos ? std::string() : stem.substr(first, last - first + 1);
  if (stem.size() > max_bytes) {
    // stem[cut] is the first byte to go; while it continues a character, the cut moves back. With
    // 4 bytes allowed, 元旦 (3 bytes each) is cut at 3 and keeps 元.
    std::size_t cut = max_bytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.resize(cut);
  }
  if (stem.empty()) return stem;
  static const std::set<std::string> kReserved = {
      "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
      "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
  // Only the part before the first dot counts, in any case: "Con.2" becomes "_Con.2".
  if (kReserved.count(FoldedFileName(stem.substr(0, stem.find('.'))))) stem = "_" + stem;
  return stem;
}

std::string FoldedFileName(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace tallivo::data
