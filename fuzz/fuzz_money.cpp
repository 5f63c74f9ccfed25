// FormatMoney, AmountToChinese and MoneyText on arbitrary doubles and extended values:
// NaN, infinities, subnormals, ±0 and huge values included. The exact
// shortcut of FormatMoney must agree with the 18-digit text everywhere.
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
    // Words in MoneyText name the figure: below a trillion the figure read
    // back as a double is close enough for AmountToChinese to name the same
    // fen.
    FUZZ_CHECK(tallivo::MoneyText(value, false) == figure);
    if (figure != "--" && std::fabs(value) < 1e12L) {
      FUZZ_CHECK(tallivo::MoneyText(value, true) ==
                 tallivo::AmountToChinese(std::strtod(figure.c_str(), nullptr)));
    }
  }
  return 0;
}
