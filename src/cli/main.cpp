#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "console.h"
#include "data/system_error_text.h"
#include "run.h"

namespace {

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
      const auto written = tallivo::cli::WriteStandardOutput(data, left);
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
  const tallivo::cli::ConsoleSetup console;
  const std::vector<std::string> args = tallivo::cli::ProgramArguments(argc, argv);
  StandardOutput standard_output;
  std::streambuf* const old_buffer = std::cout.rdbuf(&standard_output);
  int status = tallivo::cli::Run(args, std::cout, std::cerr);
  // A result that did not reach its file (a full disk, /dev/full) is no
  // result: say so instead of exiting 0. A command that failed (batch
  // included, which checks its own output) has already said why.
  std::cout.flush();
  if (standard_output.error() != 0 && status == tallivo::cli::kOk) {
    std::cerr << "tallivo-calc: 无法写入标准输出："
              << tallivo::data::SystemErrorText(standard_output.error()) << '\n';
    status = tallivo::cli::kBadValue;
  }
  std::cout.rdbuf(old_buffer);
  return status;
}
