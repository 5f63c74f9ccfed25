// This process on Linux: /proc/self/stat and /proc/self/maps; glibc's
// malloc_trim.
#include <time.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <fstream>
#include <sstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ui/process_stats.h"

namespace tallivo::ui {

double MillisecondsSinceProcessStart() {
  std::ifstream stat_file("/proc/self/stat");
  std::string stat;
  std::getline(stat_file, stat);
  // The command name in parentheses may hold blanks: count the fields after
  // its closing parenthesis. The start time is field 22; field 3 follows ')'.
  const auto close = stat.rfind(')');
  // The search runs from the end because the name may itself hold a ')'. An unreadable file leaves
  // the line empty and also ends here.
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  unsigned long long start_ticks = 0;
  // The first word read is field 3, so the twentieth is field 22. A line that ends early leaves
  // start_ticks at 0, which gives -1 below.
  for (int number = 3; number <= 22 && fields >> field; ++number) {
    if (number == 22) start_ticks = std::stoull(field);
  }
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (start_ticks == 0 || ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
    return -1;
  }
  const double now_ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  // With 100 ticks per second, a start at tick 12345 is 123450 ms after boot; at 123457 ms the
  // result is 7.
  return now_ms - static_cast<double>(start_ticks) * 1e3 / static_cast<double>(ticks_per_second);
}

std::vector<std::string> MappedLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  std::vector<std::string> seen;
  while (std::getline(maps, line)) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find(".so") == std::string::npos) continue;
    // A library usually has several mappings, each on its own line with the same path; the linear
    // search drops repeats and keeps the order of first appearance.
    if (std::find(seen.begin(), seen.end(), path) != seen.end()) continue;
    seen.push_back(path);
  }
  return seen;
}

void ReturnFreedHeapAfter(int ms) {
#ifdef __GLIBC__
  QTimer::singleShot(ms, [] { malloc_trim(0); });
#else
  (void)ms;
#endif
}

}  // namespace tallivo::ui
