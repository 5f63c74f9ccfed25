#pragma once
// Where the program keeps its three INI files: the per-user data directory
// (~/.local/share/tallivo on Linux, %APPDATA%\tallivo on Windows), under the
// files' own names.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string_view>

#include "core/calculation_data.h"
#include "data/ini_file.h"
#include "data/user_data.h"

namespace tallivo::data {

// The directory, created if it does not exist yet.
QString DataDirectory();
std::filesystem::path DataFilePath(const char* name);

// A path of Qt's as a std::filesystem::path: the bytes QFile would name it
// by on POSIX, its UTF-16 on Windows (paths_posix.cpp, paths_windows.cpp).
std::filesystem::path ToPath(const QString& path);

// The directories a module of the program (the banner's browser) is loaded
// from, in this order: the program's own directory, the installed module
// directory (given relative to the program's directory), and the build
// tree's module directory, only while the program runs from inside its build
// tree (InsideDirectory). An installed program never looks into the build
// tree, whose path (often below /tmp or a home directory) anyone may have
// recreated. The same directories as tallivo-calc's (module_library.h).
QStringList ModuleDirectories(const QString& program_dir, const QString& installed_relative_dir,
                              const QString& build_root, const QString& build_module_dir);

// The window's read of its data file (ReadCalculationData): a file that is
// there but is no data file (a device, a pipe, a folder, over 1 MiB) gives
// the built-in lists and a line in the log. The tables judge what is due by
// today (Today).
CalculationData ReadCalculationDataOrBuiltIn(const IniFile* data_file);

// Text of a downloaded file, held in the GBK code page.
QString DecodeGbk(std::string_view bytes);

}  // namespace tallivo::data
