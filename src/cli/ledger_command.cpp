/*
 * Builds one LedgerCase, either from options or from a case file, hands it to ComputeLedger and
 * prints the resulting lines, with a sheet on request. The small readers at the top turn a
 * malformed text into BadValue and a wrong combination of options into BadUsage, so the
 * computation starts only once the input has been read in full. Payments from CSV text and from
 * --pay end up in one list.
 */
#include "ledger_command.h"

#include <cstring>
#include <set>

#include "commands.h"
#include "core/amount.h"
#include "core/ledger_sheet.h"
#include "core/texts.h"
#include "csv.h"
#include "data/case_file.h"
#include "data/ini_file.h"
#include "data/utf8_path.h"
#include "sheet_output.h"

namespace tallivo::cli {
namespace {

// A payments file larger than this is no list of payments.

[[noreturn]] void Usage() { throw BadUsage("用法：tallivo-calc " + std::string(kLedgerUsage)); }

// A sum of money: two decimals at most, never negative.
Cents MoneyArgument(std::string_view text, bool grouping = false) {
  // The second parse only picks the message. "-5" is no valid sum but reads as a number below 0,
  // so it is reported as negative; "abc" fails both parses, and "1.234" has too many decimals
  // without being negative, so both get the general text.
  if (const auto cents = ParseCents(text, grouping)) return *cents;
  const auto number = ParseAmount(text);
  if (number && *number < 0) throw BadValue(std::string(texts::kNegativeAmount));
  throw BadValue("“" + std::string(text) + "”不是有效的金额。");
}

// The caller supplies the text for a negative value because a rate and an LPR multiplier are
// worded differently.
Decimal RateArgument(std::string_view text, std::string_view negative) {
  if (const auto rate = ParseDecimal(text)) return *rate;
  const auto number = ParseAmount(text);
  if (number && *number < 0) throw BadValue(std::string(negative));
  throw BadValue(WithFullStop(ConversionErrorText(text)));
}

// "A:B" split at the first colon; a missing colon is bad usage.
std::pair<std::string_view, std::string_view> Pair(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) Usage();
  // "2024-01-05:300" gives "2024-01-05" and "300". Both are views into the argument's text, which
  // must outlive them; an empty half is left to the reader that gets it.
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// A regular file of at most 1 MiB, read without waiting on a pipe.
std::string ReadBoundedFile(const std::string& path) {
  data::FileContent file = data::ReadWholeFile(data::PathFromUtf8(path));
  if (file.refusal != data::ReadRefusal::kNone) {
    throw BadFile("无法读取 " + path + "：" + data::ReadProblemText(file));
  }
  // A plain return would copy, since file.text is a member and not a local variable of its own.
  return std::move(file.text);
}

LedgerCase CaseFromOptions(const CommandLine& cl, DaySerial today) {
  ExpectPositional(cl, 1, 1, kLedgerUsage);
  // The at() call for this option below relies on this check.
  if (!cl.values.count("--delay-from")) Usage();
  const bool rate = cl.values.count("--interest-rate") > 0;
  const bool lpr = cl.values.count("--interest-lpr") > 0;
  if (rate && lpr) Usage();
  // A start day and a year length belong to a running rate, so they need one of the two rules.
  // --interest-fixed is an amount and may stand alone or beside either.
  if (!rate && !lpr && (cl.values.count("--interest-from") || cl.values.count("--days-in-year"))) {
    Usage();
  }
  LedgerCase c;
  c.principal = MoneyArgument(cl.positional[0]);
  c.delay_from = Date(cl.values.at("--delay-from"));
  c.until = cl.values.count("--until") ? Date(cl.values.at("--until")) : today;
  if (cl.values.count("--other")) c.other = MoneyArgument(cl.values.at("--other"));
  if (cl.values.count("--costs")) c.costs = MoneyArgument(cl.values.at("--costs"));
  c.costs_in_base = cl.flags.count("--costs-outside-base") == 0;
  if (cl.values.count("--interest-fixed")) {
    c.fixed_interest = MoneyArgument(cl.values.at("--interest-fixed"));
  }
  if (rate || lpr) {
    c.interest = rate ? GeneralInterest::kFixedRate : GeneralInterest::kLpr;
    c.interest_rate =
        rate ? RateArgument(cl.values.at("--interest-rate"), texts::kNegativeRate)
             : RateArgument(cl.values.at("--interest-lpr"), texts::kNegativeMultiplier);
    if (cl.values.count("--interest-from")) c.interest_from = Date(cl.values.at("--interest-from"));
  }
  if (cl.values.count("--days-in-year")) c.days_in_year = Integer(cl.values.at("--days-in-year"));
  if (cl.values.count("--order")) {
    const std::string& order = cl.values.at("--order");
    if (order != "legal" && order != "principal-first") Usage();
    c.order = order == "legal" ? CreditOrder::kLegal : CreditOrder::kPrincipalFirst;
  }
  c.count_payment_day = cl.flags.count("--count-payment-day") > 0;
  // The file's payments first, then those of --pay in the order given.
  if (cl.values.count("--payments")) {
    c.payments = ReadPaymentsCsv(ReadBoundedFile(cl.values.at("--payments")));
  }
  // Walks in_order because the values map keeps only the last value of a repeated option: two
  // --pay must give two payments.
  for (const auto& [name, value] : cl.in_order) {
    if (name == "--pay") {
      const auto [date, amount] = Pair(value);
      c.payments.push_back({Date(date), MoneyArgument(amount)});
    } else if (name == "--exclude") {
      const auto [from, to] = Pair(value);
      c.exclusions.push_back({Date(from), Date(to)});
    }
  }
  return c;
}

// The case file describes the whole case, so an option that would change it is a usage error;
// --until is the one override. in_order holds the options with a value and flags the rest, so the
// two loops together cover every option given.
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
    throw BadValue(e.what());
  }
}

}  // namespace

std::vector<LedgerPayment> ReadPaymentsCsv(std::string_view bytes) {
  bool truncated = false;
  // The encoding is chosen once for the whole text: a single sequence that is not UTF-8 makes all
  // of it GBK. Plain ASCII passes as UTF-8.
  const InputEncoding encoding =
      ValidUtf8Prefix(bytes, truncated) == bytes.size() ? InputEncoding::Utf8 : InputEncoding::Gbk;
  std::size_t offset = 0;
  CsvReader reader(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, n);
        offset += n;
        return n;
      },
      encoding);
  std::vector<LedgerPayment> payments;
  std::vector<std::string> fields;
  bool header = true;
  try {
    while (reader.Next(fields)) {
      const std::string where = "付款文件第" + std::to_string(reader.record_line()) + "行：";
      // Empty cells after the two columns, as spreadsheets write them.
      while (fields.size() > 2 && fields.back().empty()) fields.pop_back();
      // A row of bare commas is not blank: ",," is trimmed to two empty cells and goes on to the
      // checks below.
      if (fields.size() == 1 && fields[0].empty()) continue;  // a blank line
      if (fields.size() != 2) throw BadValue(where + "应为两列（日期,金额）");
      if (header) {
        if (fields[0] != "日期" || fields[1] != "金额") {
          throw BadValue(where + "首行应为表头“日期,金额”");
        }
        // Blank lines may come before the header, but the first row with content must be it.
        header = false;
        continue;
      }
      const auto date = ParseLedgerDate(fields[0]);
      if (!date) throw BadValue(where + "“" + fields[0] + "”不是有效的日期");
      // Grouping is allowed here, unlike in --pay, where MoneyArgument keeps its default of false.
      const auto amount = ParseCents(fields[1], true);
      if (!amount) throw BadValue(where + "“" + fields[1] + "”不是有效的金额");
      payments.push_back({*date, *amount});
    }
  } catch (const CsvError& e) {
    throw BadValue(std::string("付款文件有误：") + e.what());
  }
  // Reached with header still set when the text is empty or holds only blank lines. A header
  // without payments is accepted and gives an empty list.
  if (header) throw BadValue("付款文件缺少表头“日期,金额”");
  return payments;
}

void Ledger(const CommandLine& cl, std::ostream& out) {
  const DaySerial today = SheetDate();
  const LedgerCase input =
      cl.values.count("--case") ? CaseFromFile(cl, today) : CaseFromOptions(cl, today);
  if (cl.values.count("--data") && cl.flags.count("--built-in")) Usage();
  // The LPR publications matter only to the LPR rule.
  const LedgerValue value = ComputeLedger(input, input.interest == GeneralInterest::kLpr
                                                     ? ReadCalculationData(cl, kLedgerUsage)
                                                     : CalculationData::BuiltIn());
  // A refusal arrives as text in stop and not as an exception, so it must be tested before the
  // value is printed.
  if (!value.stop.empty()) throw BadValue(value.stop);
  for (const std::string& line : LedgerLines(value)) out << line << '\n';
  // The sheet is passed as a callable, so that it is built only if called for. The lines have gone
  // to out by then, whatever happens to the sheet.
  WriteSheetIfAsked(cl, [&value] { return LedgerSheet(value, SheetDate()); });
}

}  // namespace tallivo::cli
