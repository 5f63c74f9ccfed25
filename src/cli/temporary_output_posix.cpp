// The batch's temporary output on POSIX: mkstemp, and a handler for the
// signals that stop a run.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "data/system_error_text.h"
#include "temporary_output.h"

namespace tallivo::cli {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler's record: the temporary file's path, and whether it names a
// file of this run. Changed only under the lock below.
char g_path[4096];
volatile std::sig_atomic_t g_named = 0;

// Held while the file and its record change (by the thread that changes
// them, with the stops blocked there) and while a handler removes the file
// (on whichever thread the signal reached): a handler never sees a file
// without its record, nor a record of a name given up.
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
void Lock() {
  while (g_lock.test_and_set(std::memory_order_acquire)) {
  }
}
void Unlock() { g_lock.clear(std::memory_order_release); }

// The handlers the guard's took the place of, put back when the file is
// gone (or when a stop ends the run).
struct sigaction g_previous[std::size(kStopSignals)] {};
bool g_installed[std::size(kStopSignals)] = {};

void PutBackHandlers() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    if (g_installed[i]) sigaction(kStopSignals[i], &g_previous[i], nullptr);
    g_installed[i] = false;
  }
}

extern "C" void RemoveTemporaryAndStop(int signal_number) {
  Lock();
  if (g_named) unlink(g_path);
  g_named = 0;
  PutBackHandlers();
  Unlock();
  // The signal, raised again, is held until the handler returns, and then
  // does what it would have done without the guard (ends the process).
  raise(signal_number);
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveTemporaryAndStop;
  // One stop at a time: the others wait until the handler has returned.
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kStopSignals) sigaddset(&action.sa_mask, signal_number);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    struct sigaction old {};
    if (sigaction(kStopSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    if (sigaction(kStopSignals[i], &action, &g_previous[i]) == 0) g_installed[i] = true;
  }
}

// The stops blocked on this thread and the lock held, for a change of the
// file and its record; what a stop asked meanwhile happens afterwards.
class StopsHeld {
 public:
  StopsHeld() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal_number : kStopSignals) sigaddset(&stops, signal_number);
    pthread_sigmask(SIG_BLOCK, &stops, &saved_);
    Lock();
  }
  ~StopsHeld() {
    Unlock();
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  StopsHeld(const StopsHeld&) = delete;
  StopsHeld& operator=(const StopsHeld&) = delete;

 private:
  sigset_t saved_;
};

// The moment TALLIVO_STOP_POINT names, for the tests: the process stops
// there once, until it is continued.
void StopPoint(std::string_view point) {
  static const char* const wanted = std::getenv("TALLIVO_STOP_POINT");
  static bool stopped = false;
  if (wanted == nullptr || stopped || point != wanted) return;
  stopped = true;
  raise(SIGSTOP);
}

void GivePermissions(int fd, const std::string& final_path) {
  struct stat old {};
  if (::stat(final_path.c_str(), &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
}

}  // namespace

TemporaryOutput::~TemporaryOutput() { Remove(); }

int TemporaryOutput::Create(const std::string& final_path) {
  const std::string name = final_path + ".part-XXXXXX";
  if (name.size() >= sizeof g_path || g_named) {
    errno = name.size() >= sizeof g_path ? ENAMETOOLONG : EBUSY;
    return -1;
  }
  StopPoint("create");
  int fd = -1;
  {
    const StopsHeld held;
    std::memcpy(g_path, name.c_str(), name.size() + 1);
    fd = mkstemp(g_path);
    const int error = errno;
    StopPoint("created");
    if (fd >= 0) {
      g_named = 1;
      InstallHandlers();
    }
    errno = error;
  }
  if (fd < 0) return -1;
  path_ = g_path;
  StopPoint("guarded");
  GivePermissions(fd, final_path);
  return fd;
}

bool TemporaryOutput::MoveOver(const std::string& final_path, std::string& reason) {
  int error = 0;
  {
    const StopsHeld held;
    StopPoint("rename");
    if (::rename(path_.c_str(), final_path.c_str()) == 0) {
      // The name is free now: no stop may remove what later takes it.
      StopPoint("renamed");
      g_named = 0;
      PutBackHandlers();
    } else {
      error = errno;
    }
  }
  if (error != 0) {
    reason = data::SystemErrorText(error);
    return false;
  }
  path_.clear();
  return true;
}

void TemporaryOutput::Remove() {
  if (path_.empty()) return;
  {
    const StopsHeld held;
    StopPoint("remove");
    if (g_named) unlink(g_path);
    StopPoint("removed");
    g_named = 0;
    PutBackHandlers();
  }
  path_.clear();
}

}  // namespace tallivo::cli
