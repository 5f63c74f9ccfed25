#pragma once
// The exit status of tallivo-calc and the errors that lead to it.
#include <stdexcept>

namespace tallivo::cli {

enum ExitCode { kOk = 0, kBadValue = 1, kBadUsage = 2 };

// A value the command cannot compute with: the message goes to stderr, exit 1.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A command line that does not fit the command: exit 2.
struct BadUsage : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// --help or -h after the command: its usage, exit 0.
struct HelpRequested {};

// A file that cannot be read, made or written: exit 2.
struct BadFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tallivo::cli
