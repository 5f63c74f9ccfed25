// The INI rules on arbitrary content (the data and check files come from a
// web site): reads never crash or return more than 2047 bytes; a value
// written with WriteInteger reads back as the integer written, and the write
// keeps every other byte of the file (only the entry's line changes, or
// whole new lines come in) and every other key's value. The rules run on the
// content in memory; some executions also go through a real file, among them
// every one with short holiday lists, whose notes are held against the lists
// read from memory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <vector>

#include "core/dates.h"
#include "core/holidays.h"
#include "data/holidays.h"
#include "data/ini_file.h"
#include "fuzz_checks.h"

namespace {

namespace detail = tallivo::data::detail;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
}

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The written text differs from the old one by one changed line (same text
// up to its '=', the number in it) or by new lines only: the section header,
// `key=number` and line ends, with a line end added to a last line that had
// none.
bool OnlyTheEntryChanged(std::string_view old_text, std::string_view new_text, std::string_view section,
                         std::string_view key, const std::string& number) {
  // A byte-order mark stays in front, and is no part of the first line.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (old_text.substr(0, 3) == kBom) {
    if (new_text.substr(0, 3) != kBom) return false;
    old_text.remove_prefix(3);
    new_text.remove_prefix(3);
  }
  const std::vector<std::string_view> a = Lines(old_text);
  const std::vector<std::string_view> b = Lines(new_text);
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  const std::vector<std::string_view> removed(a.begin() + head, a.end() - tail);
  std::vector<std::string_view> added(b.begin() + head, b.end() - tail);
  if (removed.empty() && added.empty()) return true;  // the same number again
  if (removed.size() > 1) return false;
  if (removed.size() == 1 && added.size() == 1) {  // the value replaced
    const std::size_t eq = removed[0].find('=');
    return eq != std::string_view::npos && added[0].substr(0, eq + 1) == removed[0].substr(0, eq + 1) &&
           added[0].find(number, eq + 1) != std::string_view::npos;
  }
  if (removed.size() == 1) {  // a last line without a line end got one
    if (head + 1 != a.size() || added.empty() || WithoutCr(added.front()) != removed[0]) return false;
    added.erase(added.begin());
  }
  const std::string header = "[" + std::string(Trim(section)) + "]";
  const std::string entry = std::string(Trim(key)) + "=" + number;
  for (const std::string_view line : added) {
    const std::string_view l = WithoutCr(line);
    if (!l.empty() && l != header && l != entry) return false;
  }
  return true;
}

// The holiday rule on content in memory: keys 1 … num (at most
// kMaxListedDays) of the section, the value compared as text.
bool ListedInMemory(std::string_view text, std::string_view section, std::string_view date) {
  const std::int32_t num = detail::IntegerIn(text, section, "num").value_or(0);
  for (std::int32_t k = 1; k <= num && k <= tallivo::data::kMaxListedDays; ++k) {
    if (detail::ValueIn(text, section, std::to_string(k)).value_or("") == date) return true;
  }
  return false;
}

// The day a text "yyyyMMdd" names, when it names one.
std::optional<tallivo::DaySerial> DayOf(std::string_view text) {
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return tallivo::ParseIsoDate(std::string(text.substr(0, 4)) + "-" +
                               std::string(text.substr(4, 2)) + "-" +
                               std::string(text.substr(6, 2)));
}

std::filesystem::path ScratchFile() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tallivo-fuzz-ini-" + std::to_string(getpid()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The keys the program reads, and names taken from the input itself.
  const std::string word(text.substr(0, size < 8 ? size : 8));
  for (const char* section : {"holiday", "notholiday", "ad", "a1", "1", "tlv"}) {
    (void)detail::IntegerIn(text, section, "num");
    const auto value = detail::ValueIn(text, section, "http");
    FUZZ_CHECK(!value || value->size() <= tallivo::data::IniFile::kMaxValueBytes);
    (void)detail::ValueIn(text, section, word);
    (void)detail::IntegerIn(text, word, section);
  }

  const std::int32_t number =
      size >= 4 ? static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                            static_cast<std::uint32_t>(data[3]) << 24)
                : -5;
  const std::pair<std::string, std::string> names[] = {
      {"tlv", "lihun"}, {word, "renge"}, {"ad", word}, {" TLV ", " LiHun "}};
  for (const auto& [section, key] : names) {
    std::string written;
    try {
      written = detail::WithInteger(text, section, key, number);
    } catch (const std::invalid_argument&) {
      continue;  // a name that cannot be written as one line is refused
    }
    FUZZ_CHECK(detail::IntegerIn(written, section, key) == number);
    FUZZ_CHECK(OnlyTheEntryChanged(text, written, section, key, std::to_string(number)));
    for (const char* other_section : {"holiday", "ad", "tlv", word.c_str()}) {
      for (const char* other_key : {"num", "1", "lihun", "renge", word.c_str()}) {
        if (SameName(other_section, section) && SameName(other_key, key)) continue;
        FUZZ_CHECK(detail::ValueIn(text, other_section, other_key) ==
                   detail::ValueIn(written, other_section, other_key));
      }
    }
  }

  // Short holiday lists go through the file every time; long ones (each key
  // costs two reads of the file) now and then.
  const bool short_lists = detail::IntegerIn(text, "holiday", "num").value_or(0) <= 64 &&
                           detail::IntegerIn(text, "notholiday", "num").value_or(0) <= 64;
  static unsigned executions = 0;
  ++executions;
  if ((short_lists && text.find("oliday") != std::string_view::npos) || executions % 256 == 1) {
    const std::filesystem::path path = ScratchFile();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const tallivo::data::IniFile ini(path);
    // A day the lists may name: the value of holiday/1, or the input's start.
    const std::string day = detail::ValueIn(text, "holiday", "1").value_or(word);
    // The file's lists add to the built-in ones; a working day in either
    // list wins over a day off in either, which wins over the weekend. A
    // text that names no calendar day can match no list: the weekday alone.
    std::string expected = "假日 ";
    if (const auto serial = DayOf(day)) {
      const std::string_view built_in = tallivo::HolidayCalendar().Note(*serial);
      expected = std::string(built_in);
      if (built_in == tallivo::kHolidayNote || ListedInMemory(text, "holiday", day)) {
        expected = tallivo::kHolidayNote;
      }
      if (built_in == tallivo::kWorkingDayNote || ListedInMemory(text, "notholiday", day)) {
        expected = tallivo::kWorkingDayNote;
      }
    }
    FUZZ_CHECK(tallivo::data::DayNote(&ini, "星期六", day) == expected);
  }
  if (executions % 4096 == 1) {
    const std::filesystem::path path = ScratchFile();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    tallivo::data::IniFile ini(path);
    FUZZ_CHECK(ini.ReadInteger("tlv", "lihun", 50) ==
               detail::IntegerIn(text, "tlv", "lihun").value_or(50));
    ini.WriteInteger("tlv", "renge", number);
    FUZZ_CHECK(ini.ReadInteger("tlv", "renge", number == 0 ? 1 : 0) == number);
  }
  return 0;
}
