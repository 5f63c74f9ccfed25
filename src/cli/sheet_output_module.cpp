// tallivo-calc's sheets through its sheet writer, the module tallivo_pdf
// (sheet/pdf_module.h), loaded the first time a sheet is written: the
// commands that write none load no Qt. The module is looked for where the
// window looks for its own (data::ModuleDirectories): beside the program, in
// the installed module directory and, for a program run from inside its
// build tree, in the build tree; never in the current directory or along a
// path from the environment.
#include <string>
#include <system_error>

#include "data/module_library.h"
#include "data/utf8_path.h"
#include "sheet/pdf_module.h"
#include "sheet_output.h"

namespace tallivo::cli {
namespace {

struct PdfModule {
  TallivoPdfWrite write = nullptr;
  std::string problem;  // why there is none
};

PdfModule LoadPdfModule() {
  const std::string file = data::ModuleFileName(kTallivoPdfModule);
  const std::vector<std::filesystem::path> dirs = data::ModuleDirectories(
      data::ProgramDirectory(), data::PathFromUtf8(TALLIVO_MODULE_RELATIVE_DIR),
      data::PathFromUtf8(TALLIVO_BUILD_ROOT), data::PathFromUtf8(TALLIVO_PDF_BUILD_DIR));
  PdfModule module;
  std::string looked_in;
  for (const std::filesystem::path& dir : dirs) {
    const std::string path = data::Utf8Text(dir / data::PathFromUtf8(file));
    looked_in += (looked_in.empty() ? "" : "、") + data::Utf8Text(dir);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(data::PathFromUtf8(path), ec)) continue;
    std::string error;
    void* library = data::LoadModuleFile(path, &error);
    if (library == nullptr) {
      // A later directory may hold one that loads; the first reason is told.
      if (module.problem.empty()) module.problem = "计算书模块 " + path + " 无法载入：" + error;
      continue;
    }
    module.write = reinterpret_cast<TallivoPdfWrite>(data::ModuleSymbol(library, kTallivoPdfWrite));
    if (module.write != nullptr) return module;
    if (module.problem.empty()) {
      module.problem = "计算书模块 " + path + " 无法载入：缺少 " + kTallivoPdfWrite;
    }
  }
  if (module.problem.empty()) {
    module.problem = "找不到计算书模块 " + file +
                     (looked_in.empty() ? "（不知 tallivo-calc 所在的目录）"
                                        : "（查找了 " + looked_in + "）") +
                     "，无法输出 PDF";
  }
  return module;
}

}  // namespace

std::string WriteSheetPdf(const std::vector<Sheet>& sheets, const std::string& path) {
  static const PdfModule module = LoadPdfModule();
  if (module.write == nullptr) return "无法保存 " + path + "：" + module.problem;
  std::string error;
  if (module.write(sheets, path.c_str(), &error)) return {};
  return error;
}

}  // namespace tallivo::cli
