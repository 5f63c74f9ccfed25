/*
 * Names Qt's offscreen platform and leaves the dialog call empty.
 */
#include "sheet/pdf_platform.h"

namespace tallivo::sheet {

const char* SheetPlatform() { return "offscreen"; }

void QuietSystemDialogs() {}

}  // namespace tallivo::sheet
