#pragma once
// Replacing one of the program's files as a whole: the fee-base file on a
// confirmed change, the data file and the update check after a download.
//
// ReplaceFile(path, bytes):
//   * A symbolic link is written through: the file it leads to (followed
//     link by link, at most 40) is replaced, the link stays a link.
//   * A file the program may not write is left as it is and the write is
//     refused: one the system does not let this user write, and one marked
//     read-only (no write permission for anyone), which even the
//     administrator's program leaves alone, as the desktop does.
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
// A refusal throws FileWriteError naming the file and the system's reason,
// e.g. "Cannot create file /x/y/set2. Permission denied".
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tallivo::data {

class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// The file a path leads to once its symbolic links are followed (the path
// itself when it is no link). Throws FileWriteError for a loop of links.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

}  // namespace tallivo::data
