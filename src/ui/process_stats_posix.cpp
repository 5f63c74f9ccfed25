// Nothing of this process is told here, and the heap stays as the C library
// keeps it.
#include "ui/process_stats.h"

namespace tallivo::ui {

double MillisecondsSinceProcessStart() { return -1; }

std::vector<std::string> MappedLibraries() { return {}; }

void ReturnFreedHeapAfter(int) {}

}  // namespace tallivo::ui
