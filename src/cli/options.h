#pragma once
// The command line of one tallivo-calc command: its arguments, the options
// with a value and the flags, and the readers of numbers and dates that turn
// a bad argument into the command's error.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation_data.h"
#include "core/dates.h"
#include "errors.h"

namespace tallivo::cli {

struct CommandLine {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  // the last value of each option
  // Every option value in the order given, repeats included (--pay, --exclude).
  std::vector<std::pair<std::string, std::string>> in_order;
  std::set<std::string> flags;
};

// The words of `args` from `first` on. "--" ends the options, "--name=value"
// stands for "--name value"; --help or -h throws HelpRequested, an unknown
// option or a missing value BadUsage.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t first,
                             const std::set<std::string>& value_options,
                             const std::set<std::string>& flag_options);

// BadUsage with "用法：tallivo-calc USAGE" unless there are min … max
// positional arguments.
void ExpectPositional(const CommandLine& cl, std::size_t min, std::size_t max,
                      std::string_view usage);

// The readers throw BadValue with the window's message.
double Number(std::string_view text);          // the amount syntax
double PositiveAmount(std::string_view text);  // a number above 0
int Integer(std::string_view text);
DaySerial Date(std::string_view text);  // yyyy-mm-dd
// The tables of --data FILE: a regular file of at most 1 MiB, or BadFile
// (exit 2) saying why not ("无法读取数据文件 FILE：文件不存在").
CalculationData DataFileOption(const std::string& path);

}  // namespace tallivo::cli
