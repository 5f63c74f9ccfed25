#include "core/money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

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

}  // namespace

std::string FormatMoney(Extended amount) { return Money(amount).Text(); }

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
