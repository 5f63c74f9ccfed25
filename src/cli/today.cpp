#include "today.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/readers.h"
#include "errors.h"
#include "local_time.h"

namespace tallivo::cli {

DaySerial Today() {
  if (const char* given = std::getenv(kTodayVariable); given != nullptr && *given != '\0') {
    const Reading<DaySerial> day = ParseDay(given);
    if (!day) throw BadUsage(std::string("环境变量 ") + kTodayVariable + "：" + day.message());
    return *day;
  }
  const std::tm local = LocalTime(std::time(nullptr));
  return ToSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tallivo::cli
