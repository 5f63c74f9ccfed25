#include "commands.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "core/readers.h"
#include "core/calculation_data.h"
#include "core/cents.h"
#include "core/dates.h"
#include "core/deadline.h"
#include "core/fees.h"
#include "core/financial_words.h"
#include "core/holidays.h"
#include "core/lpr.h"
#include "core/money.h"
#include "core/periods.h"
#include "core/publications.h"
#include "core/rates.h"
#include "core/reports.h"
#include "core/sheet.h"
#include "core/split.h"
#include "core/texts.h"
#include "data/calculation_data.h"
#include "data/ini_file.h"
#include "data/user_data.h"
#include "data_commands.h"
#include "fee_command.h"
#include "help.h"
#include "ledger_command.h"
#include "options.h"
#include "core/input_text.h"
#include "sheet_output.h"

namespace tallivo::cli {
namespace {

constexpr std::string_view kHelp = R"(tallivo-calc — 诉讼费用计算 from the command line

Usage: tallivo-calc COMMAND [OPTIONS] ARGUMENTS...
Dates are yyyy-mm-dd, yyyy-m-d, yyyy/m/d, yyyymmdd or yyyy年m月d日. Numbers
follow the amount syntax of the window: 1e5, .5 and 1,234,567.00 are
numbers (digits grouped in threes by "," or "，", full-width digits too),
1,00 is not. "--" ends the options, so that a negative number can follow
it. Output is UTF-8, one item per line, "name<TAB>text" where there is a
name.

Commands:
  words AMOUNT [--financial]       the amount in Chinese words; --financial: in
                                   financial numerals (大写) of its two-decimal
                                   figure, below 10^12 yuan
      tallivo-calc words 1005.05          -> 一千零五元零五分
      tallivo-calc words --financial 1680.32 -> 壹仟陆佰捌拾元零叁角贰分
  digits TEXT                      a digit string in Chinese numerals
      tallivo-calc digits 100010000       -> 一亿零一万
  money NUMBER                     the two-decimal money figure
      tallivo-calc money 2.675            -> 2.67
  acceptance AMOUNT [--half] [--words] [--divorce-base L] [--personality-base R]
             [--fee-bases FILE | --defaults]
                                   case acceptance fees (受理费), with the
                                   divorce and personality-rights bases of
                                   the fee settings (see Options) unless
                                   given
      tallivo-calc acceptance 250000
      tallivo-calc acceptance 250000 --defaults
  application AMOUNT [--words]     application fees (申请费)
      tallivo-calc application 100000
  fee KIND [AMOUNT] [--half] [--local FIGURE] [--fee-bases FILE | --defaults]
  fee --list
                                   the fee of one kind of case or
                                   application, by its article: a figure or
                                   a range per case (50.00至100.00), or the
                                   scale of the amount; --half halves an
                                   acceptance fee (调解、撤诉、简易程序、
                                   反诉); --local gives the province's
                                   figure within the range of non-property,
                                   ip (without an amount) and jurisdiction,
                                   in place of the local figure of the fee
                                   settings; --list lists KIND, name and
                                   article
      tallivo-calc fee bankruptcy 8000000  -> 案件类别 破产案件 申请费 33900.00
      tallivo-calc fee non-property --local 80 --half
      tallivo-calc fee --list
  span START END                   the span in years, months and days
      tallivo-calc span 2011-01-31 2011-02-28   -> 0年1个月0天
  delay-interest AMOUNT START END  interest on delayed performance (迟延利息)
      tallivo-calc delay-interest 10000 2012-01-08 2012-12-08
      tallivo-calc delay-interest 10000 2012-01-08 2012-12-08 --pdf out.pdf
  damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark)
  damages AMOUNT START END --lpr F [--data FILE | --built-in]
                                   liquidated damages (违约金), R in percent;
                                   with --lpr the benchmark rate to 2019-08-19
                                   and the one-year LPR from 2019-08-20, times
                                   F (倍数); the [lpr] section of the data
                                   file adds newer publications
      tallivo-calc damages 10000 2011-01-01 2011-03-01 --daily 0.05
      tallivo-calc damages 100000 2019-03-15 2020-03-15 --lpr 1.3
  rates [--data FILE | --built-in] the benchmark rate table and the LPR
                                   publications in effect
  rates --add-lpr DATE,ONE,FIVE [--data FILE]
  rates --remove-lpr DATE [--data FILE]
                                   各期LPR后列出来源（内置、数据文件、用户
                                   录入、导入文件）；应公布而未收录的LPR以
                                   “提示”行列出，并写入标准错误。--add-lpr
                                   手工录入一期LPR：公布日、一年期、五年期
                                   以上（年利率%，大于0小于20，最多两位小
                                   数），须为未收录月份的公布或对已收录公布
                                   的更正；公布日不合公布规则（每月20日，遇
                                   休息日顺延至下一个工作日）时提示。存入数
                                   据文件（--data 所指文件，否则窗口的数据
                                   文件），标为“用户录入”。--remove-lpr 删
                                   除数据文件中该日的LPR（内置的不能删除）
      tallivo-calc rates
      tallivo-calc rates --add-lpr 2026-12-21,3.00,3.50
      tallivo-calc rates --remove-lpr 2026-12-21
  split FEE AMOUNT X1 [X2 [X3]]    the fee borne by each part of the amount
      tallivo-calc split 2300 100000 60000
  deadline START N [--months | --years] [--data FILE | --built-in]
  deadline START --period NAME [--data FILE | --built-in]
  deadline START --until END [--data FILE | --built-in]
  deadline --periods
                                   the end date START + N days (months,
                                   years) (日期计算), its weekday, the day
                                   note, the span and the working day it
                                   rolls over to with the holidays skipped;
                                   with --period, N and the unit of the
                                   statutory period NAME, whose name and
                                   article follow (法定期间, 依据); with
                                   --until, the days from START to END;
                                   --periods lists the periods: NAME, name
                                   and length, article. The holiday
                                   arrangements of 2008-2027 are built in;
                                   the holiday and working-day lists of the
                                   data file add to them
      tallivo-calc deadline 2026-09-18 15       -> 截止日 2026-10-03 ...
      tallivo-calc deadline 2012-01-31 1 --months
      tallivo-calc deadline 2012-03-15 -- -1
      tallivo-calc deadline 2027-01-22 --period appeal-judgment
      tallivo-calc deadline --periods
  holidays --list YYYY [--data FILE | --built-in]
  holidays --import-notice FILE --year YYYY [--data FILE]
                                   --list：YYYY年节假日安排的每一天（日期、
                                   放假或上班、节日、来源）。--import-notice：
                                   读取国务院办公厅节假日安排通知的文字
                                   （UTF-8或GBK文本文件），列出读到的放假
                                   与调休上班日期和与现有安排的变化，存入
                                   数据文件（--data 所指文件，否则窗口的数
                                   据文件）；调整或延长某一节日的通知只改
                                   该节日。读不懂或与日历不符的文字逐条列
                                   在标准错误上，数据文件不改动
      tallivo-calc holidays --list 2027
      tallivo-calc holidays --import-notice examples/notice-2027.txt --year 2027
  ledger PRINCIPAL --delay-from S [--until T] [--pay DATE:AMOUNT]...
         [--payments FILE.csv] [--other O] [--costs C] [--costs-outside-base]
         [--interest-rate R | --interest-lpr M] [--interest-from I]
         [--interest-fixed F] [--days-in-year 360|365] [--exclude FROM:TO]...
         [--order legal|principal-first] [--count-payment-day]
         [--data FILE | --built-in] [--pdf FILE]
  ledger --case FILE [--until T] [--data FILE | --built-in] [--pdf FILE]
                                   the enforcement ledger (执行款): what is
                                   still owed on T (default today) after
                                   the payments, and what each one paid.
                                   Amounts in yuan with at most two
                                   decimals. The doubled part (0.0175% a
                                   day) runs from S on 本金, O and C (not
                                   C with --costs-outside-base), leaving
                                   out the --exclude ranges; general
                                   interest on 本金 from I at R % a year or
                                   M times the one-year LPR (360 days a
                                   year unless 365), F fixed. Payments are
                                   credited to costs, interest, O, 本金,
                                   then the doubled part (principal-first:
                                   本金, O, interest, costs); a payment
                                   counts from its own day, with
                                   --count-payment-day from the next. The
                                   CSV has the header 日期,金额 (UTF-8 or
                                   GBK); --case reads a case file saved by
                                   the window. Prints the eight totals,
                                   an empty line, the payments and the
                                   accrual pieces
      tallivo-calc ledger 100000 --delay-from 2025-04-01 --until 2026-03-31 --pay 2025-06-30:30000 --pay 2025-12-31:50000 --pay 2026-03-31:20000
  batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8]
        [--divorce-base L] [--personality-base R] [--pdf-dir DIR]
        [--data FILE | --built-in] [--fee-bases FILE | --defaults]
                                   the fees, delay interest and damages of
                                   every row of a CSV file with the columns
                                   编号 标的金额 起算日 截止日 利率方式 (日/月/
                                   年/基准/LPR) 约定利率 (for LPR the
                                   multiplier) 减半 (是/否), and 案件类别
                                   (a KIND of fee or its Chinese name)
                                   when the fee of a kind is wanted, in a
                                   column 案件类别费用; standard input
                                   and output when no file is given; exit 1
                                   when some row has an error; --pdf-dir
                                   writes the sheets of each computed row
                                   to DIR/编号.pdf, with the optional
                                   columns 案号 原告 被告 法院 on them;
                                   the fees with the fee settings
      tallivo-calc batch examples/cases.csv -o cases-out.csv

Options:
  --help       this text; after a command (or "help COMMAND"), its usage
  --version    the version
  --pdf FILE   after acceptance, application, delay-interest, damages, split,
               deadline and ledger: the calculation sheet (计算书) of the result
               written to FILE as well, an A4 PDF file (batch: --pdf-dir DIR)
  --case-number TEXT, --plaintiff TEXT, --defendant TEXT, --court TEXT
               with --pdf: the 案号, 原告/申请人, 被告/被申请人 and 法院
               shown under the sheet's title (each optional, one line of at
               most 200 characters)
  --data FILE  after damages --lpr, ledger, rates, deadline and batch: the
               data file whose LPR publications and holiday lists add to the
               built-in ones (a regular file of at most 1 MiB), in place of
               the window's own data file ($XDG_DATA_HOME/tallivo/set, else
               ~/.local/share/tallivo/set; %APPDATA%\tallivo\set on Windows),
               which is read otherwise; when that one does not exist, the
               built-in lists alone
  --built-in   in place of --data: the built-in lists alone
  --fee-bases FILE
               after acceptance, fee and batch: the fee settings (the
               divorce and personality-rights bases, the local figures of
               non-property, ip and jurisdiction) of FILE, in place of the
               window's own (the fee-base dialog's file
               $XDG_DATA_HOME/tallivo/set2, else ~/.local/share/tallivo/set2;
               %APPDATA%\tallivo\set2 on Windows), which is read otherwise;
               when that one does not exist, the defaults
  --defaults   in place of --fee-bases: the bases 50 and 100 and no local
               figures
An option that takes a value may also be written --name=value.

Exit status: 0 done, 1 a value that cannot be computed, 2 bad usage.
)";

// The options of a command that writes a sheet, with its own.
std::set<std::string> WithSheetOptions(std::set<std::string> options) {
  options.insert({"--pdf", "--case-number", "--plaintiff", "--defendant", "--court"});
  return options;
}

// An amount whose words cannot be written ("数值过大!") is no amount to
// compute with.
double WordableAmount(double amount) {
  if (AmountBeyondWords(amount)) throw BadValue(std::string(kTooLargeText));
  return amount;
}

void Line(std::ostream& out, std::string_view name, std::string_view text) {
  out << name << '\t' << text << '\n';
}

// Financial numerals name a sum owed or paid, never a negative one.
constexpr const char* kNegativeFinancialWords = "大写金额不能为负数。";

void Words(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "words AMOUNT [--financial]");
  const double amount = Number(cl.positional[0]);
  if (cl.flags.count("--financial") == 0) {
    out << AmountToChinese(WordableAmount(amount)) << '\n';
    return;
  }
  if (amount < 0) throw BadValue(kNegativeFinancialWords);
  const std::optional<Cents> cents = RoundedCents(amount);
  const std::optional<std::string> words = cents ? FinancialWords(*cents) : std::nullopt;
  if (!words) throw BadValue(std::string(kTooLargeText));
  out << *words << '\n';
}

void Digits(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "digits TEXT");
  const std::string words = DigitsToChinese(cl.positional[0]);
  if (words == kTooLargeText || words == kNotDigitsText) throw BadValue(words);
  out << words << '\n';
}

void Money(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "money NUMBER");
  out << FormatMoney(Number(cl.positional[0])) << '\n';
}

void Acceptance(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1,
                   "acceptance AMOUNT [--half] [--words] [--divorce-base L] "
                   "[--personality-base R]");
  const double a = FeeAmount(cl.positional[0]);
  const FeeSettings settings = ReadFeeSettings(cl);
  const int divorce_base = settings.divorce;
  const int personality_base = settings.personality;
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
  const double a = FeeAmount(cl.positional[0]);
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

// The interval line, then the report. A report that stopped before its
// figures, or with an amount or a figure too large to write, is an error.
void PrintReport(const ReportValue& value, const Report& report, std::ostream& out) {
  switch (report.stop) {
    case ReportStop::None:
      break;
    case ReportStop::StartAfterEnd:
      throw BadValue(std::string(texts::kDateOrderError));
    case ReportStop::EmptyAmount:
      throw BadValue("标的金额缺失");
    case ReportStop::EmptyRate:
      throw BadValue("约定利率缺失");
    case ReportStop::StartTooEarly:
      throw BadValue(std::string(texts::kStartTooEarly));
    case ReportStop::BadAmount:
    case ReportStop::BadRate:
      throw BadValue(WithFullStop(ConversionErrorText(report.bad_text)));
    case ReportStop::NegativeAmount:
    case ReportStop::NegativeRate:
      throw BadValue(report.message);
  }
  const bool too_large = std::any_of(value.results.begin(), value.results.end(),
                                     [](const ReportFigure& r) { return !r.shown.finite(); });
  if (too_large || AmountBeyondWords(*value.amount)) throw BadValue(std::string(kTooLargeText));
  out << report.interval << '\n';
  for (const auto& line : ReportLines(report)) out << line << '\n';
}

void DelayInterest(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 3, 3, "delay-interest AMOUNT START END");
  const DaySerial start = Date(cl.positional[1]);
  const DaySerial end = Date(cl.positional[2]);
  // The benchmark table alone, which no data file changes.
  const DelayInterestValue value =
      ComputeDelayInterest(cl.positional[0], start, end, CalculationData::BuiltIn());
  const Report report = DelayInterestReport(value);
  PrintReport(value, report, out);
  WriteSheetIfAsked(cl, [&] { return DelayInterestSheet(value, SheetDate()); });
}

void Damages(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  constexpr std::string_view usage =
      "damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark | "
      "--lpr F [--data FILE | --built-in])";
  ExpectPositional(cl, 3, 3, usage);
  const int chosen = static_cast<int>(cl.values.count("--daily") + cl.values.count("--monthly") +
                                      cl.values.count("--annual") + cl.flags.count("--benchmark") +
                                      cl.values.count("--lpr"));
  if (chosen != 1) throw BadUsage("用法：tallivo-calc " + std::string(usage));
  const bool lpr = cl.values.count("--lpr") > 0;
  // The data file only matters for the LPR; an empty multiplier is no usage.
  const bool data_chosen = cl.values.count("--data") || cl.flags.count("--built-in");
  if ((!lpr && data_chosen) || (lpr && cl.values.at("--lpr").empty())) {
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
  // The agreed rates and the benchmark option read no list.
  const CalculationData tables =
      lpr ? ReadCalculationData(cl) : CalculationData::BuiltIn();
  const DamagesValue value = ComputeDamages(cl.positional[0], rate, option, start, end, tables);
  const Report report = DamagesReport(value);
  PrintReport(value, report, out);
  // The report's " 提示：" line, and the text on stderr.
  if (value.missing_lpr) notes << MissingLprText(*value.missing_lpr) << '\n';
  WriteSheetIfAsked(cl, [&] { return DamagesSheet(value, SheetDate()); });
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
    return SplitSheet(split, FormatMoney(Number(cl.positional[0])), cl.positional[1], SheetDate());
  });
}

// The lines of the date calculator tab: the end date, its weekday, note and
// span, the days when they are the result, the roll-over to the next working
// day and the year the lists may miss.
void DeadlineLines(const Deadline& deadline, std::ostream& out) {
  const EndDateNotes& notes = deadline.notes;
  Line(out, "截止日", FormatIsoDate(deadline.end));
  Line(out, "星期", notes.weekday);
  Line(out, "备注", notes.note);
  Line(out, "间隔", SpanText(deadline.span));
  if (!deadline.count) Line(out, "天数", std::to_string(deadline.days()));
  Line(out, "顺延至", RollOverText(notes));
  if (notes.uncovered_year) Line(out, "提示", UncoveredYearNote(notes));
  if (const StatutoryPeriod* period = deadline.period()) {
    Line(out, "法定期间", PeriodTitle(*period));
    Line(out, "依据", period->article);
  }
}

// deadline --periods: NAME, name with length, article; one line each.
void PeriodList(std::ostream& out) {
  for (const StatutoryPeriod& period : StatutoryPeriods()) {
    out << period.key << '\t' << PeriodTitle(period) << '\t' << period.article << '\n';
  }
}

void Deadline(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  constexpr std::string_view usage =
      "deadline START N [--months | --years] [--data FILE | --built-in] | "
      "deadline START --period NAME [--data FILE | --built-in] | "
      "deadline START --until END [--data FILE | --built-in] | deadline --periods";
  const bool until = cl.values.count("--until") > 0;
  const bool months = cl.flags.count("--months") > 0;
  const bool years = cl.flags.count("--years") > 0;
  const auto period_name = cl.values.find("--period");
  const bool by_period = period_name != cl.values.end();
  if (cl.flags.count("--periods")) {
    if (cl.flags.size() > 1 || !cl.values.empty()) {
      throw BadUsage("用法：tallivo-calc " + std::string(usage));
    }
    ExpectPositional(cl, 0, 0, usage);
    PeriodList(out);
    return;
  }
  const int positional = until || by_period ? 1 : 2;
  ExpectPositional(cl, positional, positional, usage);
  if ((months && years) || ((until || by_period) && (months || years)) || (until && by_period)) {
    throw BadUsage("用法：tallivo-calc " + std::string(usage));
  }
  std::optional<StatutoryPeriod> period;
  if (by_period) {
    period = FindStatutoryPeriod(period_name->second);
    if (!period) {
      throw BadUsage("未知的法定期间 " + Excerpt(period_name->second) +
                     "（tallivo-calc deadline --periods 列出全部）");
    }
  }
  const CalculationData tables = ReadCalculationData(cl);
  const DaySerial start = Date(cl.positional[0]);
  std::optional<DeadlineCount> count;
  DaySerial end = 0;
  if (until) {
    end = Date(cl.values.at("--until"));
    if (end < start) throw BadValue(std::string(texts::kEndBeforeStart));
  } else {
    const PeriodUnit unit = period ? period->unit
                            : years ? PeriodUnit::kYears
                            : months ? PeriodUnit::kMonths
                                     : PeriodUnit::kDays;
    const std::string count_text = period ? std::to_string(period->count) : cl.positional[1];
    const std::optional<DaySerial> found = AddPeriod(start, Integer(count_text), unit);
    if (!found || *found < kFirstPickableDay || *found > kLastPickableDay) {
      throw BadValue("截止日超出可选日期范围（1752-09-14 至 9999-12-31）");
    }
    end = *found;
    count = DeadlineCount{count_text, unit, period};
  }
  const tallivo::Deadline deadline =
      DescribeDeadline(start, end, std::move(count), tables.holidays(), tables.today());
  DeadlineLines(deadline, out);
  // An arrangement due and missing: said on stderr too.
  if (deadline.notes.arrangement_due) notes << UncoveredYearNote(deadline.notes) << '\n';
  WriteSheetIfAsked(cl, [&] { return DeadlineSheet(deadline, SheetDate()); });
}

}  // namespace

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

std::string_view HelpText() { return kHelp; }

// The commands other than batch, by the name in args[0].
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string& command = args[0];
  using Handler = void (*)(const CommandLine&, std::ostream&);
  // A command that says more than its output: its notes go to stderr.
  using NotedHandler = void (*)(const CommandLine&, std::ostream& out, std::ostream& notes);
  struct Command {
    Handler handler;
    std::set<std::string> value_options;
    std::set<std::string> flag_options;
    NotedHandler noted = nullptr;
  };
  static const std::map<std::string, Command> kCommands = {
      {"words", {Words, {}, {"--financial"}}},
      {"digits", {Digits, {}, {}}},
      {"money", {Money, {}, {}}},
      {"acceptance",
       {Acceptance,
        WithSheetOptions({"--divorce-base", "--personality-base", "--fee-bases"}),
        {"--half", "--words", "--defaults"}}},
      {"application", {Application, WithSheetOptions({}), {"--words"}}},
      {"fee", {FeeCommand, {"--local", "--fee-bases"}, {"--half", "--list", "--defaults"}}},
      {"span", {SpanCommand, {}, {}}},
      {"delay-interest", {DelayInterest, WithSheetOptions({}), {}}},
      {"damages",
       {nullptr,
        WithSheetOptions({"--daily", "--monthly", "--annual", "--lpr", "--data"}),
        {"--benchmark", "--built-in"},
        Damages}},
      {"rates", {nullptr, {"--data", "--add-lpr", "--remove-lpr"}, {"--built-in"}, RatesCommand}},
      {"holidays",
       {nullptr, {"--data", "--list", "--import-notice", "--year"}, {"--built-in"}, HolidaysCommand}},
      {"ledger",
       {nullptr,
        WithSheetOptions({"--delay-from", "--until", "--pay", "--payments", "--other", "--costs",
                          "--interest-rate", "--interest-lpr", "--interest-from", "--interest-fixed",
                          "--days-in-year", "--exclude", "--order", "--data", "--case"}),
        {"--costs-outside-base", "--count-payment-day", "--built-in"},
        Ledger}},
      {"split", {Split, WithSheetOptions({}), {}}},
      {"deadline",
       {nullptr,
        WithSheetOptions({"--until", "--period", "--data"}),
        {"--months", "--years", "--periods", "--built-in"},
        Deadline}},
  };
  const auto found = kCommands.find(command);
  if (found == kCommands.end()) {
    err << "tallivo-calc: 未知的子命令 '" << Excerpt(command) << "'（见 tallivo-calc --help）\n";
    return kBadUsage;
  }
  std::ostringstream buffer;  // nothing reaches stdout unless the command succeeds
  std::ostringstream notes;   // stderr, before an error
  // The notes line by line, each made printable.
  const auto say_notes = [&notes, &err] {
    std::istringstream lines(notes.str());
    for (std::string line; std::getline(lines, line);) err << Printable(line) << '\n';
  };
  try {
    const Command& cmd = found->second;
    const CommandLine cl = ParseCommandLine(args, 1, cmd.value_options, cmd.flag_options);
    if (cmd.noted != nullptr) {
      cmd.noted(cl, buffer, notes);
    } else {
      cmd.handler(cl, buffer);
    }
  } catch (const HelpRequested&) {
    out << CommandHelp(command);
    return kOk;
  } catch (const BadUsage& e) {
    err << "tallivo-calc " << command << ": " << Printable(e.what()) << '\n';
    return kBadUsage;
  } catch (const BadValue& e) {
    say_notes();
    err << Printable(e.what()) << '\n';
    return kBadValue;
  } catch (const BadFile& e) {
    say_notes();
    err << "tallivo-calc " << command << ": " << Printable(e.what()) << '\n';
    return kBadUsage;
  }
  out << buffer.str();
  say_notes();
  return kOk;
}

// --pdf FILE: the command's calculation sheet, built from the figures the
// command has just printed.
// The case fields of --case-number, --plaintiff, --defendant and --court go
// on the sheet.
void WriteSheetIfAsked(const CommandLine& cl, const std::function<Sheet()>& make_sheet) {
  const auto pdf = cl.values.find("--pdf");
  if (pdf == cl.values.end()) {
    for (const char* option : {"--case-number", "--plaintiff", "--defendant", "--court"}) {
      if (cl.values.count(option) > 0)
        throw BadUsage(std::string(option) + " 只用于 --pdf 的计算书");
    }
    return;
  }
  auto value = [&cl](const char* option) {
    const auto found = cl.values.find(option);
    return found == cl.values.end() ? std::string() : found->second;
  };
  const CaseFields fields{value("--case-number"), value("--plaintiff"), value("--defendant"),
                          value("--court")};
  if (const std::optional<std::string> error = CaseFieldsError(fields)) throw BadValue(*error);
  Sheet sheet = make_sheet();
  sheet.case_fields = fields;
  const std::string error = WriteSheetPdf({std::move(sheet)}, pdf->second);
  if (!error.empty()) throw BadFile(error);
}

}  // namespace tallivo::cli
