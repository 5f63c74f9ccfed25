#pragma once
// What the two update-run targets share: one run from an old data file to
// its end, and the data directory checked afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "data/paths.h"
#include "data/update_run.h"
#include "fuzz_checks.h"

namespace tallivo::fuzz {

inline const QByteArray kOldData = "[ad]\r\nnum=1\r\n";

inline QString DataPath(const char* name) { return QDir(data::DataDirectory()).filePath(name); }

// Puts the old data file in place, runs `run` to its end (at most 10 s) and
// returns the data file's bytes then; the data directory must hold the
// check file and the data file, nothing else.
inline QByteArray RunOnce(data::UpdateRun& run, int wait_ms) {
  {
    QFile old(DataPath(data::kDataFileName));
    FUZZ_CHECK(old.open(QIODevice::WriteOnly) && old.write(kOldData) == kOldData.size());
  }
  FUZZ_CHECK(run.Start());
  QElapsedTimer timer;
  timer.start();
  while (run.running()) {
    FUZZ_CHECK(timer.elapsed() < 10000);
    QCoreApplication::processEvents(QEventLoop::AllEvents, wait_ms);
  }
  const QDir dir(data::DataDirectory());
  FUZZ_CHECK(dir.entryList(QDir::Files | QDir::Hidden | QDir::System) ==
             (QStringList{"chk1.ini", "set"}));
  QFile stored(DataPath(data::kDataFileName));
  FUZZ_CHECK(stored.open(QIODevice::ReadOnly));
  return stored.readAll();
}

}  // namespace tallivo::fuzz
