// The ledger's case file: whatever the text, a case the reader accepts is
// one the ledger computes without a refusal, writes back to the same case,
// and whose balances account for every cent: what is owed plus what was paid
// (less the overpayment) is the debts plus the accrual pieces.
#include <cstdint>
#include <string_view>

#include "core/calculation_data.h"
#include "core/ledger.h"
#include "data/case_file.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallivo;
  static const CalculationData kBuiltIn = CalculationData::BuiltIn();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LedgerCase input;
  try {
    input = data::ParseCaseJson(text, ToSerial(2026, 12, 16)).ledger;
  } catch (const data::CaseFileError&) {
    return 0;
  }
  FUZZ_CHECK(data::ParseCaseJson(data::CaseJson(input), 0).ledger == input);
  const LedgerValue value = ComputeLedger(input, kBuiltIn);
  if (value.stop == "计算结果过大，无法计算。") return 0;
  FUZZ_CHECK(value.stop.empty());
  FUZZ_CHECK(value.rows.size() == input.payments.size());
  Cents accrued = 0;
  for (const LedgerPiece& p : value.pieces) {
    FUZZ_CHECK(p.amount >= 0 && p.days > 0 && p.from <= p.to);
    accrued += p.amount;
  }
  const LedgerBalances& o = value.owed;
  FUZZ_CHECK(o.principal >= 0 && o.other >= 0 && o.costs >= 0 && o.interest >= 0 &&
             o.doubled >= 0 && value.overpaid >= 0);
  FUZZ_CHECK(o.Total() + value.paid_total - value.overpaid ==
             input.principal + input.other + input.costs + input.fixed_interest + accrued);
  return 0;
}
