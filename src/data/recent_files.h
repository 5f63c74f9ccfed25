#pragma once
// The case files the ledger window opened or saved last, newest first (its
// 最近打开 menu): a text file in the per-user data directory, one UTF-8 path
// a line.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tallivo::data {

inline constexpr const char* kRecentCasesFileName = "recent-cases";
inline constexpr std::size_t kMaxRecentFiles = 10;

// The list in the file at `path`: its first kMaxRecentFiles lines that are
// not empty and hold no control character. Empty when the file is missing
// or is no such file (read within kMaxFileBytes, as every file is).
std::vector<std::string> ReadRecentFiles(const std::filesystem::path& path);

// `list` with `file` first, not twice, at most kMaxRecentFiles long. A path
// with a control character (a line feed) cannot be listed and leaves the
// list as it is.
std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& file);
// `list` without `file`.
std::vector<std::string> WithoutFile(std::vector<std::string> list, const std::string& file);

// Writes the list whole or not at all (ReplaceFile; FileWriteError).
void SaveRecentFiles(const std::filesystem::path& path, const std::vector<std::string>& list);

}  // namespace tallivo::data
