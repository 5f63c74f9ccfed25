#pragma once
// The banner page's renderer as a process of the system, for the module's
// watchdog: its memory and processor time, and stopping it. Linux tells and
// stops it (renderer_process_linux.cpp: /proc/PID, SIGKILL); elsewhere
// (renderer_process_posix.cpp, renderer_process_windows.cpp) the renderer
// is not watched and the page runs as the engine lets it.
#include <optional>

namespace tallivo::banner {

// Whether the renderer is watched at all: the figures below can be read and
// the renderer can be stopped.
bool RendererWatched();

// The resident memory of process `pid` in bytes; 0 where it cannot be read.
long long ResidentBytes(long long pid);

// User and system time of process `pid` in milliseconds, where it can be
// read.
std::optional<long long> CpuMilliseconds(long long pid);

// Stops process `pid` at once (SIGKILL); true when the stop was sent.
bool KillRenderer(long long pid);

}  // namespace tallivo::banner
