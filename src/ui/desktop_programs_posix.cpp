/*
 * Lists Linux desktop calculators in order of preference and leaves program names without a
 * suffix.
 */
#include "ui/desktop_programs.h"

namespace tallivo::ui {

QStringList CalculatorPrograms() {
  return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "speedcrunch",
          "xcalc"};
}

QString ProgramFileName(const char* name) { return QString::fromLatin1(name); }

}  // namespace tallivo::ui
