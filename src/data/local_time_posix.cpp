/*
 * Fills a local tm through localtime_r, avoiding localtime's shared static buffer.
 */
#include "data/local_time.h"

namespace tallivo::data {

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

}  // namespace tallivo::data
