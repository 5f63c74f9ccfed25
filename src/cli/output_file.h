#pragma once
// The output of the batch command: standard output, or a file written
// beside its place and renamed over it at the end.
#include <cstdio>
#include <ostream>
#include <string>

#include "errors.h"
#include "temporary_output.h"

namespace tallivo::cli {

// The output, gathered into large writes. With a file name it goes to a
// file beside it that replaces the file at Commit(), so that a run that
// fails half-way leaves neither a partial file nor a damaged old one (and
// the input may be the output). A path no file of the program may be
// written to (data::CheckWriteTarget: a device, a pipe, a folder, a
// read-only file or folder, a link to nothing) is refused at once; a link
// to a file is written through. The file beside it has a name no other run
// has (OUTPUT.part-XXXXXX) and is removed on every way out short of SIGKILL.
// A write that fails throws BadFile: "无法写入 OUTPUT：reason".
class OutputFile {
 public:
  // `path` "-" is `standard_output`.
  OutputFile(const std::string& path, std::ostream& standard_output);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::string& buffer() { return buffer_; }

  // True when the output is standard output and that is a terminal: cells
  // from the input are then shown escaped (Printable), so that no control
  // sequence in a cell reaches the terminal. A file keeps them as they are.
  bool terminal() const { return terminal_; }

  void FlushIfFull() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }

  void Flush();

  // A run stopped by a fault of the input: standard output still gets the
  // rows before it; a named file is not touched.
  void Abandon();

  // Everything written: close the file and put it in its place.
  void Commit();

 private:
  static constexpr std::size_t kFlushBytes = 64 * 1024;

  // "无法写入 OUTPUT：reason", as when the file cannot be made; the reason
  // left out when the stream gives none.
  [[noreturn]] void WriteFailed(int error) const;

  std::ostream* stream_;
  std::string cannot_write_;  // the start of the message when a write fails
  std::FILE* file_ = nullptr;
  std::string final_path_;
  TemporaryOutput temporary_;  // with a file name, until Commit()
  std::string buffer_;
  bool terminal_ = false;
};

}  // namespace tallivo::cli
