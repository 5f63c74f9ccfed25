#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = tallivo::cli::Run(args, std::cout, std::cerr);
  // A result that did not reach its file (a full disk, /dev/full) is no
  // result: say so instead of exiting 0. A command that failed has already
  // said why.
  errno = 0;
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!written && status == tallivo::cli::kOk) {
    const int error = errno;
    std::cerr << "tallivo-calc: 无法写入标准输出" << (error != 0 ? "：" : "")
              << (error != 0 ? std::strerror(error) : "") << '\n';
    return tallivo::cli::kBadValue;
  }
  return status;
}
