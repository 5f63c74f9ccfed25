/*
 * Yields the current day, with a non-empty environment variable taking precedence over the local
 * clock.
 */
#include "data/today.h"

#include <cstdlib>
#include <ctime>

#include "data/local_time.h"

namespace tallivo::data {

std::optional<Reading<DaySerial>> GivenToday() {
  const char* given = std::getenv(kTodayVariable);
  if (given == nullptr || *given == '\0') return std::nullopt;
  return ParseDay(given);
}

DaySerial Today() {
  // A given value whose reading tests false falls through to the clock.
  if (const auto given = GivenToday(); given && *given) return **given;
  const std::tm local = LocalTime(std::time(nullptr));
  return ToSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tallivo::data
