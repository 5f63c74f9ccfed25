#pragma once
// What tallivo-calc needs of the platform's console: its arguments, its
// standard output as bytes, and whether that output is a terminal
// (console_posix.cpp, console_windows.cpp).
#include <cstddef>
#include <string>
#include <vector>

namespace tallivo::cli {

// The arguments after the program's name, in UTF-8. POSIX hands them over
// as they are (argv); on Windows they come from the command line in UTF-16,
// since argv holds them in the system's code page, which has no room for
// every character.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// While it lives, bytes go out as they are: on Windows no line end becomes
// CR LF, and redirected output is the UTF-8 of Linux byte for byte; a
// console shows UTF-8 for as long as the program runs. Nothing to do on
// POSIX.
class ConsoleSetup {
 public:
  ConsoleSetup();
  ~ConsoleSetup();
  ConsoleSetup(const ConsoleSetup&) = delete;
  ConsoleSetup& operator=(const ConsoleSetup&) = delete;

 private:
  [[maybe_unused]] unsigned output_code_page_ = 0;  // Windows: 0 without a console
};

// One write of up to `size` bytes to standard output (descriptor 1): the
// count written, or -1 with errno set.
long long WriteStandardOutput(const char* data, std::size_t size);

// Whether standard output is a terminal (a console on Windows).
bool StandardOutputIsTerminal();

}  // namespace tallivo::cli
