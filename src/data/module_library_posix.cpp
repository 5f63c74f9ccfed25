// Loading a module on Linux and the other POSIX systems: dlopen.
#include <dlfcn.h>

#include <system_error>

#include "data/module_library.h"
#include "data/utf8_path.h"

namespace tallivo::data {

std::filesystem::path ProgramDirectory() {
  // Linux names the program's file here (a replaced file gets " (deleted)"
  // after its name, not after its directory). A system without the link
  // leaves the program's place unknown, and no module is loaded.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

std::string ModuleFileName(std::string_view name) {
  return "lib" + std::string(name) + ".so";
}

void* LoadModuleFile(const std::string& file, std::string* error) {
  if (!PathFromUtf8(file).is_absolute()) {
    *error = "不是完整路径";
    return nullptr;
  }
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    *error = reason != nullptr ? reason : "";
  }
  return module;
}

ModuleFunction ModuleSymbol(void* module, const char* name) {
  // POSIX lets a data pointer from dlsym hold a function's address.
  return reinterpret_cast<ModuleFunction>(dlsym(module, name));
}

}  // namespace tallivo::data
