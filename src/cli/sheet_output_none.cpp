// tallivo-calc built without Qt (TALLIVO_BUILD_GUI=OFF): no PDF output.
#include "sheet_output.h"

namespace tallivo::cli {

std::string WriteSheetPdf(const std::vector<Sheet>&, const std::string& path) {
  // Always a failure to the caller: the returned reason is never empty.
  return "无法保存 " + path + "：此版本的 tallivo-calc 不含 PDF 输出（构建时未启用 Qt）";
}

}  // namespace tallivo::cli
