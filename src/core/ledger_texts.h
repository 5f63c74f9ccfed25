#pragma once
// A ledger case as typed: the texts of the ledger window's fields and of
// `tallivo-calc ledger`'s options, read into a LedgerCase by one function
// with the readers of core/readers.h, so that both say the same of the same
// text.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/ledger.h"

namespace tallivo {

struct LedgerTexts {
  // Sums of money; an empty text is none (0).
  std::string principal;
  std::string other;
  std::string costs;
  std::string fixed_interest;
  bool costs_in_base = true;
  GeneralInterest interest = GeneralInterest::kNone;
  // With a rule: the annual rate in percent or the multiplier of the LPR,
  // 起息日 (empty: not given) and the days of a year ("360" or "365").
  std::string interest_rate;
  std::string interest_from;
  std::string days_in_year = "360";
  std::string delay_from;
  std::string until;
  // A payment (date, amount) or an excluded period (from, to), with where
  // it stands for a message about it ("付款第2行：", "付款文件 FILE 第3行：", or
  // nothing for an option).
  struct Pair {
    std::string first;
    std::string second;
    std::string where;
  };
  std::vector<Pair> payments;
  std::vector<Pair> exclusions;
  CreditOrder order = CreditOrder::kLegal;
  bool count_payment_day = false;
};

// The case, or the message of the first text that does not read (the
// fields in the order above), and when that text is a payment's, which one
// (so that a front end can tell a file of payments from its own fields).
// A payment's amount is a payment (付款金额不能为负数). The case itself is
// not checked further: the ledger refuses what does not fit
// (LedgerCaseError).
struct LedgerCaseReading {
  std::optional<LedgerCase> ledger;
  std::string error;
  std::optional<std::size_t> payment;  // the index in `payments` of the one that did not read
};
LedgerCaseReading LedgerCaseFromTexts(const LedgerTexts& texts);

}  // namespace tallivo
