// GBK on Windows: code page 936, which Windows converts to UTF-16.
#include <windows.h>

#include "gbk_decoder.h"

namespace tallivo::cli {
namespace {

// Windows has no iconv: its code page 936 (GBK) turns the bytes into UTF-16,
// which becomes UTF-8. A chunk is cut after its last whole character; the
// rest waits for the next chunk, as iconv keeps it.
class GbkDecoder final : public TextDecoder {
 public:
  bool Decode(std::string& raw, std::string& text) override {
    // The whole characters at the front: ASCII and 0x80 (the euro sign) are
    // one byte, 0x81-0xFE opens a pair with a second byte 0x40-0xFE but 0x7F.
    const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
    const std::size_t n = raw.size();
    std::size_t whole = 0;
    bool bad = false;
    while (whole < n) {
      const unsigned char c = p[whole];
      if (c <= 0x80) {
        ++whole;
      } else if (c == 0xFF) {
        bad = true;
        break;
      } else if (whole + 1 == n) {
        break;  // cut off by the end of the chunk
      } else if (p[whole + 1] < 0x40 || p[whole + 1] == 0x7F || p[whole + 1] == 0xFF) {
        bad = true;
        break;
      } else {
        whole += 2;
      }
    }
    // A well-formed pair may still name no character: then the characters
    // one by one, up to that pair.
    if (!Append(raw.data(), whole, text)) {
      std::size_t i = 0;
      while (i < whole) {
        const std::size_t size = p[i] <= 0x80 ? 1 : 2;
        if (!Append(raw.data() + i, size, text)) break;
        i += size;
      }
      whole = i;
      bad = true;
    }
    raw.erase(0, whole);
    return !bad;
  }
  std::string_view name() const override { return "GBK"; }

 private:
  static constexpr UINT kGbkCodePage = 936;

  // Appends the UTF-8 form of `size` GBK bytes; false (nothing appended)
  // when one of them names no character.
  static bool Append(const char* bytes, std::size_t size, std::string& text) {
    if (size == 0) return true;
    const int in = static_cast<int>(size);
    const int wide = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes, in, nullptr, 0);
    if (wide <= 0) return false;
    std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes, in, utf16.data(), wide);
    const int out =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
    if (out <= 0) return false;
    const std::size_t old_size = text.size();
    text.resize(old_size + static_cast<std::size_t>(out));
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, text.data() + old_size, out, nullptr,
                        nullptr);
    return true;
  }
};

}  // namespace

std::unique_ptr<TextDecoder> NewGbkDecoder() { return std::make_unique<GbkDecoder>(); }

}  // namespace tallivo::cli
