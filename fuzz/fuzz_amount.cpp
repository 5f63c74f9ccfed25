// The amount syntax on arbitrary bytes. An accepted text must come back from
// FormatMoney within half a cent (plus what a double can hold of it), and the
// figure never shows "-0.00", "nan" or "inf". The exact readers share the
// syntax: a text ParseCents or ParseDecimal takes reads as the same number
// there.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/blanks.h"
#include "core/money.h"
#include "core/readers.h"
#include "fuzz_checks.h"

namespace {

// The number an exact reader took, as the amount syntax reads its text.
void CheckSameNumber(std::string_view text, long double exact) {
  const auto amount = tallivo::ParseAmount(tallivo::Trimmed(text));
  FUZZ_CHECK(amount.has_value());
  FUZZ_CHECK(std::fabs(static_cast<long double>(*amount) - exact) <= std::fabs(exact) * 1e-15L);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto cents = tallivo::ParseCents(text)) {
    FUZZ_CHECK(*cents >= 0 && *cents <= tallivo::kMaxLedgerCents);
    CheckSameNumber(text, static_cast<long double>(*cents) / 100);
  }
  if (const auto decimal = tallivo::ParseDecimal(text)) {
    FUZZ_CHECK(decimal->scale >= 0 && decimal->scale <= tallivo::kMaxDecimalPlaces);
    CheckSameNumber(text, static_cast<long double>(decimal->units) /
                              std::pow(10.0L, decimal->scale));
  }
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
