#pragma once
// The enforcement ledger (执行款计算): what a judgment debtor still owes on a
// given day after partial payments, and what each payment paid.
//
// A judgment orders 本金 (bearing general interest), other money debts (违约金,
// 律师费 …), litigation costs to be repaid and possibly interest fixed as a
// sum; from the first day of delayed performance the doubled part of 民事诉讼法
// 第二百六十四条 runs at 0.000175 a day on the unpaid money debts (法释〔2014〕8号).
// Payments are credited, after accrual up to their day, to the costs, the
// general interest, the other debts and the 本金, and only then to the doubled
// part (art. 4); the 本金优先 order credits 本金 first.
//
// Money is exact: integer cents, rates as decimal fractions, every product in
// 128-bit integers, each accrual piece rounded once to the cent, half up, so
// that the pieces add up to every total.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation_data.h"
#include "core/cents.h"
#include "core/dates.h"

namespace tallivo {

// The largest amount the ledger takes: 999,999,999,999.99 yuan.
inline constexpr Cents kMaxLedgerCents = 99'999'999'999'999;

// The most payments and excluded periods a case has, and the refusals of
// more (LedgerCaseError; the window refuses a paste that would go beyond).
inline constexpr std::size_t kMaxLedgerPayments = 10000;
inline constexpr std::size_t kMaxLedgerExclusions = 1000;
inline constexpr std::string_view kTooManyPaymentsText = "付款笔数过多（最多10000笔）。";
inline constexpr std::string_view kTooManyExclusionsText = "排除期间过多（最多1000段）。";

// An exact non-negative decimal: numerator over 10^scale. Typed rates and
// multipliers (core/readers.h: ParseDecimal) have at most six decimals and
// are at most 1000.
struct Decimal {
  std::int64_t units = 0;
  int scale = 0;  // 0..6 as typed, 0..8 for an applied rate
  friend bool operator==(const Decimal&, const Decimal&) = default;
};
inline constexpr int kMaxDecimalPlaces = 6;
inline constexpr std::int64_t kMaxDecimalWhole = 1000;
// "1.3", "4.35": the shortest decimal text.
std::string FormatDecimal(const Decimal& value);

enum class GeneralInterest { kNone, kFixedRate, kLpr };
enum class CreditOrder { kLegal, kPrincipalFirst };

struct LedgerPayment {
  DaySerial date = 0;
  Cents amount = 0;
  friend bool operator==(const LedgerPayment&, const LedgerPayment&) = default;
};

// A period left out of the doubled part, both days included.
struct LedgerExclusion {
  DaySerial from = 0;
  DaySerial to = 0;
  friend bool operator==(const LedgerExclusion&, const LedgerExclusion&) = default;
};

// The inputs of one case.
struct LedgerCase {
  Cents principal = 0;        // 本金
  Cents other = 0;            // 其他金钱债务
  Cents costs = 0;            // 诉讼费用
  bool costs_in_base = true;  // the costs bear the doubled part
  Cents fixed_interest = 0;   // 已确定的一般债务利息
  GeneralInterest interest = GeneralInterest::kNone;
  // kFixedRate: the annual rate in percent; kLpr: the multiplier of the
  // one-year LPR.
  Decimal interest_rate;
  std::optional<DaySerial> interest_from;  // 起息日, needed with a rule
  int days_in_year = 360;                  // 360 or 365
  DaySerial delay_from = 0;                // 迟延履行起算日
  DaySerial until = 0;                     // 计算至
  std::vector<LedgerPayment> payments;     // as typed; same-day ones keep this order
  std::vector<LedgerExclusion> exclusions;
  CreditOrder order = CreditOrder::kLegal;
  bool count_payment_day = false;  // 计入清偿当日: a payment counts from the next day
  friend bool operator==(const LedgerCase&, const LedgerCase&) = default;
};

// The balances of the five items.
struct LedgerBalances {
  Cents principal = 0;
  Cents other = 0;
  Cents costs = 0;
  Cents interest = 0;  // general interest: fixed plus accrued, unpaid
  Cents doubled = 0;   // 加倍部分债务利息, unpaid
  Cents Total() const { return principal + other + costs + interest + doubled; }
  friend bool operator==(const LedgerBalances&, const LedgerBalances&) = default;
};

// One payment and what it paid.
struct LedgerRow {
  DaySerial date = 0;
  Cents amount = 0;
  LedgerBalances paid;   // what the payment paid of each item
  Cents overpaid = 0;    // left over after every item
  LedgerBalances after;  // the balances after it
};

enum class PieceKind { kGeneral, kDoubled };

// One accrual piece: an interval with one base and one rate.
struct LedgerPiece {
  PieceKind kind = PieceKind::kDoubled;
  DaySerial from = 0;  // first day
  DaySerial to = 0;    // last day (included)
  Cents base = 0;
  // kGeneral: the annual rate in percent as applied (the LPR times the
  // multiplier); kDoubled: unused.
  Decimal annual_rate;
  Decimal lpr;   // kGeneral under the LPR rule: the one-year LPR of the piece
  int days = 0;  // the days counted (excluded days left out)
  Cents amount = 0;
};

struct LedgerValue {
  LedgerCase input;
  // A refusal, the Chinese message; empty when computed.
  std::string stop;
  LedgerBalances owed;
  Cents paid_total = 0;
  Cents overpaid = 0;
  std::vector<LedgerRow> rows;      // in crediting order
  std::vector<LedgerPiece> pieces;  // in time order, general before doubled on each interval
  // General interest at the LPR: a publication due by the data's day and
  // missing that its period reaches (MissingLprText), and the publications
  // of its period that did not come built in.
  std::vector<std::string> warnings;
  std::vector<LprSource> lpr_sources;
};

// 2014-08-01: the doubled part of the 2014 interpretation runs from here.
DaySerial LedgerFirstDelayDay();

// The refusal of a case, or the empty text: S before 2014-08-01, an LPR rule
// from before 2019-08-20 or without its publications, a rule without 起息日,
// a payment of nothing or after 计算至, an exclusion ending before it starts,
// a year other than 360 or 365 days, an amount out of range.
std::string LedgerCaseError(const LedgerCase& input);

// The ledger of a case over the LPR publications of `data`.
LedgerValue ComputeLedger(const LedgerCase& input, const CalculationData& data);

// The eight totals as "name<TAB>figure" lines, a line "提示<TAB>…" for each
// warning, an empty line, the crediting table and the accrual pieces
// (tab-separated, one heading line each).
std::vector<std::string> LedgerLines(const LedgerValue& value);

// The eight totals as the lines name them, in order.
struct LedgerTotal {
  std::string_view name;
  Cents figure = 0;
};
std::vector<LedgerTotal> LedgerTotals(const LedgerValue& value);

// The rate of the doubled part (日万分之一点七五) as pieces and sheets write it.
inline constexpr std::string_view kDoubledRateText = "日0.0175%";

// "年4.35%" / "年3.45%×1.3": the rate of a general-interest piece.
std::string PieceRateText(const LedgerPiece& piece, const LedgerCase& input);

}  // namespace tallivo
