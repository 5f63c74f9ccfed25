#pragma once
// Reading and writing the program's small INI text files: the data file `set`
// (holiday lists, link list, version; downloaded, text in the GBK code page),
// the user's fee-base file `set2` and the downloaded update check `chk1.ini`.
//
// The files follow the classic Windows profile-file conventions, and they are
// read that way here:
//   * `[name]` opens a section (blanks around it allowed), `key=value` lines
//     follow; section and key names match without regard to ASCII case and
//     without their surrounding blanks.
//   * Lines without `=`, lines before the first section and `;` comment lines
//     are skipped. When a section or a key occurs twice, the first one wins
//     (a repeated section is never searched).
//   * LF or CRLF line ends, a missing final line end and a UTF-8 BOM are all
//     accepted. Bytes are bytes: values come back undecoded (the window code
//     turns GBK into text), NUL and other junk bytes are just data.
//   * A missing file, section or key, or an unreadable file, gives the
//     caller's default, quietly. Only a regular file of at most 1 MiB is
//     read (ReadWholeFile); a device, a pipe or anything larger is not.
//   * Every read goes to the disk, so a data file replaced by the downloader is
//     seen by the next read without reopening anything. The files are a few
//     hundred bytes; one read and one linear scan per call costs nothing.
//
// Why not Debian's libsimpleini (SimpleIni)? It loads the whole file into a
// tree and on save writes the whole file back in its own layout (`key = value`),
// dropping duplicate entries and comments that trail a section. The fee-base
// file is the user's: a write must leave every byte alone except the value
// that changed (its key spelling, other lines, comments, order and line ends).
// The reading rules are also not SimpleIni's: `$`/`0x` hexadecimal integers
// with the full 32-bit pattern, the 2047-byte value cut, first occurrence
// wins, and a fresh look at the disk on every read. Matching all of that
// through a general-purpose parser would be more code than this file.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/read_file.h"
#include "data/replace_file.h"

namespace tallivo::data {

// A write that was refused. what() names the file and gives the reason in
// Chinese, e.g. "无法保存 /x/y/set2：没有权限".
using IniWriteError = FileWriteError;

class IniFile {
 public:
  // The longest value ReadString returns, in bytes; longer values are cut.
  static constexpr std::size_t kMaxValueBytes = 2047;

  // What puts new content in place of the file: ReplaceFile, or a stand-in
  // a test gives to watch or interrupt the writes.
  using Replacer = std::function<void(const std::filesystem::path&, std::string_view)>;

  // Remembers the path only: no I/O, never fails.
  explicit IniFile(std::filesystem::path path, Replacer replacer = ReplaceFile);

  const std::filesystem::path& path() const { return path_; }

  // The value with its surrounding blanks (space, tab) removed, as raw bytes,
  // at most kMaxValueBytes of them (a cut may split a double-byte character).
  // Quotes around the value are kept.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;

  // The value read as a 32-bit integer: decimal with an optional sign, or
  // hexadecimal after `$` or `0x`/`0X` (`$64` and `0x64` are 100; eight hex
  // digits give the full bit pattern, `0xFFFFFFFF` is -1). Anything else,
  // including an empty value or one out of range, gives the default.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t def) const;

  // The whole file as it is on disk now, or the empty text when it is missing
  // or cannot be read (ReadWholeFile: no regular file, over 1 MiB): for a computation that reads
  // many keys, which then all see one state of the file (the detail functions below read the
  // content).
  std::string ReadContent() const;

  // ReadInteger(section, key, def ? 1 : 0) != 0.
  bool ReadBool(std::string_view section, std::string_view key,
                bool def) const;

  // Sets key to the decimal text of value. An existing entry (the first one,
  // the one reads find) gets its value replaced in place; otherwise
  // `key=value` goes after the last entry of the section, and a missing
  // section is added at the end of the file, a missing file is created (its
  // directory is not). New lines use the file's own line end (CRLF for a new
  // file). The file is replaced as a whole by ReplaceFile (replace_file.h),
  // so readers see the old or the new content, never a mix, a symbolic link
  // is written through and a read-only file is refused.
  // Throws IniWriteError when the system refuses (the old file is then
  // untouched and no temporary file is left), std::invalid_argument for a
  // name that cannot be written as a single line (empty, line breaks, `=` in
  // a key, `]` in a section, a key starting with `;` or `[`).
  void WriteInteger(std::string_view section, std::string_view key,
                    std::int32_t value);

  // Reads the file once, hands its content to `edit` and replaces the file
  // with what `edit` returns, in one replacement: several values written
  // this way reach the disk together or not at all. The errors are
  // WriteInteger's (a file that cannot be read is refused too).
  void Update(const std::function<std::string(std::string_view content)>& edit);

 private:
  std::filesystem::path path_;
  Replacer replacer_;
};

// The reading and writing rules on a file's content in memory; IniFile applies
// them to the file on disk.
namespace detail {
std::optional<std::string> ValueIn(std::string_view text, std::string_view section,
                                   std::string_view key);
std::optional<std::int32_t> IntegerIn(std::string_view text, std::string_view section,
                                      std::string_view key);
// The values of the keys "1" … count of section, as ValueIn would give each
// (nothing for a key that is not there), found in one pass over the text.
std::vector<std::optional<std::string>> NumberedValuesIn(std::string_view text,
                                                         std::string_view section,
                                                         std::int32_t count);
// A numbered list: the count is the section's "num" (missing or negative is
// none, more than max_count is max_count), and each value that is there is
// turned by parse; a value parse refuses (std::nullopt) is left out.
template <class Parse>
auto NumberedListIn(std::string_view text, std::string_view section, std::int32_t max_count,
                    Parse parse) {
  const std::int32_t count = std::clamp(IntegerIn(text, section, "num").value_or(0), 0, max_count);
  std::vector<typename decltype(parse(std::string_view()))::value_type> items;
  for (const auto& value : NumberedValuesIn(text, section, count)) {
    if (!value) continue;
    if (auto item = parse(std::string_view(*value))) items.push_back(std::move(*item));
  }
  return items;
}
// The entries of the first section named `section`, key and value (as
// ValueIn gives a value), in file order, at most `max_count` of them.
std::vector<std::pair<std::string, std::string>> EntriesIn(std::string_view text,
                                                           std::string_view section,
                                                           std::size_t max_count);
// The content with the entries of the first section named `section`
// replaced by `entries`: `key=value` lines right after its header, its
// comment and blank lines left where they are, its other lines gone; a
// missing section is added at the end of the file. New lines take the
// file's line end (CRLF for a new file). Throws std::invalid_argument for a
// name, key or value that cannot be written as a line of its own.
std::string WithEntries(std::string_view text, std::string_view section,
                        const std::vector<std::pair<std::string, std::string>>& entries);
// The content after WriteInteger; throws std::invalid_argument for a name
// that cannot be written.
std::string WithInteger(std::string_view text, std::string_view section, std::string_view key,
                        std::int32_t value);
}  // namespace detail

}  // namespace tallivo::data
