/*
 * Builds the path of a per-user file from the platform's data directory, the program's folder and
 * the file name, reading only the environment and, where HOME gives nothing, the user database.
 */
#include "data/user_data.h"

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace tallivo::data {
namespace {

constexpr std::string_view kApplicationName = "tallivo";

#ifdef _WIN32
std::filesystem::path DataHome() {
  const wchar_t* app_data = _wgetenv(L"APPDATA");
  return app_data != nullptr ? std::filesystem::path(app_data) : std::filesystem::path();
}
#else
std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  // getpwuid keeps ownership of the entry; the returned path holds its own copy of the text.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

std::filesystem::path DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0') return xdg;  // as Qt takes it, relative or not
  return HomeDirectory() / ".local" / "share";
}
#endif

}  // namespace

std::filesystem::path UserDataFilePath(std::string_view name) {
  // With HOME=/home/u and no XDG_DATA_HOME, `set` gives /home/u/.local/share/tallivo/set.
  return DataHome() / kApplicationName / name;
}

}  // namespace tallivo::data
