/*
 * Fills a local tm through localtime_s, whose Windows form takes the destination first.
 */
#include "data/local_time.h"

namespace tallivo::data {

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_s(&local, &time);
  return local;
}

}  // namespace tallivo::data
