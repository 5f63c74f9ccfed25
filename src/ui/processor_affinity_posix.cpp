// No processor is told or kept off here: threads run where the system puts
// them.
#include "ui/processor_affinity.h"

namespace tallivo::ui {

int CurrentProcessor() { return -1; }

void KeepOffProcessor(int) {}

}  // namespace tallivo::ui
