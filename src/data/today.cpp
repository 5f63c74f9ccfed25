#include "data/today.h"

#include <cstdlib>
#include <ctime>

#include "core/readers.h"
#include "data/local_time.h"

namespace tallivo::data {

DaySerial Today() {
  if (const char* given = std::getenv(kTodayVariable)) {
    if (const Reading<DaySerial> day = ParseDay(given)) return *day;
  }
  const std::tm local = LocalTime(std::time(nullptr));
  return ToSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tallivo::data
