// DigitsToChinese on arbitrary bytes: never empty, valid UTF-8, and exactly
// one of the numerals, "零", "数值过大!" or "输入含非数字字符!".
#include <cstdint>
#include <string_view>

#include "core/money.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string words = tallivo::DigitsToChinese(text);
  FUZZ_CHECK(!words.empty());
  FUZZ_CHECK(tallivo::fuzz::IsUtf8(words));
  if (size > 24) {
    FUZZ_CHECK(words == "数值过大!");
    return 0;
  }
  const bool only_digits = text.find_first_not_of("0123456789 ") == std::string_view::npos;
  if (!only_digits) {
    FUZZ_CHECK(words == "输入含非数字字符!");
  } else {
    FUZZ_CHECK(words.find('!') == std::string::npos);
    const bool zero = text.find_first_not_of("0 ") == std::string_view::npos;
    FUZZ_CHECK(zero == (words == "零"));
  }
  return 0;
}
