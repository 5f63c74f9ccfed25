// Loading a module on Linux and the other POSIX systems: dlopen.
#include <dlfcn.h>

#include <string>
#include <string_view>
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

namespace {

// dlerror() says why in English ("FILE: reason"): the reasons a broken
// installation gives are told in Chinese, naming the library that is
// missing; another keeps the system's words after 系统说明.
std::string LoadFailureText(std::string_view text) {
  constexpr std::string_view kMissing = ": cannot open shared object file: No such file or directory";
  if (text.ends_with(kMissing)) {
    return "缺少它所需的库 " + std::string(text.substr(0, text.size() - kMissing.size()));
  }
  for (const std::string_view not_a_library :
       {": invalid ELF header", ": file too short", ": wrong ELF class"}) {
    if (text.find(not_a_library) != std::string_view::npos) return "不是可载入的库";
  }
  if (const auto at = text.find(": undefined symbol: "); at != std::string_view::npos) {
    return "所需的库版本不符（缺少 " + std::string(text.substr(at + 20)) + "）";
  }
  return "系统说明：" + std::string(text);
}

}  // namespace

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
    *error = LoadFailureText(reason != nullptr ? reason : "");
  }
  return module;
}

ModuleFunction ModuleSymbol(void* module, const char* name) {
  // POSIX lets a data pointer from dlsym hold a function's address.
  return reinterpret_cast<ModuleFunction>(dlsym(module, name));
}

}  // namespace tallivo::data
