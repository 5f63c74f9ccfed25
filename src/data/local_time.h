#pragma once
// The local time of the platform's C library, safe in any thread
// (local_time_posix.cpp: localtime_r; local_time_windows.cpp: localtime_s).
#include <ctime>

namespace tallivo::data {

// `time` in the calendar of the local time zone.
std::tm LocalTime(std::time_t time);

}  // namespace tallivo::data
