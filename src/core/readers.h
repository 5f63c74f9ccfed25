#pragma once
// The readers of what the user types, one for each kind of input, used by
// every front end: the window's fields, tallivo-calc's arguments and
// options, the cells of a CSV file and the fields of a case file. Each gives
// the value, or a stop: the fault and the text as typed, with one message
// for each kind of fault (StopMessage).
//
// Numbers share one lexer: blanks around the text, an optional sign, digits
// with an optional decimal point, an optional exponent (E or e, an optional
// sign, digits that may be missing). The whole digits may be grouped in
// threes by "," or the full-width "，" as a judgment or a spreadsheet writes
// them ("1,234,567.00", "856，400"): the first group has one to three
// digits, every later one three, so "1,00" and "1,0000" are no numbers.
// Full-width digits ("１２") read as digits. At least one digit or the
// decimal point comes before the exponent.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/dates.h"
#include "core/ledger.h"

namespace tallivo {

// Why a text is not the value asked for. Each fault has one message.
enum class ReadFault {
  kNotANumber,          // “abc”不是有效的数值。
  kNotAnAmount,         // “1.005”不是有效的金额。
  kNotAnInteger,        // “1.5”不是有效的整数。
  kNegativeAmount,      // 债务金额不能为负数。
  kNegativePayment,     // 付款金额不能为负数。
  kNegativeRate,        // 利率不能为负数。
  kNegativeMultiplier,  // 倍数不能为负数。
  kNotPositive,         // 标的金额必须大于0
  kTooLarge,            // 数值过大!
  kNotADay,             // '2025-02-30' 不是有效的日期（应为 yyyy-mm-dd）
  kDayOutOfRange,       // '1752-09-13' 超出可选日期范围（1752-09-14 至 9999-12-31）
};

// The longest text a reader looks at: more than any number or day takes,
// with blanks around it (the widest double written out, as FormatMoney
// writes it, has 313 characters). A longer text is refused by its length
// alone, before any work on its characters, as a text that is not the value
// asked for.
inline constexpr std::size_t kMaxReadBytes = 512;

struct ReadStop {
  ReadFault fault = ReadFault::kNotANumber;
  std::string text;  // as typed; of a text over kMaxReadBytes its start
};

// The message of a stop, the text as typed named where the fault is in it:
// its start (Excerpt, core/input_text.h), escaped.
std::string StopMessage(const ReadStop& stop);

// A value read, or the stop of a text that is none.
template <class T>
class Reading {
 public:
  Reading(T value) : value_(std::move(value)) {}  // NOLINT: a value reads as itself
  Reading(ReadFault fault, std::string_view text)
      : stop_{fault, std::string(text.substr(0, kMaxReadBytes + 1))} {}

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  T value_or(T fallback) const { return value_.value_or(std::move(fallback)); }
  // The value, or nothing without asking why.
  const std::optional<T>& optional() const { return value_; }
  // Without a value: why not.
  const ReadStop& stop() const { return stop_; }
  ReadFault fault() const { return stop_.fault; }
  std::string message() const { return StopMessage(stop_); }

  friend bool operator==(const Reading& a, const std::optional<T>& b) { return a.value_ == b; }

 private:
  std::optional<T> value_;
  ReadStop stop_;
};

// What a number stands for, which decides the signs it may have and names
// it in the message of a wrong one: any number; a debt or a payment (not
// below zero); an amount that fees are computed from (above zero, and small
// enough to be written in words); a rate in percent or a multiplier (not
// below zero).
enum class Quantity { kNumber, kDebt, kPayment, kFeeAmount, kRate, kMultiplier };

// The amount syntax (blanks: spaces only) as a double: every number of the
// older calculators, the amount field (标的金额) and the rates typed beside
// it. kNotANumber for a text that is none ("." reads as 0, "1e" as 1; a
// value beyond the range of a double is no number), then the fault of a
// sign the quantity does not take (kNegativeAmount, kNotPositive, kTooLarge,
// kNegativeRate, kNegativeMultiplier).
Reading<double> ParseAmount(std::string_view text, Quantity quantity = Quantity::kNumber);

// The fault of a number the quantity does not take, or none.
std::optional<ReadFault> QuantityFault(double value, Quantity quantity);

// A sum of money in exact cents (the ledger's): the amount syntax without a
// sign or an exponent, at most two decimals, up to kMaxLedgerCents; blanks
// are spaces and tabs. The fault of `quantity` (kDebt or kPayment) for a
// number below zero, kNotAnAmount for any other text.
Reading<Cents> ParseCents(std::string_view text, Quantity quantity = Quantity::kDebt);

// An exact decimal (the ledger's rates and multipliers): the amount syntax
// without a sign or an exponent, at most six decimals, at most 1000; blanks
// are spaces and tabs. The fault of `quantity` (kRate or kMultiplier) for a
// number below zero, kNotANumber for any other text.
Reading<Decimal> ParseDecimal(std::string_view text, Quantity quantity = Quantity::kRate);

// A 32-bit decimal integer: an optional sign and digits, nothing else.
Reading<std::int32_t> ParseInteger(std::string_view text);

// A day as users and spreadsheets write it: yyyy-mm-dd, yyyy-m-d, yyyy/m/d,
// yyyymmdd or yyyy年m月d日 (a four-digit year; month and day of one or two
// digits), blanks (spaces and tabs) around it. kNotADay for any other text
// or a day the calendar does not have, kDayOutOfRange for a day outside
// kFirstPickableDay … kLastPickableDay.
Reading<DaySerial> ParseDay(std::string_view text);

// The message of a text that is not a number, the text as typed between
// Chinese quotes: "“abc”不是有效的数值。" (the message of kNotANumber), its
// start only of a long text ("“1111…”"), escaped.
std::string ConversionErrorText(std::string_view text);

// An error text as the error box shows it: a full stop is added unless the
// text already ends in "。", in "." or in a character that sorts before "."
// (a blank, "!", ",", "-" and the like).
std::string WithFullStop(std::string_view message);

}  // namespace tallivo
