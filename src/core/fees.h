#pragma once
// Acceptance fees (案件受理费) and application fees (申请费) of the fee
// regulation. Every bracket bound belongs to the lower bracket.
#include <string_view>

#include "core/precision.h"

namespace tallivo {

// Acceptance fees: stored as doubles, as the main window keeps them.
double PropertyCaseFee(double amount);
double DivorceCaseFee(double amount, int divorce_base);
double PersonalityCaseFee(double amount, int personality_base);

// The per-case bases each province fixes within the legal ranges: 50 to 300
// yuan for a divorce case, 100 to 500 for a personality-rights case.
inline constexpr int kMinDivorceBase = 50;
inline constexpr int kMaxDivorceBase = 300;
inline constexpr int kMinPersonalityBase = 100;
inline constexpr int kMaxPersonalityBase = 500;
// The bases in force until the user sets others: the lowest of each range.
inline constexpr int kDefaultDivorceBase = 50;
inline constexpr int kDefaultPersonalityBase = 100;

// The refusal of bases outside their ranges (the divorce base checked
// first); empty when both are allowed. The fee-base dialog, the acceptance
// command and the batch all check with it.
std::string_view FeeBasesError(int divorce_base, int personality_base);
// The fee-base dialog's refusal of a base that is not an integer.
inline constexpr std::string_view kFeeBaseNotInteger = "出错，请确认输入的是小写数字。操作被退回。";

// The three acceptance fees of an amount, halved (减半) where asked.
struct AcceptanceFees {
  double property = 0;
  double divorce = 0;
  double personality = 0;
};
AcceptanceFees AcceptanceFeesOf(double amount, int divorce_base, int personality_base, bool half);

// Application fees: never stored; their extended value goes straight to
// FormatMoney (1000.5 gives a preservation fee of 30.01, not 30.00).
Extended EnforcementFee(double amount);
Extended PreservationFee(double amount);
Extended PaymentOrderFee(double amount);

}  // namespace tallivo
