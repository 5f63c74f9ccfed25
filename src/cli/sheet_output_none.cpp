// tallivo-calc built without Qt (TALLIVO_BUILD_GUI=OFF): no PDF output.
#include <ctime>

#include "local_time.h"
#include "sheet_output.h"

namespace tallivo::cli {

DaySerial SheetDate() {
  const std::tm local = LocalTime(std::time(nullptr));
  return ToSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string WriteSheetPdf(const std::vector<Sheet>&, const std::string& path) {
  return "无法保存 " + path + "：此版本的 tallivo-calc 不含 PDF 输出（构建时未启用 Qt）";
}

}  // namespace tallivo::cli
