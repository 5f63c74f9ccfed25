#pragma once
// tallivo-calc ledger: the enforcement ledger of one case (执行款计算).
#include <ostream>

#include "core/ledger.h"
#include "core/ledger_texts.h"
#include "options.h"

namespace tallivo::cli {

inline constexpr std::string_view kLedgerUsage =
    "ledger PRINCIPAL --delay-from S [--until T] [--pay DATE:AMOUNT]... [--payments FILE.csv] "
    "[--other O] [--costs C] [--costs-outside-base] [--interest-rate R | --interest-lpr M] "
    "[--interest-from I] [--interest-fixed F] [--days-in-year 360|365] [--exclude FROM:TO]... "
    "[--order legal|principal-first] [--count-payment-day] [--data FILE | --built-in] [--pdf FILE] "
    "| ledger --case FILE [--until T] [--data FILE | --built-in] [--pdf FILE]";

// The eight totals, an empty line, the crediting table and the accrual
// pieces; --pdf writes the 执行款计算书 as well. A warning (a publication due
// and missing) is also said in `notes` (stderr).
void Ledger(const CommandLine& cl, std::ostream& out, std::ostream& notes);

// The payments of the CSV text of the file `name` with the header 日期,金额
// (UTF-8, or GBK when the bytes are not UTF-8), as a spreadsheet exports
// them: each date and amount as written, with the file and its line for a
// message ("付款文件 FILE 第3行："). Throws BadFile naming the file and the
// line of a record that is no payment.
std::vector<LedgerTexts::Pair> ReadPaymentsCsv(std::string_view bytes, const std::string& name);

}  // namespace tallivo::cli
