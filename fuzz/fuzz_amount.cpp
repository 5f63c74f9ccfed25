// The amount syntax on arbitrary bytes. An accepted text must come back from
// FormatMoney within half a cent (plus what a double can hold of it), and the
// figure never shows "-0.00", "nan" or "inf".
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/readers.h"
#include "core/money.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = tallivo::ParseAmount(text);
  if (!value) return 0;
  FUZZ_CHECK(std::isfinite(*value));
  const std::string figure = tallivo::FormatMoney(*value);
  tallivo::fuzz::CheckFigure(figure);
  const auto back = tallivo::ParseAmount(figure);
  FUZZ_CHECK(back.has_value());
  const double tolerance = 0.005 + std::fabs(*value) * 4e-16;
  FUZZ_CHECK(std::fabs(*back - *value) <= tolerance);
  tallivo::fuzz::CheckWords(tallivo::AmountToChinese(*value), *value);
  return 0;
}
