#pragma once
// The program's modules without Qt, for tallivo-calc: where a module is
// looked for, and loading it. A module is a shared library of the program's
// own, loaded by its full path only, never by a bare name (which the system
// would look up along the library path, or in the current directory on
// Windows). Loading is the system's: module_library_posix.cpp (dlopen) and
// module_library_windows.cpp (LoadLibraryW), one of them chosen by CMake.
// The window loads its modules through Qt (ui/module_loader.h) from the same
// directories.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tallivo::data {

// The directories a module is looked for in, in this order: the program's
// own directory, the installed module directory (given relative to the
// program's directory), and the build tree's module directory, only while
// the program runs from inside its build tree. An installed program never
// looks into the build tree, whose path (often below /tmp or a home
// directory) anyone may have recreated. None for a program directory that
// is not a full path (the system did not say where the program is): a
// relative one would be taken from the current directory.
std::vector<std::filesystem::path> ModuleDirectories(
    const std::filesystem::path& program_dir, const std::filesystem::path& installed_relative_dir,
    const std::filesystem::path& build_root, const std::filesystem::path& build_module_dir);

// Whether `dir` is `root` or lies below it, both with their links
// resolved; false when either does not exist.
bool InsideDirectory(const std::filesystem::path& dir, const std::filesystem::path& root);

// The directory of the running program's file; empty when the system does
// not say.
std::filesystem::path ProgramDirectory();

// The file name of the module `name`: libNAME.so on Linux, NAME.dll on
// Windows (as CMake names a module there, see CMakeLists.txt).
std::string ModuleFileName(std::string_view name);

using ModuleFunction = void (*)();

// Loads the shared library at `file` (a full path, UTF-8). Null, with the
// system's reason in `error`, when it does not load (it is no library, a
// library it needs is missing). A library once loaded stays loaded.
void* LoadModuleFile(const std::string& file, std::string* error);

// The function `name` of a loaded module; null when it has none.
ModuleFunction ModuleSymbol(void* module, const char* name);

}  // namespace tallivo::data
