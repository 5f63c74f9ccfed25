// GBK on POSIX: iconv.
#include <iconv.h>

#include <cerrno>

#include "csv.h"
#include "gbk_decoder.h"

namespace tallivo::cli {
namespace {

class GbkDecoder final : public TextDecoder {
 public:
  GbkDecoder() : cd_(iconv_open("UTF-8", "GBK")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw CsvError("本系统的 iconv 不支持 GBK");
  }
  ~GbkDecoder() override { iconv_close(cd_); }

  bool Decode(std::string& raw, std::string& text) override {
    // A GBK character takes one or two bytes and its UTF-8 form at most three
    // (0x80, the euro sign, one byte for three).
    const std::size_t old_size = text.size();
    text.resize(old_size + raw.size() * 3 + 4);
    char* in = raw.data();
    std::size_t in_left = raw.size();
    char* out = text.data() + old_size;
    std::size_t out_left = text.size() - old_size;
    const std::size_t result = iconv(cd_, &in, &in_left, &out, &out_left);
    const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
    text.resize(static_cast<std::size_t>(out - text.data()));
    raw.erase(0, raw.size() - in_left);
    // EINVAL: a character cut off by the end of the chunk, kept in `raw`.
    return error != EILSEQ;
  }
  std::string_view name() const override { return "GBK"; }

 private:
  iconv_t cd_;
};

}  // namespace

std::unique_ptr<TextDecoder> NewGbkDecoder() { return std::make_unique<GbkDecoder>(); }

}  // namespace tallivo::cli
