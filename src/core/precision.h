#pragma once
// Money is a double; formulas are evaluated in x87 extended precision.
//
// The cents shown by every calculator depend on intermediate results keeping
// a 64-bit significand (for example 1000.5 * 0.01 + 20 must stay just above
// 30.005 so that the preservation fee reads 30.01). A platform whose
// long double is narrower would silently show other cents, so it must not
// build at all.
#include <limits>

namespace tallivo {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must have a 64-bit significand (x87 extended precision); "
              "build with GCC or Clang on x86 / x86-64, or MinGW-w64 GCC on Windows");

// An intermediate value of a formula.
using Extended = long double;

// The only constants of extended precision; every other constant is a double.
inline constexpr Extended kOneThird = 1.0L / 3;
inline constexpr Extended kOneTwelfth = 1.0L / 12;
inline constexpr Extended kOneThirtieth = 1.0L / 30;
inline constexpr Extended kOne360th = 1.0L / 360;

// The double nearest to 0.01, used to turn a percent into a fraction.
inline constexpr double kPercent = 0.01;

}  // namespace tallivo
