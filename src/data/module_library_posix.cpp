// Loading a module on Linux and the other POSIX systems: dlopen.
#include <dlfcn.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "data/module_library.h"
#include "data/system_error.h"
#include "data/utf8_path.h"

namespace tallivo::data {
namespace {

// The loader's English reason in words: a library the module needs that is
// not there (dlerror names it first: "libQt6Gui.so.6: cannot open shared
// object file: …"), a function missing from one, or a file that is no
// library.
std::string LoadFailureText(std::string_view reason) {
  constexpr std::string_view kNoFile = ": cannot open shared object file";
  if (const auto at = reason.find(kNoFile); at != std::string_view::npos) {
    std::string_view name = reason.substr(0, at);
    if (const auto colon = name.rfind(": "); colon != std::string_view::npos) {
      name.remove_prefix(colon + 2);
    }
    return "缺少它所需的库 " + std::string(name);
  }
  if (reason.find("undefined symbol") != std::string_view::npos) return "它所需的库中缺少函数";
  return "不是可载入的库文件";
}

}  // namespace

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
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(file), ec)) {
    *error = SystemErrorText(ENOENT);
    return nullptr;
  }
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    *error = LoadFailureText(reason != nullptr ? reason : "");
  }
  return module;
}

ModuleFunction ModuleSymbol(void* module, const char* name) {
  // POSIX lets a data pointer from dlsym hold a function's address.
  return reinterpret_cast<ModuleFunction>(dlsym(module, name));
}

}  // namespace tallivo::data
