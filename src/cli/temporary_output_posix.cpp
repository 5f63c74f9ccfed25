// The batch's temporary output on POSIX: mkstemp, and a handler for the
// signals that stop a run.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "data/system_error.h"
#include "temporary_output.h"

namespace tallivo::cli {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary output file while it exists, for a run stopped by a signal.
char g_temporary_path[4096];
volatile std::sig_atomic_t g_temporary_named = 0;

extern "C" void RemoveTemporaryAndStop(int signal_number) {
  if (g_temporary_named) unlink(g_temporary_path);
  // The handler was reset on entry: the signal, raised again, ends the
  // process as it would have without the handler.
  raise(signal_number);
}

// The handlers the guard's took the place of, to be put back.
struct sigaction g_previous[std::size(kStopSignals)] {};
bool g_installed[std::size(kStopSignals)] = {};

}  // namespace

TemporaryGuard::TemporaryGuard(const std::string& path) {
  if (path.size() >= sizeof g_temporary_path) return;
  path.copy(g_temporary_path, path.size());
  g_temporary_path[path.size()] = '\0';
  g_temporary_named = 1;
  struct sigaction action {};
  action.sa_handler = RemoveTemporaryAndStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    struct sigaction old {};
    if (sigaction(kStopSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    if (sigaction(kStopSignals[i], &action, &g_previous[i]) == 0) g_installed[i] = true;
  }
}

TemporaryGuard::~TemporaryGuard() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    if (g_installed[i]) sigaction(kStopSignals[i], &g_previous[i], nullptr);
    g_installed[i] = false;
  }
  g_temporary_named = 0;
}

int CreateTemporary(const std::string& final_path, std::string& temp_path) {
  std::string name = final_path + ".part-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd >= 0) temp_path = name;
  return fd;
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

bool MoveTemporaryOver(const std::string& temp_path, const std::string& final_path,
                       std::string& reason) {
  std::error_code ec;
  std::filesystem::rename(temp_path, final_path, ec);
  if (ec) reason = data::SystemErrorText(ec);
  return !ec;
}

}  // namespace tallivo::cli
