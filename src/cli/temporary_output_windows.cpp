// The batch's temporary output on Windows: a new file made with CreateFileW,
// and a console handler for the stops from the console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <random>
#include <system_error>

#include "data/system_error.h"
#include "data/utf8_path_windows.h"
#include "temporary_output.h"

namespace tallivo::cli {
namespace {

// The temporary output file while it exists, for a run stopped from the
// console; the handler runs in a thread of its own.
wchar_t g_temporary_path[32768];
std::atomic<bool> g_temporary_named{false};

BOOL WINAPI RemoveTemporaryAndStop(DWORD) {
  if (g_temporary_named.exchange(false)) DeleteFileW(g_temporary_path);
  return FALSE;  // the next handler, at last the system's: the process ends
}

// Whether the guard's handler is installed, to be removed.
bool g_installed = false;

}  // namespace

TemporaryGuard::TemporaryGuard(const std::string& path) {
  const std::wstring wide = data::WideFromUtf8(path);
  if (wide.size() >= std::size(g_temporary_path)) return;
  wide.copy(g_temporary_path, wide.size());
  g_temporary_path[wide.size()] = L'\0';
  g_temporary_named = true;
  g_installed = SetConsoleCtrlHandler(RemoveTemporaryAndStop, TRUE) != 0;
}

TemporaryGuard::~TemporaryGuard() {
  if (g_installed) SetConsoleCtrlHandler(RemoveTemporaryAndStop, FALSE);
  g_installed = false;
  g_temporary_named = false;
}

int CreateTemporary(const std::string& final_path, std::string& temp_path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = final_path + ".part-";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    const HANDLE handle = CreateFileW(data::WideFromUtf8(name).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      errno = data::ErrnoOfWindowsError(error);
      return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      DeleteFileW(data::WideFromUtf8(name).c_str());
      return -1;
    }
    temp_path = name;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

// The new file has the folder's permissions, as any new file there; a
// read-only file was refused before (CheckWriteTarget).
void GivePermissions(int, const std::string&) {}

bool MoveTemporaryOver(const std::string& temp_path, const std::string& final_path,
                       std::string& reason) {
  if (MoveFileExW(data::WideFromUtf8(temp_path).c_str(), data::WideFromUtf8(final_path).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  reason = data::SystemErrorText(data::ErrnoOfWindowsError(GetLastError()));
  return false;
}

}  // namespace tallivo::cli
