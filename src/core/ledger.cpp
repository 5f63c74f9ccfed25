/*
 * Works out what is still owed after a series of dated payments, and writes the result as
 * tab-separated lines. ComputeLedger runs LedgerCaseError first, because Ledger uses the optional
 * interest day and the decimal scales without checking them. Ledger then takes the payments in
 * date order: AccrueTo adds interest up to a payment, Credit sets the payment against the
 * balances, and a last accrual reaches the closing day. Interest beyond the cap throws Overflow,
 * which ComputeLedger turns into a refusal. The text functions at the end only read the finished
 * value.
 */
#include "core/ledger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "core/lpr.h"
#include "core/publications.h"

namespace tallivo {
namespace {

__extension__ typedef __int128 Wide;  // GCC and Clang; wide enough for every product

// Indexed by a Decimal's scale, 0 to 10. An LPR piece has two places more than the case's
// multiplier, so kMaxDecimalPlaces can be 8 at the most without a longer table.
constexpr std::int64_t kPowersOfTen[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000};
// Accrued interest beyond this (a trillion yuan) is no figure a court
// states; it also keeps every sum of balances far inside 64 bits.
constexpr Wide kMaxAccrued = Wide{100'000'000'000'000'000};

// The doubled part: 0.000175 a day, as 175 / 10^6.
constexpr std::int64_t kDoubledPerMillion = 175;

// num / den rounded to the nearest integer, a half up (both non-negative).
Wide RoundedQuotient(Wide num, Wide den) { return (2 * num + den) / (2 * den); }

struct Overflow : std::runtime_error {
  Overflow() : std::runtime_error("overflow") {}
};

// The comparison is made in 128 bits before the cast, so the narrowing cannot lose digits. Only
// the upper bound is tested; callers pass non-negative amounts.
Cents CheckedAccrual(Wide amount) {
  if (amount > kMaxAccrued) throw Overflow();
  return static_cast<Cents>(amount);
}

// The LPR publications as changes of the one-year rate: a publication that
// repeats the rate before it starts no new piece. Rates in hundredths of a
// percent (the publications have two decimals).
struct LprChange {
  DaySerial date = 0;
  std::int64_t hundredths = 0;
};

// Relies on the publications being in date order. Rates of 3.85, 3.85 and 3.80 give two changes,
// 385 and 380, the first keeping the earlier date.
std::vector<LprChange> LprChanges(std::span<const LprPublication> publications) {
  std::vector<LprChange> changes;
  for (const LprPublication& p : publications) {
    // Rounded, not cut off: the product of a binary fraction and 100 can land just below the whole
    // number meant.
    const auto hundredths = static_cast<std::int64_t>(std::llround(p.one_year * 100));
    if (changes.empty() || changes.back().hundredths != hundredths) {
      changes.push_back({p.date, hundredths});
    }
  }
  return changes;
}

// The exclusions sorted and merged: overlapping or touching ranges count once.
std::vector<LedgerExclusion> MergedExclusions(std::vector<LedgerExclusion> ranges) {
  // Both the merging below and the early break in CountedDays need this order.
  std::sort(ranges.begin(), ranges.end(),
            [](const LedgerExclusion& a, const LedgerExclusion& b) { return a.from < b.from; });
  std::vector<LedgerExclusion> merged;
  for (const LedgerExclusion& r : ranges) {
    if (!merged.empty() && r.from <= merged.back().to + 1) {
      // A range lying inside the one before must not shorten it: 1 to 10 followed by 3 to 5 stays
      // 1 to 10.
      merged.back().to = std::max(merged.back().to, r.to);
    } else {
      merged.push_back(r);
    }
  }
  return merged;
}

// The days of [from, end) outside the excluded ranges.
int CountedDays(DaySerial from, DaySerial end, const std::vector<LedgerExclusion>& excluded) {
  int days = end - from;
  for (const LedgerExclusion& r : excluded) {
    if (r.from >= end) break;
    const DaySerial a = std::max(from, r.from);
    // An exclusion includes its last day while `end` is not counted, hence the + 1. For days 10 to
    // 19 (end 20) and an exclusion of 15 to 25, a is 15 and b is 20, leaving 5 days. As the ranges
    // are merged, no day is taken off twice.
    const DaySerial b = std::min(end, r.to + 1);
    if (b > a) days -= b - a;
  }
  return days;
}

// Serves one Run: the balances and last_ move forward and are not reset. It keeps references to
// the case and the result, so both must outlive it.
class Ledger {
 public:
  Ledger(const LedgerCase& input, const CalculationData& data, LedgerValue& value)
      : in_(input),
        value_(value),
        excluded_(MergedExclusions(input.exclusions)),
        last_(std::min(input.delay_from, input.interest_from.value_or(input.delay_from))) {
    if (in_.interest == GeneralInterest::kLpr) lpr_ = LprChanges(data.lpr());
    owed_.principal = in_.principal;
    owed_.other = in_.other;
    owed_.costs = in_.costs;
    // Interest fixed beforehand joins the interest balance: payments reduce it, but it is part of
    // no base and bears no interest itself.
    owed_.interest = in_.fixed_interest;
  }

  void Run() {
    std::vector<LedgerPayment> payments = in_.payments;
    // Stable, so payments of one day are credited in the order entered. The second finds no days
    // left to accrue.
    std::stable_sort(
        payments.begin(), payments.end(),
        [](const LedgerPayment& a, const LedgerPayment& b) { return a.date < b.date; });
    // With the payment day counted, a payment on day 10 accrues up to day 11 exclusive, so day 10
    // still bears interest on the balance before the payment; otherwise day 10 already runs on the
    // reduced one.
    const int shift = in_.count_payment_day ? 1 : 0;
    for (const LedgerPayment& p : payments) {
      AccrueTo(p.date + shift);
      Credit(p);
    }
    AccrueTo(in_.until + shift);
    value_.owed = owed_;
  }

 private:
  // Accrual from the last event up to `end` (not included): the balances
  // change from `end` on.
  void AccrueTo(DaySerial end) {
    // A payment before any interest starts is credited without accrual, and last_ does not move
    // back.
    if (end <= last_) return;
    const DaySerial from = last_;
    last_ = end;
    AccrueGeneral(from, end);
    AccrueDoubled(from, end);
  }

  void AccrueGeneral(DaySerial from, DaySerial end) {
    // The kNone test has to come before the next line, since interest_from may be empty in that
    // case.
    if (in_.interest == GeneralInterest::kNone || owed_.principal == 0) return;
    from = std::max(from, *in_.interest_from);
    if (from >= end) return;
    if (in_.interest == GeneralInterest::kFixedRate) {
      AddGeneralPiece(from, end, in_.interest_rate, Decimal{});
      return;
    }
    // The publication in effect on `from`, then each change inside the interval.
    auto it = std::upper_bound(lpr_.begin(), lpr_.end(), from,
                               [](DaySerial d, const LprChange& c) { return d < c.date; });
    --it;  // LedgerCaseError made sure a publication precedes 起息日
    while (from < end) {
      const auto next = it + 1;
      // A change on day 150 splits the interval from 100 to 200 into 100 to 149 and 150 to 199.
      // One dated on `end` itself is left to the next accrual.
      const DaySerial piece_end = next != lpr_.end() && next->date < end ? next->date : end;
      const Decimal lpr{it->hundredths, 2};
      // The scales add up as the units multiply: 3.45 (345, scale 2) times 1.5 (15, scale 1) is
      // 5175 with scale 3, or 5.175%.
      const Decimal applied{it->hundredths * in_.interest_rate.units, 2 + in_.interest_rate.scale};
      AddGeneralPiece(from, piece_end, applied, lpr);
      from = piece_end;
      it = next;
    }
  }

  // base × rate% × days ÷ (360 or 365), rounded once.
  void AddGeneralPiece(DaySerial from, DaySerial end, Decimal annual_rate, Decimal lpr) {
    const int days = end - from;
    // Widening the first factor makes the whole product 128 bits. For 10,000,000 cents at 5.175%
    // over 30 days of a 360-day year, num is 1,552,500,000,000 and den 1000 × 100 × 360 =
    // 36,000,000, giving 43,125 cents. The 100 turns the percentage into a fraction.
    const Wide num = Wide{owed_.principal} * annual_rate.units * days;
    const Wide den = Wide{kPowersOfTen[annual_rate.scale]} * 100 * in_.days_in_year;
    const Cents amount = CheckedAccrual(RoundedQuotient(num, den));
    value_.pieces.push_back(
        {PieceKind::kGeneral, from, end - 1, owed_.principal, annual_rate, lpr, days, amount});
    owed_.interest = CheckedAccrual(Wide{owed_.interest} + amount);
  }

  // base × 0.000175 × days, the excluded days left out, rounded once.
  void AccrueDoubled(DaySerial from, DaySerial end) {
    from = std::max(from, in_.delay_from);
    if (from >= end) return;
    // Neither kind of interest is in the base, so nothing is compounded, and the order of the two
    // accruals affects only the order of the pieces.
    const Cents base = owed_.principal + owed_.other + (in_.costs_in_base ? owed_.costs : 0);
    const int days = CountedDays(from, end, excluded_);
    if (base == 0 || days == 0) return;
    // For a base of 10,000,000 cents and 30 days: 10,000,000 × 175 × 30 ÷ 1,000,000 = 52,500
    // cents.
    const Cents amount =
        CheckedAccrual(RoundedQuotient(Wide{base} * kDoubledPerMillion * days, 1'000'000));
    // The dates span the whole interval, excluded days included, so `days` can be smaller than
    // they suggest.
    value_.pieces.push_back({PieceKind::kDoubled, from, end - 1, base, {}, {}, days, amount});
    owed_.doubled = CheckedAccrual(Wide{owed_.doubled} + amount);
  }

  void Credit(const LedgerPayment& payment) {
    LedgerRow row;
    row.date = payment.date;
    row.amount = payment.amount;
    Cents left = payment.amount;
    // Pays as much of one balance as the money left allows and lowers both, so no balance goes
    // below zero and the order of the calls is the order of crediting.
    auto take = [&left](Cents& owed, Cents& paid) {
      paid = std::min(owed, left);
      owed -= paid;
      left -= paid;
    };
    if (in_.order == CreditOrder::kLegal) {
      take(owed_.costs, row.paid.costs);
      take(owed_.interest, row.paid.interest);
      take(owed_.other, row.paid.other);
      take(owed_.principal, row.paid.principal);
    } else {
      take(owed_.principal, row.paid.principal);
      take(owed_.other, row.paid.other);
      take(owed_.interest, row.paid.interest);
      take(owed_.costs, row.paid.costs);
    }
    // The doubled part comes last under either order.
    take(owed_.doubled, row.paid.doubled);
    // Money is left only when all balances are zero. From then on there is no base to bear
    // interest, and later payments are overpaid in full.
    row.overpaid = left;
    row.after = owed_;
    value_.paid_total += payment.amount;
    value_.overpaid += left;
    value_.rows.push_back(row);
  }

  const LedgerCase& in_;
  LedgerValue& value_;
  std::vector<LedgerExclusion> excluded_;
  // The day accrual has reached: the earlier of 起息日 and 迟延履行起算日 at first.
  DaySerial last_;
  LedgerBalances owed_;
  std::vector<LprChange> lpr_;
};

std::string MessageDate(DaySerial date) { return FormatIsoDate(date); }

}  // namespace

std::string FormatDecimal(const Decimal& value) {
  std::string text = std::to_string(value.units / kPowersOfTen[value.scale]);
  if (value.scale == 0) return text;
  std::string fraction = std::to_string(value.units % kPowersOfTen[value.scale]);
  // Restores the zeros that the remainder lost: 3050 with scale 3 leaves 50, padded to "050" and
  // then trimmed to "05", giving "3.05".
  fraction.insert(0, static_cast<std::size_t>(value.scale) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

DaySerial LedgerFirstDelayDay() { return ConstantSerial(2014, 8, 1); }

// Returns the first fault found, or an empty text. It looks at the case alone; whether the data
// holds a fitting LPR is for ComputeLedger to check.
std::string LedgerCaseError(const LedgerCase& in) {
  for (const Cents amount : {in.principal, in.other, in.costs, in.fixed_interest}) {
    if (amount < 0) return "金额不能为负数。";
    if (amount > kMaxLedgerCents) return "金额过大，无法计算。";
  }
  if (in.delay_from < LedgerFirstDelayDay()) {
    return "迟延履行起算日不能早于2014年8月1日；此前的迟延履行期间请在“迟延利息”页计算。";
  }
  const auto pickable = [](DaySerial d) { return d >= kFirstPickableDay && d <= kLastPickableDay; };
  if (!pickable(in.delay_from) || (in.interest_from && !pickable(*in.interest_from))) {
    return "日期超出可选范围（1752-09-14 至 9999-12-31）。";
  }
  if (in.days_in_year != 360 && in.days_in_year != 365) return "一年的天数只能是360或365。";
  if (in.interest != GeneralInterest::kNone) {
    if (!in.interest_from) return "请填写一般债务利息的起息日。";
    // The scale is tested before it indexes kPowersOfTen, so these conditions must keep their
    // order. A rate of zero passes.
    if (in.interest_rate.units < 0 || in.interest_rate.scale < 0 ||
        in.interest_rate.scale > kMaxDecimalPlaces ||
        in.interest_rate.units > kMaxDecimalWhole * kPowersOfTen[in.interest_rate.scale]) {
      return "利率或倍数有误。";
    }
    if (in.interest == GeneralInterest::kLpr && *in.interest_from < FirstLprDate()) {
      return "按一年期LPR计算的一般债务利息，起息日不能早于2019年8月20日。";
    }
  }
  if (!pickable(in.until)) return "日期超出可选范围（1752-09-14 至 9999-12-31）。";
  if (in.payments.size() > kMaxLedgerPayments) return std::string(kTooManyPaymentsText);
  for (const LedgerPayment& p : in.payments) {
    if (p.amount <= 0 || p.amount > kMaxLedgerCents) {
      return "付款金额必须大于0且不超过999999999999.99。";
    }
    if (p.date > in.until) {
      return MessageDate(p.date) + "的付款晚于计算截止日" + MessageDate(in.until) + "。";
    }
    // Only a date too early can fail here, as `until` is known to be in range and the payment is
    // not after it.
    if (!pickable(p.date)) return "日期超出可选范围（1752-09-14 至 9999-12-31）。";
  }
  if (in.exclusions.size() > kMaxLedgerExclusions) return std::string(kTooManyExclusionsText);
  for (const LedgerExclusion& e : in.exclusions) {
    if (!pickable(e.from) || !pickable(e.to))
      return "日期超出可选范围（1752-09-14 至 9999-12-31）。";
    // Both ends are included, so equal dates are a valid exclusion of one day.
    if (e.to < e.from) {
      return "排除期间" + MessageDate(e.from) + "至" + MessageDate(e.to) + "的结束日早于开始日。";
    }
  }
  return "";
}

LedgerValue ComputeLedger(const LedgerCase& input, const CalculationData& data) {
  LedgerValue value;
  value.input = input;
  value.stop = LedgerCaseError(input);
  // An empty `stop` guarantees that interest_from is set. The test of the first publication is
  // what lets AccrueGeneral step back from upper_bound without leaving the list.
  if (value.stop.empty() && input.interest == GeneralInterest::kLpr &&
      (data.lpr().empty() || data.lpr().front().date > *input.interest_from)) {
    value.stop = "没有起息日当时的一年期LPR。";
  }
  if (!value.stop.empty()) return value;
  try {
    Ledger(input, data, value).Run();
    if (input.interest == GeneralInterest::kLpr) {
      // General interest runs from 起息日 to the day accrual reaches.
      const DaySerial end = input.until + (input.count_payment_day ? 1 : 0);
      // A missing publication only adds a warning; the figures computed from the known ones stand.
      if (const auto missing = MissingLprPublication(data, *input.interest_from, end)) {
        value.warnings.push_back(MissingLprText(*missing));
      }
      value.lpr_sources = LprSourcesOfPeriod(data, *input.interest_from, end);
    }
  } catch (const Overflow&) {
    // Starts from a fresh value, because the one Ledger was filling already holds some rows and
    // pieces.
    LedgerValue refused;
    refused.input = input;
    refused.stop = "计算结果过大，无法计算。";
    return refused;
  }
  return value;
}

std::vector<LedgerTotal> LedgerTotals(const LedgerValue& value) {
  const LedgerBalances& o = value.owed;
  return {{"尚欠本金", o.principal},           {"尚欠其他金钱债务", o.other},
          {"尚欠诉讼费用", o.costs},           {"尚欠一般债务利息", o.interest},
          {"尚欠加倍部分债务利息", o.doubled}, {"尚欠合计", o.Total()},
          {"已付合计", value.paid_total},      {"多付", value.overpaid}};
}

std::string PieceRateText(const LedgerPiece& piece, const LedgerCase& input) {
  // Tested first, since input.interest describes the general interest and would give a doubled
  // piece the wrong rate.
  if (piece.kind == PieceKind::kDoubled) return std::string(kDoubledRateText);
  if (input.interest == GeneralInterest::kLpr) {
    // The publication as published, with its two decimals.
    return "年" + FormatCents(piece.lpr.units) + "%×" + FormatDecimal(input.interest_rate);
  }
  // FormatDecimal drops trailing zeros, so 600 with scale 2 reads "年6%".
  return "年" + FormatDecimal(piece.annual_rate) + "%";
}

std::vector<std::string> LedgerLines(const LedgerValue& value) {
  std::vector<std::string> lines;
  for (const LedgerTotal& t : LedgerTotals(value)) {
    lines.push_back(std::string(t.name) + "\t" + FormatCents(t.figure));
  }
  for (const std::string& warning : value.warnings) lines.push_back("提示\t" + warning);
  lines.push_back("");
  // Ten columns, which the rows below must match one for one. They stand in the order of
  // CreditOrder::kLegal even when the case credits principal first.
  lines.push_back(
      "清偿\t日期\t付款\t诉讼费用\t一般债务利息\t其他金钱债务\t本金\t加倍部分债务利息\t多付\t"
      "尚欠合计");
  int n = 0;
  for (const LedgerRow& r : value.rows) {
    lines.push_back(std::to_string(++n) + "\t" + FormatIsoDate(r.date) + "\t" +
                    FormatCents(r.amount) + "\t" + FormatCents(r.paid.costs) + "\t" +
                    FormatCents(r.paid.interest) + "\t" + FormatCents(r.paid.other) + "\t" +
                    FormatCents(r.paid.principal) + "\t" + FormatCents(r.paid.doubled) + "\t" +
                    FormatCents(r.overpaid) + "\t" + FormatCents(r.after.Total()));
  }
  lines.push_back("");
  lines.push_back("计息\t起\t止\t基数\t利率\t天数\t金额");
  // Pieces keep the order of accrual: for each stretch between payments the general ones, split at
  // LPR changes, then the doubled one.
  for (const LedgerPiece& p : value.pieces) {
    lines.push_back(
        std::string(p.kind == PieceKind::kGeneral ? "一般债务利息" : "加倍部分债务利息") + "\t" +
        FormatIsoDate(p.from) + "\t" + FormatIsoDate(p.to) + "\t" + FormatCents(p.base) + "\t" +
        PieceRateText(p, value.input) + "\t" + std::to_string(p.days) + "\t" +
        FormatCents(p.amount));
  }
  return lines;
}

}  // namespace tallivo
