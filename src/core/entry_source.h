#pragma once
// Where an entry of the tables came from: an LPR publication, a day of a
// holiday arrangement. The 数据 page, `tallivo-calc rates` and
// `holidays --list` name it, and a sheet names the publications of its
// period that did not come with the program.
#include <string_view>

namespace tallivo {

enum class EntrySource {
  kBuiltIn,       // the program's own lists
  kDataFile,      // the data file as the update site (or an editor) wrote it
  kManual,        // entered by hand (数据 page, tallivo-calc rates --add-lpr)
  kImportedFile,  // taken from another data file (导入数据文件)
  kNotice,        // read from a State Council notice (导入通知)
};

// 内置, 数据文件, 用户录入, 导入文件, 导入通知.
constexpr std::string_view EntrySourceText(EntrySource source) {
  switch (source) {
    case EntrySource::kBuiltIn: return "内置";
    case EntrySource::kDataFile: return "数据文件";
    case EntrySource::kManual: return "用户录入";
    case EntrySource::kImportedFile: return "导入文件";
    case EntrySource::kNotice: return "导入通知";
  }
  return "";
}

}  // namespace tallivo
