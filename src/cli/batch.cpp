#include "batch.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/amount.h"
#include "core/blanks.h"
#include "core/calculation_data.h"
#include "core/dates.h"
#include "core/fee_kinds.h"
#include "core/fees.h"
#include "core/money.h"
#include "core/precision.h"
#include "core/rates.h"
#include "core/reports.h"
#include "core/sheet.h"
#include "core/texts.h"
#include "csv.h"
#include "data/calculation_data.h"
#include "data/user_data.h"
#include "data/utf8_path.h"
#include "help.h"
#include "options.h"
#include "output_file.h"
#include "printable.h"
#include "sheet_files.h"
#include "sheet_output.h"

namespace tallivo::cli {
namespace {

constexpr std::string_view kUsage =
    "用法：tallivo-calc batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8] "
    "[--divorce-base L] [--personality-base R] [--pdf-dir DIR]";

// Bad usage, a file that cannot be read or written: exit 2.
struct BatchFailure : BadFile {
  using BadFile::BadFile;
};
// A command line that does not fit: exit 2, with the usage line.
struct UsageError : BatchFailure {
  using BatchFailure::BatchFailure;
};

struct Options {
  std::string input = "-";
  std::string output = "-";
  InputEncoding encoding = InputEncoding::Utf8;
  int divorce_base = kDefaultDivorceBase;
  int personality_base = kDefaultPersonalityBase;
  std::string pdf_dir;  // a calculation sheet per computed row, when given
  std::string data_file;  // --data: in place of the per-user data file
  bool built_in = false;  // --built-in: the built-in lists alone
  bool help = false;  // --help or -h: the usage, nothing else
};

int BaseOption(const std::string& option, const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value) throw UsageError("选项 " + option + " 的取值 '" + text + "' 不是整数");
  return *value;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool input_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg == "-" || arg.empty() || arg[0] != '-') {
      if (input_given) throw UsageError("只能给出一个输入文件");
      options.input = arg;
      input_given = true;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    if (arg == "--built-in") {
      options.built_in = true;
      continue;
    }
    // --name=value stands for --name value.
    const auto equals = arg.find('=');
    const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? arg.substr(0, equals) : arg;
    const bool takes_value = name == "-o" || name == "--output" || name == "--encoding" ||
                             name == "--divorce-base" || name == "--personality-base" ||
                             name == "--pdf-dir" || name == "--data";
    if (!takes_value) throw UsageError("未知选项 " + arg);
    if (!joined && i + 1 >= args.size()) throw UsageError("选项 " + arg + " 缺少取值");
    const std::string value = joined ? arg.substr(equals + 1) : args[++i];
    if (name == "-o" || name == "--output") {
      options.output = value;
    } else if (name == "--encoding") {
      if (value == "gbk" || value == "GBK") {
        options.encoding = InputEncoding::Gbk;
      } else if (value == "utf-8" || value == "UTF-8" || value == "utf8") {
        options.encoding = InputEncoding::Utf8;
      } else {
        throw UsageError("--encoding 只能是 gbk 或 utf-8");
      }
    } else if (name == "--pdf-dir") {
      if (value.empty()) throw UsageError("--pdf-dir 缺少目录");
      options.pdf_dir = value;
    } else if (name == "--data") {
      if (value.empty()) throw UsageError("--data 缺少文件");
      options.data_file = value;
    } else if (name == "--divorce-base") {
      options.divorce_base = BaseOption(name, value);
    } else {
      options.personality_base = BaseOption(name, value);
    }
  }
  if (options.built_in && !options.data_file.empty()) {
    throw UsageError("--data 与 --built-in 只能选一个");
  }
  const std::string_view base_error = FeeBasesError(options.divorce_base, options.personality_base);
  if (!base_error.empty()) throw UsageError(std::string(base_error));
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
  kError,
  kResultCount
};
constexpr std::array<std::string_view, kResultCount> kResultNames = {
    "财产案件受理费",   "离婚案件受理费",   "人格权案件受理费", "执行申请费",
    "保全申请费",       "支付令申请费",     "迟延期间",         "利率档",
    "迟延利息(现行)",   "迟延利息(起算日)", "迟延利息(分段)",   "迟延利息(依法)",
    "违约金",           "案件类别费用",     "错误"};

using Cells = std::array<std::string_view, kInputCount>;
using Results = std::array<std::string, kResultCount>;

// yyyy-mm-dd; also what spreadsheets write: yyyy/m/d (with or without
// leading zeros, the Chinese short date), yyyy-m-d, and yyyymmdd.
std::optional<DaySerial> CellDate(std::string_view text) {
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (text.size() == 8 && digits(text)) return ParseCompactDate(text);
  const auto first = text.find_first_of("-/");
  if (first != 4) return std::nullopt;
  const char separator = text[first];
  const auto second = text.find(separator, first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view year = text.substr(0, first);
  const std::string_view month = text.substr(first + 1, second - first - 1);
  const std::string_view day = text.substr(second + 1);
  if (!digits(year) || !digits(month) || !digits(day) || month.size() > 2 || day.size() > 2) {
    return std::nullopt;
  }
  auto two = [](std::string_view s) { return s.size() == 1 ? "0" + std::string(s) : std::string(s); };
  return ParseIsoDate(std::string(year) + "-" + two(month) + "-" + two(day));
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Every figure of one row, or why there are none.
class RowCalculator {
 public:
  // `tables`: the tables of the run (the LPR publications of the damages).
  RowCalculator(int divorce_base, int personality_base, const CalculationData& tables)
      : divorce_base_(divorce_base), personality_base_(personality_base), tables_(tables) {}

  // True when the row computed; otherwise results[kError] says why and the
  // figures are empty. With `sheets`, a computed row also gets the
  // calculation sheets of its figures.
  bool Compute(const Cells& cells, Results& results, std::vector<Sheet>* sheets = nullptr) const {
    for (auto& r : results) r.clear();
    std::string& error = results[kError];
    auto fault = [&error](std::string_view why) {
      if (!error.empty()) error += "；";
      error += why;
    };

    const std::string_view amount_text = cells[kAmount];
    std::optional<double> amount;
    if (Trimmed(amount_text).empty()) {
      fault("标的金额缺失");
    } else if (!(amount = ParseAmount(amount_text))) {
      fault("标的金额不是数字 " + Quoted(amount_text));
    } else if (!(*amount > 0)) {
      fault("标的金额必须大于0");
    } else if (AmountBeyondWords(*amount)) {
      // No figure of such an amount means anything (1e308 yuan).
      fault("标的金额数值过大");
    }

    const std::string_view option_text = Trimmed(cells[kRateOption]);
    const std::string_view rate_text = Trimmed(cells[kRate]);
    const std::string_view start_text = Trimmed(cells[kStart]);
    const std::string_view end_text = Trimmed(cells[kEnd]);
    // Damages run over the same two dates as the delay interest.
    const bool dated = !start_text.empty() || !end_text.empty() || !option_text.empty();
    std::optional<DaySerial> start;
    std::optional<DaySerial> end;
    if (dated) {
      if (start_text.empty()) {
        fault("起算日缺失");
      } else if (!(start = CellDate(start_text))) {
        fault("起算日格式有误 " + Quoted(cells[kStart]) + "（应为 yyyy-mm-dd）");
      }
      if (end_text.empty()) {
        fault("截止日缺失");
      } else if (!(end = CellDate(end_text))) {
        fault("截止日格式有误 " + Quoted(cells[kEnd]) + "（应为 yyyy-mm-dd）");
      }
      if (start && end) {
        if (*start > *end) {
          fault("起算日晚于截止日");
        } else if (tables_.rates().StartsBefore(*start)) {
          // The benchmark table starts there: the delay interest (and the
          // benchmark damages) cannot be computed.
          fault(texts::kStartTooEarly);
        }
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
      fault("利率方式有误 " + Quoted(cells[kRateOption]) + "（应为 日、月、年、基准 或 LPR）");
    } else if (!rate_text.empty()) {
      fault("有约定利率但缺少利率方式");
    }
    if (option && *option != DamagesOption::Benchmark) {
      if (rate_text.empty()) {
        fault("约定利率缺失");
      } else if (const auto rate = ParseAmount(rate_text); !rate) {
        fault("约定利率不是数字 " + Quoted(cells[kRate]));
      } else if (*rate < 0) {
        fault(*option == DamagesOption::Lpr ? "倍数不能为负数" : "约定利率不能为负数");
      }
    }

    const std::string_view half_text = Trimmed(cells[kHalf]);
    const bool half = half_text == "是";
    if (!half && !half_text.empty() && half_text != "否") {
      fault("减半有误 " + Quoted(cells[kHalf]) + "（应为 是 或 否）");
    }

    // The fee of the row's kind: of the row's amount where the kind has one,
    // halved with the acceptance fees.
    std::optional<KindFeeOutcome> kind_fee;
    if (const std::string_view kind_text = Trimmed(cells[kKind]); !kind_text.empty()) {
      const FeeKindInfo* kind = FindFeeKind(kind_text);
      if (kind == nullptr) {
        fault("案件类别有误 " + Quoted(cells[kKind]) + "（见 tallivo-calc fee --list）");
      } else if (amount) {
        kind_fee =
            ComputeKindFee({kind->kind, kind->amount == FeeAmountUse::kNone ? std::nullopt : amount,
                            half && !kind->application, std::nullopt});
      }
    }

    if (!error.empty()) return false;

    const double a = *amount;
    if (kind_fee && kind_fee->fee) results[kKindFee] = KindFeeText(*kind_fee->fee);
    const AcceptanceFees acceptance = AcceptanceFeesOf(a, divorce_base_, personality_base_, half);
    const double fees[3] = {acceptance.property, acceptance.divorce, acceptance.personality};
    results[kPropertyFee] = FormatMoney(fees[0]);
    results[kDivorceFee] = FormatMoney(fees[1]);
    results[kPersonalityFee] = FormatMoney(fees[2]);
    const Extended application_fees[3] = {EnforcementFee(a), PreservationFee(a),
                                          PaymentOrderFee(a)};
    results[kEnforcementFee] = FormatMoney(application_fees[0]);
    results[kPreservationFee] = FormatMoney(application_fees[1]);
    results[kPaymentOrderFee] = FormatMoney(application_fees[2]);
    const DaySerial made = sheets ? SheetDate() : 0;
    if (sheets) {
      sheets->clear();
      sheets->push_back(AcceptanceSheet({std::string(amount_text), a, half, false, divorce_base_,
                                         personality_base_, fees[0], fees[1], fees[2]},
                                        made));
      sheets->push_back(ApplicationSheet({std::string(amount_text), a, false, application_fees[0],
                                          application_fees[1], application_fees[2]},
                                         made));
    }
    if (!dated) return true;

    // The delay interest, computed once for its columns and its sheet:
    // double the benchmark rate at the latest rate, at the rate of the start
    // date and period by period (results 1 to 3), and the law of the period,
    // from 2014-08-01 on the fixed daily rate (result 4 where there is one,
    // else result 3).
    const DelayInterestValue interest = ComputeDelayInterest(amount_text, *start, *end, tables_);
    if (interest.stop != ReportStop::None) return Uncomputable(results, "迟延利息无法计算");
    results[kDelaySpan] = SpanText(interest.span);
    results[kRateTierLabel] = RateTierLabel(interest.tier);
    results[kLatestRateInterest] = FormatMoney(interest.results[0].figure);
    results[kStartRateInterest] = FormatMoney(interest.results[1].figure);
    results[kSegmentedInterest] = FormatMoney(interest.results[2].figure);
    results[kLawfulInterest] = FormatMoney(interest.results.back().figure);
    if (sheets) sheets->push_back(DelayInterestSheet(interest, made));
    if (!option) return true;

    const DamagesValue damages =
        ComputeDamages(amount_text, rate_text, *option, *start, *end, tables_);
    if (damages.stop != ReportStop::None) return Uncomputable(results, "违约金无法计算");
    results[kDamages] = FormatMoney(damages.results[0].figure);
    if (sheets) sheets->push_back(DamagesSheet(damages, made));
    return true;
  }

 private:
  // The checks before the computations leave nothing for them to stop at;
  // should one stop all the same, the row has no figures.
  static bool Uncomputable(Results& results, std::string_view why) {
    for (auto& r : results) r.clear();
    results[kError] = why;
    return false;
  }

  int divorce_base_;
  int personality_base_;
  const CalculationData& tables_;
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
    if (!file_) throw BatchFailure("无法打开 " + path + "：" + std::strerror(errno));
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
        throw BatchFailure("无法读取 " + (name_ == "-" ? std::string("标准输入") : name_) + "：" +
                           std::strerror(errno));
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
  const CalculationData tables = [&options] {
    if (options.built_in) return CalculationData::BuiltIn();
    if (!options.data_file.empty()) return DataFileOption(options.data_file);
    const data::IniFile data_file(data::UserDataFilePath(data::kDataFileName));
    return data::ReadCalculationData(&data_file);
  }();
  const RowCalculator calculator(options.divorce_base, options.personality_base, tables);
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
    const Options options = ParseOptions(args);
    if (options.help) {
      out << CommandHelp("batch");
      return 0;
    }
    counts = Process(options, out);
  } catch (const UsageError& e) {
    err << "tallivo-calc batch: " << Printable(e.what()) << '\n' << kUsage << '\n';
    return 2;
  } catch (const BadFile& e) {
    err << "tallivo-calc batch: " << Printable(e.what()) << '\n';
    return 2;
  } catch (const CsvError& e) {
    err << "tallivo-calc batch: " << Printable(e.what()) << '\n';
    return 2;
  } catch (const std::exception& e) {
    // Out of memory and the like: still a failed run, with the temporary
    // file removed on the way out.
    err << "tallivo-calc batch: " << Printable(e.what()) << '\n';
    return 2;
  }
  err << "共读取 " << counts.read << " 行，计算 " << counts.computed << " 行，出错 " << counts.failed
      << " 行\n";
  return counts.failed == 0 ? 0 : 1;
}

}  // namespace tallivo::cli
