#include "batch.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <string_view>
#include <variant>

#include "core/blanks.h"
#include "core/calculation_data.h"
#include "core/cents.h"
#include "core/dates.h"
#include "core/fee_kind_sheet.h"
#include "core/fee_kinds.h"
#include "core/fee_settings.h"
#include "core/fees.h"
#include "core/money.h"
#include "core/precision.h"
#include "core/rates.h"
#include "core/readers.h"
#include "core/reports.h"
#include "core/sheet.h"
#include "core/texts.h"
#include "csv.h"
#include "data/system_error_text.h"
#include "data/utf8_path.h"
#include "help.h"
#include "options.h"
#include "output_file.h"
#include "core/input_text.h"
#include "sheet_files.h"
#include "sheet_output.h"
#include "today.h"

namespace tallivo::cli {
namespace {

// A file that cannot be read or written: exit 2.
struct BatchFailure : BadFile {
  using BadFile::BadFile;
};

struct Options {
  std::string input = "-";
  std::string output = "-";
  InputEncoding encoding = InputEncoding::Utf8;
  FeeSettings settings;
  std::string pdf_dir;  // a calculation sheet per computed row, when given
  CommandLine command_line;  // --data or --built-in: the tables of the run
};

// The command line of the batch, read by the commands' parser: BadUsage or
// BadValue (exit 2, with the batch's help), BadFile (exit 2).
Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  options.command_line = ParseCommandLine(
      args, 0,
      {"-o", "--output", "--encoding", "--divorce-base", "--personality-base", "--pdf-dir",
       "--data", "--fee-bases"},
      {"--built-in", "--defaults"});
  const CommandLine& cl = options.command_line;
  if (cl.positional.size() > 1) throw BadUsage("只能给出一个输入文件");
  if (!cl.positional.empty()) options.input = cl.positional[0];
  for (const auto& [name, value] : cl.in_order) {
    if (name == "-o" || name == "--output") options.output = value;
  }
  if (const auto encoding = cl.values.find("--encoding"); encoding != cl.values.end()) {
    const std::string& value = encoding->second;
    if (value == "gbk" || value == "GBK") {
      options.encoding = InputEncoding::Gbk;
    } else if (value != "utf-8" && value != "UTF-8" && value != "utf8") {
      throw BadUsage("--encoding 只能是 gbk 或 utf-8");
    }
  }
  if (const auto dir = cl.values.find("--pdf-dir"); dir != cl.values.end()) {
    if (dir->second.empty()) throw BadUsage("--pdf-dir 缺少目录");
    options.pdf_dir = dir->second;
  }
  ExpectOneTablesSource(cl);
  options.settings = ReadFeeSettings(cl);
  return options;
}

// The columns the batch reads; any other column is carried through. The
// case fields (案号 … 法院) go only on the sheets of --pdf-dir.
enum Column {
  kId,
  kAmount,
  kStart,
  kEnd,
  kRateOption,
  kRate,
  kHalf,
  kKind,
  kCaseNumber,
  kPlaintiff,
  kDefendant,
  kCourt,
  kInputCount
};
constexpr std::array<std::string_view, kInputCount> kInputNames = {
    "编号", "标的金额", "起算日", "截止日", "利率方式", "约定利率",
    "减半", "案件类别", "案号",   "原告",   "被告",     "法院"};

// The columns the batch adds, in this order, to every row.
enum Result {
  kPropertyFee,
  kDivorceFee,
  kPersonalityFee,
  kEnforcementFee,
  kPreservationFee,
  kPaymentOrderFee,
  kDelaySpan,
  kRateTierLabel,
  kLatestRateInterest,
  kStartRateInterest,
  kSegmentedInterest,
  kLawfulInterest,
  kDamages,
  kKindFee,  // only with a column 案件类别
  kNotes,    // what the figures rest on that the row does not show
  kError,
  kResultCount
};
constexpr std::array<std::string_view, kResultCount> kResultNames = {
    "财产案件受理费",   "离婚案件受理费",   "人格权案件受理费", "执行申请费",
    "保全申请费",       "支付令申请费",     "迟延期间",         "利率档",
    "迟延利息(现行)",   "迟延利息(起算日)", "迟延利息(分段)",   "迟延利息(依法)",
    "违约金",           "案件类别费用",     "提示",             "错误"};

using Cells = std::array<std::string_view, kInputCount>;
using Results = std::array<std::string, kResultCount>;

// What stops a row: a cell of the batch's own columns that is empty where
// it is needed or holds none of its words, a cell the readers refuse (the
// commands' readers, core/readers.h), or a stop of the report values'
// checks of their dates.
enum class CellFault { kMissing, kNotAChoice };
using Stop = std::variant<CellFault, ReadFault, ReportStop>;

// The text of each stop in the column 错误, where "%" stands for the cell in
// quotes (its start, Excerpt): the one table of them.
struct StopText {
  Column column;
  Stop stop;
  std::string_view text;
};
const StopText kStopTexts[] = {
    {kAmount, CellFault::kMissing, "标的金额缺失"},
    {kAmount, ReadFault::kNotANumber, "标的金额不是数字 %"},
    {kAmount, ReadFault::kNotPositive, "标的金额必须大于0"},
    {kAmount, ReadFault::kTooLarge, "标的金额数值过大"},
    {kStart, CellFault::kMissing, "起算日缺失"},
    {kStart, ReadFault::kNotADay, "起算日格式有误 %（应为 yyyy-mm-dd）"},
    // A day before 1752-09-14 is also before the rate table.
    {kStart, ReadFault::kDayOutOfRange, texts::kStartTooEarly},
    {kEnd, ReadFault::kNotADay, "截止日格式有误 %（应为 yyyy-mm-dd）"},
    {kEnd, ReadFault::kDayOutOfRange, "截止日超出可选日期范围 %（1752-09-14 至 9999-12-31）"},
    {kStart, ReportStop::StartAfterEnd, "起算日晚于截止日"},
    {kStart, ReportStop::StartTooEarly, texts::kStartTooEarly},
    {kRateOption, CellFault::kMissing, "有约定利率但缺少利率方式"},
    {kRateOption, CellFault::kNotAChoice, "利率方式有误 %（应为 日、月、年、基准 或 LPR）"},
    {kRate, CellFault::kMissing, "约定利率缺失"},
    {kRate, ReadFault::kNotANumber, "约定利率不是数字 %"},
    {kRate, ReadFault::kNegativeRate, "约定利率不能为负数"},
    {kRate, ReadFault::kNegativeMultiplier, "倍数不能为负数"},
    {kHalf, CellFault::kNotAChoice, "减半有误 %（应为 是 或 否）"},
    {kKind, CellFault::kNotAChoice, "案件类别有误 %（见 tallivo-calc fee --list）"},
};

std::string ColumnText(Column column, const Stop& stop, std::string_view cell) {
  for (const StopText& entry : kStopTexts) {
    if (entry.column != column || entry.stop != stop) continue;
    std::string text(entry.text);
    if (const auto at = text.find('%'); at != std::string::npos) {
      text.replace(at, 1, "'" + Excerpt(cell) + "'");
    }
    return text;
  }
  return "无法计算";  // every stop the rows meet has its text above
}

// Every figure of one row, or why there are none.
class RowCalculator {
 public:
  // `settings`: the fee bases and local figures of the run; `tables`: its
  // tables (the LPR publications of the damages); `today`: the end of a row
  // whose 截止日 is empty, and the date its sheets are made.
  RowCalculator(const FeeSettings& settings, const CalculationData& tables, DaySerial today)
      : settings_(settings), tables_(tables), today_(today) {}

  // True when the row computed; otherwise results[kError] says why and the
  // figures are empty. results[kNotes] holds the notes of the figures (the
  // values' warnings, the LPR the damages end after, the end taken for
  // today), also of a row that stopped. With `sheets`, a computed row also
  // gets the calculation sheets of its figures.
  bool Compute(const Cells& cells, Results& results, std::vector<Sheet>* sheets = nullptr) const {
    for (auto& r : results) r.clear();
    if (sheets) sheets->clear();
    std::vector<std::string> notes;
    const bool computed = ComputeFigures(cells, results, notes, sheets);
    for (const std::string& note : notes) {
      if (!results[kNotes].empty()) results[kNotes] += "；";
      results[kNotes] += note;
    }
    return computed;
  }

 private:
  bool ComputeFigures(const Cells& cells, Results& results, std::vector<std::string>& notes,
                      std::vector<Sheet>* sheets) const {
    std::string& error = results[kError];
    auto fault = [&error, &cells](Column column, const Stop& stop) {
      if (!error.empty()) error += "；";
      error += ColumnText(column, stop, cells[column]);
    };
    // The value a cell reads as, or nothing with the reader's fault noted.
    auto read = [&fault](Column column, const auto& reading) {
      if (!reading) fault(column, reading.fault());
      return reading.has_value() ? std::optional(*reading) : std::nullopt;
    };

    const std::string_view option_text = Trimmed(cells[kRateOption]);
    const std::string_view rate_text = Trimmed(cells[kRate]);
    // Damages run over the same two dates as the delay interest.
    const bool dated = !Trimmed(cells[kStart]).empty() || !Trimmed(cells[kEnd]).empty() ||
                       !option_text.empty();
    const std::string_view kind_text = Trimmed(cells[kKind]);
    const FeeKindInfo* kind = kind_text.empty() ? nullptr : FindFeeKind(kind_text);
    // A kind charged per case, or with a figure of its own without an amount
    // (知识产权), has its fee without one; the other figures need it.
    const bool amount_needed = kind == nullptr || kind->amount == FeeAmountUse::kRequired || dated;

    // The amount as the fee commands read theirs.
    const std::string_view amount_text = cells[kAmount];
    std::optional<double> amount;
    if (!Trimmed(amount_text).empty()) {
      amount = read(kAmount, ParseAmount(amount_text, Quantity::kFeeAmount));
    } else if (amount_needed) {
      fault(kAmount, CellFault::kMissing);
    }

    std::optional<DaySerial> start;
    std::optional<DaySerial> end;
    if (dated) {
      if (Trimmed(cells[kStart]).empty()) {
        fault(kStart, CellFault::kMissing);
      } else {
        start = read(kStart, ParseDay(cells[kStart]));
      }
      if (Trimmed(cells[kEnd]).empty()) {
        // A list of what is owed to this day.
        end = today_;
        notes.push_back("截止日为空，按今日" + FormatIsoDate(today_) + "计算");
      } else {
        end = read(kEnd, ParseDay(cells[kEnd]));
      }
      // The report values' check of their dates, over the rate table the
      // delay interest (and the benchmark damages) read.
      if (start && end) {
        const ReportStop stop = DatesStop(*start, *end, &tables_.rates());
        if (stop != ReportStop::None) fault(kStart, stop);
      }
    }

    std::optional<DamagesOption> option;
    if (option_text == "日") {
      option = DamagesOption::DailyRate;
    } else if (option_text == "月") {
      option = DamagesOption::MonthlyRate;
    } else if (option_text == "年") {
      option = DamagesOption::AnnualRate;
    } else if (option_text == "基准") {
      option = DamagesOption::Benchmark;
    } else if (option_text == "LPR") {
      option = DamagesOption::Lpr;  // 约定利率 holds the multiplier
    } else if (!option_text.empty()) {
      fault(kRateOption, CellFault::kNotAChoice);
    } else if (!rate_text.empty()) {
      fault(kRateOption, CellFault::kMissing);
    }
    if (option && *option != DamagesOption::Benchmark) {
      if (rate_text.empty()) {
        fault(kRate, CellFault::kMissing);
      } else {
        read(kRate, ParseAmount(rate_text, RateQuantity(*option)));
      }
    }

    const std::string_view half_text = Trimmed(cells[kHalf]);
    const bool half = half_text == "是";
    if (!half && !half_text.empty() && half_text != "否") fault(kHalf, CellFault::kNotAChoice);

    // The fee of the row's kind: of the row's amount where the kind has one,
    // halved with the acceptance fees, and where it has none (or the row
    // none) the local figure of the settings, or the range.
    std::optional<KindFeeSheetInput> kind_fee;
    if (!kind_text.empty() && kind == nullptr) fault(kKind, CellFault::kNotAChoice);
    if (kind != nullptr && (amount || !amount_needed)) {
      const std::optional<double> used =
          kind->amount == FeeAmountUse::kNone ? std::nullopt : amount;
      const KindFeeOutcome outcome =
          ComputeKindFee({kind->kind, used, half && !kind->application,
                          SettingsLocalFigure(settings_, *kind, used.has_value())});
      if (outcome.fee) {
        kind_fee = KindFeeSheetInput{*outcome.fee, used ? std::string(amount_text) : "", used};
      }
    }

    if (!error.empty()) return false;

    if (kind_fee) results[kKindFee] = KindFeeText(kind_fee->fee);
    if (!amount) {
      // The kind's fee alone.
      if (sheets && kind_fee) sheets->push_back(KindFeeSheet(*kind_fee, today_));
      return true;
    }
    const double a = *amount;
    const AcceptanceFees acceptance =
        AcceptanceFeesOf(a, settings_.divorce, settings_.personality, half);
    const double fees[3] = {acceptance.property, acceptance.divorce, acceptance.personality};
    // The fees are kept as computed (the sheets take them so); each column
    // is the fee's figure, rounded once.
    results[kPropertyFee] = Money(fees[0]).Text();
    results[kDivorceFee] = Money(fees[1]).Text();
    results[kPersonalityFee] = Money(fees[2]).Text();
    const Extended application_fees[3] = {EnforcementFee(a), PreservationFee(a),
                                          PaymentOrderFee(a)};
    results[kEnforcementFee] = Money(application_fees[0]).Text();
    results[kPreservationFee] = Money(application_fees[1]).Text();
    results[kPaymentOrderFee] = Money(application_fees[2]).Text();
    const DaySerial made = today_;
    if (sheets) {
      sheets->push_back(AcceptanceSheet({std::string(amount_text), a, half, false,
                                         settings_.divorce, settings_.personality, fees[0],
                                         fees[1], fees[2]},
                                        made));
      sheets->push_back(ApplicationSheet({std::string(amount_text), a, false, application_fees[0],
                                          application_fees[1], application_fees[2]},
                                         made));
      if (kind_fee) sheets->push_back(KindFeeSheet(*kind_fee, made));
    }
    if (!dated) return true;

    // The delay interest, computed once for its columns and its sheet:
    // double the benchmark rate at the latest rate, at the rate of the start
    // date and period by period (results 1 to 3), and the law of the period,
    // from 2014-08-01 on the fixed daily rate (result 4 where there is one,
    // else result 3).
    const DelayInterestValue interest = ComputeDelayInterest(amount_text, *start, *end, tables_);
    if (interest.stop != ReportStop::None) return Uncomputable(results, "迟延利息无法计算");
    notes.insert(notes.end(), interest.warnings.begin(), interest.warnings.end());
    results[kDelaySpan] = SpanText(interest.span);
    results[kRateTierLabel] = RateTierLabel(interest.tier);
    results[kLatestRateInterest] = interest.results[0].shown.Text();
    results[kStartRateInterest] = interest.results[1].shown.Text();
    results[kSegmentedInterest] = interest.results[2].shown.Text();
    results[kLawfulInterest] = interest.results.back().shown.Text();
    if (sheets) sheets->push_back(DelayInterestSheet(interest, made));
    if (!option) return true;

    const DamagesValue damages =
        ComputeDamages(amount_text, rate_text, *option, *start, *end, tables_);
    if (damages.stop != ReportStop::None) return Uncomputable(results, "违约金无法计算");
    notes.insert(notes.end(), damages.warnings.begin(), damages.warnings.end());
    // A publication due and missing (among the warnings) says more than an
    // end after the newest one.
    if (!damages.missing_lpr && damages.newest_lpr && damages.end > *damages.newest_lpr) {
      notes.push_back("截止日晚于最新收录的LPR（" + FormatIsoDate(*damages.newest_lpr) +
                      "），此后公布的LPR未计入");
    }
    results[kDamages] = damages.results[0].shown.Text();
    if (sheets) sheets->push_back(DamagesSheet(damages, made));
    return true;
  }

  // The checks before the computations are theirs; should one stop all the
  // same, the row has no figures.
  static bool Uncomputable(Results& results, std::string_view why) {
    for (auto& r : results) r.clear();
    results[kError] = why;
    return false;
  }

  const FeeSettings& settings_;
  const CalculationData& tables_;
  DaySerial today_;
};

// The input file, or standard input.
class InputFile {
 public:
  explicit InputFile(const std::string& path) : name_(path) {
    if (path == "-") {
      file_ = stdin;
      return;
    }
    file_ = data::OpenSharedForReading(path);
    if (!file_) {
      const int error = errno;
      throw BatchFailure("无法打开 " + path + "：" + data::SystemErrorText(error));
    }
    owned_ = true;
  }
  ~InputFile() {
    if (owned_) std::fclose(file_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Everything read: a file is closed (Windows replaces no file that is
  // open, and the output may replace the input).
  void Close() {
    if (owned_) std::fclose(file_);
    owned_ = false;
  }

  ByteSource Source() {
    return [this](char* buffer, std::size_t size) {
      const std::size_t n = std::fread(buffer, 1, size, file_);
      if (n == 0 && std::ferror(file_)) {
        const int error = errno;
        throw BatchFailure("无法读取 " + (name_ == "-" ? std::string("标准输入") : name_) + "：" +
                           data::SystemErrorText(error));
      }
      return n;
    };
  }

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
  bool owned_ = false;
};

struct Counts {
  long read = 0;
  long computed = 0;
  long failed = 0;
};

Counts Process(const Options& options, std::ostream& out) {
  // One day for the whole run, also when it goes on past midnight.
  const DaySerial today = Today();
  InputFile input(options.input);
  CsvReader reader(input.Source(), options.encoding);
  OutputFile output(options.output, out);

  std::vector<std::string> fields;
  if (!reader.Next(fields)) throw BatchFailure("输入为空：缺少表头行");
  std::array<std::size_t, kInputCount> column;
  column.fill(std::string_view::npos);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    for (std::size_t k = 0; k < kInputCount; ++k) {
      if (Trimmed(fields[i]) != kInputNames[k]) continue;
      if (column[k] != std::string_view::npos) {
        throw BatchFailure("表头中“" + std::string(kInputNames[k]) + "”列出现不止一次");
      }
      column[k] = i;
    }
  }
  if (column[kAmount] == std::string_view::npos) throw BatchFailure("表头缺少“标的金额”列");
  const std::size_t width = fields.size();

  // Spreadsheets on Chinese Windows read a CSV file as GBK unless it starts
  // with the UTF-8 byte-order mark.
  std::string& buffer = output.buffer();
  // On a terminal the cells are shown escaped, as the messages are.
  const auto append_cell = [&buffer, terminal = output.terminal()](std::string_view cell) {
    if (terminal) {
      AppendCsvField(buffer, Printable(cell));
    } else {
      AppendCsvField(buffer, cell);
    }
  };
  buffer += "\xEF\xBB\xBF";
  for (const auto& name : fields) {
    append_cell(name);
    buffer += ',';
  }
  // The kind's fee is a column only when the input names kinds.
  const bool kinds = column[kKind] != std::string_view::npos;
  const auto shown = [kinds](std::size_t r) { return kinds || r != kKindFee; };
  for (std::size_t r = 0; r < kResultCount; ++r) {
    if (!shown(r)) continue;
    AppendCsvField(buffer, kResultNames[r]);
    buffer += r + 1 < kResultCount ? "," : "\r\n";
  }

  // The LPR publications of the run, from one read of the data file: the
  // per-user one the window reads, the one given with --data, or none.
  const CalculationData tables = ReadCalculationData(options.command_line);
  const RowCalculator calculator(options.settings, tables, today);
  std::optional<SheetFiles> sheet_files;
  if (!options.pdf_dir.empty()) sheet_files.emplace(options.pdf_dir);
  std::vector<Sheet> sheets;
  Results results;
  Counts counts;
  auto next = [&] {
    try {
      return reader.Next(fields);
    } catch (...) {
      output.Abandon();
      throw;
    }
  };
  while (next()) {
    if (fields.size() == 1 && fields[0].empty()) continue;  // a blank line
    ++counts.read;
    bool computed = false;
    const std::size_t given = fields.size();
    if (given != width) {
      for (auto& r : results) r.clear();
      results[kError] = "列数与表头不符：表头 " + std::to_string(width) + " 列，此行 " +
                        std::to_string(given) + " 列";
      if (given < width) fields.resize(width);
    } else {
      Cells cells;
      for (std::size_t k = 0; k < kInputCount; ++k) {
        if (column[k] != std::string_view::npos) cells[k] = fields[column[k]];
      }
      computed = calculator.Compute(cells, results, sheet_files ? &sheets : nullptr);
      if (computed && sheet_files) {
        const CaseFields case_fields{std::string(cells[kCaseNumber]),
                                     std::string(cells[kPlaintiff]), std::string(cells[kDefendant]),
                                     std::string(cells[kCourt])};
        if (const std::optional<std::string> why = CaseFieldsError(case_fields)) {
          for (auto& r : results) r.clear();
          results[kError] = *why;
          computed = false;
        }
        for (Sheet& sheet : sheets) sheet.case_fields = case_fields;
      }
      if (computed && sheet_files) {
        const std::string id = column[kId] != std::string_view::npos ? fields[column[kId]] : "";
        const std::string error = WriteSheetPdf(sheets, sheet_files->Next(Trimmed(id), counts.read));
        if (!error.empty()) throw BatchFailure(error);
      }
    }
    ++(computed ? counts.computed : counts.failed);
    for (std::size_t i = 0; i < width; ++i) {
      append_cell(fields[i]);
      buffer += ',';
    }
    for (std::size_t r = 0; r < kResultCount; ++r) {
      if (!shown(r)) continue;
      append_cell(results[r]);
      if (r + 1 < kResultCount) buffer += ',';
    }
    // Cells beyond the header's width come after the results, not dropped.
    for (std::size_t i = width; i < given; ++i) {
      buffer += ',';
      append_cell(fields[i]);
    }
    buffer += "\r\n";
    output.FlushIfFull();
  }
  input.Close();
  output.Commit();
  return counts;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Counts counts;
  try {
    std::optional<Options> options;
    try {
      options = ParseOptions(args);
    } catch (const HelpRequested&) {
      out << CommandHelp("batch");
      return kOk;
    } catch (const BadUsage& e) {
      err << "tallivo-calc batch: " << Printable(e.what()) << '\n' << CommandHelp("batch");
      return kBadUsage;
    } catch (const BadValue& e) {
      err << "tallivo-calc batch: " << Printable(e.what()) << '\n' << CommandHelp("batch");
      return kBadUsage;
    }
    counts = Process(*options, out);
  } catch (const BadFile& e) {
    err << "tallivo-calc batch: " << Printable(e.what()) << '\n';
    return 2;
  } catch (const CsvError& e) {
    err << "tallivo-calc batch: " << Printable(e.what()) << '\n';
    return 2;
  } catch (const std::bad_alloc&) {
    // Still a failed run, with the temporary file removed on the way out.
    err << "tallivo-calc batch: " << data::SystemErrorText(ENOMEM) << '\n';
    return 2;
  } catch (const std::exception& e) {
    err << "tallivo-calc batch: " << Printable(e.what()) << '\n';
    return 2;
  }
  err << "共读取 " << counts.read << " 行，计算 " << counts.computed << " 行，出错 " << counts.failed
      << " 行\n";
  return counts.failed == 0 ? 0 : 1;
}

}  // namespace tallivo::cli
