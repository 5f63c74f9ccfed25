/*
 * Measures, escapes and vets UTF-8 text one code point at a time. Decode does no checking of its
 * own, so ValidUtf8Prefix has to run first: Printable decodes only inside a prefix it has
 * measured, SheetTextFault only after the whole text has passed. Excerpt finds its cut without
 * validating and leaves broken bytes to Printable. Printable and SheetTextFault share the tests
 * for direction and zero-width characters, but only SheetTextFault lets a joiner between emoji
 * through.
 */
#include "core/input_text.h"

namespace tallivo {
namespace {

// The code point of the well-formed sequence at s[i] and its length.
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 1;
};
CodePoint Decode(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return {c, 1};
  const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. E4 B8 AD gives 4, then 0x38 and 0x2D six bits at a time: U+4E2D.
  char32_t value = c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    value = (value << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  return {value, length};
}

bool ChangesDirection(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

bool TakesNoRoom(char32_t c) {
  return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Pictographs and symbols that are drawn as emoji, and the variation
// selector that asks for the emoji form; enough to tell a joiner inside an
// emoji sequence (👨‍👩‍👧) from one hidden in a case number.
bool IsEmoji(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2B00 && c <= 0x2BFF) || c == 0xFE0F;
}

// Four digits are enough for the characters SheetTextFault names, none above U+FEFF; a larger
// value would lose its upper digits.
std::string CodePointName(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
  return name;
}

}  // namespace

std::size_t ValidUtf8Prefix(std::string_view s, bool& truncated) {
  truncated = false;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      // The narrowed second byte shuts out overlong forms (after E0 and F0), surrogates (after ED)
      // and values above U+10FFFF (after F4).
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return i;
    }
    for (std::size_t k = 1; k < len; ++k) {
      // Tested before the byte is read. E4 B8 at the end of the text returns its start with
      // `truncated` set; E4 followed by a letter returns the same place with it clear.
      if (i + k == n) {
        truncated = true;
        return i;
      }
      const unsigned char b = p[i + k];
      if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return i;
    }
    i += len;
  }
  return i;
}

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  auto escaped = [&out](std::string_view prefix, unsigned value, int digits) {
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
  };
  // Each round copies or escapes a well-formed stretch, then escapes one bad byte and starts
  // afresh behind it, so the text shrinks every time and the loop ends.
  while (!text.empty()) {
    bool truncated = false;
    const std::size_t valid = ValidUtf8Prefix(text, truncated);
    for (std::size_t i = 0; i < valid;) {
      const CodePoint c = Decode(text, i);
      if (c.value == '\t') {
        out += "\\t";
      } else if (c.value == '\n') {
        out += "\\n";
      } else if (c.value == '\r') {
        out += "\\r";
      } else if (c.value < 0x20 || c.value == 0x7F) {
        escaped("\\x", c.value, 2);
      } else if (c.value >= 0x80 && c.value <= 0x9F) {
        escaped("\\u00", c.value, 2);
      } else if (ChangesDirection(c.value) || TakesNoRoom(c.value)) {
        escaped("\\u", c.value, 4);
      } else {
        out.append(text.substr(i, c.length));
      }
      i += c.length;
    }
    text.remove_prefix(valid);
    if (text.empty()) break;
    escaped("\\x", static_cast<unsigned char>(text[0]), 2);  // not the start of UTF-8
    text.remove_prefix(1);
  }
  return out;
}

std::string Excerpt(std::string_view text) {
  // Character by character: a lead byte with its continuation bytes, or a
  // byte on its own that is none; the cut falls before the first character
  // past the excerpt.
  std::size_t i = 0;
  for (std::size_t characters = 0; i < text.size(); ++characters) {
    // Reached only when another character follows, so a text of exactly kExcerptChars characters
    // gets no "…".
    if (characters == kExcerptChars) return Printable(text.substr(0, i)) + "…";
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t k = 1;
    while (k < length && i + k < text.size() &&
           (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) {
      ++k;
    }
    // A sequence cut short counts byte by byte, as Printable will escape it: E4 B8 before a letter
    // is two characters, not one.
    i += k == length ? length : 1;
  }
  return Printable(text);
}

std::string Quoted(std::string_view text) { return "“" + Excerpt(text) + "”"; }

std::optional<std::string> SheetTextFault(std::string_view text) {
  bool truncated = false;
  if (ValidUtf8Prefix(text, truncated) != text.size()) return "不是有效的UTF-8文本";
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = Decode(text, i);
    i += c.length;
    if (IsControl(c.value)) return "含有换行或控制字符";
    if (ChangesDirection(c.value)) {
      return "含有改变文字方向的控制字符（" + CodePointName(c.value) + "）";
    }
    // The size test keeps Decode from reading past the end, so a joiner that ends the text falls
    // through and is refused below.
    if (c.value == 0x200D && IsEmoji(previous) && i < text.size() &&
        IsEmoji(Decode(text, i).value)) {
      // The joiner is itself no emoji, so a second one straight after it is refused.
      previous = c.value;
      continue;  // joins two emoji into one
    }
    if (TakesNoRoom(c.value)) return "含有不占位置的字符（" + CodePointName(c.value) + "）";
    previous = c.value;
  }
  return std::nullopt;
}

}  // namespace tallivo
