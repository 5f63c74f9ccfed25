#include "data/replace_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "core/input_text.h"
#include "data/replace_file_platform.h"
#include "data/system_error_text.h"

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;
constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempTagDigits = 16;

}  // namespace

namespace platform {

std::string PathText(const fs::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

// ".<name>.tmp-" for the target `name`.
std::string TempPrefix(const fs::path& target) {
  return "." + PathText(target.filename()) + std::string(kTempInfix);
}

bool IsTempOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempTagDigits || name.substr(0, prefix.size()) != prefix)
    return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace platform

namespace {

// PathText, TempPrefix and the system calls.
using namespace platform;

[[noreturn]] void Fail(const fs::path& path, int err) {
  throw FileWriteError(path, SystemErrorText(err != 0 ? err : EIO));
}

// The tag: 64 bits drawn from the system's random source (one per thread,
// made once, rather than a source opened and an engine seeded from it for
// every file), mixed with the clock and a count. Another process, or a child after fork(), draws its own bits; a
// clash is not to be expected, and OpenNew would refuse it rather than
// share the file.
fs::path NewTempPath(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::random_device rd;
  const std::uint64_t bits = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
                             static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             counter.fetch_add(1);
  char tag[kTempTagDigits + 1];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(bits));
  return target.parent_path() / fs::u8path(TempPrefix(target) + tag);
}

}  // namespace

WriteTarget CheckWriteTarget(const fs::path& path) {
  // The links, one by one: the file at the end is the one replaced.
  fs::path current = path;
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    if (hops == kMaxLinks) return {current, WriteRefusal::kLinkLoop};
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) return {current, WriteRefusal::kLinkLoop};
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  const bool through_link = current != path;
  const fs::path folder = current.parent_path().empty() ? fs::path(".") : current.parent_path();
  return {current, platform::CheckWritable(current, folder, through_link)};
}

const char* WriteRefusalText(WriteRefusal refusal) {
  switch (refusal) {
    case WriteRefusal::kNone:
      return "";
    case WriteRefusal::kNotRegularFile:
      return "该位置已有的不是普通文件（设备、管道或文件夹），不予覆盖";
    case WriteRefusal::kDanglingLink:
      return "符号链接指向的文件不存在";
    case WriteRefusal::kLinkLoop:
      return "符号链接过多或循环";
    case WriteRefusal::kReadOnlyFile:
      return "文件为只读，不予覆盖";
    case WriteRefusal::kReadOnlyFolder:
      return "所在文件夹不可写";
    case WriteRefusal::kNoFolder:
      return "所在文件夹不存在";
  }
  return "";
}

FileWriteError::FileWriteError(const fs::path& path, const std::string& reason)
    : std::runtime_error("无法保存 " + Printable(PathText(path)) + "：" + reason), reason_(reason) {}

void ReplaceFile(const fs::path& path, std::string_view bytes) {
  const auto [target, refusal] = CheckWriteTarget(path);
  // A missing folder is left to the system, whose reason is the more exact
  // (no such folder, or a file in its place).
  if (refusal != WriteRefusal::kNone && refusal != WriteRefusal::kNoFolder) {
    throw FileWriteError(path, WriteRefusalText(refusal));
  }
  RemoveStaleTemps(target);

  fs::path temp;
  int fd = -1;
  for (int attempt = 0;; ++attempt) {
    temp = NewTempPath(target);
    errno = 0;
    fd = OpenNew(temp);
    if (fd < 0) Fail(path, errno);
    if (Lock(fd, temp)) break;
    CloseFile(fd);  // removed by another writer before it was locked: a new one
    if (attempt == 7) Fail(path, EBUSY);
  }
  const int holder = HoldLock(fd);

  int err = 0;
  std::size_t done = 0;
  while (err == 0 && done < bytes.size()) {
    errno = 0;
    const long long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      err = errno != 0 ? errno : ENOSPC;
    }
  }
  // On the disk, and all of it, before the rename: a crash or a full disk
  // leaves the old file.
  if (err == 0 && SyncFile(fd) != 0) err = errno != 0 ? errno : EIO;
  if (err == 0 && FileSize(fd) != static_cast<long long>(bytes.size())) err = EIO;
  if (CloseFile(fd) != 0 && err == 0) err = errno != 0 ? errno : EIO;

  std::error_code ec;
  if (err == 0) {
    const fs::file_status old_status = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old_status)) fs::permissions(temp, old_status.permissions(), ec);
    ec.clear();
    MoveOver(temp, target, ec);
    if (!ec) {
      ReleaseLock(holder);
      SyncDirectory(target.parent_path());
      return;
    }
  }
  std::error_code ignored;
  fs::remove(temp, ignored);
  ReleaseLock(holder);
  Fail(path, err != 0 ? err : ec.value());
}

}  // namespace tallivo::data
