// Loading a module on Windows: LoadLibraryW, the path made UTF-16 from the
// program's UTF-8 (utf8_path.h).
#include <windows.h>

#include <system_error>

#include "data/module_library.h"
#include "data/system_error_text.h"
#include "data/utf8_path.h"
#include "data/utf8_path_windows.h"

namespace tallivo::data {

std::filesystem::path ProgramDirectory() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (size == 0) return {};
    if (size < name.size()) {
      name.resize(size);
      break;
    }
    if (name.size() >= 32768) return {};  // longer than any Windows path
    name.resize(name.size() * 2);
  }
  return PathFromUtf8(Utf8FromWide(name)).parent_path();
}

std::string ModuleFileName(std::string_view name) {
  return std::string(name) + ".dll";
}

void* LoadModuleFile(const std::string& file, std::string* error) {
  if (!PathFromUtf8(file).is_absolute()) {
    *error = "不是完整路径";
    return nullptr;
  }
  // A library that is no library, or lacks one it needs, is an error to
  // report here, not a message box of the system's.
  DWORD previous_mode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_mode);
  const HMODULE module = LoadLibraryW(WideFromUtf8(file).c_str());
  const DWORD reason = GetLastError();
  SetThreadErrorMode(previous_mode, nullptr);
  if (module == nullptr) {
    *error = reason == ERROR_MOD_NOT_FOUND     ? "缺少它所需的库"
             : reason == ERROR_BAD_EXE_FORMAT  ? "不是可载入的库"
             : reason == ERROR_PROC_NOT_FOUND  ? "所需的库版本不符"
                                               : SystemErrorText(ErrnoOfWindowsError(reason));
  }
  return module;
}

ModuleFunction ModuleSymbol(void* module, const char* name) {
  return reinterpret_cast<ModuleFunction>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace tallivo::data
