#pragma once
// The per-user data directory without Qt, for tallivo-calc: the same
// directory the window's QStandardPaths::AppDataLocation names
// ($XDG_DATA_HOME/tallivo, ~/.local/share/tallivo; %APPDATA%\tallivo on
// Windows), and the names of the files the program keeps there.
#include <filesystem>
#include <string_view>

namespace tallivo::data {

inline constexpr const char* kDataFileName = "set";        // holidays, LPR, links, version
inline constexpr const char* kFeeBaseFileName = "set2";    // the user's fee bases
inline constexpr const char* kCheckFileName = "chk1.ini";  // the update check

// The file `name` in the per-user data directory; nothing is created. On
// Linux an empty XDG_DATA_HOME counts as not set; any other is taken as it
// is, as Qt takes it.
std::filesystem::path UserDataFilePath(std::string_view name);

// The folder the programs' per-user data directories are in: on POSIX
// $XDG_DATA_HOME, else ~/.local/share (HOME, else the user's entry in the
// password database, else /); on Windows %APPDATA%, empty when unset.
// (user_data_posix.cpp, user_data_windows.cpp)
std::filesystem::path DataHome();

}  // namespace tallivo::data
