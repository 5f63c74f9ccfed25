#include "core/money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tallivo {
namespace {

constexpr std::array<std::string_view, 10> kDigit = {"零", "一", "二", "三", "四",
                                                    "五", "六", "七", "八", "九"};

// Place units by the position n of a digit counted from the right.
constexpr std::array<std::string_view, 24> kUnit = {
    "",   "十", "百", "千", "万", "十", "百", "千", "亿", "十", "百", "千",
    "万", "十", "百", "千", "亿", "十", "百", "千", "万", "十", "百", "千"};

constexpr std::string_view kTooLarge = kTooLargeText;
constexpr std::string_view kNotDigits = kNotDigitsText;

// Cents as "[-]i.dd"; zero never carries a sign.
std::string CentsText(bool negative, std::uint64_t cents) {
  char buf[32];
  char* p = buf + sizeof buf;
  const bool zero = cents == 0;
  *--p = static_cast<char>('0' + cents % 10);
  cents /= 10;
  *--p = static_cast<char>('0' + cents % 10);
  cents /= 10;
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + cents % 10);
    cents /= 10;
  } while (cents != 0);
  if (negative && !zero) *--p = '-';
  return std::string(p, buf + sizeof buf);
}

// magnitude = significand * 2^exponent, with the full 64-bit significand.
void Decompose(Extended magnitude, std::uint64_t& significand, int& exponent) {
#if defined(__x86_64__) || defined(__i386__)
  // x87 extended: 64-bit significand with an explicit integer bit, then a
  // 15-bit biased exponent.
  std::uint16_t biased = 0;
  std::memcpy(&significand, &magnitude, sizeof significand);
  std::memcpy(&biased, reinterpret_cast<const char*>(&magnitude) + 8, sizeof biased);
  biased &= 0x7fff;
  exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
#else
  int e = 0;
  const Extended f = std::frexp(magnitude, &e);  // [0.5, 1)
  significand = static_cast<std::uint64_t>(std::ldexp(f, 64));
  exponent = e - 64;
#endif
}

}  // namespace

// The general path: 18 significant digits, correctly rounded, as text; then
// half away from zero at the second decimal of that text.
std::string detail::FormatMoneyFromText(Extended amount) {
  // d.ddddddddddddddddde±x. The decimal separator depends on the C locale
  // (Qt sets it from the environment), so only digits and the exponent are
  // read back.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", amount);
  const bool negative = buf[0] == '-';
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
  if (first == std::string::npos) return "0.00";
  cents.erase(0, std::min(first, cents.size() - 3));
  std::string out = negative ? "-" : "";
  out.append(cents, 0, cents.size() - 2);
  out += '.';
  out.append(cents, cents.size() - 2, 2);
  return out;
}

std::string FormatMoney(Extended amount) {
  if (!std::isfinite(amount)) return "--";
  const bool negative = std::signbit(amount);
  const Extended magnitude = negative ? -amount : amount;
  if (magnitude == 0) return "0.00";
  if (!(magnitude < 1e15L)) return detail::FormatMoneyFromText(amount);

  // Fast path, exact: magnitude = m * 2^-shift with a 64-bit m, so the cents
  // and the exact fraction of a cent follow from integer arithmetic.
  std::uint64_t m = 0;
  int exponent2 = 0;
  Decompose(magnitude, m, exponent2);
  const int shift = -exponent2;   // > 14 below 1e15
  if (shift > 120) return "0.00";  // far below a thousandth of a cent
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
  if (distance <= tolerance) return detail::FormatMoneyFromText(amount);
  if (twice_rest > one) ++cents;
  return CentsText(negative, cents);
}

std::string DigitsToChinese(std::string_view digits) {
  const int length = static_cast<int>(digits.size());
  if (length > 24) return std::string(kTooLarge);

  std::string result;
  bool zero_pending = false;
  bool group_has_digit = false;
  bool any_digit = false;  // leading zeros carry no unit: 000000000 is 零, not 亿
  for (int i = 0; i < length; ++i) {
    const int n = length - 1 - i;  // place of the character, 0 = ones
    const char c = digits[i];
    if (c == ' ') continue;  // skipped, but its place still counts
    if (c < '0' || c > '9') return std::string(kNotDigits);
    const int d = c - '0';
    if (d != 0) {
      if (zero_pending) result += kDigit[0];
      result += kDigit[d];
      result += kUnit[n];
      group_has_digit = true;
      any_digit = true;
    } else if (n % 8 == 0) {
      if (any_digit) result += kUnit[n];  // empty at the ones, 亿 at places 8 and 16
    } else if (n % 8 == 4 && group_has_digit) {
      result += kUnit[n];  // 万 closes a group that had a digit
    }
    if (n % 8 == 0) group_has_digit = false;
    zero_pending = d == 0 && n % 4 != 0 && any_digit;
  }
  if (result.empty()) result = kDigit[0];
  return result;
}

namespace {

// sign + the whole yuan in numerals + 元 + the jiao and fen.
std::string Words(std::string_view sign, std::string_view whole_digits, int jiao, int fen) {
  const bool whole_is_zero = whole_digits.find_first_not_of('0') == std::string_view::npos;
  std::string fraction_text;
  if (jiao != 0 || fen != 0) {
    fraction_text = kDigit[jiao];
    if (jiao != 0) fraction_text += "角";
    if (whole_is_zero && jiao == 0) fraction_text.clear();  // no 零 right after 零元
    if (fen != 0) {
      fraction_text += kDigit[fen];
      fraction_text += "分";
    }
  }
  return std::string(sign) + DigitsToChinese(whole_digits) + "元" + fraction_text;
}

}  // namespace

std::string AmountToChinese(double amount) {
  if (std::isnan(amount)) return std::string(kNotDigits) + "元";

  std::string sign;
  if (!(amount >= 0)) {  // -0 counts as not negative
    sign = "负";
    amount = -amount;
  }
  if (std::isinf(amount)) return sign + std::string(kTooLarge) + "元";

  // Round to the nearest fen, half up, on the stored value: add half a fen,
  // round the sum to a double, and split it into whole yuan and a fraction.
  const double sum = static_cast<double>(static_cast<Extended>(amount) + 0.005);
  const double whole = std::floor(sum);
  const double fraction = sum - whole;  // exact
  const int jiao = static_cast<int>(static_cast<Extended>(fraction) * 10);
  const int cents = static_cast<int>(static_cast<Extended>(fraction) * 100);
  const int fen = cents - 10 * jiao;

  // Every integer digit of the whole part, however large: a 16-digit amount
  // reads 一千万亿, one beyond 24 digits reads 数值过大!.
  char buf[400];
  if (whole < 1e19) {
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(whole)).ptr;
    *end = '\0';
  } else {
    std::snprintf(buf, sizeof buf, "%.0f", whole);
  }
  return Words(sign, buf, jiao, fen);
}

bool AmountBeyondWords(double amount) {
  const std::string words = AmountToChinese(amount);
  return words.find(kTooLarge) != std::string::npos || words.find(kNotDigits) != std::string::npos;
}

std::string MoneyText(Extended amount, bool words) {
  std::string figure = FormatMoney(amount);
  if (!words) return figure;
  if (!std::isfinite(amount)) return AmountToChinese(static_cast<double>(amount));
  // "[-]digits.jf"
  const bool negative = figure[0] == '-';
  const std::size_t point = figure.size() - 3;
  const std::string whole = figure.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
  return Words(negative ? "负" : "", whole, figure[point + 1] - '0', figure[point + 2] - '0');
}

}  // namespace tallivo
