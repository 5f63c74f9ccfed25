#pragma once
// The amount syntax of the amount field (标的金额) and every other number
// the user types: optional blanks, an optional sign, digits with an optional
// decimal point, an optional exponent (E or e, optional sign, digits that
// may be missing), optional blanks. At least one digit or the decimal point
// must come before the exponent. No digit grouping. A lone "." reads as 0,
// "1e" as 1; a value beyond the range of a double is not a number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallivo {

std::optional<double> ParseAmount(std::string_view text);

// A 32-bit decimal integer: an optional sign and digits, nothing else.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// The message of a text that is not a number, the text as typed between
// Chinese quotes: "“abc”不是有效的数值。".
std::string ConversionErrorText(std::string_view text);

// An error text as the error box shows it: a full stop is added unless the
// text already ends in "。", in "." or in a character that sorts before "."
// (a blank, "!", ",", "-" and the like).
std::string WithFullStop(std::string_view message);

}  // namespace tallivo
