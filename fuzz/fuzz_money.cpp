// FormatMoney and AmountToChinese on arbitrary doubles and extended values:
// NaN, infinities, subnormals, ±0 and huge values included. The exact
// shortcut of FormatMoney must agree with the 18-digit text everywhere.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/money.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::string figure = tallivo::FormatMoney(value);
    tallivo::fuzz::CheckFigure(figure);
    FUZZ_CHECK((figure == "--") == !std::isfinite(value));
    tallivo::fuzz::CheckWords(tallivo::AmountToChinese(value), value);
  }
  if (size >= 10) {
    long double value = 0;
    std::memcpy(&value, data, 10);  // the x87 extended layout, any bit pattern
    const std::string figure = tallivo::FormatMoney(value);
    tallivo::fuzz::CheckFigure(figure);
    // "--" only for a value that is not finite, and then always.
    FUZZ_CHECK((figure == "--") == !std::isfinite(value));
    if (std::isfinite(value)) FUZZ_CHECK(figure == tallivo::detail::FormatMoneyFromText(value));
  }
  return 0;
}
