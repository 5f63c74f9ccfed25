#include "data/ini_file.h"

#include <optional>
#include <utility>

#include "core/blanks.h"
#include "data/replace_file.h"

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Scanning

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match without regard to ASCII case; an empty name matches nothing.
bool SameName(std::string_view a, std::string_view b) {
  if (a.empty() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

enum class LineKind { kOther, kBlank, kComment, kSection, kEntry };

// One line of the file, as offsets into the whole text.
struct Line {
  std::size_t begin = 0;  // first byte of the line
  std::size_t end = 0;    // end of the content, before CR LF / LF
  std::size_t next = 0;   // first byte of the following line
  bool has_eol = false;   // false only for a last line without a line end
  LineKind kind = LineKind::kOther;
  std::string_view name;  // section name or key, blanks removed
  std::size_t eq = 0;     // entries: offset of the '='
  std::size_t value_begin = 0, value_end = 0;  // entries: value, blanks removed
};

// Splits the text into lines and classifies each one. Linear in the size of
// the text; a line of any length costs one pass.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    line = Line{};
    line.begin = pos_;
    const std::size_t lf = text_.find('\n', pos_);
    if (lf == std::string_view::npos) {
      line.end = text_.size();
      line.next = text_.size();
    } else {
      line.end = lf;
      line.next = lf + 1;
      line.has_eol = true;
    }
    if (line.end > line.begin && text_[line.end - 1] == '\r') --line.end;
    pos_ = line.next;
    Classify(line);
    return true;
  }

 private:
  void Classify(Line& line) const {
    const std::string_view raw = text_.substr(line.begin, line.end - line.begin);
    const std::string_view content = tallivo::Trimmed(raw);
    if (content.empty()) {
      line.kind = LineKind::kBlank;
      return;
    }
    if (content.front() == ';') {
      line.kind = LineKind::kComment;
      return;
    }
    if (content.front() == '[') {
      const std::size_t close = content.find(']');
      if (close == std::string_view::npos) return;
      line.kind = LineKind::kSection;
      line.name = tallivo::Trimmed(content.substr(1, close - 1));
      return;
    }
    const std::size_t eq = raw.find('=');
    if (eq == std::string_view::npos) return;
    line.kind = LineKind::kEntry;
    line.name = tallivo::Trimmed(raw.substr(0, eq));
    line.eq = line.begin + eq;
    std::size_t vb = eq + 1;
    std::size_t ve = raw.size();
    while (vb < ve && IsBlank(raw[vb])) ++vb;
    while (ve > vb && IsBlank(raw[ve - 1])) --ve;
    line.value_begin = line.begin + vb;
    line.value_end = line.begin + ve;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Where a key is, or where it would go.
struct Location {
  bool section_found = false;
  std::optional<Line> entry;  // the first matching entry of the first section
  // With the section found: the line after which a new entry goes (the
  // section's last line that is neither blank nor a comment, at worst its
  // header). Comments and blank lines before the next header stay with it.
  Line anchor;
};

// Calls visit(line) with the header of the first section named `section`,
// then with each line of that section, until visit returns false. Whether
// the section is there.
template <typename Visit>
bool VisitSection(std::string_view text, std::string_view section, Visit visit) {
  section = tallivo::Trimmed(section);
  LineScanner scanner(text);
  Line line;
  bool inside = false;
  while (scanner.Next(line)) {
    if (line.kind == LineKind::kSection) {
      if (inside) break;  // only the first occurrence of a section counts
      if (!SameName(line.name, section)) continue;
      inside = true;
    } else if (!inside) {
      continue;
    }
    if (!visit(line)) break;
  }
  return inside;
}

Location Locate(std::string_view text, std::string_view section,
                std::string_view key) {
  key = tallivo::Trimmed(key);
  Location loc;
  loc.section_found = VisitSection(text, section, [&](const Line& line) {
    if (line.kind == LineKind::kEntry && SameName(line.name, key)) {
      loc.entry = line;
      return false;
    }
    if (line.kind != LineKind::kBlank && line.kind != LineKind::kComment) {
      loc.anchor = line;  // the header, or a later entry or other line
    }
    return true;
  });
  return loc;
}

std::optional<std::string_view> FindValue(std::string_view text,
                                          std::string_view section,
                                          std::string_view key) {
  const Location loc = Locate(text, section, key);
  if (!loc.entry) return std::nullopt;
  return text.substr(loc.entry->value_begin,
                     loc.entry->value_end - loc.entry->value_begin);
}

// ---------------------------------------------------------------------------
// Integers

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One or more hex digits giving at most 32 bits; the bits are the result.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<unsigned>(d);
    if (v > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -v : v);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  text = tallivo::Trimmed(text);
  if (!text.empty() && text.front() == '$') return ParseHex(text.substr(1));
  if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ParseHex(text.substr(2));
  return ParseDecimal(text);
}

// ---------------------------------------------------------------------------
// Files

// The whole file. A file that is not there (nor its directory) is empty;
// any other failure gives no content, and its reason in `problem`.
std::optional<std::string> Slurp(const fs::path& path, std::string* problem = nullptr) {
  FileContent file = ReadWholeFile(path);
  if (file.refusal == ReadRefusal::kNone) return std::move(file.text);
  if (file.refusal == ReadRefusal::kMissing) return std::string();
  if (problem) *problem = ReadProblemText(file);
  return std::nullopt;
}

std::string ReadAllOrEmpty(const fs::path& path) {
  std::optional<std::string> text = Slurp(path);
  return text ? std::move(*text) : std::string();
}

bool ValidSection(std::string_view name) {
  name = tallivo::Trimmed(name);
  return !name.empty() && name.find_first_of("]\r\n") == std::string_view::npos;
}

bool ValidKey(std::string_view name) {
  name = tallivo::Trimmed(name);
  return !name.empty() && name.front() != ';' && name.front() != '[' &&
         name.find_first_of("=\r\n") == std::string_view::npos;
}

// The line end new lines get: the file's first one, CRLF for a file without.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t lf = text.find('\n');
  if (lf == std::string_view::npos) return "\r\n";
  return (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
}

// What ends a last line that has no line feed: a CR already there only
// wants its LF (another CR would become part of the line's value).
std::string_view EndOfLastLine(std::string_view text, std::string_view eol) {
  return !text.empty() && text.back() == '\r' ? "\n" : eol;
}

// The text with `[section]` and `lines` (each with its line end) added at
// its end, the last line ended first.
std::string WithSectionAtEnd(std::string_view text, std::string_view section, std::string_view eol,
                             std::string_view lines) {
  std::string out(text);
  if (!out.empty() && out.back() != '\n' && out != "\xEF\xBB\xBF") out += EndOfLastLine(text, eol);
  out += '[';
  out += tallivo::Trimmed(section);
  out += ']';
  out += eol;
  out += lines;
  return out;
}

}  // namespace

std::optional<std::string> detail::ValueIn(std::string_view text, std::string_view section,
                                           std::string_view key) {
  const std::optional<std::string_view> value = FindValue(text, section, key);
  if (!value) return std::nullopt;
  return std::string(value->substr(0, IniFile::kMaxValueBytes));
}

std::optional<std::int32_t> detail::IntegerIn(std::string_view text, std::string_view section,
                                              std::string_view key) {
  const std::optional<std::string_view> value = FindValue(text, section, key);
  if (!value) return std::nullopt;
  return ParseInteger(value->substr(0, IniFile::kMaxValueBytes));
}

std::vector<std::optional<std::string>> detail::NumberedValuesIn(std::string_view text,
                                                                 std::string_view section,
                                                                 std::int32_t count) {
  std::vector<std::optional<std::string>> values(count > 0 ? static_cast<std::size_t>(count) : 0);
  VisitSection(text, section, [&](const Line& line) {
    if (line.kind != LineKind::kEntry) return true;
    // A key matches "k" only when it is written exactly so: digits, no
    // leading zero, no sign.
    const std::string_view name = line.name;
    if (name.empty() || name.size() > 10 || name.front() == '0' ||
        name.find_first_not_of("0123456789") != std::string_view::npos) {
      return true;
    }
    std::int64_t k = 0;
    for (const char c : name) k = k * 10 + (c - '0');
    if (k > static_cast<std::int64_t>(values.size()) || values[k - 1]) return true;  // first one wins
    values[k - 1] = std::string(
        text.substr(line.value_begin, line.value_end - line.value_begin).substr(0, IniFile::kMaxValueBytes));
    return true;
  });
  return values;
}

std::vector<std::pair<std::string, std::string>> detail::EntriesIn(std::string_view text,
                                                                   std::string_view section,
                                                                   std::size_t max_count) {
  std::vector<std::pair<std::string, std::string>> entries;
  VisitSection(text, section, [&](const Line& line) {
    if (line.kind != LineKind::kEntry) return true;
    if (entries.size() >= max_count) return false;
    entries.emplace_back(
        std::string(line.name),
        std::string(text.substr(line.value_begin, line.value_end - line.value_begin)
                        .substr(0, IniFile::kMaxValueBytes)));
    return true;
  });
  return entries;
}

std::string detail::WithEntries(std::string_view text, std::string_view section,
                                const std::vector<std::pair<std::string, std::string>>& entries) {
  if (!ValidSection(section)) throw std::invalid_argument("IniFile: unusable section name");
  for (const auto& [key, value] : entries) {
    if (!ValidKey(key) || value.find_first_of("\r\n") != std::string::npos ||
        value.size() > IniFile::kMaxValueBytes) {
      throw std::invalid_argument("IniFile: unusable entry");
    }
  }
  const std::string_view eol = LineEndOf(text);
  std::string lines;
  for (const auto& [key, value] : entries) {
    lines += tallivo::Trimmed(key);
    lines += '=';
    lines += value;
    lines += eol;
  }
  // The section's lines: its header is kept, entries and other lines go.
  std::string out;
  out.reserve(text.size() + lines.size());
  std::size_t copied = 0;
  bool header = true;
  const bool found = VisitSection(text, section, [&](const Line& line) {
    if (header) {
      header = false;
      out.append(text, 0, line.next);
      if (!line.has_eol) out += EndOfLastLine(text, eol);
      out += lines;
      copied = line.next;
      return true;
    }
    if (line.kind == LineKind::kBlank || line.kind == LineKind::kComment) {
      out.append(text, line.begin, line.next - line.begin);
      if (!line.has_eol) out += EndOfLastLine(text, eol);
    }
    copied = line.next;
    return true;
  });
  if (!found) return WithSectionAtEnd(text, section, eol, lines);
  out.append(text, copied);
  return out;
}

std::string detail::WithInteger(std::string_view text, std::string_view section,
                                std::string_view key, std::int32_t value) {
  if (!ValidSection(section))
    throw std::invalid_argument("IniFile: unusable section name");
  if (!ValidKey(key)) throw std::invalid_argument("IniFile: unusable key name");

  const std::string number = std::to_string(value);
  const std::string_view eol = LineEndOf(text);
  const Location loc = Locate(text, section, key);

  std::string out;
  out.reserve(text.size() + section.size() + key.size() + number.size() + 8);
  if (loc.entry) {
    // Replace the value; an all-blank value is replaced with its blanks.
    std::size_t b = loc.entry->value_begin;
    std::size_t e = loc.entry->value_end;
    if (b == e) {
      b = loc.entry->eq + 1;
      e = loc.entry->end;
    }
    out.append(text, 0, b);
    out += number;
    out.append(text, e);
  } else if (loc.section_found) {
    const Line& a = loc.anchor;
    out.append(text, 0, a.next);
    if (!a.has_eol) out += EndOfLastLine(text, eol);
    out += tallivo::Trimmed(key);
    out += '=';
    out += number;
    out += eol;
    out.append(text, a.next);
  } else {
    out = WithSectionAtEnd(text, section, eol,
                           std::string(tallivo::Trimmed(key)) + "=" + number + std::string(eol));
  }
  return out;
}

IniFile::IniFile(std::filesystem::path path, Replacer replacer)
    : path_(std::move(path)), replacer_(std::move(replacer)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  return detail::ValueIn(ReadAllOrEmpty(path_), section, key).value_or(std::string(def));
}

std::int32_t IniFile::ReadInteger(std::string_view section,
                                  std::string_view key,
                                  std::int32_t def) const {
  return detail::IntegerIn(ReadAllOrEmpty(path_), section, key).value_or(def);
}

std::string IniFile::ReadContent() const { return ReadAllOrEmpty(path_); }

bool IniFile::ReadBool(std::string_view section, std::string_view key,
                       bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key,
                           std::int32_t value) {
  // Names are checked before the file is looked at.
  (void)detail::WithInteger({}, section, key, value);
  Update([&](std::string_view old) { return detail::WithInteger(old, section, key, value); });
}

void IniFile::Update(const std::function<std::string(std::string_view content)>& edit) {
  // The file is rewritten from its bytes: one that cannot be read is not
  // written either.
  std::string problem;
  const std::optional<std::string> old = Slurp(path_, &problem);
  if (!old) throw IniWriteError(path_, "无法读取原文件：" + problem);
  replacer_(path_, edit(*old));
}

}  // namespace tallivo::data
