/*
 * Fixes which texts count as numbers and how a refused one is reported. Each parser takes the
 * whole text or gives an empty optional, so every case is one entry in a list, and the integer
 * parser is the stricter of the two.
 */
#include "core/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tallivo {
namespace {

TEST(ParseAmount, AcceptedTexts) {
  // An exponent mark without digits adds nothing, so "1e+" is 1; a number too small for a double,
  // 1e-400, becomes 0 instead of being refused.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"250000", 250000},   {"  12.5  ", 12.5}, {"+7", 7},       {"-100", -100},
      {".5", 0.5},          {"5.", 5},          {".", 0},        {"1e", 1},
      {"1e8", 1e8},         {"1E+3", 1000},     {"2.5e-1", 0.25}, {"1e+", 1},
      {"-.", -0.0},         {".e5", 0},         {"0001", 1},     {"1e-400", 0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"0.1", 0.1},  // correctly rounded to the nearest double
  };
  for (const auto& c : cases) {
    const auto parsed = ParseAmount(c.text);
    ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*parsed, c.value) << '"' << c.text << '"';
  }
  // -0.0 == 0.0 holds, so the table's comparison cannot see the sign of a zero.
  EXPECT_TRUE(std::signbit(*ParseAmount("-0")));
}

TEST(ParseAmount, RejectedTexts) {
  // Spaces may surround a number, but a tab before it or a space inside it refuses the text, as
  // does a value beyond the largest double.
  const char* cases[] = {
      "",      "   ",    "-",      "+",     "abc",   "1,000",  "1 000", "1..2",  "1.2.3",
      "e5",    "1e5.5",  "--1",    "1-",    "0x10",  "1e5e5",  "2e308", "1e99999999999",
      "\t1",   "１２",   "1a",     "+-1",   "12 a",
  };
  for (const char* text : cases) EXPECT_FALSE(ParseAmount(text).has_value()) << '"' << text << '"';
}

TEST(ParseInteger, SignedDecimalOnly) {
  EXPECT_EQ(ParseInteger("29"), 29);
  EXPECT_EQ(ParseInteger("+7"), 7);
  EXPECT_EQ(ParseInteger("-1"), -1);
  EXPECT_EQ(ParseInteger("-2147483648"), INT32_MIN);
  for (const char* text : {"", "+", "-", "+-3", "-+3", "1a", "1.5", " 1", "2147483648", "0x10", "１"}) {
    EXPECT_FALSE(ParseInteger(text).has_value()) << text;
  }
}

// A text ending in a stop, another ASCII mark or a space is left alone; the last case ends in a
// Chinese character and gains an ASCII full stop.
TEST(ConversionError, TextAndFullStopRule) {
  EXPECT_EQ(WithFullStop(ConversionErrorText("abc")), "“abc”不是有效的数值。");
  EXPECT_EQ(WithFullStop("done."), "done.");
  EXPECT_EQ(WithFullStop("无法计算。"), "无法计算。");
  EXPECT_EQ(WithFullStop("wow!"), "wow!");
  EXPECT_EQ(WithFullStop("trailing "), "trailing ");
  EXPECT_EQ(WithFullStop("a-"), "a-");
  EXPECT_EQ(WithFullStop("数值输入有误"), "数值输入有误.");
}

}  // namespace
}  // namespace tallivo
