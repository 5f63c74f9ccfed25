#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tallivo {
namespace {

struct AmountWords {
  double amount;
  const char* words;
};

TEST(AmountToChinese, WorkedExamples) {
  const AmountWords cases[] = {
      {0, "零元"},
      {0.05, "零元五分"},
      {0.5, "零元五角"},
      {1, "一元"},
      {1.05, "一元零五分"},
      {10, "一十元"},
      {100.5, "一百元五角"},
      {1005.05, "一千零五元零五分"},
      {100001, "一十万零一元"},
      {10000000, "一千万元"},
      {100010000, "一亿零一万元"},
      {1000000000000, "一万亿元"},
      {-3.2, "负三元二角"},
      {0.994, "零元九角九分"},
      {0.995, "一元"},
      {1200, "一千二百元"},
      {100000, "一十万元"},
      {250000, "二十五万元"},
      {2300, "二千三百元"},
      {16.666666666666668, "一十六元六角七分"},
      {-0.001, "负零元"},
      {-0.0, "零元"},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountToChinese(c.amount), c.words) << c.amount;
}

// Half-fen amounts round on the stored double, not on the decimal text.
TEST(AmountToChinese, HalfFenFollowsTheStoredDouble) {
  const AmountWords cases[] = {
      {0.295, "零元二角九分"},  // held as 0.29499…
      {1.005, "一元"},          // held as 1.00499…
      {0.135, "零元一角四分"},  // held as 0.13500…01
      {2.675, "二元六角七分"},
      {0.015, "零元二分"},      // held as 0.01499… but +0.005 rounds to 0.02 as a double
  };
  for (const auto& c : cases) EXPECT_EQ(AmountToChinese(c.amount), c.words) << c.amount;
}

// Whole parts of 16 digits and more are written with all their digits.
TEST(AmountToChinese, LargeWholeParts) {
  EXPECT_EQ(AmountToChinese(1e15), "一千万亿元");
  EXPECT_EQ(AmountToChinese(123456789012345.0), "一百二十三万四千五百六十七亿八千九百零一万二千三百四十五元");
  EXPECT_EQ(AmountToChinese(1e16), "一亿亿元");
  // The digits of the stored double: 2^53 is exact.
  EXPECT_EQ(AmountToChinese(9007199254740992.0), "九千零七万一千九百九十二亿五千四百七十四万零九百九十二元");
  EXPECT_EQ(AmountToChinese(1e25), "数值过大!元");
  EXPECT_EQ(AmountToChinese(-1e300), "负数值过大!元");
  EXPECT_EQ(AmountToChinese(std::numeric_limits<double>::infinity()), "数值过大!元");
  EXPECT_EQ(AmountToChinese(std::nan("")), "输入含非数字字符!元");
}

TEST(DigitsToChinese, Numerals) {
  const struct {
    const char* digits;
    const char* words;
  } cases[] = {
      {"", "零"},
      {"   ", "零"},
      {"0", "零"},
      {"000", "零"},
      {"10", "一十"},
      {"100000", "一十万"},
      {"1000001", "一百万零一"},
      {"10010000", "一千零一万"},
      {"100000001", "一亿零一"},
      {"100000100", "一亿零一百"},
      {"100001000", "一亿一千"},
      {"1001000", "一百万一千"},
      {"10000000000000000", "一亿亿"},
      {"000000000", "零"},     // leading zeros carry no unit
      {"0100000000", "一亿"},
      {"00105", "一百零五"},
      {"00000000000000000", "零"},
      {"1 0", "一百"},  // a blank keeps its place
      {"123456789012345678901234", "一千二百三十四万五千六百七十八亿九千零一十二万三千四百五十六亿七千八百九十万一千二百三十四"},
      {"1234567890123456789012345", "数值过大!"},
      {"12a", "输入含非数字字符!"},
      {"1.5", "输入含非数字字符!"},
      {"-1", "输入含非数字字符!"},
      {"1e5", "输入含非数字字符!"},
  };
  for (const auto& c : cases) EXPECT_EQ(DigitsToChinese(c.digits), c.words) << '"' << c.digits << '"';
}

TEST(FormatMoney, TwoDecimalsHalfAwayFromZeroOnEighteenDigits) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {0.0L, "0.00"},
      {-0.0L, "0.00"},
      {-0.004, "0.00"},
      {-0.005, "-0.01"},
      {2.675, "2.67"},  // the double is just below 2.675
      {0.125, "0.13"},
      {2300, "2300.00"},
      {1.0L / 3 * 50, "16.67"},
      {5e-3L, "0.01"},
      {-1234567.891, "-1234567.89"},
      {0.995, "0.99"},  // the double 0.99499999999999999556 rounds down
      {999.995L, "1000.00"},
      {1e20, "100000000000000000000.00"},
      {123456789012345678.0L, "123456789012345678.00"},
      {1e-30, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.value), c.text) << static_cast<double>(c.value);
}

// The extended value of a formula is formatted, not its double: the
// preservation fee of 1000.5 is 30.005000000000000208 in extended precision.
TEST(FormatMoney, ExtendedArgumentKeepsItsDigits) {
  const long double extended = static_cast<long double>(1000.5) * 0.01 + 20;
  EXPECT_EQ(FormatMoney(extended), "30.01");
  EXPECT_EQ(FormatMoney(static_cast<double>(extended)), "30.00");
}

// Words that name the figure's yuan, jiao and fen, where AmountToChinese
// rounds the stored double on its own.
TEST(MoneyText, WordsOfTheFigure) {
  const struct {
    long double value;
    const char* figure;
    const char* words;
  } cases[] = {
      {0, "0.00", "零元"},
      {0.05, "0.05", "零元五分"},
      {0.5, "0.50", "零元五角"},
      {1.05, "1.05", "一元零五分"},
      {1005.05, "1005.05", "一千零五元零五分"},
      {0.015, "0.01", "零元一分"},  // AmountToChinese: 零元二分
      {-3.2, "-3.20", "负三元二角"},
      {-0.004, "0.00", "零元"},  // AmountToChinese: 负零元
      {1e16, "10000000000000000.00", "一亿亿元"},
      {1e25, "10000000000000000900000000.00", "数值过大!元"},  // 18 digits
      {std::numeric_limits<long double>::infinity(), "--", "数值过大!元"},
      {std::numeric_limits<long double>::quiet_NaN(), "--", "输入含非数字字符!元"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoneyText(c.value, false), c.figure) << static_cast<double>(c.value);
    EXPECT_EQ(MoneyText(c.value, true), c.words) << static_cast<double>(c.value);
  }
}

TEST(FormatMoney, NeverShowsNanOrInfinity) {
  EXPECT_EQ(FormatMoney(std::numeric_limits<long double>::infinity()), "--");
  EXPECT_EQ(FormatMoney(-std::numeric_limits<long double>::infinity()), "--");
  EXPECT_EQ(FormatMoney(std::numeric_limits<long double>::quiet_NaN()), "--");
}

}  // namespace
}  // namespace tallivo

namespace tallivo {
namespace {

// The integer shortcut of FormatMoney must agree with the 18-digit text for
// every value, above all next to half cents and where 18 digits round a value
// onto a half cent.
TEST(FormatMoney, ShortcutAgreesWithTheDigitText) {
  std::vector<long double> values;
  for (long long cents = 0; cents < 200000; cents += 7) {
    const long double half = (cents + 0.5L) / 100;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0L));
    values.push_back(std::nextafter(half, 1e300L));
    values.push_back(static_cast<double>(half));
    values.push_back(static_cast<double>(cents) / 100);
  }
  // Just below a half cent by less than what 18 digits can show.
  for (long double big : {1e14L, 123456789012.345L, 99999999999999.995L, 5e-3L}) {
    values.push_back(big);
    values.push_back(std::nextafter(big, 0.0L));
    values.push_back(std::nextafter(big, 1e300L));
  }
  std::uint64_t state = 12345;  // a fixed pseudo-random walk over magnitudes
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const long double unit = static_cast<long double>(state >> 11) / (1ULL << 53);
    values.push_back(unit * std::pow(10.0L, static_cast<int>(state % 18) - 3));
  }
  for (long double v : values) {
    ASSERT_EQ(FormatMoney(v), detail::FormatMoneyFromText(v)) << static_cast<double>(v);
    ASSERT_EQ(FormatMoney(-v), detail::FormatMoneyFromText(-v)) << static_cast<double>(-v);
  }
}

}  // namespace
}  // namespace tallivo
