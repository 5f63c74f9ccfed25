#include "output_file.h"

// close(): POSIX's header, which MinGW-w64 has too (over its <io.h>).
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "console.h"
#include "data/replace_file.h"
#include "data/system_error_text.h"
#include "data/utf8_path.h"
#include "temporary_output.h"

namespace tallivo::cli {

OutputFile::OutputFile(const std::string& path, std::ostream& standard_output)
    : stream_(&standard_output), cannot_write_(path == "-" ? "无法写入标准输出" : "无法写入 " + path) {
  if (path == "-") {
    terminal_ = &standard_output == &std::cout && StandardOutputIsTerminal();
    return;
  }
  // The rule of every file the program writes (replace_file.h): no device,
  // pipe or folder is written over, a read-only file or folder is left
  // alone, a link is written through to the file it leads to.
  const data::WriteTarget target = data::CheckWriteTarget(data::PathFromUtf8(path));
  if (target.refusal != data::WriteRefusal::kNone) {
    throw BadFile(cannot_write_ + "：" + data::WriteRefusalText(target.refusal));
  }
  final_path_ = data::Utf8Text(target.file);
  const int fd = temporary_.Create(final_path_);
  if (fd < 0) WriteFailed(errno);
  // A failure from here on leaves the constructor: temporary_ removes the
  // file on the way out.
  file_ = fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    close(fd);
    WriteFailed(error);
  }
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
  temporary_.Remove();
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
  if (temporary_.path().empty() && !file_) {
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
  if (temporary_.path().empty()) return;
  std::string reason;
  if (!temporary_.MoveOver(final_path_, reason)) throw BadFile(cannot_write_ + "：" + reason);
}

void OutputFile::WriteFailed(int error) const {
  throw BadFile(cannot_write_ + (error != 0 ? "：" + data::SystemErrorText(error) : ""));
}

}  // namespace tallivo::cli
