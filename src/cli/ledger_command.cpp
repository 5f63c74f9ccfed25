/*
 * Computes a ledger of payments against a debt and prints it. The case comes either from a case
 * file or from the options, and both ways end in the same LedgerCase, so the computation does not
 * depend on its source. On the options path the texts are first gathered in a LedgerTexts,
 * payments from a CSV file included, and then read in one go. Bad usage, bad values and bad files
 * are kept apart as different exceptions, which decide the exit status.
 */
#include "ledger_command.h"

#include <cstring>
#include <set>

#include "commands.h"
#include "core/ledger_sheet.h"
#include "core/ledger_texts.h"
#include "core/texts.h"
#include "csv.h"
#include "data/case_file.h"
#include "data/ini_file.h"
#include "data/utf8_path.h"
#include "sheet_output.h"
#include "today.h"

namespace tallivo::cli {
namespace {

[[noreturn]] void Usage() { throw BadUsage("用法：tallivo-calc " + std::string(kLedgerUsage)); }

// "A:B" split at the first colon; a missing colon is bad usage.
std::pair<std::string_view, std::string_view> Pair(std::string_view text) {
  // Later colons stay in the second part: a:b:c gives a and b:c. Both parts point into the
  // option's text, so they must be copied if they are to outlive it.
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) Usage();
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// A regular file of at most 1 MiB, read without waiting on a pipe.
std::string ReadPaymentsFile(const std::string& path) {
  data::FileContent file = data::ReadWholeFile(data::PathFromUtf8(path));
  if (file.refusal != data::ReadRefusal::kNone) {
    throw BadFile("无法读取付款文件 " + path + "：" + data::ReadProblemText(file));
  }
  return std::move(file.text);
}

// The options' texts, read as the window reads its fields.
LedgerCase CaseFromOptions(const CommandLine& cl, DaySerial today) {
  ExpectPositional(cl, 1, 1, kLedgerUsage);
  if (!cl.values.count("--delay-from")) Usage();
  const bool rate = cl.values.count("--interest-rate") > 0;
  const bool lpr = cl.values.count("--interest-lpr") > 0;
  if (rate && lpr) Usage();
  // A start date or a day count for interest has no meaning without an interest rule, so it is
  // refused instead of being dropped unread.
  if (!rate && !lpr && (cl.values.count("--interest-from") || cl.values.count("--days-in-year"))) {
    Usage();
  }
  const auto value = [&cl](const char* option) {
    const auto found = cl.values.find(option);
    return found == cl.values.end() ? std::string() : found->second;
  };
  LedgerTexts t;
  t.principal = cl.positional[0];
  t.other = value("--other");
  t.costs = value("--costs");
  t.costs_in_base = cl.flags.count("--costs-outside-base") == 0;
  t.fixed_interest = value("--interest-fixed");
  if (rate || lpr) {
    t.interest = rate ? GeneralInterest::kFixedRate : GeneralInterest::kLpr;
    t.interest_rate = value(rate ? "--interest-rate" : "--interest-lpr");
    t.interest_from = value("--interest-from");
    // Set only when given, so that the default in LedgerTexts stays; the empty text of an absent
    // option would overwrite it.
    if (cl.values.count("--days-in-year")) t.days_in_year = value("--days-in-year");
  }
  t.delay_from = value("--delay-from");
  t.until = cl.values.count("--until") ? value("--until") : FormatIsoDate(today);
  if (cl.values.count("--order")) {
    const std::string& order = cl.values.at("--order");
    if (order != "legal" && order != "principal-first") Usage();
    t.order = order == "legal" ? CreditOrder::kLegal : CreditOrder::kPrincipalFirst;
  }
  t.count_payment_day = cl.flags.count("--count-payment-day") > 0;
  // The file's payments first, then those of --pay in the order given.
  if (cl.values.count("--payments")) {
    const std::string& path = cl.values.at("--payments");
    t.payments = ReadPaymentsCsv(ReadPaymentsFile(path), path);
  }
  // Payments below this index came from the file. With 3 of them, a fault at index 2 is a BadFile
  // (exit 2), while index 3 is the first --pay and gives BadValue (exit 1).
  const std::size_t from_file = t.payments.size();
  for (const auto& [name, text] : cl.in_order) {
    if (name == "--pay" || name == "--exclude") {
      const auto [first, second] = Pair(text);
      (name == "--pay" ? t.payments : t.exclusions)
          .push_back({std::string(first), std::string(second), ""});
    }
  }
  LedgerCaseReading read = LedgerCaseFromTexts(t);
  // A payment of the file that does not read is the file's fault.
  if (!read.ledger && read.payment && *read.payment < from_file) throw BadFile(read.error);
  if (!read.ledger) throw BadValue(read.error);
  return std::move(*read.ledger);
}

// Takes the case from its file, so an option that would describe the debt or its payments again is
// bad usage; the list below holds what may still go with it. Here only --until changes the case,
// replacing the date that came with the file.
LedgerCase CaseFromFile(const CommandLine& cl, DaySerial today) {
  ExpectPositional(cl, 0, 0, kLedgerUsage);
  for (const auto& [name, value] : cl.in_order) {
    static const std::set<std::string> kWithCase = {
        "--case",         "--until",     "--data",       "--pdf",
        "--case-number", "--plaintiff", "--defendant", "--court"};
    if (kWithCase.count(name) == 0) Usage();
  }
  for (const std::string& flag : cl.flags) {
    if (flag != "--built-in") Usage();
  }
  try {
    LedgerCase c = data::ReadCaseFile(data::PathFromUtf8(cl.values.at("--case")), today).ledger;
    if (cl.values.count("--until")) c.until = Date(cl.values.at("--until"));
    return c;
  } catch (const data::CaseFileError& e) {
    throw BadFile(e.what());  // the file named, as every file that cannot be read
  }
}

}  // namespace

std::vector<LedgerTexts::Pair> ReadPaymentsCsv(std::string_view bytes, const std::string& name) {
  bool truncated = false;
  // The whole text decides: a single byte that does not fit UTF-8 turns the reading to GBK.
  const InputEncoding encoding =
      ValidUtf8Prefix(bytes, truncated) == bytes.size() ? InputEncoding::Utf8 : InputEncoding::Gbk;
  std::size_t offset = 0;
  CsvReader reader(
      [&](char* buffer, std::size_t size) {
        // Hands out at most what is left; once `offset` reaches the end this is 0, which the
        // reader takes as the end of the input.
        const std::size_t n = std::min(size, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, n);
        offset += n;
        return n;
      },
      encoding);
  std::vector<LedgerTexts::Pair> payments;
  std::vector<std::string> fields;
  bool header = true;
  try {
    while (reader.Next(fields)) {
      const std::string where =
          "付款文件 " + name + " 第" + std::to_string(reader.record_line()) + "行：";
      // Empty cells after the two columns, as spreadsheets write them.
      while (fields.size() > 2 && fields.back().empty()) fields.pop_back();
      // A row of commas only is not blank: it still has two empty fields after the trimming above
      // and goes on to the checks below.
      if (fields.size() == 1 && fields[0].empty()) continue;  // a blank line
      if (fields.size() != 2) throw BadFile(where + "应为两列（日期,金额）");
      if (header) {
        if (fields[0] != "日期" || fields[1] != "金额") {
          throw BadFile(where + "首行应为表头“日期,金额”");
        }
        header = false;
        continue;
      }
      payments.push_back({fields[0], fields[1], where});
    }
  } catch (const CsvError& e) {
    throw BadFile("付款文件 " + name + " 有误：" + e.what());
  }
  // Still true when the file is empty or holds only blank lines; a wrong first row was already
  // refused in the loop.
  if (header) throw BadFile("付款文件 " + name + " 缺少表头“日期,金额”");
  return payments;
}

void Ledger(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  const DaySerial today = Today();
  const LedgerCase input =
      cl.values.count("--case") ? CaseFromFile(cl, today) : CaseFromOptions(cl, today);
  // One source of the tables, whether or not the rule reads them.
  ExpectOneTablesSource(cl);
  // The LPR publications matter only to the LPR rule.
  const LedgerValue value = ComputeLedger(input, input.interest == GeneralInterest::kLpr
                                                     ? ReadCalculationData(cl)
                                                     : CalculationData::BuiltIn());
  // A stop is thrown before anything is printed, so a ledger that cannot be computed leaves no
  // lines and no sheet.
  if (!value.stop.empty()) throw BadValue(value.stop);
  for (const std::string& line : LedgerLines(value)) out << line << '\n';
  // Each warning is a 提示 line of the output, and said on stderr.
  for (const std::string& warning : value.warnings) notes << warning << '\n';
  WriteSheetIfAsked(cl, [&value] { return LedgerSheet(value, Today()); });
}

}  // namespace tallivo::cli
