// The per-user data folder on POSIX: $XDG_DATA_HOME, or ~/.local/share.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "data/user_data.h"

namespace tallivo::data {
namespace {

std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

}  // namespace

std::filesystem::path DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0') return xdg;  // as Qt takes it, relative or not
  return HomeDirectory() / ".local" / "share";
}

}  // namespace tallivo::data
