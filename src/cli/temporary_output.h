#pragma once
// The platform's side of the batch's -o file (output_file.h): the file
// beside the output that is renamed over it at the end, and its removal when
// the run is stopped (temporary_output_posix.cpp: mkstemp, signals;
// temporary_output_windows.cpp: CreateFileW, the console's stop handler).
#include <string>

namespace tallivo::cli {

// While a temporary file exists, a stop by SIGINT, SIGTERM or SIGHUP removes
// it before the process ends (a signal the caller ignores stays ignored);
// on Windows a stop from the console (Ctrl+C, Ctrl+Break, the console
// closed). SIGKILL (TerminateProcess) cannot be caught: the file it leaves
// has a name of its own and stands in no later run's way. One guard at a
// time: the handlers, what they took the place of and the path they remove
// are the process's.
class TemporaryGuard {
 public:
  explicit TemporaryGuard(const std::string& path);
  ~TemporaryGuard();
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;
};

// A new file beside `final_path` with a name no other run has
// (FINAL.part-XXXXXX), opened for writing in binary mode; its name in
// `temp_path`. A C library descriptor, or -1 with errno set (and
// `temp_path` as it was).
int CreateTemporary(const std::string& final_path, std::string& temp_path);

// The new file gets the permissions of the file it replaces, or those any
// new file gets there (POSIX: mkstemp made it for its owner only; on Windows
// it has the folder's already).
void GivePermissions(int fd, const std::string& final_path);

// The temporary file renamed over the output; false with the system's
// reason when it could not be.
bool MoveTemporaryOver(const std::string& temp_path, const std::string& final_path,
                       std::string& reason);

}  // namespace tallivo::cli
