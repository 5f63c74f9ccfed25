#pragma once
// The platform's side of the batch's -o file (output_file.h): a file beside
// the output that is renamed over it at the end, and that a stop of the run
// removes whatever moment the stop comes (temporary_output_posix.cpp:
// mkstemp and the stop signals; temporary_output_windows.cpp: CreateFileW and
// the console's stop handler).
//
// While the file exists, a stop by SIGINT, SIGTERM or SIGHUP (on Windows
// Ctrl+C, Ctrl+Break, the console closed) removes it before the process
// ends; a signal the caller ignores stays ignored. The file's creation, its
// rename and its removal each go together with the stop handler's record of
// it, with the stops held back meanwhile (POSIX: blocked on the thread that
// makes the change, and a handler on another thread waits for it; Windows:
// the handler's thread waits): a stop finds no file, or the file with its
// path recorded, and never removes a name that is no longer this run's.
// SIGKILL (TerminateProcess) cannot be caught: the file it leaves has a name
// of its own and stands in no later run's way. One at a time: the handlers,
// what they took the place of and the path are the process's.
//
// On POSIX the environment variable TALLIVO_STOP_POINT names a moment at
// which the process stops itself (SIGSTOP) once, so that a test can send a
// signal there: "create" (before the file is made), "created" (made, its
// record not yet in place), "guarded", "rename" and "renamed" (before and
// after the rename, the record still held), "remove" and "removed" (the same
// of the removal).
#include <string>

namespace tallivo::cli {

class TemporaryOutput {
 public:
  TemporaryOutput() = default;
  // Removes the file if it is still there.
  ~TemporaryOutput();
  TemporaryOutput(const TemporaryOutput&) = delete;
  TemporaryOutput& operator=(const TemporaryOutput&) = delete;

  // A new file beside `final_path` with a name no other run has
  // (FINAL.part-XXXXXX), opened for writing in binary mode, with the
  // permissions of the file it replaces, or those any new file gets there. A
  // C library descriptor, or -1 with errno set.
  int Create(const std::string& final_path);

  // The file's path while it exists; empty before and after.
  const std::string& path() const { return path_; }

  // The file renamed over `final_path`: true, and nothing is left to
  // remove; false with the system's reason (in Chinese), the file kept.
  bool MoveOver(const std::string& final_path, std::string& reason);

  // The file removed, if it is there.
  void Remove();

 private:
  std::string path_;
};

}  // namespace tallivo::cli
