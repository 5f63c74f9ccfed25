#include <windows.h>

#include "sheet/pdf_platform.h"

namespace tallivo::sheet {

const char* SheetPlatform() { return "windows"; }

void QuietSystemDialogs() {
  // No box for a program that fails or a file or DLL that cannot be opened;
  // abort() writes its message to standard error in a console program.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX |
               SEM_NOOPENFILEERRORBOX);
}

}  // namespace tallivo::sheet
