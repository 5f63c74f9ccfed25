// Speed of the calculations behind each keystroke.
#include <benchmark/benchmark.h>

#include "core/dates.h"
#include "core/fees.h"
#include "core/money.h"
#include "core/reports.h"

namespace {

using namespace tallivo;

// One keystroke on the fee tabs: the three acceptance fees and the three
// application fees of an amount, formatted, plus the amount in words.
void BM_AcceptanceAndApplication(benchmark::State& state) {
  double amount = 1234567.89;
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount);
    std::string texts[7] = {
        AmountToChinese(amount),
        FormatMoney(PropertyCaseFee(amount)),
        FormatMoney(DivorceCaseFee(amount, 50)),
        FormatMoney(PersonalityCaseFee(amount, 100)),
        FormatMoney(EnforcementFee(amount)),
        FormatMoney(PreservationFee(amount)),
        FormatMoney(PaymentOrderFee(amount)),
    };
    benchmark::DoNotOptimize(texts);
  }
}
BENCHMARK(BM_AcceptanceAndApplication);

void BM_AmountToChinese(benchmark::State& state) {
  double amount = 100010000.05;
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount);
    benchmark::DoNotOptimize(AmountToChinese(amount));
  }
}
BENCHMARK(BM_AmountToChinese);

// The delay-interest report over every rate period (40 segments, and 34
// more before 2014-08-01), as the memo and tallivo-calc show it: the value,
// its blocks and their lines.
void BM_DelayInterestAllPeriods(benchmark::State& state) {
  const DaySerial start = *ParseIsoDate("1991-04-21");
  const DaySerial end = *ParseIsoDate("2026-12-15");
  const CalculationData tables = CalculationData::BuiltIn();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ReportLines(DelayInterestReport(ComputeDelayInterest("1000000", start, end, tables))));
  }
}
BENCHMARK(BM_DelayInterestAllPeriods);

}  // namespace

BENCHMARK_MAIN();
