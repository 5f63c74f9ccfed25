#include "batch.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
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
#include "core/sheet.h"
#include "core/texts.h"
#include "commands.h"
#include "csv.h"
#include "sheet_output.h"

namespace tallivo::cli {
namespace {

constexpr std::string_view kUsage =
    "用法：tallivo-calc batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8] "
    "[--divorce-base L] [--personality-base R] [--pdf-dir DIR]";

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
  int divorce_base = kDefaultDivorceBase;
  int personality_base = kDefaultPersonalityBase;
  std::string pdf_dir;  // a calculation sheet per computed row, when given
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
    // --name=value stands for --name value.
    const auto equals = arg.find('=');
    const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? arg.substr(0, equals) : arg;
    const bool takes_value = name == "-o" || name == "--output" || name == "--encoding" ||
                             name == "--divorce-base" || name == "--personality-base" ||
                             name == "--pdf-dir";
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
    } else if (name == "--divorce-base") {
      options.divorce_base = BaseOption(name, value);
    } else {
      options.personality_base = BaseOption(name, value);
    }
  }
  const std::string_view base_error = FeeBasesError(options.divorce_base, options.personality_base);
  if (!base_error.empty()) throw UsageError(std::string(base_error));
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
  kLawfulInterest,
  kDamages,
  kError,
  kResultCount
};
constexpr std::array<std::string_view, kResultCount> kResultNames = {
    "财产案件受理费",   "离婚案件受理费",   "人格权案件受理费", "执行申请费",
    "保全申请费",       "支付令申请费",     "迟延期间",         "利率档",
    "迟延利息(现行)",   "迟延利息(起算日)", "迟延利息(分段)",   "迟延利息(依法)",
    "违约金",           "错误"};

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
  RowCalculator(int divorce_base, int personality_base)
      : divorce_base_(divorce_base), personality_base_(personality_base) {}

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
    const double segmented = SegmentedBenchmarkInterest(a, *start, *end, tier, 2).total;
    results[kSegmentedInterest] = FormatMoney(segmented);
    // The law of the period: from 2014-08-01 on the fixed daily rate.
    const DelayInterest2014 rule2014 = DelayInterestUnder2014Rule(a, *start, *end);
    results[kLawfulInterest] = FormatMoney(rule2014.applies ? rule2014.total : segmented);
    if (sheets) {
      // The sheet shows the whole report, with its detail lines.
      const Report report = DelayInterestReport(amount_text, *start, *end);
      sheets->push_back(DelayInterestSheet(report, amount_text, *start, *end, made));
    }
    if (!option) return true;

    const Report damages = DamagesReport(amount_text, rate_text, *option, *start, *end);
    if (damages.stop != ReportStop::None) {
      // The checks above leave nothing for the report to stop at.
      for (auto& r : results) r.clear();
      error = "违约金无法计算";
      return false;
    }
    results[kDamages] = FormatMoney(damages.result);
    if (sheets) {
      sheets->push_back(DamagesSheet(damages, amount_text, rate_text, *option, *start, *end, made));
    }
    return true;
  }

 private:
  int divorce_base_;
  int personality_base_;
};

// The temporary output file while it exists, for a run stopped by a signal.
char g_temporary_path[4096];
volatile std::sig_atomic_t g_temporary_named = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryAndStop(int signal_number) {
  if (g_temporary_named) unlink(g_temporary_path);
  // The handler was reset on entry: the signal, raised again, ends the
  // process as it would have without the handler.
  raise(signal_number);
}

// While a temporary file exists, a stop by SIGINT, SIGTERM or SIGHUP removes
// it before the process ends (a signal the caller ignores stays ignored).
// SIGKILL cannot be caught: the file it leaves has a name of its own and
// stands in no later run's way.
class TemporaryGuard {
 public:
  explicit TemporaryGuard(const std::string& path) {
    if (path.size() >= sizeof g_temporary_path) return;
    path.copy(g_temporary_path, path.size());
    g_temporary_path[path.size()] = '\0';
    g_temporary_named = 1;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
      struct sigaction old {};
      if (sigaction(kStopSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
      if (sigaction(kStopSignals[i], &action, &previous_[i]) == 0) installed_[i] = true;
    }
  }
  ~TemporaryGuard() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
      if (installed_[i]) sigaction(kStopSignals[i], &previous_[i], nullptr);
    }
    g_temporary_named = 0;
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

 private:
  struct sigaction previous_[std::size(kStopSignals)] {};
  bool installed_[std::size(kStopSignals)] = {};
};

// The output, gathered into large writes. With a file name it goes to a
// file beside it that replaces the file at Commit(), so that a run that
// fails half-way leaves neither a partial file nor a damaged old one (and
// the input may be the output). The file beside it has a name no other run
// has (OUTPUT.part-XXXXXX) and is removed on every way out short of SIGKILL.
class OutputFile {
 public:
  OutputFile(const std::string& path, std::ostream& standard_output)
      : stream_(&standard_output), cannot_write_(path == "-" ? "无法写入标准输出" : "无法写入 " + path) {
    if (path == "-") return;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      // A device or a pipe: written in place.
      file_ = std::fopen(path.c_str(), "wb");
      if (!file_) WriteFailed(errno);
      return;
    }
    final_path_ = path;
    std::string name = path + ".part-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) WriteFailed(errno);
    temp_path_ = name;
    guard_.emplace(temp_path_);
    // mkstemp creates the file for its owner only; the output gets the
    // permissions any new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (!file_) {
      const int error = errno;
      close(fd);
      WriteFailed(error);
    }
  }

  ~OutputFile() {
    if (file_) std::fclose(file_);
    if (!temp_path_.empty()) std::remove(temp_path_.c_str());
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::string& buffer() { return buffer_; }

  void FlushIfFull() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }

  void Flush() {
    if (buffer_.empty()) return;
    bool ok;
    errno = 0;
    if (file_) {
      ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    } else {
      stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
      ok = static_cast<bool>(*stream_);
    }
    buffer_.clear();
    if (!ok) WriteFailed(errno);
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
    errno = 0;
    if (file_) {
      const bool ok = std::fclose(file_) == 0;
      file_ = nullptr;
      if (!ok) WriteFailed(errno);
    } else {
      stream_->flush();
      if (!*stream_) WriteFailed(errno);
    }
    if (temp_path_.empty()) return;
    std::error_code ec;
    std::filesystem::rename(temp_path_, final_path_, ec);
    if (ec) throw BatchFailure("无法写入 " + final_path_ + "：" + ec.message());
    temp_path_.clear();
    guard_.reset();
  }

 private:
  static constexpr std::size_t kFlushBytes = 64 * 1024;

  // "无法写入 OUTPUT：reason", as when the file cannot be made; the reason
  // left out when the stream gives none.
  [[noreturn]] void WriteFailed(int error) const {
    throw BatchFailure(cannot_write_ + (error != 0 ? "：" + std::string(std::strerror(error)) : ""));
  }

  std::ostream* stream_;
  std::string cannot_write_;  // the start of the message when a write fails
  std::FILE* file_ = nullptr;
  std::string final_path_;
  std::string temp_path_;
  std::optional<TemporaryGuard> guard_;  // while temp_path_ names a file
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

// The file names of the calculation sheets: each row's 编号 made safe as a
// file name on Linux and Windows, and never the name of an earlier row.
class SheetFiles {
 public:
  explicit SheetFiles(std::string dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (!std::filesystem::is_directory(dir_)) {
      throw BatchFailure("无法创建目录 " + dir_.string() + (ec ? "：" + ec.message() : ""));
    }
  }

  // `id` is the 编号 cell; `row` the row's number among the data rows.
  std::string Next(std::string_view id, long row) {
    const std::string stem = Stem(id, row);
    std::string name = stem;
    for (int n = 2; !used_.insert(Folded(name)).second; ++n) name = stem + "-" + std::to_string(n);
    return (dir_ / (name + ".pdf")).string();
  }

 private:
  static constexpr std::size_t kMaxStemBytes = 150;

  static std::string Stem(std::string_view id, long row) {
    std::string stem;
    for (const char c : id) {
      const auto byte = static_cast<unsigned char>(c);
      const bool bad = byte < 0x20 || byte == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
      stem += bad ? '_' : c;
    }
    // Windows drops trailing dots and blanks; a leading dot hides the file.
    const auto first = stem.find_first_not_of(". ");
    const auto last = stem.find_last_not_of(". ");
    stem = first == std::string::npos ? std::string() : stem.substr(first, last - first + 1);
    if (stem.size() > kMaxStemBytes) {
      std::size_t cut = kMaxStemBytes;
      while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
      stem.resize(cut);
    }
    if (stem.empty()) return "第" + std::to_string(row) + "行";
    static const std::set<std::string> kReserved = {
        "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
        "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    if (kReserved.count(Folded(stem.substr(0, stem.find('.'))))) stem.insert(0, "_");
    return stem;
  }

  // Names that differ in the case of Latin letters only are the same file
  // on Windows and macOS.
  static std::string Folded(std::string name) {
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
  }

  std::filesystem::path dir_;
  std::set<std::string> used_;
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
        const std::string id = column[kId] != std::string_view::npos ? fields[column[kId]] : "";
        const std::string error = WriteSheetPdf(sheets, sheet_files->Next(Trimmed(id), counts.read));
        if (!error.empty()) throw BatchFailure(error);
      }
    }
    ++(computed ? counts.computed : counts.failed);
    for (std::size_t i = 0; i < width; ++i) {
      AppendCsvField(buffer, fields[i]);
      buffer += ',';
    }
    for (std::size_t r = 0; r < kResultCount; ++r) {
      AppendCsvField(buffer, results[r]);
      if (r + 1 < kResultCount) buffer += ',';
    }
    // Cells beyond the header's width come after the results, not dropped.
    for (std::size_t i = width; i < given; ++i) {
      buffer += ',';
      AppendCsvField(buffer, fields[i]);
    }
    buffer += "\r\n";
    output.FlushIfFull();
  }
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
  } catch (const BatchFailure& e) {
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
