#pragma once
// What ReadWholeFile (read_file.h) does alike on every platform, for its
// implementations (read_file_posix.cpp, read_file_windows.cpp), which open
// and check the file and read it with the platform's calls.
#include <cstddef>
#include <functional>

#include "data/read_file.h"

namespace tallivo::data::platform {

// A refusal: no text, and the system's reason (EIO where it gave none).
FileContent Refused(ReadRefusal refusal, int error);

// Fills `buffer` with up to `size` bytes of the file and returns how many,
// 0 at its end; -1 with the system's reason in `error`.
using ReadSome = std::function<long long(char* buffer, std::size_t size, int& error)>;

// The file's bytes as `read_some` gives them, in chunks of 64 KiB, at most
// one byte past kMaxFileBytes: a file that grows while it is read is still
// refused, and never read further.
FileContent ReadWithinLimit(const ReadSome& read_some);

}  // namespace tallivo::data::platform
