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
#include "core/fee_settings.h"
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

// The readers of core/readers.h, throwing BadValue with the stop's message.
double Number(std::string_view text);     // the amount syntax
double FeeAmount(std::string_view text);  // an amount to compute fees from: above 0
int Integer(std::string_view text);
DaySerial Date(std::string_view text);  // ParseDay: yyyy-mm-dd and the other forms

// The tables of the computation, as the window reads them: the built-in
// lists with those of the per-user data file, or of the file given with
// --data (a regular file of at most 1 MiB, or BadFile, exit 2, saying why
// not: "无法读取数据文件 FILE：文件不存在"); with --built-in the built-in
// lists alone. Both is bad usage. The tables judge what is due by today
// (data::Today).
CalculationData ReadCalculationData(const CommandLine& cl);
// The bad usage of both --data and --built-in.
void ExpectOneTablesSource(const CommandLine& cl);

// The fee settings of the computation, as the window reads them: the user's
// fee-base file (set2 in the per-user data directory; without one the
// defaults), or the file given with --fee-bases (BadFile when it cannot be
// read: "无法读取收费基数文件 FILE：文件不存在"); with --defaults the bases
// 50 and 100 and no local figures. Both is bad usage. --divorce-base and
// --personality-base, where the command takes them, put their bases in
// place of the settings', held to the ranges the fee-base dialog holds what
// is typed to (BadValue); the bases of a file are taken as the window takes
// them.
FeeSettings ReadFeeSettings(const CommandLine& cl);

}  // namespace tallivo::cli
