/*
 * Runs one tallivo-calc command other than batch and prints its result as lines of text.
 * RunCommand finds the command in a table, has the words parsed against that command's options and
 * calls its handler, which reads the arguments, has the figures computed and writes them to a
 * buffer. Handlers that offer a calculation sheet end with WriteSheetIfAsked, which takes the
 * figures already printed. Trouble is told by throwing BadUsage, BadValue or BadFile, which
 * RunCommand turns into a message and an exit code; the buffer reaches standard output only once
 * the handler has returned. The help text is also data: CommandHelp cuts single entries out of it,
 * batch's among them.
 */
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
#include "today.h"

namespace tallivo::cli {
namespace {

// CommandHelp reads this text by its layout, so the layout is part of the code. The headings 命令：
// and 选项： must each stay alone on a line, a command's entry must start with exactly two blanks and
// its name, and every further line of the entry must be indented deeper. A command with several
// forms repeats its name on a line of its own for each.
constexpr std::string_view kHelp = R"(tallivo-calc — 诉讼费用计算（命令行）

用法：tallivo-calc 命令 [选项] 参数...
日期写作 yyyy-mm-dd、yyyy-m-d、yyyy/m/d、yyyymmdd 或 yyyy年m月d日。数字与窗口
的金额写法相同：1e5、.5、1,234,567.00 都是数字（整数部分可用“,”或“，”每三位
一组，全角数字亦可），1,00 不是。“--”结束选项，其后可写负数。输出为 UTF-8，
每项一行，有名称的写作“名称<TAB>内容”。

命令：
  words AMOUNT [--financial]
    金额 AMOUNT 的中文写法；--financial：其两位小数金额的大写（财务数字），
    须小于 10^12 元
      tallivo-calc words 1005.05          -> 一千零五元零五分
      tallivo-calc words --financial 1680.32 -> 壹仟陆佰捌拾元零叁角贰分
  digits TEXT
    数字串 TEXT 的中文读法
      tallivo-calc digits 100010000       -> 一亿零一万
  money NUMBER
    两位小数的金额写法
      tallivo-calc money 2.675            -> 2.67
  acceptance AMOUNT [--half] [--words] [--divorce-base L] [--personality-base R]
             [--fee-bases FILE | --defaults]
    案件受理费：财产案件、离婚案件（涉及财产）、人格权侵权损害赔偿案件；
    离婚与人格权案件的基数取收费设置（见选项），或 --divorce-base、
    --personality-base 给出的基数；--half 减半，--words 以中文写出
      tallivo-calc acceptance 250000
      tallivo-calc acceptance 250000 --defaults
  application AMOUNT [--words]
    申请费：申请执行、申请保全、申请支付令
      tallivo-calc application 100000
  fee KIND [AMOUNT] [--half] [--local FIGURE] [--fee-bases FILE | --defaults]
  fee --list
    一类案件或申请按其条文的费用：按件交纳的一个数额或一个幅度
    （50.00至100.00），或按金额 AMOUNT 计算；--half 减半交纳案件受理费
    （调解、撤诉、简易程序、反诉）；--local 给出 non-property、ip（无金额）
    和 jurisdiction 幅度内本省的数额，代替收费设置中的地方标准；--list
    列出 KIND、名称与条文
      tallivo-calc fee bankruptcy 8000000  -> 案件类别 破产案件 申请费 33900.00
      tallivo-calc fee non-property --local 80 --half
      tallivo-calc fee --list
  span START END
    START 至 END 的间隔（年、月、日）
      tallivo-calc span 2011-01-31 2011-02-28   -> 0年1个月0天
  delay-interest AMOUNT START END
    迟延履行期间的债务利息（迟延利息）：同期贷款基准利率的二倍，三种方法；
    迟延期间在 2014-08-01 之后结束的，另有结果4（法释〔2014〕8号）
      tallivo-calc delay-interest 10000 2012-01-08 2012-12-08
      tallivo-calc delay-interest 10000 2012-01-08 2012-12-08 --pdf out.pdf
  damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark)
  damages AMOUNT START END --lpr F [--data FILE | --built-in]
    违约金：约定日、月、年利率 R（百分数），或同期贷款基准利率分段累加；
    --lpr：2019-08-19 前按基准利率、2019-08-20 起按一年期 LPR，乘以倍数 F；
    数据文件的 [lpr] 一节补充新公布的 LPR
      tallivo-calc damages 10000 2011-01-01 2011-03-01 --daily 0.05
      tallivo-calc damages 100000 2019-03-15 2020-03-15 --lpr 1.3
  rates [--data FILE | --built-in]
  rates --add-lpr DATE,ONE,FIVE [--data FILE]
  rates --remove-lpr DATE [--data FILE]
    基准利率表与现行的各期 LPR，各期 LPR 后列出来源（内置、数据文件、用户录入、
    导入文件）；应公布而未收录的 LPR 以“提示”行列出，并写入标准错误。
    --add-lpr 手工录入一期 LPR：公布日、一年期、五年期以上（年利率 %，大于 0
    小于 20，最多两位小数），须为未收录月份的公布或对已收录公布的更正；公布日
    不合公布规则（每月 20 日，遇休息日顺延至下一个工作日）时提示。存入数据
    文件（--data 所指文件，否则窗口的数据文件），标为“用户录入”。
    --remove-lpr 删除数据文件中该日的 LPR（内置的不能删除）
      tallivo-calc rates
      tallivo-calc rates --add-lpr 2026-12-21,3.00,3.50
      tallivo-calc rates --remove-lpr 2026-12-21
  split FEE AMOUNT X1 [X2 [X3]]
    诉讼费负担：诉讼费 FEE 按各部分金额 X1、X2、X3 占标的金额 AMOUNT 的比例
    分担，余下部分列在最后一行
      tallivo-calc split 2300 100000 60000
  deadline START N [--months | --years] [--period-name TEXT] [--data FILE | --built-in]
  deadline START --period NAME [--data FILE | --built-in]
  deadline START --until END [--data FILE | --built-in]
  deadline --periods
    期间计算（日期计算）：START 起 N 日（--months 月，--years 年）的届满日、
    星期、节假日备注、间隔，以及顺延至的工作日和所跳过的节假日；--period：
    法定期间 NAME 的长度，并写出期间名称与条文（法定期间、依据）；--until：
    START 至 END 的天数；--periods 列出法定期间：NAME、名称与长度、条文。
    已内置 2008-2027 年的节假日安排，数据文件的节假日与调休上班日列表补充之
    --period-name TEXT：自定间隔的期间名称（如 举证期限），写入输出与计算书；
    一行，至多200个字符，不得含控制字符
      tallivo-calc deadline 2026-09-18 15       -> 截止日 2026-10-03 ...
      tallivo-calc deadline 2012-01-31 1 --months
      tallivo-calc deadline 2012-03-15 -- -1
      tallivo-calc deadline 2027-01-22 --period appeal-judgment
      tallivo-calc deadline 2027-01-22 15 --period-name 举证期限
      tallivo-calc deadline --periods
  holidays --list YYYY [--data FILE | --built-in]
  holidays --import-notice FILE --year YYYY [--data FILE]
    --list：YYYY 年节假日安排的每一天（日期、放假或上班、节日、来源）。
    --import-notice：读取国务院办公厅节假日安排通知的文字（UTF-8 或 GBK 的
    文本文件），列出读到的放假与调休上班日期及与现有安排的变化，存入数据文件
    （--data 所指文件，否则窗口的数据文件）；调整或延长某一节日的通知只改该
    节日。读不懂或与日历不符的文字逐条列在标准错误上，数据文件不改动
      tallivo-calc holidays --list 2027
      tallivo-calc holidays --import-notice examples/notice-2027.txt --year 2027
  ledger PRINCIPAL --delay-from S [--until T] [--pay DATE:AMOUNT]...
         [--payments FILE.csv] [--other O] [--costs C] [--costs-outside-base]
         [--interest-rate R | --interest-lpr M] [--interest-from I]
         [--interest-fixed F] [--days-in-year 360|365] [--exclude FROM:TO]...
         [--order legal|principal-first] [--count-payment-day]
         [--data FILE | --built-in] [--pdf FILE]
  ledger --case FILE [--until T] [--data FILE | --built-in] [--pdf FILE]
    执行款计算：截至 T（默认今日）各笔付款之后尚欠的款项，以及每笔付款抵偿
    了哪些款项。金额以元计，最多两位小数。加倍部分债务利息按日万分之一点
    七五，自 S 起对本金 PRINCIPAL、其他金钱债务 O 和诉讼费用 C（有
    --costs-outside-base 时不含 C）计算，除去 --exclude 的期间；一般债务
    利息自 I 起对本金按年利率 R %或一年期 LPR 的 M 倍计算（一年 360 天，
    或 365），F 为已确定的利息数额。付款依次抵偿诉讼费用、利息、O、本金，
    最后抵加倍部分债务利息（principal-first：本金、O、利息、诉讼费用）；
    付款自当日起计，--count-payment-day 自次日起计。每个案件最多 10000 笔
    付款。--payments 的 CSV 文件以“日期,金额”为表头（UTF-8 或 GBK），无法
    读取或有一行无法读取时退出状态为 2；--case 读取窗口保存的案件文件。
    输出八项合计、一个空行、各笔付款的抵偿和各段计息
      tallivo-calc ledger 100000 --delay-from 2025-04-01 --until 2026-03-31 --pay 2025-06-30:30000 --pay 2025-12-31:50000 --pay 2026-03-31:20000
  batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8]
        [--divorce-base L] [--personality-base R] [--pdf-dir DIR]
        [--data FILE | --built-in] [--fee-bases FILE | --defaults]
    逐行计算 CSV 文件中各案件的费用、迟延利息与违约金。列：编号、标的金额、
    起算日、截止日、利率方式（日/月/年/基准/LPR）、约定利率（LPR 时为倍数）、
    减半（是/否），以及需要某类费用时的案件类别（fee 的 KIND 或其中文名称，
    结果在“案件类别费用”列；按件交纳的类别无须标的金额）。截止日为空的，
    计算至今日；“提示”列写明按今日计算、利率或倍数过高、截止日晚于最新
    收录的 LPR。未给文件时读标准输入、写标准输出；有一行出错时退出状态为
    1；--pdf-dir 为每个算出的行写出计算书 DIR/编号.pdf，可选列案号、原告、
    被告、法院写在计算书上；费用按收费设置计算
      tallivo-calc batch examples/cases.csv -o cases-out.csv

选项：
  --help       本说明；在命令之后（或“help 命令”）：该命令的用法
  --version    版本
  --pdf FILE   用于 acceptance、application、delay-interest、damages、split、
               deadline 和 ledger：同时将结果的计算书写入 FILE（A4 的 PDF
               文件；batch 用 --pdf-dir DIR）
  --case-number TEXT, --plaintiff TEXT, --defendant TEXT, --court TEXT
               与 --pdf 同用：写在计算书标题下的案号、原告/申请人、
               被告/被申请人和法院（均可不填，各为一行，至多 200 字）
  --data FILE  用于 damages --lpr、ledger、rates、holidays、deadline 和 batch：
               以 FILE（不超过 1 MiB 的普通文件）的 LPR 与节假日列表补充内置列表，
               代替窗口自己的数据文件（$XDG_DATA_HOME/tallivo/set，否则
               ~/.local/share/tallivo/set；Windows 为 %APPDATA%\tallivo\set）；
               未给出时读后者，后者不存在时只用内置列表
  --built-in   代替 --data：只用内置列表
  --fee-bases FILE
               用于 acceptance、fee 和 batch：取 FILE 中的收费设置（离婚与
               人格权案件的基数，non-property、ip 和 jurisdiction 的地方标准），
               代替窗口自己的收费设置（基数设置对话框的文件
               $XDG_DATA_HOME/tallivo/set2，否则 ~/.local/share/tallivo/set2；
               Windows 为 %APPDATA%\tallivo\set2）；未给出时读后者，后者不存在
               时取默认值
  --defaults   代替 --fee-bases：基数 50 和 100，不设地方标准
带取值的选项也可写作 --name=value。

退出状态：0 完成；1 数值无法计算；2 用法错误，或文件无法读取或写入。
)";

// The options of a command that writes a sheet, with its own.
std::set<std::string> WithSheetOptions(std::set<std::string> options) {
  // These are the names WriteSheetIfAsked looks up. A command whose table entry uses this set must
  // also call that function, or the options would be accepted and then do nothing.
  options.insert({"--pdf", "--case-number", "--plaintiff", "--defendant", "--court"});
  return options;
}

// An amount whose words cannot be written ("数值过大!") is no amount to
// compute with.
double WordableAmount(double amount) {
  if (AmountBeyondWords(amount)) throw BadValue(std::string(kTooLargeText));
  return amount;
}

// Writes the "name<TAB>content" form the help promises. The text goes out as it is, so a tab or a
// line break in it would spoil the one item per line; callers have to pass text without them.
void Line(std::ostream& out, std::string_view name, std::string_view text) {
  out << name << '\t' << text << '\n';
}

// Financial numerals name a sum owed or paid, never a negative one.
constexpr const char* kNegativeFinancialWords = "大写金额不能为负数。";

// Two separate routes: without --financial the number itself is put into words, with it the number
// is first rounded to whole cents and only the cents are written. The second route has its own
// limits, so it does not go through WordableAmount.
void Words(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "words AMOUNT [--financial]");
  const double amount = Number(cl.positional[0]);
  if (cl.flags.count("--financial") == 0) {
    out << AmountToChinese(WordableAmount(amount)) << '\n';
    return;
  }
  // Tested before the rounding, so that -0.001 is refused too and does not slip through as a zero
  // amount.
  if (amount < 0) throw BadValue(kNegativeFinancialWords);
  // Either step can come back empty: the rounding when the amount does not fit into cents, the
  // wording when the cents have no financial form. Both end in the same "too large" message.
  const std::optional<Cents> cents = RoundedCents(amount);
  const std::optional<std::string> words = cents ? FinancialWords(*cents) : std::nullopt;
  if (!words) throw BadValue(std::string(kTooLargeText));
  out << *words << '\n';
}

void Digits(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "digits TEXT");
  const std::string words = DigitsToChinese(cl.positional[0]);
  // DigitsToChinese tells a failure by returning the message in place of the words. Without this
  // comparison the message would be printed as a result, with exit code 0.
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
  // Despite the name, these are the full fees when --half is absent: the last argument decides,
  // and the halving is done inside AcceptanceFeesOf. The fees must not be halved again further
  // down.
  const AcceptanceFees halved =
      AcceptanceFeesOf(a, divorce_base, personality_base, cl.flags.count("--half") > 0);
  const double fees[3] = {halved.property, halved.divorce, halved.personality};
  const bool words = cl.flags.count("--words") > 0;
  // The wording is applied at the moment of printing only. The fees stay numbers, because the
  // sheet below takes the numbers and the `words` flag separately.
  auto caption = [&](double fee) { return MoneyText(fee, words); };
  Line(out, "标的金额", AmountToChinese(a));
  Line(out, "财产案件", caption(fees[0]));
  Line(out, "离婚案件(涉及财产)", caption(fees[1]));
  Line(out, "人格权侵权损害赔偿", caption(fees[2]));
  // The sheet is handed over as a function, so it is built only when --pdf was given and the case
  // fields have passed their check. It uses the fees computed above instead of computing them a
  // second time.
  WriteSheetIfAsked(cl, [&] {
    return AcceptanceSheet({cl.positional[0], a, cl.flags.count("--half") > 0, words, divorce_base,
                            personality_base, fees[0], fees[1], fees[2]},
                           Today());
  });
}

void Application(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 1, 1, "application AMOUNT [--words]");
  const double a = FeeAmount(cl.positional[0]);
  const bool words = cl.flags.count("--words") > 0;
  auto caption = [&](Extended fee) { return MoneyText(fee, words); };
  Line(out, "标的金额", AmountToChinese(a));
  // Kept as Extended, unrounded, for both the captions and the sheet. Storing them as double would
  // round once more before the figure is written.
  const Extended fees[3] = {EnforcementFee(a), PreservationFee(a), PaymentOrderFee(a)};
  Line(out, "执行案件", caption(fees[0]));
  Line(out, "财产保全", caption(fees[1]));
  Line(out, "支付令", caption(fees[2]));
  WriteSheetIfAsked(cl, [&] {
    return ApplicationSheet({cl.positional[0], a, words, fees[0], fees[1], fees[2]}, Today());
  });
}

void SpanCommand(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 2, 2, "span START END");
  out << SpanText(SpanYMD(Date(cl.positional[0]), Date(cl.positional[1]))) << '\n';
}

// The interval line, then the report. A report that stopped before its
// figures, or with an amount or a figure too large to write, is an error.
void PrintReport(const ReportValue& value, const Report& report, std::ostream& out) {
  // Every stop but None ends in a throw, so the code after the switch may rely on a report that
  // has its figures. A new ReportStop value needs a case here, as there is no default to catch it.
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
  // A figure can grow out of range although the amount itself was a fine number, so each result is
  // checked as well as the amount. The amount may be dereferenced because a report without one has
  // already been stopped above. Both checks come before the first line is written.
  const bool too_large = std::any_of(value.results.begin(), value.results.end(),
                                     [](const ReportFigure& r) { return !r.shown.finite(); });
  if (too_large || AmountBeyondWords(*value.amount)) throw BadValue(std::string(kTooLargeText));
  out << report.interval << '\n';
  for (const auto& line : ReportLines(report)) out << line << '\n';
}

// The dates are read here and throw at once when they are wrong. The amount is passed on as text:
// a fault in it comes back as a stop of the report, which PrintReport turns into the error.
void DelayInterest(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 3, 3, "delay-interest AMOUNT START END");
  const DaySerial start = Date(cl.positional[1]);
  const DaySerial end = Date(cl.positional[2]);
  // The benchmark table alone, which no data file changes.
  const DelayInterestValue value =
      ComputeDelayInterest(cl.positional[0], start, end, CalculationData::BuiltIn());
  const Report report = DelayInterestReport(value);
  PrintReport(value, report, out);
  // The sheet is made from the same value as the printed report, so the two cannot differ in their
  // figures.
  WriteSheetIfAsked(cl, [&] { return DelayInterestSheet(value, Today()); });
}

// Exactly one way of stating the rate has to be chosen. The amount and the rate go on as text, and
// their faults come back as stops for PrintReport. What is written to `notes` reaches stderr by
// way of RunCommand.
void Damages(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  constexpr std::string_view usage =
      "damages AMOUNT START END (--daily R | --monthly R | --annual R | --benchmark | "
      "--lpr F [--data FILE | --built-in])";
  ExpectPositional(cl, 3, 3, usage);
  // Counts the ways given, each adding 0 or 1: --daily with --lpr makes 2 and no rate option makes
  // 0, and both are refused below.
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
  // Stands when none of the branches below applies. As exactly one way was counted, that can only
  // be --benchmark, which has no rate, so `rate` stays empty.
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
  WriteSheetIfAsked(cl, [&] { return DamagesSheet(value, Today()); });
}

// Drives the same FeeSplit object as the dialog, as if the rows were typed in one after the other:
// first the fee and the amount, then X1 to X3 in order. The order matters, since whether a row may
// be filled depends on the rows before it.
void Split(const CommandLine& cl, std::ostream& out) {
  ExpectPositional(cl, 3, 5, "split FEE AMOUNT X1 [X2 [X3]]");
  FeeSplit split;
  try {
    // The dialog shows the fee as a figure and reads it back from there.
    split.Activate(FormatMoney(Number(cl.positional[0])), cl.positional[1]);
    // The shares are parts of this amount, so zero leaves nothing to divide by. Only the first
    // byte of the message is dropped, so the text must begin with a single-byte character or its
    // UTF-8 would be cut.
    if (split.amount() == 0) throw BadValue(std::string(texts::kSplitZeroAmount.substr(1)));
    // The first two words are the fee and the amount, so word 2 is row 0: with "2300 100000 60000"
    // the loop runs once and puts 60000 into row 0. ExpectPositional allows five words at most,
    // which keeps the row within 0 to 2.
    for (std::size_t i = 2; i < cl.positional.size(); ++i) {
      const int row = static_cast<int>(i) - 2;
      // Rows count from 0 in the object and from 1 in the message.
      if (!split.open(row)) {
        throw BadValue("第" + std::to_string(row + 1) + "行不能填写：前面各行已分完标的金额");
      }
      // The command line states the rows: each one is computed, also when
      // its text equals the one the row holds (the dialog runs nothing
      // then). A blank row runs nothing, so going through it makes the row's
      // handler run on the given text.
      split.SetRowText(row, "");
      split.SetRowText(row, cl.positional[i]);
      // The row's handler tells of text it cannot use by a message, not by an exception. Asking
      // after each row stops the command before shares of a partly filled table are printed.
      if (!split.TakeMessages().empty()) throw BadValue(std::string(texts::kSplitInputError));
    }
  } catch (const ConversionError& e) {
    // RunCommand has no handler of its own for ConversionError. Turned into a BadValue it gets the
    // usual message and exit code; the BadValues thrown above carry their own text.
    throw BadValue(WithFullStop(e.what()));
  }
  // All rows are printed, also those for which no X was given, so the number of lines does not
  // depend on the arguments.
  for (int i = 0; i < FeeSplit::kRows; ++i) Line(out, std::to_string(i + 1), split.share(i));
  Line(out, "备注", split.note());
  WriteSheetIfAsked(cl, [&] {
    return SplitSheet(split, FormatMoney(Number(cl.positional[0])), cl.positional[1], Today());
  });
}

// The lines of the date calculator tab: the end date, its weekday, note and
// span, the days when they are the result, the roll-over to the next working
// day and the year the lists may miss.
void DeadlineLines(const Deadline& deadline, std::ostream& out) {
  // This function has to stay above the command function Deadline: from that declaration on, the
  // plain name Deadline means the function and no longer the type used here.
  const EndDateNotes& notes = deadline.notes;
  Line(out, "截止日", FormatIsoDate(deadline.end));
  Line(out, "星期", notes.weekday);
  Line(out, "备注", NoteText(notes.note));
  Line(out, "间隔", SpanText(deadline.span));
  // Without a count the end came from --until, so the number of days is what was asked for. With a
  // count the user gave the length and the end date is the answer.
  if (!deadline.count) Line(out, "天数", std::to_string(deadline.days()));
  Line(out, "顺延至", RollOverText(notes));
  if (notes.uncovered_year) Line(out, "提示", UncoveredYearNote(notes));
  if (const StatutoryPeriod* period = deadline.period()) {
    Line(out, "法定期间", PeriodTitle(*period));
    Line(out, "依据", period->article);
  }
  if (!deadline.period_name().empty()) Line(out, "期间名称", deadline.period_name());
}

// deadline --periods: NAME, name with length, article; one line each.
void PeriodList(std::ostream& out) {
  for (const StatutoryPeriod& period : StatutoryPeriods()) {
    out << period.key << '\t' << PeriodTitle(period) << '\t' << period.article << '\n';
  }
}

// Four forms share this command: a count N, a statutory period, a given end date, and the list of
// periods. The first two compute the end from the start, --until takes it as given, and all three
// then meet in DescribeDeadline. From here on the name hides the type tallivo::Deadline.
void Deadline(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  constexpr std::string_view usage =
      "deadline START N [--months | --years] [--period-name TEXT] [--data FILE | --built-in] | "
      "deadline START --period NAME [--data FILE | --built-in] | "
      "deadline START --until END [--data FILE | --built-in] | deadline --periods";
  const bool until = cl.values.count("--until") > 0;
  const bool months = cl.flags.count("--months") > 0;
  const bool years = cl.flags.count("--years") > 0;
  const auto period_name = cl.values.find("--period");
  const bool by_period = period_name != cl.values.end();
  if (cl.flags.count("--periods")) {
    // --periods has to stand alone. It is itself one of the flags, so a size above 1 means that
    // another flag was given with it.
    if (cl.flags.size() > 1 || !cl.values.empty()) {
      throw BadUsage("用法：tallivo-calc " + std::string(usage));
    }
    ExpectPositional(cl, 0, 0, usage);
    PeriodList(out);
    return;
  }
  // --until and --period take the place of N, leaving START as the only word. N itself is a word
  // and not an option, so a negative one is written after "--".
  const int positional = until || by_period ? 1 : 2;
  ExpectPositional(cl, positional, positional, usage);
  // Refuses each pair that would state the length twice. The choice of the unit below relies on
  // this and may test its cases one after the other.
  if ((months && years) || ((until || by_period) && (months || years)) || (until && by_period)) {
    throw BadUsage("用法：tallivo-calc " + std::string(usage));
  }
  // A name for a count of one's own: a statutory period names itself, and
  // --until counts no period.
  const auto own_name = cl.values.find("--period-name");
  std::string name;
  if (own_name != cl.values.end()) {
    if (until || by_period) {
      throw BadUsage("--period-name 只用于自定的间隔 N（不与 --period、--until 同用）");
    }
    // Checked even without --pdf, because the name is also printed as a line of the output, where
    // a line break would look like a further item.
    if (const std::optional<std::string> error = SheetTextError("期间名称", own_name->second)) {
      throw BadValue(*error);
    }
    name = own_name->second;
  }
  std::optional<StatutoryPeriod> period;
  if (by_period) {
    // An unknown name is refused as bad usage before any data file is read.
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
    // An end equal to the start is accepted; only an earlier one is an error.
    if (end < start) throw BadValue(std::string(texts::kEndBeforeStart));
  } else {
    const PeriodUnit unit = period ? period->unit
                            : years ? PeriodUnit::kYears
                            : months ? PeriodUnit::kMonths
                                     : PeriodUnit::kDays;
    // The length of a statutory period is turned into text so that both forms go through Integer
    // and AddPeriod alike, and so that the count handed on has the same shape in either case.
    const std::string count_text = period ? std::to_string(period->count) : cl.positional[1];
    const std::optional<DaySerial> found = AddPeriod(start, Integer(count_text), unit);
    // No date at all and a date outside the pickable range get the same answer. The second test is
    // needed because a date can be computed and still lie beyond 9999-12-31 or, with a negative N,
    // before 1752-09-14.
    if (!found || *found < kFirstPickableDay || *found > kLastPickableDay) {
      throw BadValue("截止日超出可选日期范围（1752-09-14 至 9999-12-31）");
    }
    end = *found;
    // Set only on this branch. With --until it stays empty, which is how DeadlineLines knows that
    // the days are the result.
    count = DeadlineCount{count_text, unit, period, name};
  }
  // The qualified name is needed because the enclosing function is called Deadline too. The count
  // is moved into the result, so later code has to read it from `deadline`.
  const tallivo::Deadline deadline =
      DescribeDeadline(start, end, std::move(count), tables.holidays(), tables.today());
  DeadlineLines(deadline, out);
  // An arrangement due and missing: said on stderr too.
  if (deadline.notes.arrangement_due) notes << UncoveredYearNote(deadline.notes) << '\n';
  WriteSheetIfAsked(cl, [&] { return DeadlineSheet(deadline, Today()); });
}

}  // namespace

// Collects the lines of one command from kHelp in a single pass, with `in_entry` remembering
// whether the current line belongs to it. A command with several forms gets all of them, and a
// name that is not in the list gives an empty string.
std::string CommandHelp(std::string_view command) {
  // In the command list a line indented by two blanks starts an entry with
  // the command's name; the lines indented deeper belong to it.
  const auto first = kHelp.find("\n命令：\n");
  const auto last = kHelp.find("\n选项：\n");
  // Starts after the line break before 命令： and ends with the one before 选项：, so that the last line
  // of the list is complete. For example, first = 10 and last = 50 take the 40 bytes from 11 to
  // 50.
  std::string_view list = kHelp.substr(first + 1, last - first);
  std::string help;
  bool in_entry = false;
  while (!list.empty()) {
    const auto end = list.find('\n');
    const std::string_view line = list.substr(0, end == std::string_view::npos ? list.size() : end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (line.size() > 2 && line.substr(0, 2) == "  " && line[2] != ' ') {
      // The name runs from the third byte to the next blank: in "  fee KIND" the blank is at 5,
      // and 5 - 2 gives the three bytes "fee". The whole name is compared, so a command whose name
      // merely begins like another's does not match.
      const std::string_view name = line.substr(2, line.find(' ', 2) - 2);
      in_entry = name == command;
      // The first form is led by 用法：, the later ones by six blanks, the width of those three
      // full-width characters on a terminal, so that the forms stand under each other.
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
  // `args` must not be empty; the caller has to make sure that a command was given.
  const std::string& command = args[0];
  using Handler = void (*)(const CommandLine&, std::ostream&);
  // A command that says more than its output: its notes go to stderr.
  using NotedHandler = void (*)(const CommandLine&, std::ostream& out, std::ostream& notes);
  // Exactly one of `handler` and `noted` is set in each entry. The two sets tell the parser which
  // options take a value and which stand alone, so an option that a handler looks up must also be
  // listed in its entry.
  struct Command {
    Handler handler;
    std::set<std::string> value_options;
    std::set<std::string> flag_options;
    // Null unless given, so that the entries of plain commands can leave it out.
    NotedHandler noted = nullptr;
  };
  // Built once, at the first call. A new command needs its entry here and one in kHelp, as
  // CommandHelp finds nothing otherwise.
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
        WithSheetOptions({"--until", "--period", "--period-name", "--data"}),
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
    // Split into lines before Printable is applied, so that the line breaks between the notes are
    // written as such and are never part of the text it treats.
    std::istringstream lines(notes.str());
    for (std::string line; std::getline(lines, line);) err << Printable(line) << '\n';
  };
  try {
    const Command& cmd = found->second;
    // Parsing starts at word 1, after the command's name. A request for help comes out of here as
    // an exception and ends in the first handler below, with the entry on standard output and
    // success as the exit code.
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
    // Notes gathered before the failure are still said, ahead of the error. The buffered output is
    // dropped.
    say_notes();
    err << Printable(e.what()) << '\n';
    return kBadValue;
  } catch (const BadFile& e) {
    say_notes();
    err << "tallivo-calc " << command << ": " << Printable(e.what()) << '\n';
    // A file fault shares the code of bad usage: the help promises 2 for both and keeps 1 for
    // values that cannot be computed.
    return kBadUsage;
  }
  // The sheet is written inside the handler, so by now the PDF is finished as well. When writing
  // it fails, the figures do not appear on standard output either.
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
    // Case fields have no place but the sheet. Giving one without --pdf is refused, so that the
    // user does not take it for recorded.
    for (const char* option : {"--case-number", "--plaintiff", "--defendant", "--court"}) {
      if (cl.values.count(option) > 0)
        throw BadUsage(std::string(option) + " 只用于 --pdf 的计算书");
    }
    return;
  }
  // An option that was not given reads as empty text, the same as one given with an empty value.
  auto value = [&cl](const char* option) {
    const auto found = cl.values.find(option);
    return found == cl.values.end() ? std::string() : found->second;
  };
  const CaseFields fields{value("--case-number"), value("--plaintiff"), value("--defendant"),
                          value("--court")};
  // The fields are checked before the sheet is made and the file is written, so a bad field leaves
  // FILE untouched.
  if (const std::optional<std::string> error = CaseFieldsError(fields)) throw BadValue(*error);
  Sheet sheet = make_sheet();
  sheet.case_fields = fields;
  // WriteSheetPdf takes a list of sheets, here with a single one. It returns the text of what went
  // wrong, and an empty text means the file was written.
  const std::string error = WriteSheetPdf({std::move(sheet)}, pdf->second);
  if (!error.empty()) throw BadFile(error);
}

}  // namespace tallivo::cli
