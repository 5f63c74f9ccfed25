#pragma once
// What the two update-run targets share: the old data file put in place
// before a run, and the data directory checked after it.
#include <QByteArrayView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/paths.h"
#include "data/update_run.h"
#include "fuzz_checks.h"

namespace tallivo::fuzz {

inline const QByteArray kOldData = "[ad]\r\nnum=1\r\n";

// The data directory as the run finds it, opened once: a target sets its
// directory up before the first input and never moves it, so the checks
// need neither the look-up nor the path of a file for each input (the run
// still looks the directory up at each start). The files are reached
// through the open directory, the listing by going back to its start.
class DataDirectoryHandle {
 public:
  DataDirectoryHandle() : dir_(::opendir(QFile::encodeName(data::DataDirectory()).constData())) {
    FUZZ_CHECK(dir_ != nullptr);
  }
  int fd() const { return ::dirfd(dir_); }
  // The names in the directory now, sorted, but "." and "..", each with
  // whether it is a regular file.
  std::vector<std::pair<std::string, bool>> Entries() const {
    std::vector<std::pair<std::string, bool>> entries;
    ::rewinddir(dir_);
    while (const dirent* entry = ::readdir(dir_)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      bool regular = entry->d_type == DT_REG;
      if (entry->d_type == DT_UNKNOWN) {
        struct stat st {};
        regular = ::fstatat(fd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
      }
      entries.emplace_back(name, regular);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }

 private:
  DIR* dir_;
};

inline const DataDirectoryHandle& DataDir() {
  static const DataDirectoryHandle* const dir = new DataDirectoryHandle;
  return *dir;
}

// Puts the old data file in place for the next run.
inline void PutOldDataFile() {
  const int fd = ::openat(DataDir().fd(), data::kDataFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(::write(fd, kOldData.constData(), kOldData.size()) == kOldData.size());
  FUZZ_CHECK(::close(fd) == 0);
}

// After a run the data directory must hold the check file and the data
// file, both regular files, and nothing else.
inline void CheckDataDirectory() {
  const std::vector<std::pair<std::string, bool>> expected = {{data::kCheckFileName, true},
                                                              {data::kDataFileName, true}};
  FUZZ_CHECK(DataDir().Entries() == expected);
}

// The data file read into one buffer kept from run to run (a file of a
// megabyte read into fresh memory each time would cost more than the run);
// CheckDataDirectory first. The bytes stay good until the next call.
inline QByteArrayView ReadDataFile() {
  CheckDataDirectory();
  constexpr qint64 kRoom = data::UpdateRun::kMaxDownloadBytes + 1;  // a byte over tells
  static char* const buffer = new char[kRoom];
  const int fd = ::openat(DataDir().fd(), data::kDataFileName, O_RDONLY | O_CLOEXEC);
  FUZZ_CHECK(fd >= 0);
  qint64 n = 0;
  while (n < kRoom) {
    const ssize_t got = ::read(fd, buffer + n, static_cast<std::size_t>(kRoom - n));
    FUZZ_CHECK(got >= 0);
    if (got == 0) break;
    n += got;
  }
  ::close(fd);
  return QByteArrayView(buffer, n);
}

// The data file's bytes after a run.
inline QByteArray StoredDataFile() { return ReadDataFile().toByteArray(); }

// Whether the data file holds exactly `expected` after a run.
inline bool DataFileIs(const QByteArray& expected) { return ReadDataFile() == QByteArrayView(expected); }

// Puts the old data file in place, runs `run` to its end in the event loop
// (at most 10 s) and returns the data file's bytes then.
inline QByteArray RunOnce(data::UpdateRun& run, int wait_ms) {
  PutOldDataFile();
  FUZZ_CHECK(run.Start());
  QElapsedTimer timer;
  timer.start();
  while (run.running()) {
    FUZZ_CHECK(timer.elapsed() < 10000);
    QCoreApplication::processEvents(QEventLoop::AllEvents, wait_ms);
  }
  return StoredDataFile();
}

}  // namespace tallivo::fuzz
