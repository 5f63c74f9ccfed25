#include "sheet_files.h"

#include <system_error>
#include <utility>

#include "data/file_names.h"
#include "data/system_error_text.h"
#include "data/utf8_path.h"

namespace tallivo::cli {

SheetFiles::SheetFiles(const std::string& dir) : dir_(data::PathFromUtf8(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (!std::filesystem::is_directory(dir_)) {
    throw BadFile("无法创建目录 " + data::Utf8Text(dir_) +
                  (ec ? "：" + data::SystemErrorText(ec.value()) : ""));
  }
}

std::string SheetFiles::Next(std::string_view id, long row) {
  const std::string stem = Stem(id, row);
  std::string name = stem;
  for (int n = 2; !used_.insert(Folded(name)).second; ++n) name = stem + "-" + std::to_string(n);
  return data::Utf8Text(dir_ / data::PathFromUtf8(name + ".pdf"));
}

std::string SheetFiles::Stem(std::string_view id, long row) {
  const std::string stem = data::SafeFileStem(id, kMaxStemBytes);
  return stem.empty() ? "第" + std::to_string(row) + "行" : stem;
}

std::string SheetFiles::Folded(std::string name) { return data::FoldedFileName(std::move(name)); }

}  // namespace tallivo::cli
