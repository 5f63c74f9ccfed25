#include "core/readers.h"

#include <charconv>
#include <cmath>

#include "core/blanks.h"
#include "core/input_text.h"
#include "core/money.h"
#include "core/texts.h"

namespace tallivo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The full-width digits ０ … ９ are U+FF10 … U+FF19, in UTF-8 EF BC 90 … EF BC 99;
// the full-width comma ， is U+FF0C, EF BC 8C.
constexpr std::string_view kFullWidthLead = "\xEF\xBC";
constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";

// The digit at text[i], ASCII or full-width: its value and the bytes it
// takes; a length of 0 for none.
struct DigitAt {
  char digit = 0;
  std::size_t length = 0;
};
DigitAt Digit(std::string_view text, std::size_t i) {
  if (i >= text.size()) return {};
  if (IsDigit(text[i])) return {text[i], 1};
  if (text.substr(i, 2) == kFullWidthLead && i + 2 < text.size()) {
    const auto last = static_cast<unsigned char>(text[i + 2]);
    if (last >= 0x90 && last <= 0x99) return {static_cast<char>('0' + (last - 0x90)), 3};
  }
  return {};
}

// The bytes of a group separator at text[i] ("," or "，"), 0 for none.
std::size_t Separator(std::string_view text, std::size_t i) {
  if (i < text.size() && text[i] == ',') return 1;
  return text.substr(i, kFullWidthComma.size()) == kFullWidthComma ? kFullWidthComma.size() : 0;
}

// A number as the lexer finds it, its digits in ASCII and without their
// grouping.
struct Lexed {
  bool sign = false;  // a sign was written
  bool negative = false;
  std::string whole;
  bool point = false;
  std::string fraction;
  bool exponent = false;  // E or e was written
  bool exponent_negative = false;
  std::string exponent_digits;
};

// Runs of digits from text[i] on, appended to `digits`.
void ReadDigits(std::string_view text, std::size_t& i, std::string& digits) {
  for (DigitAt d = Digit(text, i); d.length != 0; d = Digit(text, i)) {
    digits += d.digit;
    i += d.length;
  }
}

// The one lexer of numbers (the syntax of readers.h); nothing for a text
// that is none. The caller has taken the blanks off.
std::optional<Lexed> Lex(std::string_view text) {
  Lexed n;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    n.sign = true;
    n.negative = text[i] == '-';
    ++i;
  }
  // The whole digits, grouped in threes or not at all.
  int group = 0;         // digits since the start or the last separator
  bool grouped = false;  // a separator was seen
  while (true) {
    if (const DigitAt d = Digit(text, i); d.length != 0) {
      n.whole += d.digit;
      ++group;
      i += d.length;
      continue;
    }
    const std::size_t separator = Separator(text, i);
    if (separator == 0) break;
    // A separator follows one to three digits at first, three after that.
    if (group == 0 || group > 3 || (grouped && group != 3)) return std::nullopt;
    grouped = true;
    group = 0;
    i += separator;
  }
  if (grouped && group != 3) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    n.point = true;
    ++i;
    ReadDigits(text, i, n.fraction);
  }
  if (n.whole.empty() && !n.point) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    n.exponent = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      n.exponent_negative = text[i] == '-';
      ++i;
    }
    ReadDigits(text, i, n.exponent_digits);
  }
  if (i != text.size()) return std::nullopt;
  return n;
}

// The double nearest the number; nothing beyond the range of a double. A
// value too small for one reads as zero, with the number's sign.
std::optional<double> ToDouble(const Lexed& n) {
  // Where the first significant digit stands tells an overflow from an
  // underflow, and lets an absurd exponent be clamped before conversion.
  const auto first_whole = n.whole.find_first_not_of('0');
  const auto first_fraction = n.fraction.find_first_not_of('0');
  const double zero = n.negative ? -0.0 : 0.0;
  if (first_whole == std::string::npos && first_fraction == std::string::npos) return zero;

  long long exponent = 0;
  for (char c : n.exponent_digits) {
    exponent = exponent * 10 + (c - '0');
    if (exponent > 100000) break;  // far beyond any double either way
  }
  if (n.exponent_negative) exponent = -exponent;

  std::string clean;
  clean.reserve(n.whole.size() + n.fraction.size() + 16);
  clean.append(n.whole.empty() ? "0" : n.whole);
  if (!n.fraction.empty()) {
    clean += '.';
    clean.append(n.fraction);
  }
  clean += 'e';
  clean += std::to_string(exponent);

  double value = 0;
  const auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range) {
    const long long magnitude =
        first_whole != std::string::npos
            ? static_cast<long long>(n.whole.size() - first_whole) - 1 + exponent
            : -static_cast<long long>(first_fraction) - 1 + exponent;
    if (magnitude > 0) return std::nullopt;  // beyond the range of a double
    return zero;                             // too small: reads as zero
  }
  if (ec != std::errc() || ptr != clean.data() + clean.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return n.negative ? -value : value;
}

std::string_view WithoutSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether a text the exact readers refuse is a number below zero, which
// they refuse with the fault of a negative figure.
bool BelowZero(const std::optional<Lexed>& lexed) {
  if (!lexed || !lexed->negative) return false;
  const std::optional<double> value = ToDouble(*lexed);
  return value && *value < 0;
}

// The lexed number as an integer of its whole digits and `decimals` of its
// fraction (padded with zeros), not above `max`; nothing beyond.
std::optional<std::int64_t> Scaled(const Lexed& n, int decimals, std::int64_t max) {
  std::int64_t units = 0;
  std::string digits = n.whole + n.fraction;
  digits.append(static_cast<std::size_t>(decimals) - n.fraction.size(), '0');
  for (char c : digits) {
    if (units > (max - (c - '0')) / 10) return std::nullopt;
    units = units * 10 + (c - '0');
  }
  return units;
}

constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

}  // namespace

std::string StopMessage(const ReadStop& stop) {
  switch (stop.fault) {
    case ReadFault::kNotANumber:
      return ConversionErrorText(stop.text);
    case ReadFault::kNotAnAmount:
      return Quoted(stop.text) + "不是有效的金额。";
    case ReadFault::kNotAnInteger:
      return Quoted(stop.text) + "不是有效的整数。";
    case ReadFault::kNegativeAmount:
      return std::string(texts::kNegativeAmount);
    case ReadFault::kNegativePayment:
      return std::string(texts::kNegativePayment);
    case ReadFault::kNegativeRate:
      return std::string(texts::kNegativeRate);
    case ReadFault::kNegativeMultiplier:
      return std::string(texts::kNegativeMultiplier);
    case ReadFault::kNotPositive:
      return "标的金额必须大于0";
    case ReadFault::kTooLarge:
      return std::string(kTooLargeText);
    case ReadFault::kNotADay:
      return "'" + Excerpt(stop.text) + "' 不是有效的日期（应为 yyyy-mm-dd）";
    case ReadFault::kDayOutOfRange:
      return "'" + Excerpt(stop.text) + "' 超出可选日期范围（1752-09-14 至 9999-12-31）";
  }
  return {};
}

Reading<double> ParseAmount(std::string_view text, Quantity quantity) {
  if (text.size() > kMaxReadBytes) return {ReadFault::kNotANumber, text};
  const std::optional<Lexed> lexed = Lex(WithoutSpaces(text));
  const std::optional<double> value = lexed ? ToDouble(*lexed) : std::nullopt;
  if (!value) return {ReadFault::kNotANumber, text};
  if (const auto fault = QuantityFault(*value, quantity)) return {*fault, text};
  return *value;
}

std::optional<ReadFault> QuantityFault(double value, Quantity quantity) {
  switch (quantity) {
    case Quantity::kNumber:
      break;
    case Quantity::kDebt:
      if (value < 0) return ReadFault::kNegativeAmount;
      break;
    case Quantity::kPayment:
      if (value < 0) return ReadFault::kNegativePayment;
      break;
    case Quantity::kFeeAmount:
      if (!(value > 0)) return ReadFault::kNotPositive;
      // No figure of such an amount means anything (1e308 yuan).
      if (AmountBeyondWords(value)) return ReadFault::kTooLarge;
      break;
    case Quantity::kRate:
      if (value < 0) return ReadFault::kNegativeRate;
      break;
    case Quantity::kMultiplier:
      if (value < 0) return ReadFault::kNegativeMultiplier;
      break;
  }
  return std::nullopt;
}

Reading<Cents> ParseCents(std::string_view text, Quantity quantity) {
  if (text.size() > kMaxReadBytes) return {ReadFault::kNotAnAmount, text};
  const std::optional<Lexed> lexed = Lex(Trimmed(text));
  if (!lexed || lexed->sign || lexed->exponent || lexed->fraction.size() > 2 ||
      (lexed->whole.empty() && lexed->fraction.empty())) {
    if (!BelowZero(lexed)) return {ReadFault::kNotAnAmount, text};
    return {QuantityFault(-1, quantity).value_or(ReadFault::kNotAnAmount), text};
  }
  const std::optional<std::int64_t> cents = Scaled(*lexed, 2, kMaxLedgerCents);
  if (!cents) return {ReadFault::kNotAnAmount, text};
  return *cents;
}

Reading<Decimal> ParseDecimal(std::string_view text, Quantity quantity) {
  if (text.size() > kMaxReadBytes) return {ReadFault::kNotANumber, text};
  const std::optional<Lexed> lexed = Lex(Trimmed(text));
  const int scale = lexed ? static_cast<int>(lexed->fraction.size()) : 0;
  if (!lexed || lexed->sign || lexed->exponent || scale > kMaxDecimalPlaces ||
      (lexed->whole.empty() && lexed->fraction.empty())) {
    if (!BelowZero(lexed)) return {ReadFault::kNotANumber, text};
    return {QuantityFault(-1, quantity).value_or(ReadFault::kNotANumber), text};
  }
  const std::optional<std::int64_t> units =
      Scaled(*lexed, scale, kMaxDecimalWhole * kPowersOfTen[scale]);
  if (!units) return {ReadFault::kNotANumber, text};
  return Decimal{*units, scale};
}

Reading<std::int32_t> ParseInteger(std::string_view text) {
  if (text.size() > kMaxReadBytes) return {ReadFault::kNotAnInteger, text};
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return {ReadFault::kNotAnInteger, text};
  }
  // from_chars takes a minus sign but not a plus sign.
  const std::string_view number = text[0] == '+' ? text.substr(1) : text;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || ptr != number.data() + number.size()) {
    return {ReadFault::kNotAnInteger, text};
  }
  return value;
}

Reading<DaySerial> ParseDay(std::string_view text) {
  if (text.size() > kMaxReadBytes) return {ReadFault::kNotADay, text};
  const std::string_view t = Trimmed(text);
  // A run of one to `most` ASCII digits at t[i] as a number; -1 for none.
  std::size_t i = 0;
  auto number = [&](std::size_t least, std::size_t most) {
    int value = 0;
    std::size_t n = 0;
    while (i < t.size() && n < most && IsDigit(t[i])) {
      value = value * 10 + (t[i++] - '0');
      ++n;
    }
    return n >= least && (i == t.size() || !IsDigit(t[i])) ? value : -1;
  };
  auto take = [&](std::string_view word) {
    if (t.substr(i, word.size()) != word) return false;
    i += word.size();
    return true;
  };
  int year = 0;
  int month = 0;
  int day = 0;
  if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string_view::npos) {
    // yyyymmdd
    auto digits = [&t](std::size_t at, std::size_t n) {
      int value = 0;
      for (std::size_t k = at; k < at + n; ++k) value = value * 10 + (t[k] - '0');
      return value;
    };
    year = digits(0, 4);
    month = digits(4, 2);
    day = digits(6, 2);
  } else {
    year = number(4, 4);
    // yyyy-m-d, yyyy/m/d or yyyy年m月d日: one kind of separator throughout.
    const std::string_view separators[][3] = {{"-", "-", ""}, {"/", "/", ""}, {"年", "月", "日"}};
    bool matched = false;
    for (const auto& s : separators) {
      const std::size_t after_year = i;
      if (!take(s[0])) continue;
      month = number(1, 2);
      if (month >= 0 && take(s[1])) {
        day = number(1, 2);
        matched = day >= 0 && take(s[2]) && i == t.size();
      }
      if (matched) break;
      i = after_year;
    }
    if (!matched) year = -1;
  }
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return {ReadFault::kNotADay, text};
  }
  const DaySerial serial = ToSerial(year, month, day);
  if (serial < kFirstPickableDay || serial > kLastPickableDay) {
    return {ReadFault::kDayOutOfRange, text};
  }
  return serial;
}

std::string ConversionErrorText(std::string_view text) { return Quoted(text) + "不是有效的数值。"; }

std::string WithFullStop(std::string_view message) {
  constexpr std::string_view kChineseFullStop = "。";
  std::string out(message);
  if (out.ends_with(kChineseFullStop)) return out;
  if (out.empty() || static_cast<unsigned char>(out.back()) > '.') out += '.';
  return out;
}

}  // namespace tallivo
