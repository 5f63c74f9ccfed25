#pragma once
// Sums of money as the program shows and names them: integer cents (分).
//
// The older calculators compute in extended precision (core/precision.h) and
// stop at their value: each figure a value shows is rounded once, by
// RoundedCents, and from there on it is Cents. The ledger computes in Cents
// throughout. Every figure is written by FormatCents.
#include <cstdint>
#include <optional>
#include <string>

#include "core/precision.h"

namespace tallivo {

// Integer cents: 1234.56 yuan is 123456.
using Cents = std::int64_t;

// The one rounding step of a computed figure: the value written to 18
// significant digits (correctly rounded), that text rounded half away from
// zero at two decimals, as cents. Nothing for a value that is not finite or
// whose figure lies beyond the range of Cents (beyond 92 233 720 368 547
// 758.07 yuan either way). A value that rounds to zero gives 0, never a
// negative zero.
std::optional<Cents> RoundedCents(Extended amount);

// "1234.56", "-0.05": the cents as a figure with two decimals.
std::string FormatCents(Cents cents);

// A sum as a value shows it, rounded once (RoundedCents). A value without
// cents keeps the text of its figure: "--" for one that is not finite, the
// 18 significant digits of one beyond the range of Cents.
class Money {
 public:
  Money() = default;  // 0.00
  explicit Money(Extended value);
  static Money FromCents(Cents cents);

  // The cents of the figure; none where the value has none.
  const std::optional<Cents>& cents() const { return cents_; }
  // Whether the value was finite: "--" stands for one that was not.
  bool finite() const;
  // The figure: FormatCents of the cents, or the text of a value without.
  std::string Text() const;

  // The same figure: the same cents, or the same value without.
  friend bool operator==(const Money& a, const Money& b);

 private:
  std::optional<Cents> cents_ = 0;
  Extended beyond_ = 0;  // the value, where it has no cents
};

namespace detail {
// The figure of a finite value by way of the 18-digit text (the rule itself,
// without the exact integer shortcut RoundedCents takes where the two cannot
// differ).
std::string FormatMoneyFromText(Extended amount);
}  // namespace detail

}  // namespace tallivo
