// The system calls of ReplaceFile and CheckWriteTarget on POSIX
// (replace_file_platform.h).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>  // flock
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/replace_file_platform.h"

namespace tallivo::data::platform {

namespace fs = std::filesystem;

WriteRefusal CheckWritable(const fs::path& current, const fs::path& folder, bool through_link) {
  // The marks first, then the system's answer: the administrator passes
  // access() whatever the marks say.
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  struct stat st {};
  if (::stat(current.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return WriteRefusal::kNotRegularFile;
    if ((st.st_mode & kAnyWrite) == 0 ||
        ::faccessat(AT_FDCWD, current.c_str(), W_OK, AT_EACCESS) != 0)
      return WriteRefusal::kReadOnlyFile;
  } else if (through_link) {
    return WriteRefusal::kDanglingLink;
  }
  struct stat folder_st {};
  if (::stat(folder.c_str(), &folder_st) != 0 || !S_ISDIR(folder_st.st_mode))
    return WriteRefusal::kNoFolder;
  if ((folder_st.st_mode & kAnyWrite) == 0 ||
      ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return WriteRefusal::kReadOnlyFolder;
  return WriteRefusal::kNone;
}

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

namespace {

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

}  // namespace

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

}  // namespace tallivo::data::platform
