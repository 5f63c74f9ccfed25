// The system calls of ReplaceFile and CheckWriteTarget on Windows
// (replace_file_platform.h).
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#undef ReplaceFile  // the program's own, not the Win32 function

#include <cerrno>

#include "data/replace_file_platform.h"
#include "data/utf8_path_windows.h"

namespace tallivo::data::platform {
namespace {

namespace fs = std::filesystem;

// A writer locks byte 0 of its temporary file from its creation and byte 1
// from HoldLock to the rename; the clean-up takes both or leaves the file.
// Every handle lets the others read, write and delete (rename), as POSIX
// does.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool LockByte(HANDLE handle, DWORD offset, DWORD length, DWORD flags) {
  OVERLAPPED at{};
  at.Offset = offset;
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, length, 0, &at) != 0;
}

// A descriptor on a handle of CreateFileW, or -1 with errno set.
int Descriptor(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOfWindowsError(GetLastError());
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x{};
  BY_HANDLE_FILE_INFORMATION y{};
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace

WriteRefusal CheckWritable(const fs::path& current, const fs::path& folder, bool through_link) {
  std::error_code ec;
  const fs::file_status status = fs::status(current, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return WriteRefusal::kNotRegularFile;
  if (!fs::exists(status) && through_link) return WriteRefusal::kDanglingLink;
  if (!fs::is_directory(fs::status(folder, ec))) return WriteRefusal::kNoFolder;
  if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
    return WriteRefusal::kReadOnlyFile;
  return WriteRefusal::kNone;
}

int OpenNew(const fs::path& p) {
  return Descriptor(CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
                    _O_RDWR);
}
// Takes the lock of a new temporary file (waiting out another writer's
// look at it) and tells whether the file is still there under its name.
bool Lock(int fd, const fs::path& p) {
  if (!LockByte(HandleOf(fd), 0, 1, 0)) return false;
  const HANDLE named =
      CreateFileW(p.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;  // gone, or going (delete pending)
  const bool same = SameFile(HandleOf(fd), named);
  CloseHandle(named);
  return same;
}
// A second handle that locks byte 1: the lock stays until the rename, after
// the checked close of the written one.
int HoldLock(int fd) {
  HANDLE second = INVALID_HANDLE_VALUE;
  if (!DuplicateHandle(GetCurrentProcess(), HandleOf(fd), GetCurrentProcess(), &second, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return -1;
  }
  if (!LockByte(second, 1, 1, 0)) {
    CloseHandle(second);
    return -1;
  }
  return Descriptor(second, _O_RDONLY);
}
void ReleaseLock(int holder) {
  if (holder >= 0) _close(holder);
}

namespace {

// Removes a temporary file unless a writer still holds it; the locks are
// held while it goes, so its writer, waiting for them, finds it gone.
void RemoveIfStale(const fs::path& p) {
  const HANDLE handle = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  if (LockByte(handle, 0, 2, LOCKFILE_FAIL_IMMEDIATELY)) {
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
  }
  CloseHandle(handle);
}

}  // namespace

// The listing through std::filesystem.
void RemoveStaleTemps(const fs::path& target) {
  const std::string prefix = TempPrefix(target);
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code status_ec;
    if (!it->is_regular_file(status_ec) || it->is_symlink(status_ec)) continue;
    if (!IsTempOf(PathText(it->path().filename()), prefix)) continue;
    RemoveIfStale(it->path());
  }
}

long long WriteSome(int fd, const char* p, std::size_t n) {
  return _write(fd, p, static_cast<unsigned>(n > (1u << 30) ? (1u << 30) : n));
}
int SyncFile(int fd) {
  if (FlushFileBuffers(HandleOf(fd))) return 0;
  errno = ErrnoOfWindowsError(GetLastError());
  return -1;
}
long long FileSize(int fd) {
  LARGE_INTEGER size{};
  return GetFileSizeEx(HandleOf(fd), &size) ? size.QuadPart : -1;
}
int CloseFile(int fd) { return _close(fd); }
// The new file in the old one's place, the move itself written through to
// the disk before it returns.
void MoveOver(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ec.clear();
  } else {
    ec = std::error_code(ErrnoOfWindowsError(GetLastError()), std::generic_category());
  }
}
void SyncDirectory(const fs::path&) {}  // MOVEFILE_WRITE_THROUGH did it

}  // namespace tallivo::data::platform
