#pragma once
// Acceptance fees (案件受理费) and application fees (申请费) of the fee
// regulation. Every bracket bound belongs to the lower bracket.
#include "core/precision.h"

namespace tallivo {

// Acceptance fees: stored as doubles, as the main window keeps them.
double PropertyCaseFee(double amount);
double DivorceCaseFee(double amount, int divorce_base);
double PersonalityCaseFee(double amount, int personality_base);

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
