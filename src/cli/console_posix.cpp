// The console on POSIX: argv as it is, write(2), isatty.
#include <unistd.h>

#include "console.h"

namespace tallivo::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

ConsoleSetup::ConsoleSetup() = default;
ConsoleSetup::~ConsoleSetup() = default;

long long WriteStandardOutput(const char* data, std::size_t size) {
  return ::write(STDOUT_FILENO, data, size);
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace tallivo::cli
