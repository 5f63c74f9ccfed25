/*
 * Turns a disputed amount into court fees by bracket formulas that meet at every bound. The
 * acceptance fees are computed in Extended and narrowed to double once, at the return, while the
 * application fees stay in Extended for the caller. PaymentOrderFee and AcceptanceFeesOf build on
 * PropertyCaseFee, so a change to its brackets moves them too.
 */
#include "core/fees.h"

#include <initializer_list>

namespace tallivo {

double PropertyCaseFee(double a) {
  // Closed form of the cumulative schedule: 50 yuan for the first 10000,
  // then 2.5 %, 2 %, 1.5 %, 1 %, 0.9 %, 0.8 %, 0.7 %, 0.6 % and 0.5 % of the
  // parts above each bound; one linear formula per bracket.
  struct Bracket {
    double above;
    double rate;
    double fixed;
  };
  static constexpr Bracket kBrackets[] = {
      {20000000, 0.005, 41800}, {10000000, 0.006, 21800}, {5000000, 0.007, 11800},
      {2000000, 0.008, 6800},   {1000000, 0.009, 4800},   {500000, 0.01, 3800},
      {200000, 0.015, 1300},    {100000, 0.02, 300},      {10000, 0.025, -200},
  };
  // The highest bound comes first, so the first hit is the right bracket: 200000 is not above
  // 200000 and gives 200000 × 0.02 + 300 = 4300.
  for (const Bracket& b : kBrackets) {
    if (a > b.above) return static_cast<double>(static_cast<Extended>(a) * b.rate + b.fixed);
  }
  return 50;
}

double DivorceCaseFee(double a, int divorce_base) {
  if (!(a > 200000)) return divorce_base;
  return static_cast<double>((static_cast<Extended>(a) - 200000) * 0.005 + divorce_base);
}

double PersonalityCaseFee(double a, int personality_base) {
  const Extended x = a;
  if (!(a > 50000)) return personality_base;
  if (!(a > 100000)) return static_cast<double>((x - 50000) * 0.01 + personality_base);
  // The 500 is the full 1 % part between 50000 and 100000: 150000 with base 100 gives 250 + 500 +
  // 100 = 850.
  return static_cast<double>(((x - 100000) * 0.005 + 500) + personality_base);
}

std::string_view FeeBasesError(int divorce_base, int personality_base) {
  if (divorce_base > kMaxDivorceBase || divorce_base < kMinDivorceBase) {
    return "离婚案件收费基数设定高于或低于法定数，操作被退回。";
  }
  if (personality_base > kMaxPersonalityBase || personality_base < kMinPersonalityBase) {
    return "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。";
  }
  return {};
}

Extended EnforcementFee(double a) {
  const Extended x = a;
  if (!(a > 10000)) return 50;
  if (!(a > 500000)) return x * 0.015 - 100;
  if (!(a > 5000000)) return (x - 500000) * 0.01 + 7400;
  if (a > 10000000) return (x - 10000000) * 0.001 + 77400;
  return (x - 5000000) * 0.005 + 52400;
}

Extended PreservationFee(double a) {
  const Extended x = a;
  Extended fee;
  if (!(a > 1000)) {
    fee = 30;
  } else if (a > 100000) {
    fee = (x - 100000) * 0.005 + 1020;
  } else {
    fee = x * 0.01 + 20;
  }
  // The cap takes effect above 896000, where the last formula reaches 5000.
  if (fee > 5000) fee = 5000;
  return fee;
}

Extended PaymentOrderFee(double a) {
  // One third of the property-case fee: a product with the extended constant
  // nearest to 1/3, not a division by 3.
  return static_cast<Extended>(PropertyCaseFee(a)) * kOneThird;
}

AcceptanceFees AcceptanceFeesOf(double amount, int divorce_base, int personality_base, bool half) {
  AcceptanceFees fees{PropertyCaseFee(amount), DivorceCaseFee(amount, divorce_base),
                      PersonalityCaseFee(amount, personality_base)};
  if (half) {
    // Halving comes after the bases are added, so they are halved too: a divorce fee of 50 becomes
    // 25.
    for (double* fee : {&fees.property, &fees.divorce, &fees.personality}) {
      *fee = static_cast<double>(static_cast<Extended>(*fee) * 0.5);
    }
  }
  return fees;
}

}  // namespace tallivo
