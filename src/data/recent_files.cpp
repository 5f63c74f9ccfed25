/*
 * Turns a text file of one path a line into a list and back. Nothing is kept between calls: a
 * caller reads the list, gets a changed copy from the editing functions, and saves that.
 */
#include "data/recent_files.h"

#include <algorithm>

#include "data/read_file.h"
#include "data/replace_file.h"

namespace tallivo::data {
namespace {

// The cast keeps UTF-8 names listable: as a signed char, a byte from 0x80 up would be negative and
// count as below 0x20.
bool Listable(const std::string& file) {
  return !file.empty() && std::none_of(file.begin(), file.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

std::vector<std::string> ReadRecentFiles(const std::filesystem::path& path) {
  std::vector<std::string> list;
  const FileContent file = ReadWholeFile(path);
  if (file.refusal != ReadRefusal::kNone) return list;
  std::size_t start = 0;
  while (start < file.text.size() && list.size() < kMaxRecentFiles) {
    std::size_t end = file.text.find('\n', start);
    if (end == std::string::npos) end = file.text.size();
    std::string line = file.text.substr(start, end - start);
    // Stripped before the check, which would refuse the line for its carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines skipped here use up none of the ten places.
    if (Listable(line) && std::find(list.begin(), list.end(), line) == list.end()) {
      list.push_back(std::move(line));
    }
    start = end + 1;
  }
  return list;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& file) {
  if (!Listable(file)) return list;
  // Taken out before the insert, so with ten files listed, reopening the fourth drops none, while
  // a new one pushes out the last.
  list = WithoutFile(std::move(list), file);
  list.insert(list.begin(), file);
  if (list.size() > kMaxRecentFiles) list.resize(kMaxRecentFiles);
  return list;
}

std::vector<std::string> WithoutFile(std::vector<std::string> list, const std::string& file) {
  list.erase(std::remove(list.begin(), list.end(), file), list.end());
  return list;
}

void SaveRecentFiles(const std::filesystem::path& path, const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& file : list) text += file + "\n";
  ReplaceFile(path, text);
}

}  // namespace tallivo::data
