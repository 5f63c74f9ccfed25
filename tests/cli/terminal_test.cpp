// The batch's output on a terminal: cells from the input never carry a
// control sequence to it; a file or a pipe gets the cells as they were.
#ifndef _WIN32
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <fstream>
#include <string>

#include "cli/calc_process.h"

namespace {

#ifndef _WIN32
// tallivo-calc with its standard output on a new terminal: what the terminal
// was sent, and the exit status.
tallivo::testing::CalcResult OnATerminal(const std::vector<std::string>& args) {
  tallivo::testing::CalcResult r;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return r;
  if (pid == 0) {
    std::vector<char*> argv;
    std::string program = TALLIVO_CALC;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Raw: the terminal passes the bytes on as written.
    struct termios raw {};
    if (tcgetattr(STDOUT_FILENO, &raw) == 0) {
      cfmakeraw(&raw);
      tcsetattr(STDOUT_FILENO, TCSANOW, &raw);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  char buf[4096];
  for (;;) {
    const ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) {
      r.out.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has ended
    }
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
#endif

TEST(BatchOnATerminal, ControlCharactersInCellsAreShownEscaped) {
#ifdef _WIN32
  GTEST_SKIP() << "a pseudo-terminal (forkpty) is POSIX; a console cannot be captured here";
#else
  const std::string input =
      ::testing::TempDir() + "tallivo_terminal_" + std::to_string(getpid()) + ".csv";
  // A number with a colour sequence and a bell; an amount that sets the
  // terminal's title, which also comes back in the 错误 cell.
  std::ofstream(input, std::ios::binary)
      << "编号,标的金额\n\"a\x1b[31mRED\x07\",100\nb,5x\x1b]0;title\x07\n";

  const auto shown = OnATerminal({"batch", input});
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.out.find_first_of("\x1b\x07"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("a\\x1b[31mRED\\x07,100,50.00"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("b,5x\\x1b]0;title\\x07,"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("'5x\\x1b]0;title\\x07'\r\n"), std::string::npos) << shown.out;

  // Through a pipe, the cells as they were.
  const auto piped = tallivo::testing::Calc({"batch", input});
  EXPECT_EQ(piped.status, 1);
  EXPECT_NE(piped.out.find("a\x1b[31mRED\x07,100,50.00"), std::string::npos);
  EXPECT_NE(piped.out.find("b,5x\x1b]0;title\x07,"), std::string::npos);
  std::remove(input.c_str());
#endif
}

}  // namespace
