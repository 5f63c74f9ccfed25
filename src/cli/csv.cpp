/*
 * Reads CSV records from a byte source in chunks, and quotes fields for writing. Bytes go from the
 * source into raw_, through the decoder into text_, and Next walks text_ at pos_, calling Fill
 * only once that text is used up. Next advances line_ as it passes line ends, and Fill relies on
 * it to place decoding errors. A chunk may end anywhere, even inside a character or between two
 * quotes, so undecoded bytes stay in raw_ and the parser state outlives a refill.
 */
#include "csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "gbk_decoder.h"

namespace tallivo::cli {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kKeptFieldCapacity = 256;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

class Utf8Decoder final : public TextDecoder {
 public:
  // Moves the valid prefix from raw to text. A character cut off by the end of the chunk stays in
  // raw and still counts as success: E4 B8 waits there until the next chunk brings AD.
  bool Decode(std::string& raw, std::string& text) override {
    bool truncated = false;
    const std::size_t valid = ValidUtf8Prefix(raw, truncated);
    text.append(raw, 0, valid);
    raw.erase(0, valid);
    return raw.empty() || truncated;
  }
  std::string_view name() const override { return "UTF-8"; }
};

}  // namespace

CsvReader::CsvReader(ByteSource source, InputEncoding encoding) : source_(std::move(source)) {
  if (encoding == InputEncoding::Gbk) {
    decoder_ = NewGbkDecoder();
  } else {
    decoder_ = std::make_unique<Utf8Decoder>();
  }
}

CsvReader::~CsvReader() = default;

// Reports the line reached so far; errors about a whole record use record_line_ instead, where the
// record began.
void CsvReader::Fail(const std::string& what) const {
  throw CsvError("第 " + std::to_string(line_) + " 行：" + what);
}

// Replaces text_, so pointers into it die here. Returns true with at least one byte of text, or
// false at the end of input, and again on later calls.
bool CsvReader::Fill() {
  text_.clear();
  pos_ = 0;
  while (text_.empty()) {
    if (!pending_error_.empty()) {
      throw CsvError("第 " + std::to_string(pending_error_line_) + " 行：" + pending_error_);
    }
    // Bytes left over once the source has returned 0 can no longer be completed.
    if (source_done_) {
      if (!raw_.empty()) {
        pending_error_ = "文件末尾的字符不完整，不是有效的 " + std::string(decoder_->name()) + " 文本";
        pending_error_line_ = line_;
        continue;
      }
      return false;
    }
    const std::size_t old_size = raw_.size();
    raw_.resize(old_size + kChunkBytes);
    const std::size_t n = source_(raw_.data() + old_size, kChunkBytes);
    raw_.resize(old_size + n);
    if (n == 0) source_done_ = true;
    if (!started_) {
      // The byte-order mark needs the first three bytes.
      if (raw_.size() < kUtf8Bom.size() && !source_done_) continue;
      started_ = true;
      // The mark overrides the requested encoding: a file that starts with it is read as UTF-8
      // even when GBK was asked for.
      if (raw_.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) {
        raw_.erase(0, kUtf8Bom.size());
        decoder_ = std::make_unique<Utf8Decoder>();
      }
    }
    if (!decoder_->Decode(raw_, text_)) {
      pending_error_ = "不是有效的 " + std::string(decoder_->name()) + " 文本";
      if (decoder_->name() == "UTF-8") pending_error_ += "（GBK 文件请加 --encoding gbk）";
      // The text before the bad bytes is handed out first and the error thrown by the next Fill,
      // when line_ has moved on; so the line is worked out now. With line_ at 5 and two line feeds
      // in text_, it is 7.
      pending_error_line_ = line_ + static_cast<long>(std::count(text_.begin(), text_.end(), '\n'));
    }
  }
  return true;
}

// Overwrites the caller's strings and trims the vector to the record's size. An empty line gives
// one empty field; a last record needs no line end.
bool CsvReader::Next(std::vector<std::string>& fields) {
  if (pos_ == text_.size() && !Fill()) return false;
  record_line_ = line_;
  std::size_t count = 0;
  std::size_t record_bytes = 0;
  auto next_field = [&]() -> std::string& {
    if (count == kMaxRecordFields) {
      throw CsvError("第 " + std::to_string(record_line_) + " 行：记录超过 " +
                     std::to_string(kMaxRecordFields) + " 个字段");
    }
    if (count == fields.size()) fields.emplace_back();
    std::string& f = fields[count++];
    // Reused storage stays small: otherwise each of many records with one
    // long field in another column would leave a long buffer behind.
    if (f.capacity() > kKeptFieldCapacity) {
      std::string().swap(f);
    } else {
      f.clear();
    }
    return f;
  };
  auto finish = [&] {
    fields.resize(count);
    return true;
  };
  // After a carriage return: the line feed that must follow it.
  auto end_of_line_after_cr = [&] {
    if (pos_ == text_.size() && !Fill()) Fail("回车符后没有换行符");
    if (text_[pos_] != '\n') Fail("回车符后没有换行符");
    ++pos_;
    ++line_;
  };

  enum class State { FieldStart, Unquoted, Quoted, AfterQuote } state = State::FieldStart;
  // Taken anew for each field, since emplace_back may move the strings.
  std::string* field = &next_field();
  for (;;) {
    if (pos_ == text_.size() && !Fill()) {
      if (state == State::Quoted) {
        throw CsvError("第 " + std::to_string(record_line_) + " 行：引号到文件末尾仍未闭合");
      }
      return finish();
    }
    const char* const begin = text_.data() + pos_;
    const char* const end = text_.data() + text_.size();
    switch (state) {
      case State::FieldStart:
        if (*begin == '"') {
          ++pos_;
          state = State::Quoted;
          continue;
        }
        state = State::Unquoted;
        [[fallthrough]];
      case State::Unquoted: {
        const char* p = begin;
        while (p < end && *p != ',' && *p != '\n' && *p != '\r' && *p != '"') ++p;
        field->append(begin, p);
        record_bytes += static_cast<std::size_t>(p - begin);
        pos_ += static_cast<std::size_t>(p - begin);
        if (record_bytes > kMaxRecordBytes) Fail("记录超过 1 MiB");
        // The field may go on in the next chunk, so the state stays Unquoted.
        if (p == end) continue;
        ++pos_;
        switch (*p) {
          case ',':
            field = &next_field();
            state = State::FieldStart;
            continue;
          case '\n':
            ++line_;
            return finish();
          case '\r':
            end_of_line_after_cr();
            return finish();
          default:
            Fail("未加引号的字段中有引号");
        }
      }
      case State::Quoted: {
        const auto* quote = static_cast<const char*>(std::memchr(begin, '"', static_cast<std::size_t>(end - begin)));
        const char* p = quote ? quote : end;
        field->append(begin, p);
        // Line feeds inside quotes belong to the field but still count as lines.
        line_ += static_cast<long>(std::count(begin, p, '\n'));
        record_bytes += static_cast<std::size_t>(p - begin);
        pos_ += static_cast<std::size_t>(p - begin);
        if (record_bytes > kMaxRecordBytes) {
          throw CsvError("第 " + std::to_string(record_line_) + " 行：记录超过 1 MiB（引号可能未闭合）");
        }
        if (quote) {
          ++pos_;
          state = State::AfterQuote;
        }
        continue;
      }
      // Only the next character tells a closing quote from a doubled one: "b""c" comes back here
      // after b, appends one quote, returns to Quoted and ends as b"c.
      case State::AfterQuote:
        ++pos_;
        switch (*begin) {
          case '"':  // a doubled quote inside the quotes
            field->push_back('"');
            state = State::Quoted;
            continue;
          case ',':
            field = &next_field();
            state = State::FieldStart;
            continue;
          case '\n':
            ++line_;
            return finish();
          case '\r':
            end_of_line_after_cr();
            return finish();
          default:
            Fail("右引号后还有字符");
        }
    }
  }
}

// Quotes only where Next would otherwise split or reject the field: a"b becomes "a""b", while an
// empty field adds nothing.
void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace tallivo::cli
