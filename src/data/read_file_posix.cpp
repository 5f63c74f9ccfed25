// ReadWholeFile on POSIX: open(2) without blocking, fstat, read(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/read_file_platform.h"

namespace tallivo::data {

using platform::Refused;

FileContent ReadWholeFile(const std::filesystem::path& path) {
  // Not blocking: opening a pipe with no writer must not wait for one.
  errno = 0;
  // O_CLOEXEC keeps the descriptor out of programs started meanwhile; O_NOCTTY keeps a terminal
  // from becoming the controlling one, since the file's kind is known only after fstat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    return Refused(
        err == ENOENT || err == ENOTDIR ? ReadRefusal::kMissing : ReadRefusal::kUnreadable, err);
  }
  // Closes fd on every return below; the read callback borrows it and runs before that.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks the open descriptor, not the path, so the checks hold for the very file that is read.
  if (::fstat(fd, &st) != 0) return Refused(ReadRefusal::kUnreadable, errno);
  if (!S_ISREG(st.st_mode)) {
    return Refused(ReadRefusal::kNotRegularFile, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  if (st.st_size > kMaxFileBytes) return Refused(ReadRefusal::kTooLarge, EFBIG);
  return platform::ReadWithinLimit([fd](char* buffer, std::size_t size, int& error) -> long long {
    for (;;) {
      errno = 0;
      const long long n = ::read(fd, buffer, size);
      // A signal that came before any byte is no failure; the read is repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      return n;
    }
  });
}

}  // namespace tallivo::data
