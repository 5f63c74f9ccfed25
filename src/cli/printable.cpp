/*
 * Rewrites the text piece by piece: each round copies the valid UTF-8 prefix, escaping the control
 * characters in it, then writes the one byte that stopped it as \xNN and goes on behind it.
 */
#include "printable.h"

#include "csv.h"

namespace tallivo::cli {

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto escaped = [&out](std::string_view prefix, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
  };
  while (!text.empty()) {
    bool truncated = false;
    const std::size_t valid = ValidUtf8Prefix(text, truncated);
    for (std::size_t i = 0; i < valid; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '\t') {
        out += "\\t";
      } else if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c < 0x20 || c == 0x7f) {
        escaped("\\x", c);
      } else if (c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
        // U+0080 to U+009F, the C1 controls (the second byte is there: the
        // prefix is valid UTF-8).
        escaped("\\u00", static_cast<unsigned char>(text[++i]));
      } else {
        out += static_cast<char>(c);
      }
    }
    text.remove_prefix(valid);
    if (text.empty()) break;
    escaped("\\x", static_cast<unsigned char>(text[0]));  // not the start of UTF-8
    // Dropping a byte here shortens the text in every round, so the loop ends even when the valid
    // prefix is empty.
    text.remove_prefix(1);
  }
  return out;
}

}  // namespace tallivo::cli
