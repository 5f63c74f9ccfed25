#pragma once
// Properties shared by the fuzz targets. A failed check aborts, so the
// fuzzer keeps the input that broke it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition)                                                     \
  do {                                                                            \
    if (!(condition)) {                                                           \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, \
                   __LINE__);                                                     \
      std::abort();                                                               \
    }                                                                             \
  } while (false)

namespace tallivo::fuzz {

inline bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Valid UTF-8, so every text can reach a label or a terminal.
inline bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    }
    i += n;
  }
  return true;
}

// "0.00" form: an optional minus, digits, a point, two digits; or "--" for a
// value that is not finite. Never "-0.00".
inline void CheckFigure(const std::string& figure) {
  FUZZ_CHECK(!figure.empty());
  if (figure == "--") return;
  FUZZ_CHECK(figure != "-0.00");
  std::size_t i = figure[0] == '-' ? 1 : 0;
  const std::size_t digits_begin = i;
  while (i < figure.size() && figure[i] >= '0' && figure[i] <= '9') ++i;
  FUZZ_CHECK(i > digits_begin);
  FUZZ_CHECK(i + 3 == figure.size() && figure[i] == '.');
  FUZZ_CHECK(figure[i + 1] >= '0' && figure[i + 1] <= '9' && figure[i + 2] >= '0' && figure[i + 2] <= '9');
}

// Never empty; below 10^15 it ends in 元, 角 or 分.
inline void CheckWords(const std::string& words, double value) {
  FUZZ_CHECK(!words.empty());
  FUZZ_CHECK(IsUtf8(words));
  if (value >= 0 && value < 1e15) {
    FUZZ_CHECK(EndsWith(words, "元") || EndsWith(words, "角") || EndsWith(words, "分"));
    FUZZ_CHECK(words.find('!') == std::string::npos);
  }
}

}  // namespace tallivo::fuzz
