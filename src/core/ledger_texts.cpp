/*
 * Reads the typed texts of a ledger case into a LedgerCase, keeping only the first error. Every
 * text goes through one CaseReader, whose error stays once set and turns the later reads into
 * no-ops, so the order of the calls decides which message the user sees. Any error withholds the
 * whole case.
 */
#include "core/ledger_texts.h"

#include "core/blanks.h"
#include "core/readers.h"

namespace tallivo {
namespace {

// Reads the texts in order; the first that does not read leaves its message.
class CaseReader {
 public:
  // The message itself is the failure flag, so a message must never be empty.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // A sum of money of a field: empty is none.
  void Money(const std::string& text, Cents& target) {
    // An empty text leaves the target at its default of 0.
    if (failed() || Trimmed(text).empty()) return;
    Take(ParseCents(text), target, "");
  }
  template <class T>
  void Take(const Reading<T>& reading, T& target, const std::string& where) {
    if (failed()) return;
    if (reading) {
      target = *reading;
    } else {
      // The place comes before the reader's message, as in 付款第2行：, and the target keeps its old
      // value.
      error_ = where + reading.message();
    }
  }
  void Fail(std::string message) {
    if (!failed()) error_ = std::move(message);
  }

 private:
  std::string error_;
};

}  // namespace

LedgerCaseReading LedgerCaseFromTexts(const LedgerTexts& t) {
  LedgerCase c;
  CaseReader read;
  read.Money(t.principal, c.principal);
  read.Money(t.other, c.other);
  read.Money(t.costs, c.costs);
  read.Money(t.fixed_interest, c.fixed_interest);
  c.costs_in_base = t.costs_in_base;
  c.interest = t.interest;
  if (t.interest != GeneralInterest::kNone) {
    // This must come before the Take below, which would otherwise report an empty text with the
    // parser's own message.
    if (Trimmed(t.interest_rate).empty()) read.Fail("请填写利率或倍数。");
    read.Take(ParseDecimal(t.interest_rate, t.interest == GeneralInterest::kLpr
                                                ? Quantity::kMultiplier
                                                : Quantity::kRate),
              c.interest_rate, "");
    // An empty 起息日 is no error here; the optional stays empty and LedgerCaseError refuses the
    // case.
    if (!Trimmed(t.interest_from).empty()) {
      DaySerial from = 0;
      read.Take(ParseDay(t.interest_from), from, "");
      c.interest_from = from;
    }
    read.Take(ParseInteger(t.days_in_year), c.days_in_year, "");
  }
  read.Take(ParseDay(t.delay_from), c.delay_from, "");
  read.Take(ParseDay(t.until), c.until, "");
  std::optional<std::size_t> failed_payment;
  for (const LedgerTexts::Pair& p : t.payments) {
    LedgerPayment payment;
    // Tells an error of this payment from one left by an earlier field, which must not be blamed
    // on a payment.
    const bool before = read.failed();
    read.Take(ParseDay(p.first), payment.date, p.where);
    read.Take(ParseCents(p.second, Quantity::kPayment), payment.amount, p.where);
    if (read.failed()) {
      // Each earlier pair was pushed, so the size is the index of this one: with two payments
      // read, the third has index 2.
      if (!before) failed_payment = c.payments.size();
      break;
    }
    c.payments.push_back(payment);
  }
  for (const LedgerTexts::Pair& p : t.exclusions) {
    LedgerExclusion exclusion;
    read.Take(ParseDay(p.first), exclusion.from, p.where);
    read.Take(ParseDay(p.second), exclusion.to, p.where);
    if (read.failed()) break;
    c.exclusions.push_back(exclusion);
  }
  c.order = t.order;
  c.count_payment_day = t.count_payment_day;
  if (read.failed()) return {std::nullopt, read.error(), failed_payment};
  return {std::move(c), {}, std::nullopt};
}

}  // namespace tallivo
