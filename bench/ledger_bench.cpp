// The enforcement ledger of a long enforcement: 200 payments over ten years
// with general interest at the one-year LPR times 1.3, so that the accrual is
// cut at every payment and at every change of the LPR, and two periods left
// out of the doubled part. The window recomputes it at every keystroke.
#include <benchmark/benchmark.h>

#include "core/calculation_data.h"
#include "core/ledger.h"

namespace {

using namespace tallivo;

LedgerCase LongEnforcement() {
  LedgerCase c;
  c.principal = 50'000'000'00;
  c.other = 1'200'000'00;
  c.costs = 256'800'00;
  c.interest = GeneralInterest::kLpr;
  c.interest_rate = {13, 1};
  c.interest_from = ToSerial(2019, 8, 20);
  c.delay_from = ToSerial(2019, 8, 20);
  c.until = ToSerial(2029, 8, 19);
  const DaySerial first = ToSerial(2019, 9, 1);
  for (int i = 0; i < 200; ++i) {
    // Every 18 days or so, amounts that vary.
    c.payments.push_back({first + i * 18, 150'000'00 + (i % 7) * 12'345'67});
  }
  c.exclusions = {{ToSerial(2020, 2, 1), ToSerial(2020, 4, 30)},
                  {ToSerial(2022, 5, 1), ToSerial(2022, 5, 31)}};
  return c;
}

void BM_Ledger200PaymentsTenYears(benchmark::State& state) {
  const LedgerCase input = LongEnforcement();
  const CalculationData data = CalculationData::BuiltIn();
  const LedgerValue once = ComputeLedger(input, data);
  if (!once.stop.empty() || once.rows.size() != 200) {
    state.SkipWithError("the case does not compute");
    return;
  }
  state.counters["pieces"] = static_cast<double>(once.pieces.size());
  for (auto _ : state) {
    const LedgerValue value = ComputeLedger(input, data);
    benchmark::DoNotOptimize(value.owed);
    benchmark::DoNotOptimize(LedgerLines(value));
  }
}
BENCHMARK(BM_Ledger200PaymentsTenYears)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
