/*
 * Reads typed numbers and words the messages about them. ParseAmount walks the syntax by hand,
 * then gives from_chars a rebuilt text without sign or blanks and with a bounded exponent.
 * ParseInteger checks the characters first and leaves the range to from_chars. Both return nothing
 * for a text they do not accept.
 */
#include "core/amount.h"

#include <charconv>
#include <cmath>

namespace tallivo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> ParseAmount(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;

  std::size_t i = begin;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t int_begin = i;
  while (i < end && IsDigit(text[i])) ++i;
  const std::string_view int_digits = text.substr(int_begin, i - int_begin);
  bool point = false;
  std::string_view frac_digits;
  if (i < end && text[i] == '.') {
    point = true;
    const std::size_t frac_begin = ++i;
    while (i < end && IsDigit(text[i])) ++i;
    frac_digits = text.substr(frac_begin, i - frac_begin);
  }
  // "." and ".5" pass; an empty text, "-" and "e5" stop here.
  if (int_digits.empty() && !point) return std::nullopt;

  bool exp_negative = false;
  std::string_view exp_digits;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
      exp_negative = text[i] == '-';
      ++i;
    }
    const std::size_t exp_begin = i;
    while (i < end && IsDigit(text[i])) ++i;
    exp_digits = text.substr(exp_begin, i - exp_begin);
  }
  // Whatever stands between the number and the trailing blanks rejects the whole text, as in "1
  // 000" or "1,5".
  if (i != end) return std::nullopt;

  // Where the first significant digit stands tells an overflow from an
  // underflow, and lets an absurd exponent be clamped before conversion.
  const auto first_int = int_digits.find_first_not_of('0');
  const auto first_frac = frac_digits.find_first_not_of('0');
  const double zero = negative ? -0.0 : 0.0;
  // Without a nonzero digit the exponent does not matter: "0e999999" is zero, and "-0" keeps its
  // sign.
  if (first_int == std::string_view::npos && first_frac == std::string_view::npos) return zero;

  long long exponent = 0;
  for (char c : exp_digits) {
    // The value is at most 100000 before this step, so it cannot pass 1000009 and never overflows.
    exponent = exponent * 10 + (c - '0');
    if (exponent > 100000) break;  // far beyond any double either way
  }
  if (exp_negative) exponent = -exponent;

  std::string clean;
  clean.reserve(int_digits.size() + frac_digits.size() + 16);
  clean.append(int_digits.empty() ? "0" : int_digits);
  // The point is copied only with digits behind it: "5." becomes "5e0", ".5" becomes "0.5e0".
  if (!frac_digits.empty()) {
    clean += '.';
    clean.append(frac_digits);
  }
  clean += 'e';
  clean += std::to_string(exponent);

  double value = 0;
  const auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports both ends of the range with the same error, so the power of ten of the
    // first nonzero digit decides: "123e400" gives 402, too large; "0.001e-400" gives -403, which
    // reads as zero.
    const long long magnitude =
        first_int != std::string_view::npos
            ? static_cast<long long>(int_digits.size() - first_int) - 1 + exponent
            : -static_cast<long long>(first_frac) - 1 + exponent;
    if (magnitude > 0) return std::nullopt;  // beyond the range of a double
    return zero;                             // too small: reads as zero
  }
  if (ec != std::errc() || ptr != clean.data() + clean.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  // Must come before the plus sign is cut off below, or "+-5" would reach from_chars as "-5". It
  // also makes sure that text[0] exists.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  // from_chars takes a minus sign but not a plus sign.
  const std::string_view number = text[0] == '+' ? text.substr(1) : text;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Range errors end here: "2147483648" gives nothing, "-2147483648" is still read.
  if (ec != std::errc() || ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

std::string ConversionErrorText(std::string_view text) {
  std::string message = "“";
  message.append(text);
  message += "”不是有效的数值。";
  return message;
}

std::string WithFullStop(std::string_view message) {
  constexpr std::string_view kChineseFullStop = "。";
  std::string out(message);
  // Tested first because the last byte of "。" is above '.' and would get a second stop below.
  if (out.ends_with(kChineseFullStop)) return out;
  if (out.empty() || static_cast<unsigned char>(out.back()) > '.') out += '.';
  return out;
}

}  // namespace tallivo
