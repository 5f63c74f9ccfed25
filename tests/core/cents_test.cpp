// The one rounding step and the one formatter of the sums shown: the cents
// of a value written as a figure are FormatMoney's figure of the value.
#include "core/cents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/fees.h"
#include "core/money.h"

namespace tallivo {
namespace {

// The amounts the fee, report and sheet tests work with, and the fees of
// each as the pages compute them.
std::vector<long double> TestAmountsAndTheirFees() {
  const long double amounts[] = {
      0.005,     0.01,       0.015,        0.05,         0.125,       0.5,          0.995,
      1.05,      2.675,      30.005L,      999.995L,     1000.5,      1001.5,       1005.05,
      10000,     10000.5,    13126,        50000,        100000,      100000.01,    123456.78,
      200000.5,  250000,     250000.5,     500000,       895999,      896000.5,     1000000.01,
      1234567.89, 2000000,   3333333.33,   5000000.5,    5000001,     8000000,      10000000.01,
      20000000,  98765.43,   111640000,    111640200,    123456789012.34L,
      999999999999.994L,     99999999999999.995L,          1e15L,       1e16L,
  };
  std::vector<long double> values;
  for (const long double a : amounts) {
    values.push_back(a);
    const double d = static_cast<double>(a);
    for (const bool half : {false, true}) {
      const AcceptanceFees fees = AcceptanceFeesOf(d, 50, 100, half);
      values.insert(values.end(), {fees.property, fees.divorce, fees.personality});
    }
    values.insert(values.end(), {EnforcementFee(d), PreservationFee(d), PaymentOrderFee(d)});
  }
  return values;
}

// Random magnitudes from 10^-4 to 10^16 yuan, and the neighbours of half
// cents: a half cent itself, the long doubles on either side, the double
// nearest to it.
std::vector<long double> RandomValues() {
  std::vector<long double> values;
  std::uint64_t state = 0x9e3779b97f4a7c15ULL;  // a fixed walk: the same values each run
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state;
  };
  long double scales[21];  // 10^-4 … 10^16
  scales[0] = 1e-4L;
  for (int k = 1; k < 21; ++k) scales[k] = scales[k - 1] * 10;
  for (int i = 0; i < 1'200'000; ++i) {
    const long double unit = static_cast<long double>(next() >> 11) / (1ULL << 53);
    values.push_back(unit * scales[next() % 21]);
  }
  for (int i = 0; i < 300'000; ++i) {
    const std::uint64_t r = next();
    const auto cents = static_cast<long long>((r >> 8) % (r % 2 ? 100'000'000ULL : 10'000'000'000'000ULL));
    const long double half = (cents + 0.5L) / 100;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0L));
    values.push_back(std::nextafter(half, 1e300L));
    values.push_back(static_cast<double>(half));
  }
  return values;
}

// A value and its negative: the cents are those of the figure the rule
// writes on the 18-digit text, and FormatMoney writes them.
void ExpectOneRule(long double v) {
  const std::optional<Cents> cents = RoundedCents(v);
  ASSERT_TRUE(cents.has_value()) << static_cast<double>(v);
  ASSERT_EQ(FormatCents(*cents), detail::FormatMoneyFromText(v)) << static_cast<double>(v);
  ASSERT_EQ(FormatMoney(v), FormatCents(*cents)) << static_cast<double>(v);
  ASSERT_EQ(RoundedCents(-v), -*cents) << static_cast<double>(v);
  ASSERT_EQ(FormatMoney(-v), FormatCents(-*cents)) << static_cast<double>(v);
}

TEST(RoundedCents, FormatMoneyIsFormatCentsOfRoundedCents) {
  for (const long double v : TestAmountsAndTheirFees()) ExpectOneRule(v);
  for (const long double v : RandomValues()) ExpectOneRule(v);
}

TEST(RoundedCents, HalfAwayFromZeroAndNoNegativeZero) {
  EXPECT_EQ(RoundedCents(30.005L), 3001);
  EXPECT_EQ(RoundedCents(static_cast<double>(30.005L)), 3000);  // the double lies below
  EXPECT_EQ(RoundedCents(-0.005L), -1);
  EXPECT_EQ(RoundedCents(-0.004L), 0);
  EXPECT_EQ(RoundedCents(-0.0L), 0);
  EXPECT_EQ(RoundedCents(1e-30L), 0);
  EXPECT_EQ(FormatCents(*RoundedCents(-0.004L)), "0.00");
}

// Beyond the range of Cents there are no cents, and a value keeps the
// figure FormatMoney writes; a value that is not finite shows "--".
TEST(RoundedCents, ValuesWithoutCents) {
  EXPECT_EQ(RoundedCents(9e16L), 9'000'000'000'000'000'000);
  EXPECT_EQ(RoundedCents(-9e16L), -9'000'000'000'000'000'000);
  EXPECT_EQ(RoundedCents(1e17L), std::nullopt);
  EXPECT_EQ(RoundedCents(std::numeric_limits<long double>::infinity()), std::nullopt);
  EXPECT_EQ(RoundedCents(std::numeric_limits<long double>::quiet_NaN()), std::nullopt);

  const struct {
    long double value;
    const char* text;
    bool finite;
  } cases[] = {
      {1e17L, "100000000000000000.00", true},
      {1e20, "100000000000000000000.00", true},
      {-1e25, "-10000000000000000900000000.00", true},
      {std::numeric_limits<long double>::infinity(), "--", false},
      {-std::numeric_limits<long double>::infinity(), "--", false},
      {std::numeric_limits<long double>::quiet_NaN(), "--", false},
  };
  for (const auto& c : cases) {
    const Money money(c.value);
    EXPECT_EQ(money.cents(), std::nullopt) << c.text;
    EXPECT_EQ(money.Text(), c.text);
    EXPECT_EQ(money.Text(), FormatMoney(c.value));
    EXPECT_EQ(money.finite(), c.finite) << c.text;
  }
  // An encoding the x87 takes for no number (an exponent without the
  // integer bit) is no finite value either.
  long double unnormal = 0;
  const unsigned char bits[10] = {0, 0, 0x3b, 0x74, 0x26, 0xf5, 0x6b, 0x0c, 0x43, 0};
  std::memcpy(&unnormal, bits, sizeof bits);
  EXPECT_FALSE(std::isfinite(unnormal));
  EXPECT_EQ(RoundedCents(unnormal), std::nullopt);
  EXPECT_EQ(FormatMoney(unnormal), "--");

  EXPECT_EQ(Money(std::numeric_limits<long double>::quiet_NaN()),
            Money(std::numeric_limits<long double>::quiet_NaN()));
  EXPECT_NE(Money(1e20), Money(1e21));
  EXPECT_EQ(Money(2300), Money::FromCents(230000));
}

TEST(FormatCents, TwoDecimalsAndTheSign) {
  EXPECT_EQ(FormatCents(0), "0.00");
  EXPECT_EQ(FormatCents(5), "0.05");
  EXPECT_EQ(FormatCents(-5), "-0.05");
  EXPECT_EQ(FormatCents(-120), "-1.20");
  EXPECT_EQ(FormatCents(4144'00), "4144.00");
  EXPECT_EQ(FormatCents(std::numeric_limits<Cents>::max()), "92233720368547758.07");
  EXPECT_EQ(FormatCents(std::numeric_limits<Cents>::min()), "-92233720368547758.08");
}

}  // namespace
}  // namespace tallivo
