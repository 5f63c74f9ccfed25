#pragma once
// Which processor a thread runs on, and keeping a thread off one, where the
// system tells and lets (processor_affinity_linux.cpp); elsewhere
// (processor_affinity_posix.cpp, processor_affinity_windows.cpp) the system
// puts threads where it will.

namespace tallivo::ui {

// The processor the calling thread runs on now; -1 where that cannot be told.
int CurrentProcessor();

// Moves the calling thread off `processor`, where this process may run on
// another one; otherwise leaves it wherever the system puts it.
void KeepOffProcessor(int processor);

}  // namespace tallivo::ui
