// The console on Windows: the command line in UTF-16, binary standard
// streams, the UTF-8 code page while the program runs.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdio>

#include "console.h"
#include "data/utf8_path_windows.h"

namespace tallivo::cli {
namespace {

constexpr int kStandardOutput = 1;

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(data::Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

ConsoleSetup::ConsoleSetup() : output_code_page_(GetConsoleOutputCP()) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (output_code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
}

ConsoleSetup::~ConsoleSetup() {
  if (output_code_page_ != 0) SetConsoleOutputCP(output_code_page_);
}

long long WriteStandardOutput(const char* data, std::size_t size) {
  return _write(kStandardOutput, data, static_cast<unsigned>(size > (1u << 30) ? 1u << 30 : size));
}

bool StandardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

}  // namespace tallivo::cli
