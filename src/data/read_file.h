#pragma once
// Reading one of the program's files whole, within a bound: the data file,
// the fee-base file, the update check, a ledger case. The system calls are
// those of the platform (read_file_posix.cpp, read_file_windows.cpp); the
// texts are shared (read_file.cpp).
#include <cstdint>
#include <filesystem>
#include <string>

namespace tallivo::data {

// Every file the program reads (the data file, the fee-base file, the
// update check) is a few kilobytes; the update run takes no larger download.
inline constexpr std::int64_t kMaxFileBytes = 1024 * 1024;

// Why a file was not read.
enum class ReadRefusal {
  kNone,
  kMissing,         // nothing there, or its folder is missing
  kNotRegularFile,  // a device, a pipe, a socket or a folder
  kTooLarge,        // over kMaxFileBytes
  kUnreadable,      // the system refused (see `error`)
};
struct FileContent {
  std::string text;
  ReadRefusal refusal = ReadRefusal::kNone;
  int error = 0;  // errno, with a refusal
};
// The whole of a regular file of at most kMaxFileBytes, read without waiting
// on a pipe and without reading past the limit; anything else is refused
// with no text.
FileContent ReadWholeFile(const std::filesystem::path& path);
// The refusal in words for the user ("文件不存在"), to follow "无法读取… FILE：".
const char* ReadRefusalText(ReadRefusal refusal);
// The same with the system's reason where the system refused.
std::string ReadProblemText(const FileContent& file);

}  // namespace tallivo::data
