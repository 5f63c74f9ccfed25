/*
 * Names the Windows calculator and adds the .exe suffix to program names.
 */
#include "ui/desktop_programs.h"

namespace tallivo::ui {

QStringList CalculatorPrograms() { return {"calc.exe"}; }

QString ProgramFileName(const char* name) {
  return QString::fromLatin1(name) + QLatin1String(".exe");
}

}  // namespace tallivo::ui
