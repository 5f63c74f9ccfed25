// Loading a module on Windows: LoadLibraryW, the path made UTF-16 from the
// program's UTF-8 (utf8_path.h).
#include <windows.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "data/module_library.h"
#include "data/system_error.h"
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
    switch (reason) {
      case ERROR_MOD_NOT_FOUND: {
        // Also where the file itself is missing, or (Wine) is no program
        // file at all: a program file starts with "MZ".
        std::error_code ec;
        char head[2] = {};
        std::ifstream(PathFromUtf8(file), std::ios::binary).read(head, 2);
        *error = !std::filesystem::exists(PathFromUtf8(file), ec) ? SystemErrorText(ENOENT)
                 : head[0] == 'M' && head[1] == 'Z'               ? "缺少它所需的库"
                                                                  : "不是可载入的库文件";
        break;
      }
      case ERROR_PROC_NOT_FOUND:
        *error = "它所需的库中缺少函数";
        break;
      case ERROR_BAD_EXE_FORMAT:
        *error = "不是可载入的库文件";
        break;
      default:
        *error = SystemErrorText(ErrnoOfWindowsError(reason));
    }
  }
  return module;
}

ModuleFunction ModuleSymbol(void* module, const char* name) {
  return reinterpret_cast<ModuleFunction>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace tallivo::data
