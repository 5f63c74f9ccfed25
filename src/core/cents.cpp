#include "core/cents.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tallivo {
namespace {

// |amount| = significand * 2^exponent, with the full 64-bit significand, and
// the sign; false for a value that is not finite. On x86 the bits are read
// once from memory, without the x87 tests of the sign and of finiteness.
bool Decompose(Extended amount, bool& negative, std::uint64_t& significand, int& exponent) {
#if defined(__x86_64__) || defined(__i386__)
  // x87 extended: 64-bit significand with an explicit integer bit, then the
  // sign and a 15-bit biased exponent.
  unsigned char bytes[10];
  std::memcpy(bytes, &amount, sizeof bytes);
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_and_exponent, bytes + 8, sizeof sign_and_exponent);
  negative = (sign_and_exponent & 0x8000) != 0;
  const int biased = sign_and_exponent & 0x7fff;
  // Infinities and NaNs, and the encodings the x87 no longer takes as
  // numbers (a nonzero exponent without the integer bit): not finite, as
  // std::isfinite has them.
  if (biased == 0x7fff || (biased != 0 && (significand >> 63) == 0)) return false;
  exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
#else
  if (!std::isfinite(amount)) return false;
  negative = std::signbit(amount);
  int e = 0;
  const Extended f = std::frexp(std::fabs(amount), &e);  // [0.5, 1)
  significand = static_cast<std::uint64_t>(std::ldexp(f, 64));
  exponent = e - 64;
#endif
  return true;
}

// The rule on text: 18 significant digits, correctly rounded, then half away
// from zero at the second decimal of that text. The cents of a finite value
// as digits without leading zeros (empty for zero), and its sign.
std::string CentsDigitsFromText(Extended amount, bool& negative) {
  // d.ddddddddddddddddde±x. The decimal separator depends on the C locale
  // (Qt sets it from the environment), so only digits and the exponent are
  // read back.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", amount);
  negative = buf[0] == '-';
  std::string digits;
  const char* p = buf;
  for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  const int exponent = *p != '\0' ? std::atoi(p + 1) : 0;

  // digits[i] stands at the decimal place exponent - i. Collect the places
  // from the highest (at least the ones place) down to the hundredths.
  auto digit_at_place = [&](int place) {
    const int i = exponent - place;
    return (i >= 0 && i < static_cast<int>(digits.size())) ? digits[i] : '0';
  };
  std::string cents;
  for (int place = exponent > 0 ? exponent : 0; place >= -2; --place) {
    cents += digit_at_place(place);
  }
  // Half away from zero on the decimal text: the thousandths digit decides.
  if (digit_at_place(-3) >= '5') {
    int i = static_cast<int>(cents.size()) - 1;
    while (i >= 0 && cents[i] == '9') cents[i--] = '0';
    if (i >= 0) {
      ++cents[i];
    } else {
      cents.insert(cents.begin(), '1');
    }
  }
  const auto first = cents.find_first_not_of('0');
  return first == std::string::npos ? std::string() : cents.substr(first);
}

std::optional<Cents> SignedCents(bool negative, std::uint64_t magnitude) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<Cents>::max());
  if (magnitude > kMax) return std::nullopt;
  const auto cents = static_cast<Cents>(magnitude);
  return negative ? -cents : cents;
}

std::optional<Cents> CentsFromText(Extended amount) {
  bool negative = false;
  const std::string digits = CentsDigitsFromText(amount, negative);
  if (digits.size() > 19) return std::nullopt;  // 19 digits still fit 64 bits unsigned
  std::uint64_t magnitude = 0;
  for (const char c : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  return SignedCents(negative, magnitude);
}

}  // namespace

std::string detail::FormatMoneyFromText(Extended amount) {
  bool negative = false;
  std::string digits = CentsDigitsFromText(amount, negative);
  if (digits.empty()) return "0.00";
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string out = negative ? "-" : "";
  out.append(digits, 0, digits.size() - 2);
  out += '.';
  out.append(digits, digits.size() - 2, 2);
  return out;
}

std::optional<Cents> RoundedCents(Extended amount) {
  bool negative = false;
  std::uint64_t m = 0;
  int exponent2 = 0;
  if (!Decompose(amount, negative, m, exponent2)) return std::nullopt;
  if (m == 0) return 0;
  if (!(std::fabs(amount) < 1e15L)) return CentsFromText(amount);

  // Fast path, exact: |amount| = m * 2^-shift with a 64-bit m, so the cents
  // and the exact fraction of a cent follow from integer arithmetic.
  const int shift = -exponent2;  // > 14 below 1e15
  if (shift > 120) return 0;     // far below a thousandth of a cent
  __extension__ typedef unsigned __int128 U128;
  const U128 scaled = static_cast<U128>(m) * 100;
  const U128 one = static_cast<U128>(1) << shift;
  auto cents = static_cast<std::uint64_t>(scaled >> shift);
  const U128 rest = scaled & (one - 1);  // the fraction of a cent is rest / one

  // Rounding to 18 significant digits moves the value by at most
  // magnitude * 0.5e-17 yuan, that is (rest / one) by at most m * 0.5e-15 /
  // one cents. Only a fraction of a cent that close to one half can round
  // differently on the text, and that rare case takes the general path.
  const U128 twice_rest = 2 * rest;
  const U128 distance = twice_rest > one ? twice_rest - one : one - twice_rest;  // in 1/(2*one)
  const U128 tolerance = m / 500000000000000ULL + 1;  // 2 * m * 1e-15, rounded up
  if (distance <= tolerance) return CentsFromText(amount);
  if (twice_rest > one) ++cents;
  return SignedCents(negative, cents);
}

std::string FormatCents(Cents cents) {
  char buf[32];
  char* p = buf + sizeof buf;
  const bool negative = cents < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents)
                                     : static_cast<std::uint64_t>(cents);
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--p = '-';
  return std::string(p, buf + sizeof buf);
}

Money::Money(Extended value) : cents_(RoundedCents(value)) {
  if (!cents_) beyond_ = value;
}

Money Money::FromCents(Cents cents) {
  Money money;
  money.cents_ = cents;
  return money;
}

bool operator==(const Money& a, const Money& b) {
  if (a.cents_ || b.cents_) return a.cents_ == b.cents_;
  return a.beyond_ == b.beyond_ || (std::isnan(a.beyond_) && std::isnan(b.beyond_));
}

bool Money::finite() const { return cents_ || std::isfinite(beyond_); }

std::string Money::Text() const {
  if (cents_) return FormatCents(*cents_);
  return std::isfinite(beyond_) ? detail::FormatMoneyFromText(beyond_) : "--";
}

}  // namespace tallivo
