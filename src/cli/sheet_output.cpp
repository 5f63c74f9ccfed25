#include "sheet_output.h"

#include <ctime>

#include "local_time.h"

namespace tallivo::cli {

DaySerial SheetDate() {
  const std::tm local = LocalTime(std::time(nullptr));
  return ToSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tallivo::cli
