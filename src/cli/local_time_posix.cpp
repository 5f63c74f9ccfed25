/*
 * Converts a time to local calendar fields through POSIX's reentrant localtime_r.
 */
#include "local_time.h"

namespace tallivo::cli {

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

}  // namespace tallivo::cli
