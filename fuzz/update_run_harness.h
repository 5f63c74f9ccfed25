#pragma once
// What the two update-run targets share: the old data file put in place
// before a run, and the data directory checked after it.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstring>

#include "data/paths.h"
#include "data/update_run.h"
#include "fuzz_checks.h"

namespace tallivo::fuzz {

inline const QByteArray kOldData = "[ad]\r\nnum=1\r\n";

inline QString DataPath(const char* name) { return QDir(data::DataDirectory()).filePath(name); }

// Puts the old data file in place for the next run.
inline void PutOldDataFile() {
  QFile old(DataPath(data::kDataFileName));
  FUZZ_CHECK(old.open(QIODevice::WriteOnly) && old.write(kOldData) == kOldData.size());
}

// After a run the data directory must hold the check file and the data
// file, nothing else.
inline void CheckDataDirectory() {
  const QDir dir(data::DataDirectory());
  FUZZ_CHECK(dir.entryList(QDir::Files | QDir::Hidden | QDir::System) ==
             (QStringList{"chk1.ini", "set"}));
}

// The data file's bytes after a run (CheckDataDirectory first).
inline QByteArray StoredDataFile() {
  CheckDataDirectory();
  QFile stored(DataPath(data::kDataFileName));
  FUZZ_CHECK(stored.open(QIODevice::ReadOnly));
  return stored.readAll();
}

// Whether the data file holds exactly `expected` (CheckDataDirectory
// first), read into one buffer kept from run to run: a file of a megabyte
// read into fresh memory each time would cost more than the run.
inline bool DataFileIs(const QByteArray& expected) {
  CheckDataDirectory();
  static char* const buffer = new char[data::UpdateRun::kMaxDownloadBytes + 1];
  QFile stored(DataPath(data::kDataFileName));
  FUZZ_CHECK(stored.open(QIODevice::ReadOnly));
  const qint64 n = stored.read(buffer, data::UpdateRun::kMaxDownloadBytes + 1);
  return n == expected.size() && std::memcmp(buffer, expected.constData(), expected.size()) == 0;
}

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
