// ReadWholeFile on Windows: the file's kind and size by std::filesystem,
// the bytes through the C library (_wfopen takes the UTF-16 path).
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "data/read_file_platform.h"

namespace tallivo::data {

namespace fs = std::filesystem;
using platform::Refused;

FileContent ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A status that could not be determined has type none, for which exists() is false too, so it is
  // also refused as kMissing.
  if (!fs::exists(status)) return Refused(ReadRefusal::kMissing, ENOENT);
  if (!fs::is_regular_file(status)) {
    return Refused(ReadRefusal::kNotRegularFile, fs::is_directory(status) ? EISDIR : EINVAL);
  }
  // unique_ptr calls fclose only on a non-null pointer, so a failed open needs no cleanup.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(path.c_str(), L"rb"),
                                                             std::fclose);
  std::FILE* const f = file.get();
  if (f == nullptr) return Refused(ReadRefusal::kUnreadable, errno);
  // On failure file_size returns the largest uintmax_t, which would pass for too large; `!ec`,
  // tested after the call, sends such a file on to the bounded read instead.
  if (fs::file_size(path, ec) > static_cast<std::uintmax_t>(kMaxFileBytes) && !ec) {
    return Refused(ReadRefusal::kTooLarge, EFBIG);
  }
  return platform::ReadWithinLimit([f](char* buffer, std::size_t size, int& error) -> long long {
    const long long n = static_cast<long long>(std::fread(buffer, 1, size, f));
    // fread gives 0 both at the end and on failure; ferror tells them apart.
    if (n == 0 && std::ferror(f)) {
      error = errno;
      return -1;
    }
    return n;
  });
}

}  // namespace tallivo::data
