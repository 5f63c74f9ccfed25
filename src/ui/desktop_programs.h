#pragma once
// The names of programs on the platform (desktop_programs_posix.cpp,
// desktop_programs_windows.cpp).
#include <QString>
#include <QStringList>

namespace tallivo::ui {

// The desktop's calculator: the programs to try, in order; the first that
// is installed is started.
QStringList CalculatorPrograms();

// The file name of a program of the program's own (tallivo-update): the
// name as it is, with ".exe" on Windows.
QString ProgramFileName(const char* name);

}  // namespace tallivo::ui
