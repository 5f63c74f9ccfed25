#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "data/replace_file.h"

namespace tallivo::cli {
namespace {

// The temporary output file while it exists, for a run stopped by a signal.
char g_temporary_path[4096];
volatile std::sig_atomic_t g_temporary_named = 0;

extern "C" void RemoveTemporaryAndStop(int signal_number) {
  if (g_temporary_named) unlink(g_temporary_path);
  // The handler was reset on entry: the signal, raised again, ends the
  // process as it would have without the handler.
  raise(signal_number);
}

}  // namespace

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

OutputFile::OutputFile(const std::string& path, std::ostream& standard_output)
    : stream_(&standard_output), cannot_write_(path == "-" ? "无法写入标准输出" : "无法写入 " + path) {
  if (path == "-") {
    terminal_ = &standard_output == &std::cout && isatty(STDOUT_FILENO) == 1;
    return;
  }
  // The rule of every file the program writes (replace_file.h): no device,
  // pipe or folder is written over, a read-only file or folder is left
  // alone, a link is written through to the file it leads to.
  const data::WriteTarget target = data::CheckWriteTarget(path);
  if (target.refusal != data::WriteRefusal::kNone) {
    throw BadFile(cannot_write_ + "：" + data::WriteRefusalText(target.refusal));
  }
  final_path_ = target.file.string();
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
  file_ = fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    close(fd);
    WriteFailed(error);
  }
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
  if (!temp_path_.empty()) std::remove(temp_path_.c_str());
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
  std::error_code ec;
  std::filesystem::rename(temp_path_, final_path_, ec);
  if (ec) throw BadFile(cannot_write_ + "：" + ec.message());
  temp_path_.clear();
  guard_.reset();
}

void OutputFile::WriteFailed(int error) const {
  throw BadFile(cannot_write_ + (error != 0 ? "：" + std::string(std::strerror(error)) : ""));
}

}  // namespace tallivo::cli
