#pragma once
// tallivo-calc run as a process, as a script runs it: its stdout, its stderr
// and its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell_quote.h"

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

// tallivo-calc reads the per-user data file ($XDG_DATA_HOME/tallivo/set) as
// the window does. Every process these tests start (through Calc, system or
// exec) inherits a data directory of this test program's own, which holds no
// file unless a test writes one: the user's own data file changes no figure.
inline const std::string kDataHome = [] {
  const std::string dir = ::testing::TempDir() + "tallivo_cli_data_" + std::to_string(getpid());
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  return dir;
}();

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs tallivo-calc with `args`; `stdin_path` (if given) is its standard input.
inline CalcResult Calc(const std::vector<std::string>& args, const std::string& stdin_path = "") {
  // A file of this process's own: ctest runs the tests side by side.
  const std::string err_path =
      ::testing::TempDir() + "tallivo_calc_stderr_" + std::to_string(getpid()) + ".txt";
  std::string command = ShellQuote(TALLIVO_CALC);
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

}  // namespace tallivo::testing
