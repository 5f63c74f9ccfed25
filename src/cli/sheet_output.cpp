#include "sheet_output.h"

#include <ctime>

namespace tallivo::cli {

DaySerial SheetDate() {
  const std::time_t now = std::time(nullptr);
  // tallivo-calc reads the local time in its one thread only (the sheet
  // writer's Qt threads never call localtime), so its shared result is safe.
  const std::tm local = *std::localtime(&now);
  return ToSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tallivo::cli
