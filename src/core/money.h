#pragma once
// Money as text: two-decimal figures and amounts in Chinese numerals.
#include <string>
#include <string_view>

#include "core/cents.h"
#include "core/precision.h"

namespace tallivo {

// A number as a figure with exactly two decimals ("0.00" pattern), by the
// rule of RoundedCents: Money(amount).Text(). Never "-0.00". A value that is
// not finite gives "--".
std::string FormatMoney(Extended amount);

// The texts that stand in for words which cannot be written.
inline constexpr std::string_view kTooLargeText = "数值过大!";
inline constexpr std::string_view kNotDigitsText = "输入含非数字字符!";

// A string of ASCII digits (blanks allowed) in Chinese numerals with the
// place units 十 百 千 万 亿; "零" for an empty or all-zero text, "数值过大!"
// for more than 24 characters, "输入含非数字字符!" for any other character.
std::string DigitsToChinese(std::string_view digits);

// True when AmountToChinese cannot name the amount's whole part (more than 24
// digits, or not finite) and writes "数值过大!" or "输入含非数字字符!" in its place.
bool AmountBeyondWords(double amount);

// The amount in words with 负, 元, 角 and 分, rounded to the fen (half up on
// the stored double). Never empty.
std::string AmountToChinese(double amount);

// One value as a figure (FormatMoney) or in words. The words name the yuan,
// jiao and fen of the figure, so a fee reads the same either way: 30.005 in
// extended precision is 30.01 and 三十元零一分. (AmountToChinese rounds the
// stored double on its own and may name the neighbouring fen.) A value that
// is not finite reads as AmountToChinese writes it.
std::string MoneyText(Extended amount, bool words);

}  // namespace tallivo
