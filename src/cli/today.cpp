/*
 * Gets today from the data layer, first refusing with BadUsage a set variable that gives no day.
 */
#include "today.h"

#include <string>

#include "data/today.h"
#include "errors.h"

namespace tallivo::cli {

DaySerial Today() {
  if (const auto given = data::GivenToday(); given && !*given) {
    throw BadUsage(std::string("环境变量 ") + data::kTodayVariable + "：" + given->message());
  }
  return data::Today();
}

}  // namespace tallivo::cli
