#pragma once
// Paths are UTF-8 text in the program (arguments, messages, the INI files).
// A std::filesystem::path made from a narrow string takes it in the
// system's code page on Windows (GBK on a Chinese system), so text becomes
// a path, and a path text, through these two. On Linux both are the bytes
// as they are.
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

#ifdef _WIN32
// UTF-8 text as UTF-16, for the Win32 calls (bytes that are not UTF-8 come
// out as U+FFFD), and back. <windows.h> stays out of this header: its macros
// (ReplaceFile, CreateFile…) would rename the program's own functions.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// A file opened for reading in binary mode the way POSIX opens one: the
// file may be replaced or removed while it is open (as the batch's output
// replaces its input). Null with errno set when it cannot be opened.
std::FILE* OpenSharedForReading(std::string_view path);
#endif

}  // namespace tallivo::data
