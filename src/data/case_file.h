#pragma once
// The case file of the enforcement ledger: one case as a small JSON object,
// saved by the window and read by the window and tallivo-calc (--case).
//
//   {"format": "tallivo-ledger", "version": 1,
//    "principal": "100000.00", "other": "0.00", "costs": "0.00",
//    "costs_in_base": true, "fixed_interest": "0.00",
//    "interest": {"rule": "none" | "rate" | "lpr", "rate": "4.35",
//                 "from": "2025-01-01", "days_in_year": 360},
//    "delay_from": "2025-04-01", "until": "2026-03-31",
//    "payments": [{"date": "2025-06-30", "amount": "30000.00"}, …],
//    "exclusions": [{"from": "2025-08-01", "to": "2025-08-31"}, …],
//    "order": "legal" | "principal-first", "count_payment_day": false}
//
// Amounts and rates are strings, so that they stay exact decimals; dates are
// written yyyy-mm-dd. Each field is read by the reader of its kind
// (core/readers.h), as the window reads its fields. "until" may be left out (the caller takes today), and so may
// "interest" under the rule "none" ("rate" and "from" belong to the other
// rules, and are checked all the same when given). A file is read only up
// to 1 MiB; every field is checked, unknown ones are refused, a key given
// twice in an object (at any depth) and a NUL byte anywhere refuse the
// file, and the case as a whole must be one the ledger computes. Messages
// quote at most the start of a value, escaped (core/input_text.h).
// Saving writes the whole file or leaves the old one (data::ReplaceFile).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/ledger.h"
#include "data/ini_file.h"

namespace tallivo::data {

// A case file that cannot be read or used: the message is Chinese.
struct CaseFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxCaseFileBytes = static_cast<std::size_t>(kMaxFileBytes);

struct CaseFileContent {
  LedgerCase ledger;
  bool has_until = false;  // "until" was in the file
};

// The JSON text of a case (with "until").
std::string CaseJson(const LedgerCase& ledger);

// A case from JSON text; throws CaseFileError. Without "until" the case's
// `until` is `today`.
CaseFileContent ParseCaseJson(std::string_view text, DaySerial today);

// Reads and parses the file at `path`; throws CaseFileError.
CaseFileContent ReadCaseFile(const std::filesystem::path& path, DaySerial today);

// Saves the case at `path`, whole or not at all; throws FileWriteError.
void SaveCaseFile(const std::filesystem::path& path, const LedgerCase& ledger);

}  // namespace tallivo::data
