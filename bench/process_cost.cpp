// What a whole process costs, from outside: each command is started RUNS
// times (after one run not counted), the commands in turn (A B A B …), with
// empty input and its output thrown away; the system's own account of each
// finished child (wait4) gives its processor time (user + system) and its
// peak resident memory. Prints each command's median, minimum and maximum,
// and for every command but the last the median of its ratio to the last
// one run next to it (the yardstick, e.g. /bin/true), pair by pair, so that
// the ratio holds when the machine's speed drifts.
//
//   process_cost RUNS 'COMMAND A' ['COMMAND B' ...] 'YARDSTICK'
//
// A command is one string split at blanks. Built static, so that a child's
// peak memory, which counts this program's own from before the child's
// exec, starts from a small floor: the yardstick's figure shows it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Run {
  double cpu_ms = 0;
  double peak_mib = 0;
};

Run RunOnce(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  // posix_spawn (a vfork on Linux): the child costs next to nothing before
  // its exec.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "process_cost: cannot start %s: %s\n", words[0].c_str(),
                 std::strerror(error));
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    std::exit(1);
  }
  if (!WIFEXITED(status)) {
    std::fprintf(stderr, "process_cost: %s did not run (status %d)\n", words[0].c_str(), status);
    std::exit(1);
  }
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: process_cost RUNS 'COMMAND' ['COMMAND' ...] 'YARDSTICK'\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  if (runs < 1) return 2;
  std::vector<std::vector<std::string>> commands;
  for (int i = 2; i < argc; ++i) {
    std::istringstream words(argv[i]);
    std::vector<std::string> command;
    for (std::string w; words >> w;) command.push_back(w);
    if (command.empty()) return 2;
    commands.push_back(command);
  }
  const std::size_t n = commands.size();
  std::vector<std::vector<Run>> results(n);
  for (const auto& command : commands) RunOnce(command);  // warm-up
  for (int r = 0; r < runs; ++r) {
    for (std::size_t c = 0; c < n; ++c) results[c].push_back(RunOnce(commands[c]));
  }
  std::printf("%d runs each, in turn; processor time (user + system) and peak resident memory\n",
              runs);
  std::printf("%-58s %9s %9s %9s %10s\n", "command", "cpu ms", "min", "max", "peak MiB");
  for (std::size_t c = 0; c < n; ++c) {
    std::vector<double> cpu, peak;
    for (const Run& run : results[c]) {
      cpu.push_back(run.cpu_ms);
      peak.push_back(run.peak_mib);
    }
    std::printf("%-58s %9.3f %9.3f %9.3f %10.1f\n", argv[c + 2], Median(cpu),
                *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()),
                Median(peak));
  }
  const std::vector<Run>& yardstick = results[n - 1];
  for (std::size_t c = 0; c + 1 < n; ++c) {
    std::vector<double> ratios;
    for (int r = 0; r < runs; ++r) {
      // A clock tick can make a yardstick's run read 0: such a pair has no ratio.
      if (yardstick[r].cpu_ms > 0) ratios.push_back(results[c][r].cpu_ms / yardstick[r].cpu_ms);
    }
    if (ratios.empty()) continue;
    std::printf("cpu ratio to %s, median of %zu pairs: %.2f  (%s)\n", argv[argc - 1], ratios.size(),
                Median(ratios), argv[c + 2]);
  }
  return 0;
}
