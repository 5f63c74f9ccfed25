/*
 * Gives each sheet of a batch a path in one directory. Next() cleans the id through Stem(), then
 * numbers it until its case-folded form is new to used_, so the names depend on the order of the
 * calls.
 */
#include "sheet_files.h"

#include <cstring>
#include <system_error>

#include "data/system_error_text.h"
#include "data/utf8_path.h"

namespace tallivo::cli {

SheetFiles::SheetFiles(const std::string& dir) : dir_(data::PathFromUtf8(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // The directory's presence decides, not ec, which serves to give the reason in the message.
  if (!std::filesystem::is_directory(dir_)) {
    throw BadFile("无法创建目录 " + data::Utf8Text(dir_) +
                  (ec ? "：" + data::SystemErrorText(ec.value()) : ""));
  }
}

std::string SheetFiles::Next(std::string_view id, long row) {
  const std::string stem = Stem(id, row);
  std::string name = stem;
  // Ids "A1" and "a1" give "A1" and "a1-2". Suffixed names are recorded too, so a later id "a1-2"
  // becomes "a1-2-2".
  for (int n = 2; !used_.insert(Folded(name)).second; ++n) name = stem + "-" + std::to_string(n);
  return data::Utf8Text(dir_ / data::PathFromUtf8(name + ".pdf"));
}

std::string SheetFiles::Stem(std::string_view id, long row) {
  std::string stem;
  for (const char c : id) {
    const auto byte = static_cast<unsigned char>(c);
    const bool bad = byte < 0x20 || byte == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
    stem += bad ? '_' : c;
  }
  // Windows drops trailing dots and blanks; a leading dot hides the file.
  const auto first = stem.find_first_not_of(". ");
  const auto last = stem.find_last_not_of(". ");
  stem = first == std::string::npos ? std::string() : stem.substr(first, last - first + 1);
  if (stem.size() > kMaxStemBytes) {
    // Steps back while the first dropped byte continues a UTF-8 character. One letter before 60
    // three-byte characters: byte 150 belongs to the character begun at 148, so 148 bytes stay.
    std::size_t cut = kMaxStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.resize(cut);
  }
  if (stem.empty()) return "第" + std::to_string(row) + "行";
  static const std::set<std::string> kReserved = {
      "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
      "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
  // Windows reserves these names with an extension too, hence the test up to the first dot:
  // "CON.1" becomes "_CON.1".
  if (kReserved.count(Folded(stem.substr(0, stem.find('.'))))) stem.insert(0, "_");
  return stem;
}

std::string SheetFiles::Folded(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace tallivo::cli
