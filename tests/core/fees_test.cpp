#include "core/fees.h"

#include <gtest/gtest.h>

#include "core/readers.h"
#include "core/money.h"

#include <string>

namespace tallivo {
namespace {

TEST(AcceptanceFees, ScheduleWithDefaultBases) {
  // At 250000 the property fee is 50 + 2250 + 2000 + 750 = 5050. Divorce takes 50 plus 0.5 % of
  // the 50000 above 200000, so 300; personality takes 100 + 500 + 750 = 1350, at 1 % from 50000 to
  // 100000 and 0.5 % above.
  const struct {
    double amount;
    const char* property;
    const char* divorce;
    const char* personality;
  } cases[] = {
      {0.01, "50.00", "50.00", "100.00"},
      {10000, "50.00", "50.00", "100.00"},
      {50000, "1050.00", "50.00", "100.00"},
      {100000, "2300.00", "50.00", "600.00"},
      {200000, "4300.00", "50.00", "1100.00"},
      {250000, "5050.00", "300.00", "1350.00"},
      {1000000, "13800.00", "4050.00", "5100.00"},
      {20000000, "141800.00", "99050.00", "100100.00"},
      {30000000, "191800.00", "149050.00", "150100.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMoney(PropertyCaseFee(c.amount)), c.property) << c.amount;
    EXPECT_EQ(FormatMoney(DivorceCaseFee(c.amount, 50)), c.divorce) << c.amount;
    EXPECT_EQ(FormatMoney(PersonalityCaseFee(c.amount, 100)), c.personality) << c.amount;
  }
}

// Both neighbouring formulas agree at every bound, and the bound itself
// belongs to the lower bracket.
TEST(AcceptanceFees, BracketBoundsAreContinuous) {
  const struct {
    double bound;
    double fee;
  } bounds[] = {{10000, 50},       {100000, 2300},    {200000, 4300},
                {500000, 8800},    {1000000, 13800},  {2000000, 22800},
                {5000000, 46800},  {10000000, 81800}, {20000000, 141800}};
  for (const auto& b : bounds) {
    EXPECT_DOUBLE_EQ(PropertyCaseFee(b.bound), b.fee) << b.bound;
    // One fen more adds at most 0.01 × 2.5 % = 0.00025, so a tolerance of 0.001 still shows a jump
    // between brackets.
    EXPECT_NEAR(PropertyCaseFee(b.bound + 0.01), b.fee, 0.001) << b.bound;
  }
  // Up to 200000 for divorce and 50000 for personality the base is the whole fee. Above that it is
  // added to the percentage: 500 + 50000 × 1 % = 1000.
  EXPECT_EQ(DivorceCaseFee(200000, 80), 80);
  EXPECT_EQ(PersonalityCaseFee(50000, 200), 200);
  EXPECT_EQ(FormatMoney(DivorceCaseFee(100000, 300)), "300.00");
  EXPECT_EQ(FormatMoney(PersonalityCaseFee(100000, 500)), "1000.00");
}

TEST(AcceptanceFees, FeeBasesWithinTheLegalRanges) {
  const std::string divorce = "离婚案件收费基数设定高于或低于法定数，操作被退回。";
  const std::string personality = "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。";
  // The divorce base runs from 50 to 300 and the personality base from 100 to 500, ends included.
  // Divorce is tested first, so with both out of range, as for 20 and 20, only its text comes
  // back.
  const struct {
    int divorce_base, personality_base;
    std::string error;
  } cases[] = {
      {50, 100, ""},          {300, 500, ""},          {80, 200, ""},
      {49, 100, divorce},     {301, 100, divorce},     {50, 99, personality},
      {50, 501, personality}, {20, 20, divorce},       {-2147483647 - 1, 100, divorce},
      {2147483647, 2147483647, divorce},               {300, -2147483647 - 1, personality},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FeeBasesError(c.divorce_base, c.personality_base), c.error)
        << c.divorce_base << " " << c.personality_base;
  }
}

TEST(ApplicationFees, Schedule) {
  const struct {
    double amount;
    // 50 up to 10000, then 1.5 % to 500000, 1 % to 5000000, 0.5 % to 10000000 and 0.1 % above:
    // 500000 gives 50 + 7350 = 7400.
    const char* enforcement;
    // The cap of 5000 is reached at 896000: 30 + 990 + 3980. At 895999 the fee is 4999.995, which
    // already rounds to 5000.00.
    const char* preservation;
    // A third of the property fee, so the lowest is 50 / 3 = 16.67.
    const char* payment_order;
  } cases[] = {
      {0.01, "50.00", "30.00", "16.67"},
      {1000, "50.00", "30.00", "16.67"},
      {1000.5, "50.00", "30.01", "16.67"},
      {2000, "50.00", "40.00", "16.67"},
      {10000, "50.00", "120.00", "16.67"},
      {100000, "1400.00", "1020.00", "766.67"},
      {500000, "7400.00", "3020.00", "2933.33"},
      {895999, "11359.99", "5000.00", "4253.33"},
      {896000, "11360.00", "5000.00", "4253.33"},
      {1000000, "12400.00", "5000.00", "4600.00"},
      {5000000, "52400.00", "5000.00", "15600.00"},
      {10000000, "77400.00", "5000.00", "27266.67"},
      {30000000, "97400.00", "5000.00", "63933.33"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMoney(EnforcementFee(c.amount)), c.enforcement) << c.amount;
    EXPECT_EQ(FormatMoney(PreservationFee(c.amount)), c.preservation) << c.amount;
    EXPECT_EQ(FormatMoney(PaymentOrderFee(c.amount)), c.payment_order) << c.amount;
  }
  // Sixteen is written with a leading 一, and a sum without jiao or fen ends at 元.
  EXPECT_EQ(AmountToChinese(static_cast<double>(PaymentOrderFee(10000))), "一十六元六角七分");
  EXPECT_EQ(AmountToChinese(static_cast<double>(PreservationFee(10000))), "一百二十元");
}

// A fee reads the same in figures and in words. The first three fees lie a
// hair above a half fen in extended precision and just below it once stored
// as a double; 1001.5 lies above it in both, yet +0.005 on the double sum
// still falls short of the next fen.
TEST(ApplicationFees, WordsNameTheCentsOfTheFigure) {
  const struct {
    double amount;
    // A pointer to the fee function, so one table serves all three application fees.
    Extended (*fee)(double);
    const char* figure;
    const char* words;
  } cases[] = {
      {1000.5, PreservationFee, "30.01", "三十元零一分"},                  // 1000.5 × 1 % + 20
      {896000.5, EnforcementFee, "11360.01", "一万一千三百六十元零一分"},  // 396000.5 × 1 % + 7400
      {5000001, EnforcementFee, "52400.01", "五万二千四百元零一分"},       // 1 × 0.5 % + 52400
      {1001.5, PreservationFee, "30.02", "三十元零二分"},                  // 30.015
      {1010.5, PreservationFee, "30.11", "三十元一角一分"},                // 30.105
      {896000.5, PaymentOrderFee, "4253.34", "四千二百五十三元三角四分"},
      {10000, PaymentOrderFee, "16.67", "一十六元六角七分"},
      {100000, EnforcementFee, "1400.00", "一千四百元"},
  };
  for (const auto& c : cases) {
    // Has to stay Extended until MoneyText rounds it; a double here would put the first three rows
    // one fen too low.
    const Extended fee = c.fee(c.amount);
    EXPECT_EQ(MoneyText(fee, false), c.figure) << c.amount;
    EXPECT_EQ(MoneyText(fee, true), c.words) << c.amount;
  }

  // Through every bracket of both schedules, on whole and half yuan: the
  // words name the figure.
  for (double a = 1; a < 12e6; a += 37.5) {
    for (const Extended fee : {EnforcementFee(a), PreservationFee(a), PaymentOrderFee(a)}) {
      const std::string figure = MoneyText(fee, false);
      // The printed figure is read back and put into words, so the comparison is with the number a
      // reader sees, not with the unrounded fee.
      const auto value = ParseAmount(figure);
      // ASSERT and not EXPECT: the sweep covers 320000 amounts and stops at the first mismatch,
      // and an empty value is never dereferenced.
      ASSERT_TRUE(value.has_value()) << figure;
      ASSERT_EQ(MoneyText(fee, true), AmountToChinese(*value)) << a << " " << figure;
    }
  }
}

}  // namespace
}  // namespace tallivo
