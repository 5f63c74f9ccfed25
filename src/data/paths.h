#pragma once
// Where the program keeps its three INI files: the per-user data directory
// (~/.local/share/tallivo on Linux, %APPDATA%\tallivo on Windows), under the
// files' own names.
#include <QString>
#include <filesystem>
#include <string_view>

namespace tallivo::data {

inline constexpr const char* kDataFileName = "set";        // holidays, links, version
inline constexpr const char* kFeeBaseFileName = "set2";    // the user's fee bases
inline constexpr const char* kCheckFileName = "chk1.ini";  // the update check

// The directory, created if it does not exist yet.
QString DataDirectory();
std::filesystem::path DataFilePath(const char* name);

std::filesystem::path ToPath(const QString& path);

// Text of a downloaded file, held in the GBK code page.
QString DecodeGbk(std::string_view bytes);

}  // namespace tallivo::data
