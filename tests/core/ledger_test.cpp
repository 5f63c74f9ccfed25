// The enforcement ledger. Every expected figure below was worked out by hand
// from the rules (days counted on a calendar, products written out), not
// taken from the code.
#include "core/ledger.h"

#include <gtest/gtest.h>

#include "core/ledger_sheet.h"
#include "core/ledger_texts.h"
#include "core/readers.h"

namespace tallivo {
namespace {

// Feeds hand-built debt cases to ComputeLedger and checks what comes back: accrual pieces, one row
// per payment, closing balances, or a stop message in their place. The builder functions return a
// LedgerCase that a test may alter before computing it. Most cases go through Compute and the
// built-in data, while the LPR tests supply their own CalculationData where the publications or
// the current day matter. Later tests cover the two ends around the calculation: LedgerTexts,
// which turns typed strings into a LedgerCase, and LedgerLines and LedgerSheet, which turn a
// LedgerValue into text.
DaySerial D(int y, int m, int d) { return ToSerial(y, m, d); }

// 本金 100000 from 2025-04-01, paid in three parts, no general interest.
LedgerCase ThreePayments() {
  LedgerCase c;
  // Sums are whole cents, and the digit separator stands where the decimal point would be:
  // 100000'00 is 10000000 cents, or 100000.00 yuan.
  c.principal = 100000'00;
  c.delay_from = D(2025, 4, 1);
  // The calculation date is also the day of the last payment. That payment is still credited, and
  // no day remains after it to accrue.
  c.until = D(2026, 3, 31);
  c.payments = {
      {D(2025, 6, 30), 30000'00}, {D(2025, 12, 31), 50000'00}, {D(2026, 3, 31), 20000'00}};
  return c;
}

LedgerValue Compute(const LedgerCase& c) { return ComputeLedger(c, CalculationData::BuiltIn()); }

TEST(Ledger, ThreePaymentsWorkedExample) {
  const LedgerValue v = Compute(ThreePayments());
  ASSERT_EQ(v.stop, "");
  // 100000 × 0.000175 × 90 = 1575; 70000 × … × 184 = 2254; 20000 × … × 90 = 315.
  ASSERT_EQ(v.pieces.size(), 3u);
  // A piece ends the day before the payment that changes its base, so the payment day already
  // counts on the lower balance. April gives 30 days, May 31 and June 29, which makes 90; the next
  // piece starts on 2025-06-30.
  EXPECT_EQ(v.pieces[0].from, D(2025, 4, 1));
  EXPECT_EQ(v.pieces[0].to, D(2025, 6, 29));
  EXPECT_EQ(v.pieces[0].days, 90);
  EXPECT_EQ(v.pieces[0].amount, 1575'00);
  EXPECT_EQ(v.pieces[1].base, 70000'00);
  EXPECT_EQ(v.pieces[1].days, 184);
  EXPECT_EQ(v.pieces[1].amount, 2254'00);
  EXPECT_EQ(v.pieces[2].base, 20000'00);
  EXPECT_EQ(v.pieces[2].to, D(2026, 3, 30));
  EXPECT_EQ(v.pieces[2].amount, 315'00);
  // The balances stand in the order 本金, other debts, costs, general interest, doubled part. The
  // three payments went wholly to 本金, so the accrued 1575 + 2254 + 315 = 4144.00 is left in the
  // last place.
  EXPECT_EQ(v.owed, (LedgerBalances{0, 0, 0, 0, 4144'00}));
  EXPECT_EQ(v.paid_total, 100000'00);
  EXPECT_EQ(v.overpaid, 0);

  // Only the head of the listing is compared: eight totals and the empty line that closes them.
  // With a warning, that empty line moves down by one.
  const std::vector<std::string> lines = LedgerLines(v);
  const std::vector<std::string> totals(lines.begin(), lines.begin() + 9);
  EXPECT_EQ(totals, (std::vector<std::string>{"尚欠本金\t0.00", "尚欠其他金钱债务\t0.00",
                                              "尚欠诉讼费用\t0.00", "尚欠一般债务利息\t0.00",
                                              "尚欠加倍部分债务利息\t4144.00", "尚欠合计\t4144.00",
                                              "已付合计\t100000.00", "多付\t0.00", ""}));
}

TEST(Ledger, CountingThePaymentDayAccruesItOnTheOldBalance) {
  LedgerCase c = ThreePayments();
  // Each piece now ends on the payment day itself. The first gains a day on 100000, worth 17.50,
  // while the later two shift by a day and keep their 184 and 90 days. That is the whole
  // difference between 4144.00 and 4161.50.
  c.count_payment_day = true;
  const LedgerValue v = Compute(c);
  // 30000 × 91 + 50000 × 275 + 20000 × 365 day-yuan × 0.000175 = 4161.50.
  EXPECT_EQ(v.owed.doubled, 4161'50);
  ASSERT_EQ(v.pieces.size(), 3u);
  EXPECT_EQ(v.pieces[0].to, D(2025, 6, 30));
  EXPECT_EQ(v.pieces[2].to, D(2026, 3, 31));
}

TEST(Ledger, OtherDebtsBearTheDoubledPart) {
  LedgerCase c;
  c.principal = 1000000'00;
  c.other = 30000'00;
  c.delay_from = D(2022, 2, 11);
  // The calculation date itself does not accrue: 18 days from 2022-02-11 to the end of February
  // and 17 in March make 35, not 36.
  c.until = D(2022, 3, 18);
  const LedgerValue v = Compute(c);
  // 1030000 × 0.000175 × 35 = 6308.75.
  EXPECT_EQ(v.owed.doubled, 6308'75);
  EXPECT_EQ(v.owed.Total(), 1036308'75);
}

// One case of crediting: the case and what it must come to.
struct CreditCase {
  const char* name;
  LedgerCase input;
  // Each entry says how one payment was split over the five balances, not what was left after it.
  std::vector<LedgerBalances> paid;  // per payment, in crediting order
  // Runs parallel to paid and must have the same length, because the test reads both with one
  // index.
  std::vector<Cents> overpaid;
  LedgerBalances owed;
};

LedgerCase CostsCase(CreditOrder order) {
  // 10 days on 10000 + 1000 + 500 = 20.125, rounded half up to 20.13.
  LedgerCase c;
  // The payment falls on the calculation date, after all ten days have accrued, so the crediting
  // order changes only how the 1200 is split. The legal order clears 500 of costs and 700 of the
  // other debts; 本金 first takes the whole 1200. Both leave 20.13 of the doubled part.
  c.principal = 10000'00;
  c.other = 1000'00;
  c.costs = 500'00;
  c.delay_from = D(2025, 1, 1);
  c.until = D(2025, 1, 11);
  c.payments = {{D(2025, 1, 11), 1200'00}};
  c.order = order;
  return c;
}

LedgerCase InterestCase() {
  // 100000 × 3.65% × 100 ÷ 365 = 1000.00 over 2025-01-01 … 2025-04-10, plus
  // the fixed 500; the doubled part starts after the calculation date.
  LedgerCase c;
  c.principal = 100000'00;
  c.fixed_interest = 500'00;
  c.interest = GeneralInterest::kFixedRate;
  // A rate is an integer and its number of decimals, so {365, 2} is 3.65, read here as percent a
  // year.
  c.interest_rate = {365, 2};
  c.interest_from = D(2025, 1, 1);
  c.days_in_year = 365;
  // A delay that starts after the calculation date is accepted and yields no doubled part. The
  // 2000 therefore meets 1500 of interest first, and the remaining 500 lowers 本金 to 99500.
  c.delay_from = D(2026, 1, 1);
  c.until = D(2025, 4, 11);
  c.payments = {{D(2025, 4, 11), 2000'00}};
  return c;
}

LedgerCase OverpaidCase() {
  // 1000 × 0.000175 × 20 = 3.50; nothing accrues on a zero balance.
  LedgerCase c;
  c.principal = 1000'00;
  c.delay_from = D(2025, 1, 1);
  c.until = D(2025, 2, 1);
  // Of the 1100, 本金 takes 1000 and the doubled part 3.50, which leaves 96.50 with nothing to
  // credit it to. The eleven days that follow add nothing.
  c.payments = {{D(2025, 1, 21), 1100'00}};
  return c;
}

LedgerCase SameDayCase() {
  // 10 days on 1100 = 1.925 → 1.93; the same-day payments in the order typed
  // (50 then 200); 21 days on 850 = 3.12375 → 3.12; then 10 on 2025-02-01.
  LedgerCase c;
  c.principal = 1000'00;
  c.costs = 100'00;
  c.delay_from = D(2025, 1, 1);
  c.until = D(2025, 2, 1);
  // The latest payment is typed first on purpose: the ledger has to sort by date and still keep
  // the two payments of 2025-01-11 in typed order. The 50 goes to costs; the 200 clears the other
  // 50 of costs and puts 150 on 本金.
  c.payments = {{D(2025, 2, 1), 10'00}, {D(2025, 1, 11), 50'00}, {D(2025, 1, 11), 200'00}};
  return c;
}

LedgerCase BeforeDelayCase() {
  // Paid before the delay starts: 10 days on the 600 left = 1.05.
  LedgerCase c;
  c.principal = 1000'00;
  c.delay_from = D(2025, 3, 1);
  c.until = D(2025, 3, 11);
  // The 400 lowers 本金 before any day accrues, so the doubled part is counted on 600 from its first
  // day.
  c.payments = {{D(2025, 2, 1), 400'00}};
  return c;
}

TEST(Ledger, CreditingCases) {
  const CreditCase cases[] = {
      {"costs first, then interest, other debts, 本金",
       CostsCase(CreditOrder::kLegal),
       {{0, 700'00, 500'00, 0, 0}},
       {0},
       {10000'00, 300'00, 0, 0, 20'13}},
      {"本金 first",
       CostsCase(CreditOrder::kPrincipalFirst),
       {{1200'00, 0, 0, 0, 0}},
       {0},
       {8800'00, 1000'00, 500'00, 0, 20'13}},
      {"interest before 本金",
       InterestCase(),
       {{500'00, 0, 0, 1500'00, 0}},
       {0},
       {99500'00, 0, 0, 0, 0}},
      {"doubled part last, the rest overpaid",
       OverpaidCase(),
       {{1000'00, 0, 0, 0, 3'50}},
       {96'50},
       {0, 0, 0, 0, 0}},
      {"same-day payments keep their order",
       SameDayCase(),
       {{0, 0, 50'00, 0, 0}, {150'00, 0, 50'00, 0, 0}, {10'00, 0, 0, 0, 0}},
       {0, 0, 0},
       {840'00, 0, 0, 0, 5'05}},
      {"a payment before the delay starts",
       BeforeDelayCase(),
       {{400'00, 0, 0, 0, 0}},
       {0},
       {600'00, 0, 0, 0, 1'05}},
  };
  for (const CreditCase& k : cases) {
    SCOPED_TRACE(k.name);
    const LedgerValue v = Compute(k.input);
    ASSERT_EQ(v.stop, "");
    // Must stop the test on a mismatch, since the loop below indexes the expected vectors by the
    // computed rows.
    ASSERT_EQ(v.rows.size(), k.paid.size());
    Cents paid = 0;
    for (std::size_t i = 0; i < v.rows.size(); ++i) {
      EXPECT_EQ(v.rows[i].paid, k.paid[i]) << "payment " << i;
      EXPECT_EQ(v.rows[i].overpaid, k.overpaid[i]) << "payment " << i;
      paid += v.rows[i].amount;
    }
    EXPECT_EQ(v.owed, k.owed);
    EXPECT_EQ(v.paid_total, paid);
    // The last row's balances are the totals unless accrual followed it.
    Cents accrued = 0;
    for (const LedgerPiece& p : v.pieces) accrued += p.amount;
    const LedgerCase& in = k.input;
    // No cent may be lost or created: what is still owed plus what was really credited equals the
    // opening debts plus all accrual. In the overpaid case, 0 + 1100 − 96.50 = 1003.50 = 1000 +
    // 3.50.
    EXPECT_EQ(v.owed.Total() + paid - v.overpaid,
              in.principal + in.other + in.costs + in.fixed_interest + accrued);
  }
}

TEST(Ledger, SameDayPaymentsAreCreditedInTheOrderTyped) {
  const LedgerValue v = Compute(SameDayCase());
  ASSERT_EQ(v.rows.size(), 3u);
  EXPECT_EQ(v.rows[0].amount, 50'00);
  EXPECT_EQ(v.rows[1].amount, 200'00);
  // The payment typed first comes out last, because rows are ordered by date.
  EXPECT_EQ(v.rows[2].date, D(2025, 2, 1));
  // The balances of a row are those right after its payment. The doubled part is 1.93 here, and
  // the 3.12 of the following 21 days is not yet in it.
  EXPECT_EQ(v.rows[1].after, (LedgerBalances{850'00, 0, 0, 0, 1'93}));
}

// Publications of our own: 3.45 from 2024-01-22, repeated on 2024-02-20,
// 3.35 from 2024-07-22.
CalculationData ThreeLprPublications() {
  // The rule reads the first rate of each publication; the second differs from it, so a mix-up of
  // the two would change the expected amounts.
  return CalculationData(
      {{D(2024, 1, 22), 3.45, 3.95}, {D(2024, 2, 20), 3.45, 3.95}, {D(2024, 7, 22), 3.35, 3.85}},
      HolidayCalendar());
}

LedgerCase LprCase(DaySerial from, DaySerial until) {
  LedgerCase c;
  c.principal = 100000'00;
  c.interest = GeneralInterest::kLpr;
  // Under the LPR rule this number is a multiplier, not a percentage. days_in_year keeps its
  // default, and the expected amounts divide by 360.
  c.interest_rate = {15, 1};  // 1.5 times
  c.interest_from = from;
  c.delay_from = D(2025, 1, 1);
  c.until = until;
  return c;
}

TEST(Ledger, LprPiecesSplitWhereTheRateChanges) {
  const LedgerValue v =
      ComputeLedger(LprCase(D(2024, 7, 1), D(2024, 8, 1)), ThreeLprPublications());
  ASSERT_EQ(v.stop, "");
  // 100000 × 5.175% × 21 ÷ 360 = 301.875 → 301.88;
  // 100000 × 5.025% × 10 ÷ 360 = 139.5833… → 139.58.
  ASSERT_EQ(v.pieces.size(), 2u);
  // The old rate runs through the day before the new publication, and the publication day already
  // bears the new one. Each piece is rounded to the cent by itself before the sum: 301.88 + 139.58
  // = 441.46.
  EXPECT_EQ(v.pieces[0].to, D(2024, 7, 21));
  EXPECT_EQ(v.pieces[0].days, 21);
  EXPECT_EQ(v.pieces[0].amount, 301'88);
  EXPECT_EQ(PieceRateText(v.pieces[0], v.input), "年3.45%×1.5");
  EXPECT_EQ(v.pieces[1].from, D(2024, 7, 22));
  EXPECT_EQ(v.pieces[1].days, 10);
  EXPECT_EQ(v.pieces[1].amount, 139'58);
  EXPECT_EQ(v.owed.interest, 441'46);
}

// General interest at the LPR to 2027-01-04, judged on that day: the
// December publication is missing and the lines and the sheet say so; with it
// entered by hand they do not, and the sheet names its source.
TEST(Ledger, AMissingPublicationIsSaidAndAnEnteredOneNamed) {
  CalculationData built_in = CalculationData::BuiltIn();
  // Whether a publication counts as missing depends on the current day, so the test fixes it
  // instead of using the clock.
  built_in.set_today(D(2027, 1, 4));
  const LedgerValue missing = ComputeLedger(LprCase(D(2026, 6, 1), D(2027, 1, 4)), built_in);
  ASSERT_EQ(missing.stop, "");
  const std::string text =
      "2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；如已公布，请在【数据】页添加。";
  EXPECT_EQ(missing.warnings, std::vector<std::string>{text});
  const std::vector<std::string> lines = LedgerLines(missing);
  // The warning comes between the last total, at index 7, and the empty line, which moves from
  // index 8 to 9.
  EXPECT_TRUE(lines[7].starts_with("多付\t")) << lines[7];
  EXPECT_EQ(lines[8], "提示\t" + text);
  EXPECT_EQ(lines[9], "");
  const Sheet sheet = LedgerSheet(missing, D(2027, 1, 4));
  EXPECT_EQ(sheet.results.back(), SheetItem("提示", text));

  // The publication and its origin are passed separately: the list carries the rates, and the mark
  // for the same date says that it was entered by hand. The mark is what the sheet's last basis
  // line reports.
  CalculationData entered(LprPublicationsWith(std::vector<LprPublication>{{D(2026, 12, 21), 2.9, 3.4}}),
                          HolidayCalendar(), {{D(2026, 12, 21), EntrySource::kManual}});
  entered.set_today(D(2027, 1, 4));
  const LedgerValue v = ComputeLedger(LprCase(D(2026, 6, 1), D(2027, 1, 4)), entered);
  EXPECT_TRUE(v.warnings.empty());
  EXPECT_EQ(LedgerLines(v)[8], "");
  EXPECT_EQ(LedgerSheet(v, D(2027, 1, 4)).basis.back(), "LPR 2026年12月21日：用户录入");
  // Without the LPR rule nothing is read, nothing missed.
  LedgerCase fixed = LprCase(D(2026, 6, 1), D(2027, 1, 4));
  fixed.interest = GeneralInterest::kFixedRate;
  EXPECT_TRUE(ComputeLedger(fixed, built_in).warnings.empty());
}

TEST(Ledger, ARepeatedLprStartsNoNewPiece) {
  const LedgerValue v =
      ComputeLedger(LprCase(D(2024, 2, 1), D(2024, 3, 1)), ThreeLprPublications());
  // 100000 × 5.175% × 29 ÷ 360 = 416.875 → 416.88, one piece.
  ASSERT_EQ(v.pieces.size(), 1u);
  EXPECT_EQ(v.pieces[0].amount, 416'88);
}

TEST(Ledger, ExcludedDaysCountOnceAndBearNoDoubledPart) {
  LedgerCase c;
  c.principal = 10000'00;
  c.delay_from = D(2025, 1, 1);
  c.until = D(2025, 1, 31);
  // The two spans overlap and stand out of order. Both end days are excluded, and the shared 8 and
  // 9 January count once: adding 5 + 5 would leave 20 days and 35.00 instead of 22 and 38.50. The
  // gap does not split the piece.
  c.exclusions = {{D(2025, 1, 8), D(2025, 1, 12)}, {D(2025, 1, 5), D(2025, 1, 9)}};
  const LedgerValue v = Compute(c);
  // 30 days less 2025-01-05 … 2025-01-12 (8 days): 10000 × 0.000175 × 22 = 38.50.
  ASSERT_EQ(v.pieces.size(), 1u);
  EXPECT_EQ(v.pieces[0].days, 22);
  EXPECT_EQ(v.owed.doubled, 38'50);
}

TEST(Ledger, Refusals) {
  struct Refusal {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(LedgerCase&);
    const char* message;
  };
  const Refusal refusals[] = {
      {"delay before 2014-08-01", [](LedgerCase& c) { c.delay_from = D(2014, 7, 31); },
       "迟延履行起算日不能早于2014年8月1日；此前的迟延履行期间请在“迟延利息”页计算。"},
      {"payment after the calculation date",
       [](LedgerCase& c) {
         c.payments.push_back({D(2026, 4, 1), 1'00});
       },
       "2026-04-01的付款晚于计算截止日2026-03-31。"},
      {"payment of nothing", [](LedgerCase& c) { c.payments[0].amount = 0; },
       "付款金额必须大于0且不超过999999999999.99。"},
      {"LPR rule from before its first publication",
       [](LedgerCase& c) {
         c.interest = GeneralInterest::kLpr;
         c.interest_rate = {13, 1};
         c.interest_from = D(2019, 8, 19);
       },
       "按一年期LPR计算的一般债务利息，起息日不能早于2019年8月20日。"},
      {"interest rule without its first day",
       [](LedgerCase& c) {
         c.interest = GeneralInterest::kFixedRate;
         c.interest_rate = {435, 2};
       },
       "请填写一般债务利息的起息日。"},
      {"exclusion ending before it starts",
       [](LedgerCase& c) {
         c.exclusions = {{D(2025, 5, 2), D(2025, 5, 1)}};
       },
       "排除期间2025-05-02至2025-05-01的结束日早于开始日。"},
      {"negative debt", [](LedgerCase& c) { c.other = -1; }, "金额不能为负数。"},
      {"a year of 364 days", [](LedgerCase& c) { c.days_in_year = 364; },
       "一年的天数只能是360或365。"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // Every refusal starts from a fresh copy of a case that computes, so the one change made to it
    // is what causes the message.
    LedgerCase c = ThreePayments();
    r.change(c);
    const LedgerValue v = Compute(c);
    EXPECT_EQ(v.stop, r.message);
    // A stopped ledger carries no partial result, so a caller that overlooks the message finds no
    // rows or pieces to show.
    EXPECT_TRUE(v.rows.empty());
    EXPECT_TRUE(v.pieces.empty());
  }
  // 2019-08-20 itself is the first day the LPR rule can start.
  LedgerCase c = ThreePayments();
  c.interest = GeneralInterest::kLpr;
  c.interest_rate = {1, 0};
  c.interest_from = D(2019, 8, 20);
  EXPECT_EQ(Compute(c).stop, "");
}

TEST(Ledger, HugeRatesOverLongSpansAreRefusedNotWrapped) {
  LedgerCase c;
  // The largest sum the reader accepts, at 1000 percent a year, grows by ten times itself each
  // year for about 8200 years. The calculation must notice this and stop instead of returning a
  // wrapped figure.
  c.principal = kMaxLedgerCents;
  c.interest = GeneralInterest::kFixedRate;
  c.interest_rate = {1000, 0};
  c.interest_from = D(1800, 1, 1);
  c.delay_from = D(2020, 1, 1);
  c.until = D(9999, 12, 31);
  EXPECT_EQ(Compute(c).stop, "计算结果过大，无法计算。");
}

TEST(LedgerTexts, Cents) {
  EXPECT_EQ(ParseCents("1234.5"), 1234'50);
  EXPECT_EQ(ParseCents(" 0.07 "), 7);
  EXPECT_EQ(ParseCents("1,234,567.89"), 1234567'89);
  EXPECT_EQ(ParseCents("12，000"), 12000'00);
  EXPECT_EQ(ParseCents("999999999999.99"), kMaxLedgerCents);
  // A third decimal is refused, not rounded, and 1000000000000 lies just above the largest sum.
  for (const char* bad : {"", "-5", "1.005", "1e5", "abc", "1000000000000", "."}) {
    EXPECT_EQ(ParseCents(bad), std::nullopt) << bad;
  }
  // Grouping commas must stand right: three digits after each one, and none at the start or the
  // end.
  for (const char* bad : {"1,23", "12,3456", ",123", "1,234,"}) {
    EXPECT_EQ(ParseCents(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(FormatCents(4144'00), "4144.00");
  EXPECT_EQ(FormatCents(5), "0.05");
}

TEST(LedgerTexts, DecimalsAndDates) {
  EXPECT_EQ(ParseDecimal("1.3"), (Decimal{13, 1}));
  // Reading keeps the zeros as typed, 4350 with three decimals; only formatting drops them.
  EXPECT_EQ(ParseDecimal("4.350"), (Decimal{4350, 3}));
  EXPECT_EQ(FormatDecimal({4350, 3}), "4.35");
  EXPECT_EQ(FormatDecimal({5175, 3}), "5.175");
  EXPECT_EQ(FormatDecimal({4, 0}), "4");
  EXPECT_EQ(FormatDecimal({5, 2}), "0.05");
  EXPECT_EQ(ParseDecimal("1000"), (Decimal{1000, 0}));
  // The upper limit of 1000 is inclusive, so 1000.5 fails, and seven decimals are too many.
  for (const char* bad : {"1000.5", "-1", "0.1234567", "x", ""}) {
    EXPECT_EQ(ParseDecimal(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(ParseDay("2025-06-03"), D(2025, 6, 3));
  EXPECT_EQ(ParseDay("2025/6/3"), D(2025, 6, 3));
  EXPECT_EQ(ParseDay("2025/06/30"), D(2025, 6, 30));
  EXPECT_EQ(ParseDay("20250603"), D(2025, 6, 3));
  // Slashes allow a month or day of one digit but still need a four-digit year and a real calendar
  // day; 2025 has no 29 February.
  for (const char* bad : {"2025/2/29", "2025/13/1", "25/6/3", "2025/6/3/1", "2025-02-30"}) {
    EXPECT_EQ(ParseDay(bad), std::nullopt) << bad;
  }
}

// The window's fields and the command line's options give their texts to
// one reader: the forms of the readers read, empty sums are none, and each
// text that does not read stops with its reader's message, under the row it
// stands in.
TEST(LedgerTexts, OneReaderOfTheTypedCase) {
  LedgerTexts t;
  t.principal = "100,000";
  t.costs = " 2300.5 ";
  t.interest = GeneralInterest::kLpr;
  t.interest_rate = "1.3";
  t.interest_from = "2020/1/2";
  t.days_in_year = "365";
  t.delay_from = "2021年3月1日";
  t.until = "20260630";
  // The third text of a row is the prefix its error message gets. The full-width ５ must read as 5.
  t.payments = {{"2022-1-15", "20,000.00", "付款第1行："}, {"2022/1/15", "５", "付款第2行："}};
  t.exclusions = {{"2022-04-01", "2022-6-30", "不计期间第1行："}};
  t.order = CreditOrder::kPrincipalFirst;
  t.count_payment_day = true;
  LedgerCase expected;
  expected.principal = 100000'00;
  expected.costs = 2300'50;
  expected.interest = GeneralInterest::kLpr;
  expected.interest_rate = {13, 1};
  expected.interest_from = D(2020, 1, 2);
  expected.days_in_year = 365;
  expected.delay_from = D(2021, 3, 1);
  expected.until = D(2026, 6, 30);
  expected.payments = {{D(2022, 1, 15), 20000'00}, {D(2022, 1, 15), 5'00}};
  expected.exclusions = {{D(2022, 4, 1), D(2022, 6, 30)}};
  expected.order = CreditOrder::kPrincipalFirst;
  expected.count_payment_day = true;
  const LedgerCaseReading read = LedgerCaseFromTexts(t);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.ledger, expected);

  const struct {
    const char* name;
    void (*change)(LedgerTexts&);
    const char* message;
  } faults[] = {
      {"amount", [](LedgerTexts& x) { x.other = "5x"; }, "“5x”不是有效的金额。"},
      {"negative", [](LedgerTexts& x) { x.fixed_interest = "-5"; }, "债务金额不能为负数。"},
      {"cents", [](LedgerTexts& x) { x.principal = "1,00"; }, "“1,00”不是有效的金额。"},
      {"no rate", [](LedgerTexts& x) { x.interest_rate = " "; }, "请填写利率或倍数。"},
      {"rate", [](LedgerTexts& x) { x.interest_rate = "1.3倍"; }, "“1.3倍”不是有效的数值。"},
      {"multiplier", [](LedgerTexts& x) { x.interest_rate = "-1"; }, "倍数不能为负数。"},
      {"annual rate",
       [](LedgerTexts& x) {
         // The rule is switched as well, because the same field is called 利率 here and 倍数 under the
         // LPR rule.
         x.interest = GeneralInterest::kFixedRate;
         x.interest_rate = "-4.35";
       },
       "利率不能为负数。"},
      {"days", [](LedgerTexts& x) { x.days_in_year = "三百六十"; }, "“三百六十”不是有效的整数。"},
      {"delay", [](LedgerTexts& x) { x.delay_from = "2021/2/29"; },
       "'2021/2/29' 不是有效的日期（应为 yyyy-mm-dd）"},
      {"until", [](LedgerTexts& x) { x.until = "1752-09-13"; },
       "'1752-09-13' 超出可选日期范围（1752-09-14 至 9999-12-31）"},
      {"payment date", [](LedgerTexts& x) { x.payments[1].first = "2022.1.15"; },
       "付款第2行：'2022.1.15' 不是有效的日期（应为 yyyy-mm-dd）"},
      {"payment", [](LedgerTexts& x) { x.payments[0].second = ""; }, "付款第1行：“”不是有效的金额。"},
      {"negative payment", [](LedgerTexts& x) { x.payments[1].second = "-5"; },
       "付款第2行：付款金额不能为负数。"},
      {"exclusion", [](LedgerTexts& x) { x.exclusions[0].second = "x"; },
       "不计期间第1行：'x' 不是有效的日期（应为 yyyy-mm-dd）"},
      // The first field in order that does not read.
      {"first",
       [](LedgerTexts& x) {
         // The payment is spoiled first but costs is reported: the order of reading decides, and
         // the debts are read before the payments.
         x.payments[0].second = "x";
         x.costs = "y";
       },
       "“y”不是有效的金额。"},
  };
  for (const auto& f : faults) {
    LedgerTexts changed = t;
    f.change(changed);
    const LedgerCaseReading bad = LedgerCaseFromTexts(changed);
    EXPECT_FALSE(bad.ledger) << f.name;
    EXPECT_EQ(bad.error, f.message) << f.name;
  }
  // A payment that does not read is named by its place; a field before it,
  // or a payment read whole, names none.
  LedgerTexts second = t;
  second.payments[1].second = "-5";
  // The index counts from zero, so 1 is the row the message calls 付款第2行.
  EXPECT_EQ(LedgerCaseFromTexts(second).payment, std::optional<std::size_t>(1));
  // The second payment is still wrong, but reading stops at costs and never reaches it.
  second.costs = "y";
  EXPECT_EQ(LedgerCaseFromTexts(second).payment, std::nullopt);
  LedgerTexts exclusion = t;
  exclusion.exclusions[0].second = "x";
  EXPECT_EQ(LedgerCaseFromTexts(exclusion).payment, std::nullopt);
  // Without a rule its texts are not read.
  LedgerTexts none = t;
  // The start date in the texts is valid, yet it is dropped together with the unreadable rate and
  // days.
  none.interest = GeneralInterest::kNone;
  none.interest_rate = "x";
  none.days_in_year = "x";
  ASSERT_TRUE(LedgerCaseFromTexts(none).ledger);
  EXPECT_EQ(LedgerCaseFromTexts(none).ledger->interest_from, std::nullopt);
}

TEST(LedgerSheet, NamesEveryPaymentPieceAndTheBasis) {
  const Sheet sheet = LedgerSheet(Compute(ThreePayments()), D(2026, 4, 1));
  EXPECT_EQ(sheet.title, "执行款计算书");
  // The same eight totals as in LedgerLines; a warning would add a ninth item.
  ASSERT_EQ(sheet.results.size(), 8u);
  EXPECT_EQ(sheet.results[4].label, "尚欠加倍部分债务利息");
  EXPECT_EQ(sheet.results[4].value, "4144.00元");
  // A heading and three rows, a heading and three pieces.
  ASSERT_EQ(sheet.report.size(), 8u);
  // The closing total includes the doubled part accrued so far: 70000 of 本金 and 1575 make
  // 71575.00.
  EXPECT_EQ(sheet.report[1],
            "第1笔 2025年6月30日 付款30000.00元：抵诉讼费用0.00元，一般债务利息0.00元，"
            "其他金钱债务0.00元，本金30000.00元，加倍部分债务利息0.00元；尚欠合计71575.00元");
  // Index 4 holds the second heading, so the pieces start at 5. The daily rate is printed as a
  // percentage: 0.0175% is the 0.000175 of the worked example.
  EXPECT_EQ(sheet.report[5],
            "加倍部分债务利息 2025年4月1日至2025年6月29日：100000.00×日0.0175%×90天=1575.00元");
  // Joining the basis lines lets the search below find a law wherever it is cited, without fixing
  // the order or number of the lines.
  const std::string basis = [&] {
    std::string all;
    for (const auto& line : sheet.basis) all += line;
    return all;
  }();
  for (const char* law :
       {"民事诉讼法》第二百六十四条", "法释〔2014〕8号", "民法典》第五百六十一条"}) {
    EXPECT_NE(basis.find(law), std::string::npos) << law;
  }
}

}  // namespace
}  // namespace tallivo
