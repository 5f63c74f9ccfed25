#pragma once
// This process as the system sees it, for the start-up probe (main.cpp),
// and the heap handed back once the window has settled. Linux tells
// (process_stats_linux.cpp, /proc/self); elsewhere
// (process_stats_posix.cpp, process_stats_windows.cpp) nothing is told.
#include <string>
#include <vector>

namespace tallivo::ui {

// Milliseconds since the kernel created this process (fork), or -1 where
// that cannot be read. The kernel keeps the creation time in clock ticks of
// the boot clock, so the figure is late by less than one tick (10 ms).
double MillisecondsSinceProcessStart();

// The shared libraries mapped into this process now, each once, in the
// order of the address space; none where that cannot be read.
std::vector<std::string> MappedLibraries();

// `ms` from now (in the GUI thread's event loop), the heap the C library
// keeps freed within the process goes back to the system, where the C
// library can be asked to (glibc's malloc_trim); elsewhere nothing is done.
void ReturnFreedHeapAfter(int ms);

}  // namespace tallivo::ui
