#pragma once
// A small strict CSV reader and field writer (RFC 4180) for the batch command.
//
// The reader takes bytes from any source in chunks and hands out one record
// at a time, so memory stays the same however long the file is. Fields may
// be quoted; inside quotes a doubled quote stands for one quote, and commas
// and line breaks are data. Records end in CRLF or LF; the last one may end
// without a line break. Anything else is a fault of the file (CsvError):
// a quote inside an unquoted field, text after a closing quote, a carriage
// return that is not followed by a line feed, a quote still open at the end
// of the input, a record longer than kMaxRecordBytes or with more than
// kMaxRecordFields fields, or bytes that are not text in the chosen encoding.
//
// The text comes out as UTF-8. A UTF-8 byte-order mark at the very start is
// dropped, and it also marks the input as UTF-8 whatever encoding was asked
// for. GBK input is converted by the system (gbk_decoder.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_text.h"  // ValidUtf8Prefix

namespace tallivo::cli {

enum class InputEncoding { Utf8, Gbk };

// The file cannot be read on; the message names the line.
struct CsvError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Fills `buffer` with up to `size` bytes and returns how many; 0 at the end
// of the input. A read error is thrown, not returned as an end.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

class TextDecoder;  // raw bytes to UTF-8 (gbk_decoder.h)

class CsvReader {
 public:
  // Longer records are taken for a quote that was never closed.
  static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;
  // The columns of the widest spreadsheet (A to XFD). Every field costs
  // memory even when empty, so the fields are bounded as the bytes are.
  static constexpr std::size_t kMaxRecordFields = 16384;

  CsvReader(ByteSource source, InputEncoding encoding);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the next record into `fields` (their storage is reused); false at
  // the end of the input. Throws CsvError.
  bool Next(std::vector<std::string>& fields);

  // The line (from 1) on which the record last read begins.
  long record_line() const { return record_line_; }

 private:
  // Makes the next piece of text available; false at the end of the input.
  bool Fill();
  [[noreturn]] void Fail(const std::string& what) const;

  ByteSource source_;
  std::unique_ptr<TextDecoder> decoder_;
  std::string raw_;   // bytes read but not yet decoded
  std::string text_;  // decoded text
  std::size_t pos_ = 0;
  bool started_ = false;
  bool source_done_ = false;
  std::string pending_error_;  // a fault found past the text handed out so far
  long pending_error_line_ = 0;
  long line_ = 1;
  long record_line_ = 0;
};

// Appends `field`, quoted where RFC 4180 requires it (a comma, a quote, a
// carriage return or a line feed).
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace tallivo::cli
