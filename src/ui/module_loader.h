#pragma once
// The program's modules: libraries of their own that the window loads with
// QLibrary the first time their part is used, so that what they link (the
// web engine of the banner, Qt Network for the update run, Qt Print Support
// for the sheets) costs nothing at start. A module is looked for beside the
// program (Windows, a relocated install), where the package installs it,
// and, for a program run from its build tree only, where the build tree has
// it (data::ModuleDirectories). tallivo-calc loads its sheet writer from the
// same directories without Qt (data/module_library.h).
#include <QtGlobal>
#include <initializer_list>
#include <vector>

namespace tallivo::ui {

// The functions `symbols` of the module `name` built in `build_dir`, in the
// order asked for; empty when no module of that name loads with all of them.
// A module once loaded stays loaded.
std::vector<QFunctionPointer> LoadModule(const char* name, const char* build_dir,
                                         std::initializer_list<const char*> symbols);

}  // namespace tallivo::ui
