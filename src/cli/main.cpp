#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "data/utf8_path.h"
#include "run.h"

namespace {

#ifdef _WIN32
constexpr int kStandardOutput = 1;
long long WriteOut(const char* data, std::size_t size) {
  return _write(kStandardOutput, data, static_cast<unsigned>(size > (1u << 30) ? 1u << 30 : size));
}

// The arguments as the user typed them, in UTF-8: argv holds them in the
// system's code page, which has no room for every character.
std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(tallivo::data::Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

// Bytes go out as they are: no line end becomes CR LF, and redirected
// output is the UTF-8 of Linux byte for byte. A console shows UTF-8 for as
// long as the program runs.
class ConsoleSetup {
 public:
  ConsoleSetup() : output_code_page_(GetConsoleOutputCP()) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (output_code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
  }
  ~ConsoleSetup() {
    if (output_code_page_ != 0) SetConsoleOutputCP(output_code_page_);
  }
  ConsoleSetup(const ConsoleSetup&) = delete;
  ConsoleSetup& operator=(const ConsoleSetup&) = delete;

 private:
  UINT output_code_page_;  // 0 without a console
};
#else
long long WriteOut(const char* data, std::size_t size) {
  return ::write(STDOUT_FILENO, data, size);
}
#endif

// Standard output that keeps the reason of the first write that failed: by
// the time the stream's state is looked at, errno has long moved on (a long
// help text fails while it is written, a short one only when flushed).
class StandardOutput : public std::streambuf {
 public:
  StandardOutput() { setp(buffer_, buffer_ + sizeof buffer_); }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }

  int sync() override {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    if (error_ != 0) return -1;  // nothing more after a failed write
    while (left > 0) {
      const auto written = WriteOut(data, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        error_ = written < 0 ? errno : EIO;
        return -1;
      }
      data += written;
      left -= static_cast<std::size_t>(written);
    }
    return 0;
  }

 private:
  char buffer_[8192];
  int error_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  const ConsoleSetup console;
  const std::vector<std::string> args = Arguments();
#else
  const std::vector<std::string> args(argv + 1, argv + argc);
#endif
  StandardOutput standard_output;
  std::streambuf* const old_buffer = std::cout.rdbuf(&standard_output);
  int status = tallivo::cli::Run(args, std::cout, std::cerr);
  // A result that did not reach its file (a full disk, /dev/full) is no
  // result: say so instead of exiting 0. A command that failed (batch
  // included, which checks its own output) has already said why.
  std::cout.flush();
  if (standard_output.error() != 0 && status == tallivo::cli::kOk) {
    std::cerr << "tallivo-calc: 无法写入标准输出：" << std::strerror(standard_output.error())
              << '\n';
    status = tallivo::cli::kBadValue;
  }
  std::cout.rdbuf(old_buffer);
  return status;
}
