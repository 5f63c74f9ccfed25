#pragma once
// The system calls of ReplaceFile and CheckWriteTarget (replace_file.h), one
// implementation for each platform: replace_file_posix.cpp (open with
// O_EXCL, flock, rename) and replace_file_windows.cpp (CreateFileW,
// LockFileEx, MoveFileExW). replace_file.cpp holds what both share and calls
// these in the same order on both. Descriptors are C library descriptors;
// a call that fails sets errno.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "data/replace_file.h"

namespace tallivo::data::platform {

// Shared, in replace_file.cpp: the path in UTF-8; the start of the name of
// a temporary file of `target` (".<name>.tmp-"), and whether `name` is one.
std::string PathText(const std::filesystem::path& path);
std::string TempPrefix(const std::filesystem::path& target);
bool IsTempOf(std::string_view name, std::string_view prefix);

// What CheckWriteTarget finds of the file at the end of the links
// (`current`, reached through a link when `through_link`) and of its folder:
// kNone when the whole new file may be written there.
WriteRefusal CheckWritable(const std::filesystem::path& current, const std::filesystem::path& folder,
                           bool through_link);

// A new file, open for writing; -1 when it exists or cannot be made.
int OpenNew(const std::filesystem::path& p);
// Takes the lock of a new temporary file (waiting out another writer's look
// at it) and tells whether the file is still there under its name: another
// writer may have found it unlocked and removed it in the moment between
// its creation and the lock.
bool Lock(int fd, const std::filesystem::path& p);
// A second handle on the locked file: the lock stays until the rename, after
// the checked close of the written one. ReleaseLock ends it (-1: none).
int HoldLock(int fd);
void ReleaseLock(int holder);
// Temporary files of this target whose writer is gone (regular files only,
// not links or folders that happen to be named alike), removed.
void RemoveStaleTemps(const std::filesystem::path& target);
long long WriteSome(int fd, const char* p, std::size_t n);
int SyncFile(int fd);
long long FileSize(int fd);  // -1 when it cannot be told
int CloseFile(int fd);
// The new file in the old one's place.
void MoveOver(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& ec);
// The rename itself on the disk (best effort: the file's data already is).
void SyncDirectory(const std::filesystem::path& dir);

}  // namespace tallivo::data::platform
