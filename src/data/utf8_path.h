#pragma once
// Paths are UTF-8 text in the program (arguments, messages, the INI files).
// A std::filesystem::path made from a narrow string takes it in the
// system's code page on Windows (GBK on a Chinese system), so text becomes
// a path, and a path text, through these two. On Linux both are the bytes
// as they are. The Windows calls take UTF-16 (utf8_path_windows.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tallivo::data {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Text(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// A file opened for reading in binary mode the way POSIX opens one: the
// file may be replaced or removed while it is open (as the batch's output
// replaces its input). Null with errno set when it cannot be opened.
// (utf8_path_posix.cpp: fopen; utf8_path_windows.cpp: CreateFileW with
// every sharing mode.)
std::FILE* OpenSharedForReading(std::string_view path);

}  // namespace tallivo::data
