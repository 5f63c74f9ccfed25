#include "data/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#undef ReplaceFile  // the program's own, not the Win32 function

#include "data/utf8_path.h"
#else
#include <dirent.h>
#include <sys/file.h>  // flock
#include <unistd.h>
#endif

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;
constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempTagDigits = 16;

std::string PathText(const fs::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

[[noreturn]] void Fail(const char* what, const fs::path& path, int err) {
  throw FileWriteError(std::string("Cannot ") + what + " file " + PathText(path) + ". " +
                       std::generic_category().message(err != 0 ? err : EIO));
}

// ".<name>.tmp-" for the target `name`.
std::string TempPrefix(const fs::path& target) {
  return "." + PathText(target.filename()) + std::string(kTempInfix);
}

bool IsTempOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempTagDigits || name.substr(0, prefix.size()) != prefix)
    return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The tag: 64 bits drawn from the system's random source (one per thread,
// made once, rather than a source opened and an engine seeded from it for
// every file), mixed with the clock and a count. Another process, or a child after fork(), draws its own bits; a
// clash is not to be expected, and OpenNew would refuse it rather than
// share the file.
fs::path NewTempPath(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::random_device rd;
  const std::uint64_t bits = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
                             static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             counter.fetch_add(1);
  char tag[kTempTagDigits + 1];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(bits));
  return target.parent_path() / fs::u8path(TempPrefix(target) + tag);
}

// ---- the few system calls, POSIX and Windows ------------------------------

#ifdef _WIN32
// A writer locks byte 0 of its temporary file from its creation and byte 1
// from HoldLock to the rename; the clean-up takes both or leaves the file.
// Every handle lets the others read, write and delete (rename), as POSIX
// does.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

bool LockByte(HANDLE handle, DWORD offset, DWORD length, DWORD flags) {
  OVERLAPPED at{};
  at.Offset = offset;
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, length, 0, &at) != 0;
}

// A descriptor on a handle of CreateFileW, or -1 with errno set.
int Descriptor(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

int OpenNew(const fs::path& p) {
  return Descriptor(CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
                    _O_RDWR);
}
bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x{};
  BY_HANDLE_FILE_INFORMATION y{};
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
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
long long WriteSome(int fd, const char* p, std::size_t n) {
  return _write(fd, p, static_cast<unsigned>(n > (1u << 30) ? (1u << 30) : n));
}
int SyncFile(int fd) {
  if (FlushFileBuffers(HandleOf(fd))) return 0;
  errno = ErrnoOf(GetLastError());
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
    ec = std::error_code(ErrnoOf(GetLastError()), std::generic_category());
  }
}
void SyncDirectory(const fs::path&) {}  // MOVEFILE_WRITE_THROUGH did it
#else
int OpenNew(const fs::path& p) {
  return ::open(p.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
}
// Takes the lock of a new temporary file (waiting out another writer's
// look at it) and tells whether the file is still there under its name:
// another writer may have found it unlocked and removed it in the moment
// between its creation and the lock.
bool Lock(int fd, const fs::path& p) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  struct stat mine{};
  struct stat named{};
  return ::fstat(fd, &mine) == 0 && ::lstat(p.c_str(), &named) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}
// A second handle on the locked file: the lock stays until the rename, after
// the checked close of the written one.
int HoldLock(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }
void ReleaseLock(int holder) {
  if (holder >= 0) ::close(holder);
}
// Removes a temporary file unless the process that made it still holds it;
// the lock is held while it goes, so its writer, waiting for the lock, finds
// it gone.
void RemoveIfStale(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    std::error_code ignored;
    fs::remove(p, ignored);
  }
  ::close(fd);
}
long long WriteSome(int fd, const char* p, std::size_t n) { return ::write(fd, p, n); }
int SyncFile(int fd) { return ::fsync(fd); }
long long FileSize(int fd) {
  struct stat st{};
  return ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}
int CloseFile(int fd) { return ::close(fd); }
void MoveOver(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::rename(from, to, ec);
}
// The rename itself on the disk (best effort: the file's data already is).
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}
#endif

// Temporary files of this target whose writer is gone (regular files only,
// not links or folders that happen to be named alike).
#ifdef _WIN32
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
#else
// The names straight from readdir, held against the prefix before anything
// else is done with them: this runs at every replacement, and most names
// in the folder are not temporary files.
void RemoveStaleTemps(const fs::path& target) {
  const std::string prefix = TempPrefix(target);
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  DIR* const listing = ::opendir(dir.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTempOf(entry->d_name, prefix)) continue;
    if (entry->d_type != DT_REG) {
      struct stat st {};
      if (entry->d_type != DT_UNKNOWN ||
          ::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISREG(st.st_mode)) {
        continue;
      }
    }
    RemoveIfStale(dir / entry->d_name);
  }
  ::closedir(listing);
}
#endif

}  // namespace

WriteTarget CheckWriteTarget(const fs::path& path) {
  // The links, one by one: the file at the end is the one replaced.
  fs::path current = path;
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    if (hops == kMaxLinks) return {current, WriteRefusal::kLinkLoop};
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) return {current, WriteRefusal::kLinkLoop};
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  const bool through_link = current != path;
  const fs::path folder = current.parent_path().empty() ? fs::path(".") : current.parent_path();
#ifdef _WIN32
  std::error_code ec;
  const fs::file_status status = fs::status(current, ec);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return {current, WriteRefusal::kNotRegularFile};
  if (!fs::exists(status) && through_link) return {current, WriteRefusal::kDanglingLink};
  if (!fs::is_directory(fs::status(folder, ec))) return {current, WriteRefusal::kNoFolder};
  if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
    return {current, WriteRefusal::kReadOnlyFile};
#else
  // The marks first, then the system's answer: the administrator passes
  // access() whatever the marks say.
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  struct stat st {};
  if (::stat(current.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return {current, WriteRefusal::kNotRegularFile};
    if ((st.st_mode & kAnyWrite) == 0 ||
        ::faccessat(AT_FDCWD, current.c_str(), W_OK, AT_EACCESS) != 0)
      return {current, WriteRefusal::kReadOnlyFile};
  } else if (through_link) {
    return {current, WriteRefusal::kDanglingLink};
  }
  struct stat folder_st {};
  if (::stat(folder.c_str(), &folder_st) != 0 || !S_ISDIR(folder_st.st_mode))
    return {current, WriteRefusal::kNoFolder};
  if ((folder_st.st_mode & kAnyWrite) == 0 ||
      ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return {current, WriteRefusal::kReadOnlyFolder};
#endif
  return {current, WriteRefusal::kNone};
}

const char* WriteRefusalText(WriteRefusal refusal) {
  switch (refusal) {
    case WriteRefusal::kNone:
      return "";
    case WriteRefusal::kNotRegularFile:
      return "该位置已有的不是普通文件（设备、管道或文件夹），不予覆盖";
    case WriteRefusal::kDanglingLink:
      return "符号链接指向的文件不存在";
    case WriteRefusal::kLinkLoop:
      return "符号链接过多或循环";
    case WriteRefusal::kReadOnlyFile:
      return "文件为只读，不予覆盖";
    case WriteRefusal::kReadOnlyFolder:
      return "所在文件夹不可写";
    case WriteRefusal::kNoFolder:
      return "所在文件夹不存在";
  }
  return "";
}

namespace {

// The system's word for a refusal, in the message of FileWriteError.
int RefusalErrno(WriteRefusal refusal) {
  switch (refusal) {
    case WriteRefusal::kNone:
    case WriteRefusal::kNoFolder:
      return 0;
    case WriteRefusal::kNotRegularFile:
      return EEXIST;
    case WriteRefusal::kDanglingLink:
      return ENOENT;
    case WriteRefusal::kLinkLoop:
      return ELOOP;
    case WriteRefusal::kReadOnlyFile:
    case WriteRefusal::kReadOnlyFolder:
      return EACCES;
  }
  return EIO;
}

}  // namespace

void ReplaceFile(const fs::path& path, std::string_view bytes) {
  const auto [target, refusal] = CheckWriteTarget(path);
  // A missing folder is left to the system, whose reason is the more exact
  // (no such folder, or a file in its place).
  if (refusal != WriteRefusal::kNone && refusal != WriteRefusal::kNoFolder) {
    Fail("create", path, RefusalErrno(refusal));
  }
  RemoveStaleTemps(target);

  fs::path temp;
  int fd = -1;
  for (int attempt = 0;; ++attempt) {
    temp = NewTempPath(target);
    errno = 0;
    fd = OpenNew(temp);
    if (fd < 0) Fail("create", path, errno);
    if (Lock(fd, temp)) break;
    CloseFile(fd);  // removed by another writer before it was locked: a new one
    if (attempt == 7) Fail("create", path, EBUSY);
  }
  const int holder = HoldLock(fd);

  int err = 0;
  std::size_t done = 0;
  while (err == 0 && done < bytes.size()) {
    errno = 0;
    const long long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      err = errno != 0 ? errno : ENOSPC;
    }
  }
  // On the disk, and all of it, before the rename: a crash or a full disk
  // leaves the old file.
  if (err == 0 && SyncFile(fd) != 0) err = errno != 0 ? errno : EIO;
  if (err == 0 && FileSize(fd) != static_cast<long long>(bytes.size())) err = EIO;
  if (CloseFile(fd) != 0 && err == 0) err = errno != 0 ? errno : EIO;

  std::error_code ec;
  if (err == 0) {
    const fs::file_status old_status = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old_status)) fs::permissions(temp, old_status.permissions(), ec);
    ec.clear();
    MoveOver(temp, target, ec);
    if (!ec) {
      ReleaseLock(holder);
      SyncDirectory(target.parent_path());
      return;
    }
  }
  std::error_code ignored;
  fs::remove(temp, ignored);
  ReleaseLock(holder);
  if (err != 0) Fail("write", path, err);
  Fail("replace", path, ec.value());
}

}  // namespace tallivo::data
