#include "commands.h"

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "batch.h"
#include "core/amount.h"
#include "core/dates.h"
#include "core/fees.h"
#include "core/holidays.h"
#include "core/lpr.h"
#include "core/money.h"
#include "core/rates.h"
#include "core/reports.h"
#include "core/sheet.h"
#include "core/split.h"
#include "core/texts.h"
#include "csv.h"
#include "data/holidays.h"
#include "data/ini_file.h"
#include "data/lpr_list.h"
#include "sheet_output.h"

namespace tallivo::cli {
namespace {

constexpr std::string_view kHelp = R"(tallivo-calc — 诉讼费用计算 from the command line

Usage: tallivo-calc COMMAND [OPTIONS] ARGUMENTS...
Dates are yyyy-mm-dd. Numbers follow the amount syntax of the window
(1e5 and .5 are numbers, 1,000 is not). "--" ends the options, so that a
negative number can follow it. Output is UTF-8, one item per line,
"name<TAB>text" where there is a name.

Commands:
  words AMOUNT                     the amount in Chinese words
      tallivo-calc words 1005.05          -> 一千零五元零五分
  digits TEXT                      a digit string in Chinese numerals
      tallivo-calc digits 100010000       -> 一亿零一万
  money NUMBER                     the two-decimal money figure
      tallivo-calc money 2.675            -> 2.67
  acceptance AMOUNT [--half] [--words] [--divorce-base L] [--personality-base R]
                                   case acceptance fees (受理费); bases 50 and 100
      tallivo-calc acceptance 250000
  application AMOUNT [--words]     application fees (申请费)
      tallivo-calc application 100000
  span START END                   the span in years, months and days
      tallivo-calc span 2011-01-31 2011-02-28   -> 0年1个月0天
  delay-interest AMOUNT START END  interest on delayed performance (迟延利息)
      tallivo-calc delay-interest 10000 2012-01-08 2012-12-08
      tallivo-calc delay-interest 10000 2012-01-08 2012-12-08 --pdf out.pdf
  damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark)
  damages AMOUNT START END --lpr F [--data FILE]
                                   liquidated damages (违约金), R in percent;
                                   with --lpr the benchmark rate to 2019-08-19
                                   and the one-year LPR from 2019-08-20, times
                                   F (倍数); FILE is a data file whose [lpr]
                                   section adds newer publications
      tallivo-calc damages 10000 2011-01-01 2011-03-01 --daily 0.05
      tallivo-calc damages 100000 2019-03-15 2020-03-15 --lpr 1.3
  rates [--data FILE]              the benchmark rate table and the LPR
                                   publications in effect
      tallivo-calc rates
  split FEE AMOUNT X1 [X2 [X3]]    the fee borne by each part of the amount
      tallivo-calc split 2300 100000 60000
  deadline START N [--months | --years] [--data FILE]
  deadline START --until END [--data FILE]
                                   the end date START + N days (months,
                                   years) (日期计算), its weekday, the day
                                   note, the span and the working day it
                                   rolls over to; with --until, the days
                                   from START to END. The holiday
                                   arrangements of 2008-2026 are built in;
                                   FILE, a data file with holiday and
                                   working-day lists, adds to them
      tallivo-calc deadline 2026-09-18 15       -> 截止日 2026-10-03 ...
      tallivo-calc deadline 2012-01-31 1 --months
      tallivo-calc deadline 2012-03-15 -- -1
  batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8]
        [--divorce-base L] [--personality-base R] [--pdf-dir DIR]
                                   the fees, delay interest and damages of
                                   every row of a CSV file with the columns
                                   编号 标的金额 起算日 截止日 利率方式 (日/月/
                                   年/基准/LPR) 约定利率 (for LPR the
                                   multiplier) 减半 (是/否); standard input
                                   and output when no file is given; exit 1
                                   when some row has an error; --pdf-dir
                                   writes the sheets of each computed row
                                   to DIR/编号.pdf
      tallivo-calc batch examples/cases.csv -o cases-out.csv

Options:
  --help       this text; after a command (or "help COMMAND"), its usage
  --version    the version
  --pdf FILE   after acceptance, application, delay-interest, damages, split
               and deadline: the calculation sheet (计算书) of the result
               written to FILE as well, an A4 PDF file (batch: --pdf-dir DIR)
An option that takes a value may also be written --name=value.

Exit status: 0 done, 1 a value that cannot be computed, 2 bad usage.
)";

// A value the command cannot compute with: the message goes to stderr, exit 1.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A command line that does not fit the command: exit 2.
struct BadUsage : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// --help or -h after the command: its usage, exit 0.
struct HelpRequested {};

// A file that cannot be written: exit 2, as for batch.
struct BadFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t first,
                             const std::set<std::string>& value_options,
                             const std::set<std::string>& flag_options) {
  CommandLine cl;
  bool options_ended = false;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      cl.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") throw HelpRequested{};
    // --name=value stands for --name value.
    const auto equals = arg.find('=');
    const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? arg.substr(0, equals) : arg;
    if (value_options.count(name)) {
      if (joined) {
        cl.values[name] = arg.substr(equals + 1);
      } else {
        if (i + 1 >= args.size()) throw BadUsage("选项 " + arg + " 缺少取值");
        cl.values[arg] = args[++i];
      }
    } else if (flag_options.count(name)) {
      if (joined) throw BadUsage("选项 " + name + " 不带取值");
      cl.flags.insert(arg);
    } else {
      throw BadUsage("未知选项 " + arg + "（负数请写在 -- 之后）");
    }
  }
  return cl;
}

void ExpectPositional(const CommandLine& cl, std::size_t min, std::size_t max,
                      std::string_view usage) {
  if (cl.positional.size() < min || cl.positional.size() > max) {
    throw BadUsage("用法：tallivo-calc " + std::string(usage));
  }
}

double Number(std::string_view text) {
  const auto value = ParseAmount(text);
  if (!value) throw BadValue(WithFullStop(ConversionErrorText(text)));
  return *value;
}

double PositiveAmount(std::string_view text) {
  const double a = Number(text);
  if (!(a > 0)) throw BadValue("标的金额必须大于0");
  return a;
}

int Integer(std::string_view text) {
  const auto value = ParseInteger(text);
  if (!value) throw BadValue(WithFullStop("'" + std::string(text) + "' is not a valid integer value"));
  return *value;
}

DaySerial Date(std::string_view text) {
  const auto date = ParseIsoDate(text);
  if (!date) throw BadValue("'" + std::string(text) + "' 不是有效的日期（应为 yyyy-mm-dd）");
  return *date;
}

// --pdf FILE: the command's calculation sheet, built from the figures the
// command has just printed.
template <typename MakeSheet>
void WriteSheetIfAsked(const CommandLine& cl, MakeSheet make_sheet) {
  const auto pdf = cl.values.find("--pdf");
  if (pdf == cl.values.end()) return;
  const std::string error = WriteSheetPdf({make_sheet()}, pdf->second);
  if (!error.empty()) throw BadFile(error);
}

// A report that stopped before its figures has no sheet.
void ExpectCompleteReport(const CommandLine& cl, const Report& report) {
  if (cl.values.count("--pdf") && report.stop != ReportStop::None) {
    throw BadValue("没有可写入计算书的结果：" + report.interval);
  }
}

void Line(std::ostream& out, std::string_view name, std::string_view text) {
  out << name << '\t' << text << '\n';
}

void Words(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "words AMOUNT");
  out << AmountToChinese(Number(cl.positional[0])) << '\n';
}

void Digits(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "digits TEXT");
  out << DigitsToChinese(cl.positional[0]) << '\n';
}

void Money(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "money NUMBER");
  out << FormatMoney(Number(cl.positional[0])) << '\n';
}

void Acceptance(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1,
                   "acceptance AMOUNT [--half] [--words] [--divorce-base L] "
                   "[--personality-base R]");
  const double a = PositiveAmount(cl.positional[0]);
  const int divorce_base = cl.values.count("--divorce-base")
                               ? Integer(cl.values.at("--divorce-base"))
                               : kDefaultDivorceBase;
  const int personality_base = cl.values.count("--personality-base")
                                   ? Integer(cl.values.at("--personality-base"))
                                   : kDefaultPersonalityBase;
  const std::string_view base_error = FeeBasesError(divorce_base, personality_base);
  if (!base_error.empty()) throw BadValue(std::string(base_error));
  const AcceptanceFees halved =
      AcceptanceFeesOf(a, divorce_base, personality_base, cl.flags.count("--half") > 0);
  const double fees[3] = {halved.property, halved.divorce, halved.personality};
  const bool words = cl.flags.count("--words") > 0;
  auto caption = [&](double fee) { return MoneyText(fee, words); };
  Line(out, "标的金额", AmountToChinese(a));
  Line(out, "财产案件", caption(fees[0]));
  Line(out, "离婚案件(涉及财产)", caption(fees[1]));
  Line(out, "人格权侵权损害赔偿", caption(fees[2]));
  WriteSheetIfAsked(cl, [&] {
    return AcceptanceSheet({cl.positional[0], a, cl.flags.count("--half") > 0, words, divorce_base,
                            personality_base, fees[0], fees[1], fees[2]},
                           SheetDate());
  });
}

void Application(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "application AMOUNT [--words]");
  const double a = PositiveAmount(cl.positional[0]);
  const bool words = cl.flags.count("--words") > 0;
  auto caption = [&](Extended fee) { return MoneyText(fee, words); };
  Line(out, "标的金额", AmountToChinese(a));
  const Extended fees[3] = {EnforcementFee(a), PreservationFee(a), PaymentOrderFee(a)};
  Line(out, "执行案件", caption(fees[0]));
  Line(out, "财产保全", caption(fees[1]));
  Line(out, "支付令", caption(fees[2]));
  WriteSheetIfAsked(cl, [&] {
    return ApplicationSheet({cl.positional[0], a, words, fees[0], fees[1], fees[2]}, SheetDate());
  });
}

void SpanCommand(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 2, 2, "span START END");
  out << SpanText(SpanYMD(Date(cl.positional[0]), Date(cl.positional[1]))) << '\n';
}

// The interval line, then the report; the stops as the tabs make them.
void PrintReport(const Report& report, std::ostream& out) {
  switch (report.stop) {
    case ReportStop::StartTooEarly:
      throw BadValue(std::string(texts::kStartTooEarly));
    case ReportStop::BadAmount:
    case ReportStop::BadRate:
      throw BadValue(WithFullStop(ConversionErrorText(report.bad_text)));
    default:
      break;
  }
  out << report.interval << '\n';
  for (const auto& line : report.lines) out << line << '\n';
}

void DelayInterest(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 3, 3, "delay-interest AMOUNT START END");
  const DaySerial start = Date(cl.positional[1]);
  const DaySerial end = Date(cl.positional[2]);
  const Report report = DelayInterestReport(cl.positional[0], start, end);
  PrintReport(report, out);
  ExpectCompleteReport(cl, report);
  WriteSheetIfAsked(cl, [&] {
    return DelayInterestSheet(report, cl.positional[0], start, end, SheetDate());
  });
}

// The LPR publications in effect: the built-in list, with the [lpr] entries
// of the data file given with --data.
std::vector<LprPublication> LprPublications(const CommandLine& cl) {
  if (!cl.values.count("--data")) return data::LprPublicationsInEffect(nullptr);
  const data::IniFile data_file(cl.values.at("--data"));
  return data::LprPublicationsInEffect(&data_file);
}

void Damages(const CommandLine& cl, std::ostream& out) {
  constexpr std::string_view usage =
      "damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark | "
      "--lpr F [--data FILE])";
  ExpectPositional(cl, 3, 3, usage);
  const int chosen = static_cast<int>(cl.values.count("--daily") + cl.values.count("--monthly") +
                                      cl.values.count("--annual") + cl.flags.count("--benchmark") +
                                      cl.values.count("--lpr"));
  if (chosen != 1) throw BadUsage("用法：tallivo-calc " + std::string(usage));
  const bool lpr = cl.values.count("--lpr") > 0;
  // The data file only matters for the LPR; an empty multiplier is no usage.
  if ((!lpr && cl.values.count("--data")) || (lpr && cl.values.at("--lpr").empty())) {
    throw BadUsage("用法：tallivo-calc " + std::string(usage));
  }
  DamagesOption option = DamagesOption::Benchmark;
  std::string rate;
  if (cl.values.count("--daily")) {
    option = DamagesOption::DailyRate;
    rate = cl.values.at("--daily");
  } else if (cl.values.count("--monthly")) {
    option = DamagesOption::MonthlyRate;
    rate = cl.values.at("--monthly");
  } else if (cl.values.count("--annual")) {
    option = DamagesOption::AnnualRate;
    rate = cl.values.at("--annual");
  } else if (lpr) {
    option = DamagesOption::Lpr;
    rate = cl.values.at("--lpr");
  }
  const DaySerial start = Date(cl.positional[1]);
  const DaySerial end = Date(cl.positional[2]);
  const Report report =
      DamagesReport(cl.positional[0], rate, option, start, end, LprPublications(cl));
  PrintReport(report, out);
  ExpectCompleteReport(cl, report);
  WriteSheetIfAsked(cl, [&] {
    return DamagesSheet(report, cl.positional[0], rate, option, start, end, SheetDate());
  });
}

// One line per benchmark period, "基准<TAB>from<TAB>" and the five tiers;
// then one per LPR publication in effect, changed or not.
void Rates(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 0, 0, "rates [--data FILE]");
  for (int k = 1; k <= kRatePeriodCount; ++k) {
    out << "基准\t" << FormatIsoDate(RateChangeDates[k - 1]);
    for (int t = 0; t < 5; ++t) out << '\t' << FormatMoney(BenchmarkRate(k, RateTier(t)));
    out << '\n';
  }
  for (const LprPublication& p : LprPublications(cl)) {
    out << "LPR\t" << FormatIsoDate(p.date) << '\t' << FormatMoney(p.one_year) << '\t'
        << FormatMoney(p.over_five_years) << '\n';
  }
}

void Split(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 3, 5, "split FEE AMOUNT X1 [X2 [X3]]");
  FeeSplit split;
  try {
    // The dialog shows the fee as a figure and reads it back from there.
    split.Activate(FormatMoney(Number(cl.positional[0])), cl.positional[1]);
    if (split.amount() == 0) throw BadValue(std::string(texts::kSplitZeroAmount.substr(1)));
    for (std::size_t i = 2; i < cl.positional.size(); ++i) {
      const int row = static_cast<int>(i) - 2;
      if (!split.open(row)) {
        throw BadValue("第" + std::to_string(row + 1) + "行不能填写：前面各行已分完标的金额");
      }
      // The command line states the rows: each one is computed, also when
      // its text equals the one the row holds (the dialog runs nothing
      // then). A blank row runs nothing, so going through it makes the row's
      // handler run on the given text.
      split.SetRowText(row, "");
      split.SetRowText(row, cl.positional[i]);
      if (!split.TakeMessages().empty()) throw BadValue(std::string(texts::kSplitInputError));
    }
  } catch (const ConversionError& e) {
    throw BadValue(WithFullStop(e.what()));
  }
  for (int i = 0; i < FeeSplit::kRows; ++i) Line(out, std::to_string(i + 1), split.share(i));
  Line(out, "备注", split.note());
  WriteSheetIfAsked(cl, [&] {
    return SplitSheet(split, FormatMoney(Number(cl.positional[0])), cl.positional[1], "",
                      SheetDate());
  });
}

// The lines of the date calculator tab for the end date `end`.
// `sheet` gets the same texts for the calculation sheet.
void DeadlineLines(DaySerial start, DaySerial end, const EndDateNotes& notes, std::ostream& out,
                   DeadlineSheetInput& sheet) {
  const std::string span = SpanText(SpanYMD(start, end));
  Line(out, "截止日", FormatIsoDate(end));
  Line(out, "星期", notes.weekday);
  Line(out, "备注", notes.note);
  Line(out, "间隔", span);
  sheet.start = start;
  sheet.end = end;
  sheet.weekday = std::string(notes.weekday);
  sheet.note = std::string(notes.note);
  sheet.span_text = span;
}

// The roll-over to the next working day, and the year the lists may miss.
void RollOverLines(const EndDateNotes& notes, std::ostream& out, DeadlineSheetInput& sheet) {
  const std::string rolled = RolledToText(notes);
  Line(out, "顺延至", rolled);
  sheet.more_results.push_back({"顺延至", rolled});
  if (notes.uncovered_year) {
    const std::string warning = UncoveredYearText(*notes.uncovered_year);
    Line(out, "提示", warning);
    sheet.more_results.push_back({"提示", warning});
  }
}

DaySerial PickableDate(std::string_view text) {
  const DaySerial date = Date(text);
  if (date < kFirstPickableDay || date > kLastPickableDay) {
    throw BadValue("'" + std::string(text) + "' 超出可选日期范围（1752-09-14 至 9999-12-31）");
  }
  return date;
}

void Deadline(const CommandLine& cl, std::ostream& out) {
  constexpr std::string_view usage =
      "deadline START N [--months | --years] [--data FILE] | "
      "deadline START --until END [--data FILE]";
  const bool until = cl.values.count("--until") > 0;
  const bool months = cl.flags.count("--months") > 0;
  const bool years = cl.flags.count("--years") > 0;
  ExpectPositional(cl, until ? 1 : 2, until ? 1 : 2, usage);
  if ((months && years) || (until && (months || years))) {
    throw BadUsage("用法：tallivo-calc " + std::string(usage));
  }
  std::optional<data::IniFile> data_file;
  if (cl.values.count("--data")) data_file.emplace(cl.values.at("--data"));
  const HolidayCalendar calendar = data::ReadHolidayCalendar(data_file ? &*data_file : nullptr);
  const DaySerial start = PickableDate(cl.positional[0]);
  DeadlineSheetInput sheet;
  if (until) {
    const DaySerial end = PickableDate(cl.values.at("--until"));
    if (end < start) throw BadValue(std::string(texts::kEndBeforeStart));
    const EndDateNotes notes = DescribeEndDate(calendar, end);
    DeadlineLines(start, end, notes, out, sheet);
    Line(out, "天数", std::to_string(end - start));
    RollOverLines(notes, out, sheet);
    sheet.days = end - start;
    WriteSheetIfAsked(cl, [&] { return DeadlineSheet(sheet, SheetDate()); });
    return;
  }
  const PeriodUnit unit = years ? PeriodUnit::kYears : months ? PeriodUnit::kMonths : PeriodUnit::kDays;
  const std::optional<DaySerial> end = AddPeriod(start, Integer(cl.positional[1]), unit);
  if (!end || *end < kFirstPickableDay || *end > kLastPickableDay) {
    throw BadValue("截止日超出可选日期范围（1752-09-14 至 9999-12-31）");
  }
  const EndDateNotes notes = DescribeEndDate(calendar, *end);
  DeadlineLines(start, *end, notes, out, sheet);
  RollOverLines(notes, out, sheet);
  sheet.count_text = cl.positional[1];
  sheet.unit = std::string(kPeriodUnitNames[static_cast<int>(unit)]);
  WriteSheetIfAsked(cl, [&] { return DeadlineSheet(sheet, SheetDate()); });
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto escaped = [&out](std::string_view prefix, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
  };
  while (!text.empty()) {
    bool truncated = false;
    const std::size_t valid = ValidUtf8Prefix(text, truncated);
    for (std::size_t i = 0; i < valid; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '\t') {
        out += "\\t";
      } else if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c < 0x20 || c == 0x7f) {
        escaped("\\x", c);
      } else if (c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
        // U+0080 to U+009F, the C1 controls (the second byte is there: the
        // prefix is valid UTF-8).
        escaped("\\u00", static_cast<unsigned char>(text[++i]));
      } else {
        out += static_cast<char>(c);
      }
    }
    text.remove_prefix(valid);
    if (text.empty()) break;
    escaped("\\x", static_cast<unsigned char>(text[0]));  // not the start of UTF-8
    text.remove_prefix(1);
  }
  return out;
}

std::string CommandHelp(std::string_view command) {
  // In the command list a line indented by two blanks starts an entry with
  // the command's name; the lines indented deeper belong to it.
  const auto first = kHelp.find("\nCommands:\n");
  const auto last = kHelp.find("\nOptions:\n");
  std::string_view list = kHelp.substr(first + 1, last - first);
  std::string help;
  bool in_entry = false;
  while (!list.empty()) {
    const auto end = list.find('\n');
    const std::string_view line = list.substr(0, end == std::string_view::npos ? list.size() : end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (line.size() > 2 && line.substr(0, 2) == "  " && line[2] != ' ') {
      const std::string_view name = line.substr(2, line.find(' ', 2) - 2);
      in_entry = name == command;
      if (in_entry) help += (help.empty() ? "用法：tallivo-calc " : "      tallivo-calc ") +
                            std::string(line.substr(2)) + "\n";
    } else if (in_entry && !line.empty()) {
      help += std::string(line) + "\n";
    }
  }
  return help;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "tallivo-calc: 缺少子命令（见 tallivo-calc --help）\n";
    return kBadUsage;
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    if (args.size() == 1) {
      out << kHelp;
      return kOk;
    }
    if (args.size() > 2) {
      err << "tallivo-calc " << command << ": 用法：tallivo-calc help [COMMAND]\n";
      return kBadUsage;
    }
    const std::string help = CommandHelp(args[1]);
    if (help.empty()) {
      err << "tallivo-calc: 未知的子命令 '" << Printable(args[1]) << "'（见 tallivo-calc --help）\n";
      return kBadUsage;
    }
    out << help;
    return kOk;
  }
  if (command == "--version") {
    out << "tallivo-calc " << TALLIVO_VERSION << '\n';
    return kOk;
  }

  // batch streams its rows as they come and has an exit status of its own.
  if (command == "batch") return RunBatch({args.begin() + 1, args.end()}, out, err);

  using Handler = void (*)(const CommandLine&, std::ostream&);
  struct Command {
    Handler handler;
    std::set<std::string> value_options;
    std::set<std::string> flag_options;
  };
  static const std::map<std::string, Command> kCommands = {
      {"words", {Words, {}, {}}},
      {"digits", {Digits, {}, {}}},
      {"money", {Money, {}, {}}},
      {"acceptance",
       {Acceptance, {"--divorce-base", "--personality-base", "--pdf"}, {"--half", "--words"}}},
      {"application", {Application, {"--pdf"}, {"--words"}}},
      {"span", {SpanCommand, {}, {}}},
      {"delay-interest", {DelayInterest, {"--pdf"}, {}}},
      {"damages",
       {Damages, {"--daily", "--monthly", "--annual", "--lpr", "--data", "--pdf"}, {"--benchmark"}}},
      {"rates", {Rates, {"--data"}, {}}},
      {"split", {Split, {"--pdf"}, {}}},
      {"deadline", {Deadline, {"--until", "--data", "--pdf"}, {"--months", "--years"}}},
  };
  const auto found = kCommands.find(command);
  if (found == kCommands.end()) {
    err << "tallivo-calc: 未知的子命令 '" << Printable(command) << "'（见 tallivo-calc --help）\n";
    return kBadUsage;
  }
  std::ostringstream buffer;  // nothing reaches stdout unless the command succeeds
  try {
    const Command& cmd = found->second;
    cmd.handler(ParseCommandLine(args, 1, cmd.value_options, cmd.flag_options), buffer);
  } catch (const HelpRequested&) {
    out << CommandHelp(command);
    return kOk;
  } catch (const BadUsage& e) {
    err << "tallivo-calc " << command << ": " << Printable(e.what()) << '\n';
    return kBadUsage;
  } catch (const BadValue& e) {
    err << Printable(e.what()) << '\n';
    return kBadValue;
  } catch (const BadFile& e) {
    err << "tallivo-calc " << command << ": " << e.what() << '\n';
    return kBadUsage;
  }
  out << buffer.str();
  return kOk;
}

}  // namespace tallivo::cli
