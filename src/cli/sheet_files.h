#pragma once
// The file names of the calculation sheets the batch writes (--pdf-dir).
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "errors.h"

namespace tallivo::cli {

// The file names of the calculation sheets: each row's 编号 made safe as a
// file name on Linux and Windows, and never the name of an earlier row.
class SheetFiles {
 public:
  // Makes `dir` when it is missing; BadFile when it cannot be made.
  explicit SheetFiles(const std::string& dir);

  // `id` is the 编号 cell; `row` the row's number among the data rows.
  std::string Next(std::string_view id, long row);

 private:
  static constexpr std::size_t kMaxStemBytes = 150;

  static std::string Stem(std::string_view id, long row);

  // Names that differ in the case of Latin letters only are the same file
  // on Windows and macOS.
  static std::string Folded(std::string name);

  std::filesystem::path dir_;
  std::set<std::string> used_;
};

}  // namespace tallivo::cli
