#pragma once
// Replacing one of the program's files as a whole: the fee-base file on a
// confirmed change, the data file and the update check after a download.
//
// ReplaceFile(path, bytes):
//   * A symbolic link is written through: the file it leads to (followed
//     link by link, at most 40) is replaced, the link stays a link.
//   * A path the program may not write is left as it is and the write is
//     refused (CheckWriteTarget): what exists there and is not a regular
//     file (a device, a pipe, a folder), a link that leads nowhere, a file
//     the system does not let this user write or one marked read-only (no
//     write permission for anyone), and a file in a folder without write
//     permission. The administrator, whom the system lets write anything,
//     is held to the marks as the desktop holds him.
//   * The bytes go to a new temporary file beside the target,
//     `.<name>.tmp-<16 hex digits>`, which is written in full, flushed to the
//     disk, checked to hold exactly the bytes given, and only then renamed
//     over the target. A reader sees the old file or the new one, never a
//     part; on a full disk the old file stays. On every failure the temporary
//     file is removed.
//   * A temporary file of the same target left by a writer that was killed
//     is removed first. A writer holds a lock on its temporary file while it
//     works (released by the system when the process dies), so the one of a
//     second program instance writing at the same moment is left alone.
//   * The new file keeps the old one's permissions.
// A refusal throws FileWriteError naming the file and the reason in Chinese,
// e.g. "无法保存 /x/y/set2：文件为只读，不予覆盖", "无法保存 /x/y/set2：磁盘空间已满".
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallivo::data {

// A file that was not written: what() is "无法保存 FILE：reason", the file
// named as it was given (escaped, core/input_text.h) and the reason in
// Chinese (a refusal of CheckWriteTarget, or the system's reason,
// system_error_text.h).
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const std::filesystem::path& path, const std::string& reason);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Why a path may not be written as a whole new file.
enum class WriteRefusal {
  kNone,
  kNotRegularFile,  // a device, a pipe, a socket or a folder is there
  kDanglingLink,    // a symbolic link to nothing
  kLinkLoop,        // more than 40 links, or a loop of them
  kReadOnlyFile,    // no write permission for anyone, or none for this user
  kReadOnlyFolder,  // the same of the folder the file is (or would be) in
  kNoFolder,        // the folder is not there (or is no folder)
};

// The check every file the program writes goes through first, with the file
// to be replaced (the path with its links followed).
struct WriteTarget {
  std::filesystem::path file;
  WriteRefusal refusal = WriteRefusal::kNone;
};
WriteTarget CheckWriteTarget(const std::filesystem::path& path);

// The refusal in words for the user, to follow "无法保存 FILE：".
const char* WriteRefusalText(WriteRefusal refusal);

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tallivo::data
