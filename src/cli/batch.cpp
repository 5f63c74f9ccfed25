#include "batch.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/amount.h"
#include "core/blanks.h"
#include "core/dates.h"
#include "core/fees.h"
#include "core/money.h"
#include "core/precision.h"
#include "core/rates.h"
#include "core/reports.h"
#include "core/texts.h"
#include "csv.h"

namespace tallivo::cli {
namespace {

constexpr std::string_view kUsage =
    "用法：tallivo-calc batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8] "
    "[--divorce-base L] [--personality-base R]";

// Bad usage, a file that cannot be read or written: exit 2.
struct BatchFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A command line that does not fit: exit 2, with the usage line.
struct UsageError : BatchFailure {
  using BatchFailure::BatchFailure;
};

struct Options {
  std::string input = "-";
  std::string output = "-";
  InputEncoding encoding = InputEncoding::Utf8;
  int divorce_base = 50;
  int personality_base = 100;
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
    const bool takes_value = arg == "-o" || arg == "--output" || arg == "--encoding" ||
                             arg == "--divorce-base" || arg == "--personality-base";
    if (!takes_value) throw UsageError("未知选项 " + arg);
    if (i + 1 >= args.size()) throw UsageError("选项 " + arg + " 缺少取值");
    const std::string& value = args[++i];
    if (arg == "-o" || arg == "--output") {
      options.output = value;
    } else if (arg == "--encoding") {
      if (value == "gbk" || value == "GBK") {
        options.encoding = InputEncoding::Gbk;
      } else if (value == "utf-8" || value == "UTF-8" || value == "utf8") {
        options.encoding = InputEncoding::Utf8;
      } else {
        throw UsageError("--encoding 只能是 gbk 或 utf-8");
      }
    } else if (arg == "--divorce-base") {
      options.divorce_base = BaseOption(arg, value);
    } else {
      options.personality_base = BaseOption(arg, value);
    }
  }
  return options;
}

// The columns the batch reads; any other column is carried through.
enum Column { kId, kAmount, kStart, kEnd, kRateOption, kRate, kHalf, kInputCount };
constexpr std::array<std::string_view, kInputCount> kInputNames = {
    "编号", "标的金额", "起算日", "截止日", "利率方式", "约定利率", "减半"};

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
  kDamages,
  kError,
  kResultCount
};
constexpr std::array<std::string_view, kResultCount> kResultNames = {
    "财产案件受理费",   "离婚案件受理费",   "人格权案件受理费", "执行申请费",
    "保全申请费",       "支付令申请费",     "迟延期间",         "利率档",
    "迟延利息(现行)",   "迟延利息(起算日)", "迟延利息(分段)",   "违约金",
    "错误"};

using Cells = std::array<std::string_view, kInputCount>;
using Results = std::array<std::string, kResultCount>;

// yyyy-mm-dd; also what spreadsheets write: yyyy/m/d (with or without
// leading zeros, the Chinese short date), yyyy-m-d, and yyyymmdd.
std::optional<DaySerial> CellDate(std::string_view text) {
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (text.size() == 8 && digits(text)) {
    const std::string iso = std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) +
                            "-" + std::string(text.substr(6, 2));
    return ParseIsoDate(iso);
  }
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
  RowCalculator(int divorce_base, int personality_base)
      : divorce_base_(divorce_base), personality_base_(personality_base) {}

  // True when the row computed; otherwise results[kError] says why and the
  // figures are empty.
  bool Compute(const Cells& cells, Results& results) const {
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
        } else if (StartsBeforeRateTable(*start)) {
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
    } else if (!option_text.empty()) {
      fault("利率方式有误 " + Quoted(cells[kRateOption]) + "（应为 日、月、年 或 基准）");
    } else if (!rate_text.empty()) {
      fault("有约定利率但缺少利率方式");
    }
    if (option && *option != DamagesOption::Benchmark) {
      if (rate_text.empty()) {
        fault("约定利率缺失");
      } else if (!ParseAmount(rate_text)) {
        fault("约定利率不是数字 " + Quoted(cells[kRate]));
      }
    }

    const std::string_view half_text = Trimmed(cells[kHalf]);
    const bool half = half_text == "是";
    if (!half && !half_text.empty() && half_text != "否") {
      fault("减半有误 " + Quoted(cells[kHalf]) + "（应为 是 或 否）");
    }

    if (!error.empty()) return false;

    const double a = *amount;
    const AcceptanceFees fees = AcceptanceFeesOf(a, divorce_base_, personality_base_, half);
    results[kPropertyFee] = FormatMoney(fees.property);
    results[kDivorceFee] = FormatMoney(fees.divorce);
    results[kPersonalityFee] = FormatMoney(fees.personality);
    results[kEnforcementFee] = FormatMoney(EnforcementFee(a));
    results[kPreservationFee] = FormatMoney(PreservationFee(a));
    results[kPaymentOrderFee] = FormatMoney(PaymentOrderFee(a));
    if (!dated) return true;

    // The delay interest: double the benchmark rate, the tier chosen once
    // from the whole span; at the latest rate, at the rate of the start
    // date, and period by period.
    const Span span = SpanYMD(*start, *end);
    const RateTier tier = RateTierForSpan(span);
    results[kDelaySpan] = SpanText(span);
    results[kRateTierLabel] = RateTierLabel(tier);
    results[kLatestRateInterest] =
        FormatMoney(SpanInterest(a, 2, BenchmarkRate(kRatePeriodCount, tier), span));
    results[kStartRateInterest] =
        FormatMoney(SpanInterest(a, 2, BenchmarkRate(RatePeriodIndex(*start), tier), span));
    results[kSegmentedInterest] =
        FormatMoney(SegmentedBenchmarkInterest(a, *start, *end, tier, 2).total);
    if (!option) return true;

    const Report damages = DamagesReport(amount_text, rate_text, *option, *start, *end);
    if (damages.stop != ReportStop::None) {
      // The checks above leave nothing for the report to stop at.
      for (auto& r : results) r.clear();
      error = "违约金无法计算";
      return false;
    }
    results[kDamages] = FormatMoney(damages.result);
    return true;
  }

 private:
  int divorce_base_;
  int personality_base_;
};

// The output, gathered into large writes. With a file name it goes to a
// file beside it that replaces the file at Commit(), so that a run that
// fails half-way leaves neither a partial file nor a damaged old one (and
// the input may be the output).
class OutputFile {
 public:
  OutputFile(const std::string& path, std::ostream& standard_output) : stream_(&standard_output) {
    if (path == "-") return;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      // A device or a pipe: written in place.
      OpenFile(path, "wb", path);
      return;
    }
    final_path_ = path;
    temp_path_ = path + ".part-" + std::to_string(static_cast<long>(getpid()));
    OpenFile(temp_path_, "wbx", path);
  }

  ~OutputFile() {
    if (file_) std::fclose(file_);
    if (!temp_path_.empty()) std::remove(temp_path_.c_str());
  }

  std::string& buffer() { return buffer_; }

  void FlushIfFull() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }

  void Flush() {
    if (buffer_.empty()) return;
    bool ok;
    if (file_) {
      ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    } else {
      stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
      ok = static_cast<bool>(*stream_);
    }
    buffer_.clear();
    if (!ok) throw BatchFailure("写入输出失败：" + std::string(std::strerror(errno)));
  }

  // A run stopped by a fault of the input: standard output still gets the
  // rows before it; a named file is not touched.
  void Abandon() {
    if (temp_path_.empty() && !file_) {
      stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
      stream_->flush();
    }
    buffer_.clear();
  }

  // Everything written: close the file and put it in its place.
  void Commit() {
    Flush();
    if (file_) {
      const bool ok = std::fclose(file_) == 0;
      file_ = nullptr;
      if (!ok) throw BatchFailure("写入输出失败：" + std::string(std::strerror(errno)));
    } else {
      stream_->flush();
      if (!*stream_) throw BatchFailure("写入输出失败");
    }
    if (temp_path_.empty()) return;
    std::error_code ec;
    std::filesystem::rename(temp_path_, final_path_, ec);
    if (ec) throw BatchFailure("无法写入 " + final_path_ + "：" + ec.message());
    temp_path_.clear();
  }

 private:
  static constexpr std::size_t kFlushBytes = 64 * 1024;

  void OpenFile(const std::string& path, const char* mode, const std::string& shown) {
    file_ = std::fopen(path.c_str(), mode);
    if (!file_) throw BatchFailure("无法写入 " + shown + "：" + std::strerror(errno));
  }

  std::ostream* stream_;
  std::FILE* file_ = nullptr;
  std::string final_path_;
  std::string temp_path_;
  std::string buffer_;
};

// The input file, or standard input.
class InputFile {
 public:
  explicit InputFile(const std::string& path) : name_(path) {
    if (path == "-") {
      file_ = stdin;
      return;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) throw BatchFailure("无法打开 " + path + "：" + std::strerror(errno));
    owned_ = true;
  }
  ~InputFile() {
    if (owned_) std::fclose(file_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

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
  buffer += "\xEF\xBB\xBF";
  for (const auto& name : fields) {
    AppendCsvField(buffer, name);
    buffer += ',';
  }
  for (std::size_t r = 0; r < kResultCount; ++r) {
    AppendCsvField(buffer, kResultNames[r]);
    buffer += r + 1 < kResultCount ? "," : "\r\n";
  }

  const RowCalculator calculator(options.divorce_base, options.personality_base);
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
    if (fields.size() != width) {
      for (auto& r : results) r.clear();
      results[kError] = "列数与表头不符：表头 " + std::to_string(width) + " 列，此行 " +
                        std::to_string(fields.size()) + " 列";
      fields.resize(width);
    } else {
      Cells cells;
      for (std::size_t k = 0; k < kInputCount; ++k) {
        if (column[k] != std::string_view::npos) cells[k] = fields[column[k]];
      }
      computed = calculator.Compute(cells, results);
    }
    ++(computed ? counts.computed : counts.failed);
    for (const auto& cell : fields) {
      AppendCsvField(buffer, cell);
      buffer += ',';
    }
    for (std::size_t r = 0; r < kResultCount; ++r) {
      AppendCsvField(buffer, results[r]);
      buffer += r + 1 < kResultCount ? "," : "\r\n";
    }
    output.FlushIfFull();
  }
  output.Commit();
  return counts;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Counts counts;
  try {
    counts = Process(ParseOptions(args), out);
  } catch (const UsageError& e) {
    err << "tallivo-calc batch: " << e.what() << '\n' << kUsage << '\n';
    return 2;
  } catch (const BatchFailure& e) {
    err << "tallivo-calc batch: " << e.what() << '\n';
    return 2;
  } catch (const CsvError& e) {
    err << "tallivo-calc batch: " << e.what() << '\n';
    return 2;
  }
  err << "共读取 " << counts.read << " 行，计算 " << counts.computed << " 行，出错 " << counts.failed
      << " 行\n";
  return counts.failed == 0 ? 0 : 1;
}

}  // namespace tallivo::cli
