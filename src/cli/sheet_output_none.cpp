// tallivo-calc built without Qt (TALLIVO_BUILD_GUI=OFF): no PDF output.
#include <chrono>

#include "sheet_output.h"

namespace tallivo::cli {

DaySerial SheetDate() {
  const std::chrono::zoned_time now{std::chrono::current_zone(), std::chrono::system_clock::now()};
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now.get_local_time())};
  return ToSerial(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                  static_cast<int>(static_cast<unsigned>(day.day())));
}

std::string WriteSheetPdf(const std::vector<Sheet>&, const std::string& path) {
  return "无法保存 " + path + "：此版本的 tallivo-calc 不含 PDF 输出（构建时未启用 Qt）";
}

}  // namespace tallivo::cli
