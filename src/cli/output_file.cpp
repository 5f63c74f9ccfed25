#include "output_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <system_error>

#include "data/replace_file.h"
#include "data/utf8_path.h"

namespace tallivo::cli {
namespace {

#ifdef _WIN32
// The temporary output file while it exists, for a run stopped from the
// console; the handler runs in a thread of its own.
wchar_t g_temporary_path[32768];
std::atomic<bool> g_temporary_named{false};

BOOL WINAPI RemoveTemporaryAndStop(DWORD) {
  if (g_temporary_named.exchange(false)) DeleteFileW(g_temporary_path);
  return FALSE;  // the next handler, at last the system's: the process ends
}

// A new file beside `final_path` with a name no other run has
// (FINAL.part-XXXXXX), opened for writing in binary mode; its name in
// `temp_path`. A descriptor, or -1 with errno set.
int CreateTemporary(const std::string& final_path, std::string& temp_path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = final_path + ".part-";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    const HANDLE handle = CreateFileW(data::WideFromUtf8(name).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      errno = error == ERROR_ACCESS_DENIED ? EACCES : error == ERROR_PATH_NOT_FOUND ? ENOENT : EIO;
      return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      DeleteFileW(data::WideFromUtf8(name).c_str());
      return -1;
    }
    temp_path = name;
    return fd;
  }
  errno = EEXIST;
  return -1;
}
#else
// The temporary output file while it exists, for a run stopped by a signal.
char g_temporary_path[4096];
volatile std::sig_atomic_t g_temporary_named = 0;

extern "C" void RemoveTemporaryAndStop(int signal_number) {
  if (g_temporary_named) unlink(g_temporary_path);
  // The handler was reset on entry: the signal, raised again, ends the
  // process as it would have without the handler.
  raise(signal_number);
}
#endif

}  // namespace

#ifdef _WIN32
TemporaryGuard::TemporaryGuard(const std::string& path) {
  const std::wstring wide = data::WideFromUtf8(path);
  if (wide.size() >= std::size(g_temporary_path)) return;
  wide.copy(g_temporary_path, wide.size());
  g_temporary_path[wide.size()] = L'\0';
  g_temporary_named = true;
  installed_ = SetConsoleCtrlHandler(RemoveTemporaryAndStop, TRUE) != 0;
}

TemporaryGuard::~TemporaryGuard() {
  if (installed_) SetConsoleCtrlHandler(RemoveTemporaryAndStop, FALSE);
  g_temporary_named = false;
}
#else
TemporaryGuard::TemporaryGuard(const std::string& path) {
  if (path.size() >= sizeof g_temporary_path) return;
  path.copy(g_temporary_path, path.size());
  g_temporary_path[path.size()] = '\0';
  g_temporary_named = 1;
  struct sigaction action {};
  action.sa_handler = RemoveTemporaryAndStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    struct sigaction old {};
    if (sigaction(kStopSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    if (sigaction(kStopSignals[i], &action, &previous_[i]) == 0) installed_[i] = true;
  }
}

TemporaryGuard::~TemporaryGuard() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    if (installed_[i]) sigaction(kStopSignals[i], &previous_[i], nullptr);
  }
  g_temporary_named = 0;
}
#endif

OutputFile::OutputFile(const std::string& path, std::ostream& standard_output)
    : stream_(&standard_output), cannot_write_(path == "-" ? "无法写入标准输出" : "无法写入 " + path) {
  if (path == "-") {
#ifdef _WIN32
    terminal_ = &standard_output == &std::cout && _isatty(_fileno(stdout)) != 0;
#else
    terminal_ = &standard_output == &std::cout && isatty(STDOUT_FILENO) == 1;
#endif
    return;
  }
  // The rule of every file the program writes (replace_file.h): no device,
  // pipe or folder is written over, a read-only file or folder is left
  // alone, a link is written through to the file it leads to.
  const data::WriteTarget target = data::CheckWriteTarget(path);
  if (target.refusal != data::WriteRefusal::kNone) {
    throw BadFile(cannot_write_ + "：" + data::WriteRefusalText(target.refusal));
  }
  final_path_ = data::Utf8Text(target.file);
#ifdef _WIN32
  // The new file gets the folder's permissions, as any new file there; a
  // read-only file was refused above.
  const int fd = CreateTemporary(final_path_, temp_path_);
  if (fd < 0) WriteFailed(errno);
  guard_.emplace(temp_path_);
#else
  std::string name = final_path_ + ".part-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) WriteFailed(errno);
  temp_path_ = name;
  guard_.emplace(temp_path_);
  // mkstemp creates the file for its owner only; the output keeps the
  // permissions of the file it replaces, or gets those any new file gets.
  struct stat old {};
  if (::stat(final_path_.c_str(), &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
#endif
  file_ = fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    close(fd);
    WriteFailed(error);
  }
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
  if (!temp_path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(data::PathFromUtf8(temp_path_), ignored);
  }
}

void OutputFile::Flush() {
  if (buffer_.empty()) return;
  bool ok;
  errno = 0;
  if (file_) {
    ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
  } else {
    stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    ok = static_cast<bool>(*stream_);
  }
  buffer_.clear();
  if (!ok) WriteFailed(errno);
}

void OutputFile::Abandon() {
  if (temp_path_.empty() && !file_) {
    stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    stream_->flush();
  }
  buffer_.clear();
}

void OutputFile::Commit() {
  Flush();
  errno = 0;
  if (file_) {
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok) WriteFailed(errno);
  } else {
    stream_->flush();
    if (!*stream_) WriteFailed(errno);
  }
  if (temp_path_.empty()) return;
#ifdef _WIN32
  if (!MoveFileExW(data::WideFromUtf8(temp_path_).c_str(), data::WideFromUtf8(final_path_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw BadFile(cannot_write_ + "：" + std::system_category().message(GetLastError()));
  }
#else
  std::error_code ec;
  std::filesystem::rename(temp_path_, final_path_, ec);
  if (ec) throw BadFile(cannot_write_ + "：" + ec.message());
#endif
  temp_path_.clear();
  guard_.reset();
}

void OutputFile::WriteFailed(int error) const {
  throw BadFile(cannot_write_ + (error != 0 ? "：" + std::string(std::strerror(error)) : ""));
}

}  // namespace tallivo::cli
