// The batch's temporary output on Windows: a new file made with CreateFileW,
// and a console handler for the stops from the console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <iterator>
#include <random>
#include <string>

#include "data/system_error_text.h"
#include "data/utf8_path_windows.h"
#include "temporary_output.h"

namespace tallivo::cli {
namespace {

// The handler's record: the temporary output file's path, and whether it
// names a file of this run. The handler runs in a thread of its own; the
// record and the file change under the lock, which the handler takes too,
// so that it waits for a creation, a rename or a removal under way.
wchar_t g_path[32768];
bool g_named = false;
SRWLOCK g_lock = SRWLOCK_INIT;

BOOL WINAPI RemoveTemporaryAndStop(DWORD) {
  AcquireSRWLockExclusive(&g_lock);
  if (g_named) DeleteFileW(g_path);
  g_named = false;
  ReleaseSRWLockExclusive(&g_lock);
  return FALSE;  // the next handler, at last the system's: the process ends
}

// Whether the handler is installed, to be removed.
bool g_installed = false;

class Held {
 public:
  Held() { AcquireSRWLockExclusive(&g_lock); }
  ~Held() { ReleaseSRWLockExclusive(&g_lock); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

void Forget() {
  g_named = false;
  if (g_installed) SetConsoleCtrlHandler(RemoveTemporaryAndStop, FALSE);
  g_installed = false;
}

}  // namespace

TemporaryOutput::~TemporaryOutput() { Remove(); }

int TemporaryOutput::Create(const std::string& final_path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = final_path + ".part-";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    const std::wstring wide = data::WideFromUtf8(name);
    if (wide.size() >= std::size(g_path)) {
      errno = ENAMETOOLONG;
      return -1;
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    {
      const Held held;
      if (!g_installed) g_installed = SetConsoleCtrlHandler(RemoveTemporaryAndStop, TRUE) != 0;
      handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        wide.copy(g_path, wide.size());
        g_path[wide.size()] = L'\0';
        g_named = true;
      } else {
        error = GetLastError();
        Forget();
      }
    }
    if (handle == INVALID_HANDLE_VALUE) {
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      errno = data::ErrnoOfWindowsError(error);
      return -1;
    }
    path_ = name;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      Remove();
      return -1;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

// The new file has the folder's permissions, as any new file there; a
// read-only file was refused before (CheckWriteTarget).

bool TemporaryOutput::MoveOver(const std::string& final_path, std::string& reason) {
  DWORD error = 0;
  {
    const Held held;
    if (MoveFileExW(data::WideFromUtf8(path_).c_str(), data::WideFromUtf8(final_path).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      Forget();
    } else {
      error = GetLastError();
    }
  }
  if (error != 0) {
    reason = data::SystemErrorText(data::ErrnoOfWindowsError(error));
    return false;
  }
  path_.clear();
  return true;
}

void TemporaryOutput::Remove() {
  if (path_.empty()) return;
  {
    const Held held;
    if (g_named) DeleteFileW(g_path);
    Forget();
  }
  path_.clear();
}

}  // namespace tallivo::cli
