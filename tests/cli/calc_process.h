#pragma once
// tallivo-calc run as a process, as a script runs it: its stdout, its stderr
// and its exit status.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>  // getpid
#include <windows.h>

#include "data/utf8_path_windows.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/utf8_path.h"
#include "run.h"
#include "shell_quote.h"
#include "test_today.h"

namespace tallivo::testing {

struct CalcResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Whether this tallivo-calc writes calculation sheets: a build without Qt
// (TALLIVO_BUILD_GUI=OFF) has no PDF output and says so.
inline constexpr bool kPdfOutput = TALLIVO_PDF_OUTPUT;

// How a build without PDF output answers --pdf FILE (or batch --pdf-dir with
// FILE the first sheet): exit 2, nothing on stdout, a message naming FILE.
inline void ExpectNoPdfOutput(const CalcResult& r, const std::string& path) {
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("无法保存 " + path + "：此版本的 tallivo-calc 不含 PDF 输出"), std::string::npos)
      << r.err;
}

// tallivo-calc reads the per-user data file ($XDG_DATA_HOME/tallivo/set,
// %APPDATA%\tallivo\set on Windows) as the window does. Every process these
// tests start (through Calc, system or exec) inherits a data directory of
// this test program's own, which holds no file unless a test writes one:
// the user's own data file changes no figure.
inline const std::string kDataHome = [] {
  const std::string dir = ::testing::TempDir() + "tallivo_cli_data_" + std::to_string(getpid());
#ifdef _WIN32
  _putenv_s("APPDATA", dir.c_str());
#else
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
#endif
  return dir;
}();

// The tests' clock, for every process they start too (test_today.h).
inline const bool kTodaySet = [] {
  UseTestToday();
  return true;
}();

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

#ifdef _WIN32
// One argument in a Windows command line, quoted so that the program's
// CommandLineToArgvW gives it back unchanged.
inline std::wstring WindowsQuote(const std::wstring& arg) {
  std::wstring q = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    q += c;
  }
  q.append(backslashes * 2, L'\\');  // before the closing quote
  return q + L"\"";
}

// Runs tallivo-calc.exe with `args`; `stdin_path` (if given, else NUL) is its
// standard input.
inline CalcResult CalcProcess(const std::vector<std::string>& args,
                              const std::string& stdin_path = "") {
  CalcResult r;
  std::wstring command = WindowsQuote(data::WideFromUtf8(TALLIVO_CALC));
  for (const auto& a : args) command += L" " + WindowsQuote(data::WideFromUtf8(a));
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const std::wstring input = stdin_path.empty() ? L"NUL" : data::WideFromUtf8(stdin_path);
  const HANDLE in = CreateFileW(input.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
  if (in == INVALID_HANDLE_VALUE || !CreatePipe(&out_read, &out_write, &inherit, 0) ||
      !CreatePipe(&err_read, &err_write, &inherit, 0)) {
    return r;
  }
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(in);
  CloseHandle(out_write);
  CloseHandle(err_write);
  // Both pipes at once (a thread for stderr), so that neither fills up.
  auto drain = [](HANDLE pipe, std::string& text) {
    char buf[4096];
    DWORD n = 0;
    while (::ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n > 0) text.append(buf, n);
  };
  std::thread err_reader(drain, err_read, std::ref(r.err));
  drain(out_read, r.out);
  err_reader.join();
  CloseHandle(out_read);
  CloseHandle(err_read);
  if (!started) return r;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  if (GetExitCodeProcess(process.hProcess, &status)) r.status = static_cast<int>(status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return r;
}

#else
// Runs `program` with `args`, after the shell commands `setup` (a `cd`, a
// variable set: "cd DIR && NAME=VALUE "); `stdin_path` (if given) is its
// standard input.
inline CalcResult ProgramProcess(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& stdin_path = "",
                                 const std::string& setup = "") {
  // A file of this process's own: ctest runs the tests side by side.
  const std::string err_path =
      ::testing::TempDir() + "tallivo_calc_stderr_" + std::to_string(getpid()) + ".txt";
  std::string command = setup + ShellQuote(program);
  for (const auto& a : args) command += " " + ShellQuote(a);
  command += " 2>" + ShellQuote(err_path);
  command += " <" + ShellQuote(stdin_path.empty() ? "/dev/null" : stdin_path);
  CalcResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadFile(err_path);
  std::remove(err_path.c_str());
  return r;
}

// Runs tallivo-calc with `args`; `stdin_path` (if given) is its standard input.
inline CalcResult CalcProcess(const std::vector<std::string>& args,
                              const std::string& stdin_path = "") {
  return ProgramProcess(TALLIVO_CALC, args, stdin_path);
}
#endif

// The command run in this process, through the dispatch that tallivo-calc's
// main calls (cli::Run), with its output in strings and `stdin_path` (else
// the null device) as standard input.
inline CalcResult CalcInProcess(const std::vector<std::string>& args,
                                const std::string& stdin_path = "") {
#ifdef _WIN32
  const char* const kNull = "NUL";
#else
  const char* const kNull = "/dev/null";
#endif
  CalcResult r;
  const std::string input = stdin_path.empty() ? kNull : stdin_path;
#ifdef _WIN32
  const bool opened = _wfreopen(data::WideFromUtf8(input).c_str(), L"rb", stdin) != nullptr;
#else
  const bool opened = std::freopen(input.c_str(), "rb", stdin) != nullptr;
#endif
  if (!opened) return r;
  std::ostringstream out;
  std::ostringstream err;
  r.status = cli::Run(args, out, err);
  std::freopen(kNull, "rb", stdin);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// tallivo-calc as the tests run it. On Windows in this process: a process
// takes Wine half a second to start, and these tests start hundreds. What
// main adds there (the arguments in UTF-8, the output bytes as they are,
// the exit status) is held to the dispatch by
// Cli.TheProgramAnswersAsTheDispatch, which runs the program.
inline CalcResult Calc(const std::vector<std::string>& args, const std::string& stdin_path = "") {
#ifdef _WIN32
  return CalcInProcess(args, stdin_path);
#else
  return CalcProcess(args, stdin_path);
#endif
}

}  // namespace tallivo::testing
