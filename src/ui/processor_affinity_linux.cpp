// Processors on Linux: sched_getcpu and the thread's affinity mask.
#include <pthread.h>
#include <sched.h>

#include "ui/processor_affinity.h"

namespace tallivo::ui {

int CurrentProcessor() { return sched_getcpu(); }

void KeepOffProcessor(int processor) {
  cpu_set_t set;
  if (processor < 0 || pthread_getaffinity_np(pthread_self(), sizeof set, &set) != 0) return;
  CPU_CLR(processor, &set);
  if (CPU_COUNT(&set) > 0) pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

}  // namespace tallivo::ui
