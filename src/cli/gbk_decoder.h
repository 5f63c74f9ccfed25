#pragma once
// Text of the CSV reader (csv.h) in an encoding other than UTF-8: GBK, as a
// spreadsheet on a Chinese system saves it. The system converts it
// (gbk_decoder_posix.cpp: iconv; gbk_decoder_windows.cpp: code page 936).
#include <memory>
#include <string>
#include <string_view>

namespace tallivo::cli {

// Turns raw bytes into UTF-8 text, keeping a sequence cut off at the end of
// one chunk for the next.
class TextDecoder {
 public:
  virtual ~TextDecoder() = default;
  // Moves what it can of `raw` to the end of `text`. Returns false when the
  // bytes left at the front of `raw` are not text in this encoding.
  virtual bool Decode(std::string& raw, std::string& text) = 0;
  virtual std::string_view name() const = 0;
};

// A decoder of GBK. Throws CsvError where the system cannot convert GBK.
std::unique_ptr<TextDecoder> NewGbkDecoder();

}  // namespace tallivo::cli
