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
#include "core/money.h"
#include "core/reports.h"
#include "core/split.h"
#include "core/texts.h"
#include "data/holidays.h"
#include "data/ini_file.h"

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
  damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark)
                                   liquidated damages (违约金), R in percent
      tallivo-calc damages 10000 2011-01-01 2011-03-01 --daily 0.05
  split FEE AMOUNT X1 [X2 [X3]]    the fee borne by each part of the amount
      tallivo-calc split 2300 100000 60000
  deadline START DAYS [--data FILE]
  deadline START --until END [--data FILE]
                                   the end date START + DAYS (日期计算), its
                                   weekday, the day note and the span; with
                                   --until, the days from START to END. FILE
                                   is a data file with the holiday and
                                   working-day lists; without it only
                                   weekends are noted
      tallivo-calc deadline 2012-01-31 29       -> 截止日 2012-02-29 ...
      tallivo-calc deadline 2012-03-15 -- -1
  batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8]
        [--divorce-base L] [--personality-base R]
                                   the fees, delay interest and damages of
                                   every row of a CSV file with the columns
                                   编号 标的金额 起算日 截止日 利率方式 (日/月/
                                   年/基准) 约定利率 减半 (是/否); standard
                                   input and output when no file is given;
                                   exit 1 when some row has an error
      tallivo-calc batch examples/cases.csv -o cases-out.csv

Options:
  --help       this text
  --version    the version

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
    } else if (arg == "--") {
      options_ended = true;
    } else if (value_options.count(arg)) {
      if (i + 1 >= args.size()) throw BadUsage("选项 " + arg + " 缺少取值");
      cl.values[arg] = args[++i];
    } else if (flag_options.count(arg)) {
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
  const int divorce_base =
      cl.values.count("--divorce-base") ? Integer(cl.values.at("--divorce-base")) : 50;
  const int personality_base =
      cl.values.count("--personality-base") ? Integer(cl.values.at("--personality-base")) : 100;
  const AcceptanceFees halved =
      AcceptanceFeesOf(a, divorce_base, personality_base, cl.flags.count("--half") > 0);
  const double fees[3] = {halved.property, halved.divorce, halved.personality};
  const bool words = cl.flags.count("--words") > 0;
  auto caption = [&](double fee) { return words ? AmountToChinese(fee) : FormatMoney(fee); };
  Line(out, "标的金额", AmountToChinese(a));
  Line(out, "财产案件", caption(fees[0]));
  Line(out, "离婚案件(涉及财产)", caption(fees[1]));
  Line(out, "人格权侵权损害赔偿", caption(fees[2]));
}

void Application(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "application AMOUNT [--words]");
  const double a = PositiveAmount(cl.positional[0]);
  const bool words = cl.flags.count("--words") > 0;
  auto caption = [&](Extended fee) {
    return words ? AmountToChinese(static_cast<double>(fee)) : FormatMoney(fee);
  };
  Line(out, "标的金额", AmountToChinese(a));
  Line(out, "执行案件", caption(EnforcementFee(a)));
  Line(out, "财产保全", caption(PreservationFee(a)));
  Line(out, "支付令", caption(PaymentOrderFee(a)));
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
  PrintReport(DelayInterestReport(cl.positional[0], start, end), out);
}

void Damages(const CommandLine& cl, std::ostream& out) {
  constexpr std::string_view usage =
      "damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark)";
  ExpectPositional(cl, 3, 3, usage);
  const int chosen = static_cast<int>(cl.values.count("--daily") + cl.values.count("--monthly") +
                                      cl.values.count("--annual") + cl.flags.count("--benchmark"));
  if (chosen != 1) throw BadUsage("用法：tallivo-calc " + std::string(usage));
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
  }
  const DaySerial start = Date(cl.positional[1]);
  const DaySerial end = Date(cl.positional[2]);
  PrintReport(DamagesReport(cl.positional[0], rate, option, start, end), out);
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
      split.SetRowText(row, cl.positional[i]);
      if (!split.TakeMessages().empty()) throw BadValue(std::string(texts::kSplitInputError));
    }
  } catch (const ConversionError& e) {
    throw BadValue(WithFullStop(e.what()));
  }
  for (int i = 0; i < FeeSplit::kRows; ++i) Line(out, std::to_string(i + 1), split.share(i));
  Line(out, "备注", split.note());
}

// The dates the window's date pickers accept.
const DaySerial kFirstPickableDay = ToSerial(1752, 9, 14);
const DaySerial kLastPickableDay = ToSerial(9999, 12, 31);

// The lines of the date calculator tab for the end date `end`.
void DeadlineLines(DaySerial start, DaySerial end, const data::IniFile* data_file,
                   std::ostream& out) {
  const std::string_view weekday = ChineseWeekdayName(end);
  Line(out, "截止日", FormatIsoDate(end));
  Line(out, "星期", weekday);
  Line(out, "备注", data::DayNote(data_file, weekday, FormatCompactDate(end)));
  Line(out, "间隔", SpanText(SpanYMD(start, end)));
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
      "deadline START DAYS [--data FILE] | deadline START --until END [--data FILE]";
  const bool until = cl.values.count("--until") > 0;
  ExpectPositional(cl, until ? 1 : 2, until ? 1 : 2, usage);
  std::optional<data::IniFile> data_file;
  if (cl.values.count("--data")) data_file.emplace(cl.values.at("--data"));
  const data::IniFile* lists = data_file ? &*data_file : nullptr;
  const DaySerial start = PickableDate(cl.positional[0]);
  if (until) {
    const DaySerial end = PickableDate(cl.values.at("--until"));
    if (end < start) throw BadValue(std::string(texts::kEndBeforeStart));
    DeadlineLines(start, end, lists, out);
    Line(out, "天数", std::to_string(end - start));
    return;
  }
  const std::int64_t end = std::int64_t{start} + Integer(cl.positional[1]);
  if (end < kFirstPickableDay || end > kLastPickableDay) {
    throw BadValue("截止日超出可选日期范围（1752-09-14 至 9999-12-31）");
  }
  DeadlineLines(start, static_cast<DaySerial>(end), lists, out);
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "tallivo-calc: 缺少子命令（见 tallivo-calc --help）\n";
    return kBadUsage;
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kHelp;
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
       {Acceptance, {"--divorce-base", "--personality-base"}, {"--half", "--words"}}},
      {"application", {Application, {}, {"--words"}}},
      {"span", {SpanCommand, {}, {}}},
      {"delay-interest", {DelayInterest, {}, {}}},
      {"damages", {Damages, {"--daily", "--monthly", "--annual"}, {"--benchmark"}}},
      {"split", {Split, {}, {}}},
      {"deadline", {Deadline, {"--until", "--data"}, {}}},
  };
  const auto found = kCommands.find(command);
  if (found == kCommands.end()) {
    err << "tallivo-calc: 未知的子命令 '" << command << "'（见 tallivo-calc --help）\n";
    return kBadUsage;
  }
  std::ostringstream buffer;  // nothing reaches stdout unless the command succeeds
  try {
    const Command& cmd = found->second;
    cmd.handler(ParseCommandLine(args, 1, cmd.value_options, cmd.flag_options), buffer);
  } catch (const BadUsage& e) {
    err << "tallivo-calc " << command << ": " << e.what() << '\n';
    return kBadUsage;
  } catch (const BadValue& e) {
    err << e.what() << '\n';
    return kBadValue;
  }
  out << buffer.str();
  return kOk;
}

}  // namespace tallivo::cli
