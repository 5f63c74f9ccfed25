/*
 * Checks the readers that turn typed text into amounts, exact cents, decimals, integers and days.
 * ParseAmount is the most lenient and gives a double; ParseCents and ParseDecimal take a narrower
 * form of its syntax and keep the digits exact; ParseInteger and ParseDay have rules of their own.
 * A reader gives either a value, used like an optional, or a stop holding the fault, from which
 * the user's message is made. The tables pair texts just inside a rule with texts just outside it,
 * so loosening a reader shows up as a refused text that now reads.
 */
#include "core/readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace tallivo {
namespace {

using namespace std::string_literals;

// Unfinished numbers read as far as they go: a lone point is 0, and an exponent without digits is
// ignored, so "1e+" is 1. A value too small for a double becomes 0, whereas one too large is
// refused (2e308 in the next test).
TEST(ParseAmount, AcceptedTexts) {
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
      // Digits grouped in threes, full-width digits and commas.
      {"1,000", 1000},      {"1,234,567.00", 1234567}, {"-856,400", -856400},
      {"１２", 12},         {"８５６，４００", 856400},   {"1，000.5", 1000.5},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseAmount(c.text);
    ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*parsed, c.value) << '"' << c.text << '"';
  }
  // The comparison above cannot see the sign of a zero, because -0.0 == 0.0, so it is checked
  // apart.
  EXPECT_TRUE(std::signbit(*ParseAmount("-0")));
}

// Spaces are skipped around a number but not inside it, and a leading tab is refused here although
// ParseCents and ParseDecimal take one. An exponent needs a mantissa before it: "e5" fails where
// ".e5" reads as 0.
TEST(ParseAmount, RejectedTexts) {
  const char* cases[] = {
      "",      "   ",    "-",      "+",     "abc",   "1 000",  "1..2",  "1.2.3",
      "e5",    "1e5.5",  "--1",    "1-",    "0x10",  "1e5e5",  "2e308", "1e99999999999",
      "\t1",   "1a",     "+-1",    "12 a",
      // Groups of three only, the first of one to three digits.
      "1,00",  "1,0000", ",100",   "1,",    "1,000,00", "1234,567", "1,000,", "1.000,5",
      "1,,000", "１,２３",
  };
  for (const char* text : cases) EXPECT_FALSE(ParseAmount(text).has_value()) << '"' << text << '"';
}

// The range is that of a 32-bit int: -2147483648 reads and 2147483648, one past the top, does not.
// Blanks and full-width digits, which ParseAmount takes, are refused.
TEST(ParseInteger, SignedDecimalOnly) {
  EXPECT_EQ(ParseInteger("29"), 29);
  EXPECT_EQ(ParseInteger("+7"), 7);
  EXPECT_EQ(ParseInteger("-1"), -1);
  EXPECT_EQ(ParseInteger("-2147483648"), INT32_MIN);
  for (const char* text : {"", "+", "-", "+-3", "-+3", "1a", "1.5", " 1", "2147483648", "0x10", "１"}) {
    EXPECT_FALSE(ParseInteger(text).has_value()) << text;
  }
}

// The exact readers share the amount syntax: every text of it that they
// take reads as the amount syntax reads it.
TEST(ExactReaders, TheAmountSyntaxWithTheirOwnBounds) {
  // Decimal holds the digits and the number of places, so 4.35 is {435, 2}. "0.125" has too many
  // places for cents but is a valid decimal. The last three texts read with ParseAmount, yet both
  // exact readers refuse a plus sign, an exponent and a point without digits.
  const struct {
    const char* text;
    std::optional<Cents> cents;
    std::optional<Decimal> decimal;
  } cases[] = {
      {"1,234.5", 1234'50, std::nullopt},  // a rate is at most 1000
      {"８５６，４００", 856400'00, std::nullopt},
      {" 4.35 ", 4'35, Decimal{435, 2}},
      {"1,000", 1000'00, Decimal{1000, 0}},
      {"0.125", std::nullopt, Decimal{125, 3}},
      {"5.", 5'00, Decimal{5, 0}},
      {".5", 50, Decimal{5, 1}},
      {"1,00", std::nullopt, std::nullopt},
      {"+5", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCents(c.text), c.cents);
    EXPECT_EQ(ParseDecimal(c.text), c.decimal);
    if (c.cents) {
      // Exact equality holds because the division rounds to the nearest double, as ParseAmount
      // does: 123450 / 100 is 1234.5.
      EXPECT_EQ(ParseAmount(c.text), static_cast<double>(*c.cents) / 100);
    }
  }
  // Their blanks are spaces and tabs, as spreadsheet cells carry them.
  EXPECT_EQ(ParseCents("\t12.30 "), 12'30);
  EXPECT_EQ(ParseDecimal("\t1.3"), (Decimal{13, 1}));
}

// A reader's stop names the fault, and each fault has its one message.
TEST(Readers, OneMessageForEachFault) {
  // The quantity decides which signs are allowed and how the message names the value. Left out,
  // ParseCents speaks of a debt and ParseDecimal of a rate. Their upper bounds are reported as
  // unreadable text, not as kTooLarge.
  const struct {
    ReadStop stop;
    ReadFault fault;
    const char* message;
  } cases[] = {
      {ParseAmount("1,00").stop(), ReadFault::kNotANumber, "“1,00”不是有效的数值。"},
      {ParseAmount("-1", Quantity::kDebt).stop(), ReadFault::kNegativeAmount, "债务金额不能为负数。"},
      {ParseAmount("0", Quantity::kFeeAmount).stop(), ReadFault::kNotPositive, "标的金额必须大于0"},
      {ParseAmount("1e25", Quantity::kFeeAmount).stop(), ReadFault::kTooLarge, "数值过大!"},
      {ParseAmount("-0.5", Quantity::kRate).stop(), ReadFault::kNegativeRate, "利率不能为负数。"},
      {ParseAmount("-1", Quantity::kMultiplier).stop(), ReadFault::kNegativeMultiplier,
       "倍数不能为负数。"},
      {ParseCents("1.005").stop(), ReadFault::kNotAnAmount, "“1.005”不是有效的金额。"},
      {ParseCents("1000000000000").stop(), ReadFault::kNotAnAmount,
       "“1000000000000”不是有效的金额。"},
      {ParseCents("-1,000").stop(), ReadFault::kNegativeAmount, "债务金额不能为负数。"},
      {ParseCents("-1,000", Quantity::kPayment).stop(), ReadFault::kNegativePayment,
       "付款金额不能为负数。"},
      {ParseDecimal("1000.5").stop(), ReadFault::kNotANumber, "“1000.5”不是有效的数值。"},
      {ParseDecimal("-4.35").stop(), ReadFault::kNegativeRate, "利率不能为负数。"},
      {ParseDecimal("-1.3", Quantity::kMultiplier).stop(), ReadFault::kNegativeMultiplier,
       "倍数不能为负数。"},
      {ParseInteger("1.5").stop(), ReadFault::kNotAnInteger, "“1.5”不是有效的整数。"},
      {ParseDay("2025-02-29").stop(), ReadFault::kNotADay,
       "'2025-02-29' 不是有效的日期（应为 yyyy-mm-dd）"},
      {ParseDay("1752-09-13").stop(), ReadFault::kDayOutOfRange,
       "'1752-09-13' 超出可选日期范围（1752-09-14 至 9999-12-31）"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.stop.fault, c.fault) << c.message;
    EXPECT_EQ(StopMessage(c.stop), c.message);
  }
  // A sign the quantity takes reads.
  EXPECT_EQ(ParseAmount("-0", Quantity::kDebt), -0.0);
  // Zero is fine for a rate, whereas a fee amount of 0 stops with kNotPositive above.
  EXPECT_EQ(ParseAmount("0", Quantity::kRate), 0.0);
  EXPECT_EQ(ParseAmount("1,000", Quantity::kFeeAmount), 1000.0);
}

// The readers' messages quote the same excerpt: a 900,000-digit amount
// gives a one-line message of 40 digits.
TEST(Readers, MessagesQuoteTheStartOfALongText) {
  const std::string digits(900000, '9');
  const std::string forty(40, '9');
  EXPECT_EQ(ParseCents(digits).message(), "“" + forty + "…”不是有效的金额。");
  EXPECT_EQ(ParseAmount(digits).message(), "“" + forty + "…”不是有效的数值。");
  EXPECT_EQ(ParseDay(digits).message(), "'" + forty + "…' 不是有效的日期（应为 yyyy-mm-dd）");
  EXPECT_EQ(ParseInteger(digits).message(), "“" + forty + "…”不是有效的整数。");
  EXPECT_EQ(ParseDecimal(digits).message(), "“" + forty + "…”不是有效的数值。");
  // A text longer than any number is refused by its length: spaces around
  // a number are fine up to the bound.
  const std::string padded = std::string(kMaxReadBytes - 2, ' ') + "12";
  // This text is exactly kMaxReadBytes long, so the bound itself is still accepted; the next line
  // adds one space and is refused. Length is thus judged with the blanks included.
  EXPECT_EQ(ParseCents(padded), 12'00);
  EXPECT_EQ(ParseCents(" " + padded).fault(), ReadFault::kNotAnAmount);
  // A NUL is a character like another: the message goes on after it.
  EXPECT_EQ(ParseCents("10\0abc"s).message(), "“10\\x00abc”不是有效的金额。");
}

// Month and day may have one or two digits, but both separators must match, the form without
// separators needs exactly eight digits, and the Chinese form must end in 日.
TEST(ParseDay, EveryFormOfOneDay) {
  const DaySerial day = ToSerial(2025, 4, 1);
  for (const char* text : {"2025-04-01", "2025-4-1", "2025/4/1", "2025/04/01", "20250401",
                           "2025年4月1日", "2025年04月01日", " 2025-04-01\t"}) {
    EXPECT_EQ(ParseDay(text), day) << text;
  }
  // Both ends of the pickable range belong to it.
  EXPECT_EQ(ParseDay("1752-09-14"), kFirstPickableDay);
  EXPECT_EQ(ParseDay("9999/12/31"), kLastPickableDay);
  EXPECT_EQ(ParseDay("2024年2月29日"), ToSerial(2024, 2, 29));
  for (const char* text :
       {"", "2025.04.01", "25/4/1", "2025/4-1", "2025-4/1", "2025/004/1", "2025-04-001",
        "2025年4月1", "2025年4-1", "202504011", "2025-04-01 00:00", "2025/2/29", "2025/13/1",
        "2025/0/1", "2025/6/3/1", "２０２５-04-01", "12025-04-01"}) {
    EXPECT_EQ(ParseDay(text).fault(), ReadFault::kNotADay) << text;
  }
  // These are well-formed dates before the range, so they get a different fault from text that
  // names no day.
  for (const char* text : {"0000-01-01", "1752-09-13", "17520913"}) {
    EXPECT_EQ(ParseDay(text).fault(), ReadFault::kDayOutOfRange) << text;
  }
}

// A text already ending in 。, ASCII punctuation or a space stays as it is; one ending in a Chinese
// character gets an ASCII full stop.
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
