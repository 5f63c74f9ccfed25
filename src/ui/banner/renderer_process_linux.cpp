// The renderer on Linux: /proc/PID/statm and /proc/PID/stat, and SIGKILL.
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include "renderer_process.h"

namespace tallivo::banner {
namespace {

// An unreadable file gives an empty list, so callers check the count before they index.
QList<QByteArray> ProcFields(qint64 pid, const char* file) {
  QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(4096).simplified().split(' ');
}

}  // namespace

bool RendererWatched() { return true; }

long long ResidentBytes(long long pid) {
  const QList<QByteArray> fields = ProcFields(pid, "statm");
  if (fields.size() < 2) return 0;
  // statm counts in pages: 2560 resident pages of 4096 bytes are 10485760 bytes.
  return fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Fields 14 and 15 of /proc/PID/stat, counted after the command name in
// parentheses.
std::optional<long long> CpuMilliseconds(long long pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray stat = f.read(4096);
  // The command name may itself hold spaces and parentheses, so only the last ')' ends it.
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0) return std::nullopt;
  // Skipping ") " puts field n at index n - 3, so 14 and 15 are at 11 and 12.
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');  // field 3 first
  if (fields.size() < 13) return std::nullopt;
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return std::nullopt;
  // Multiplying first keeps parts of a second: 250 ticks at 100 a second are 2500 ms.
  return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ticks;
}

bool KillRenderer(long long pid) { return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0; }

}  // namespace tallivo::banner
