/*
 * Sorts a command's words into positional arguments, option values and flags, then turns their
 * text into numbers, dates, tables and fee settings. ParseCommandLine comes first and checks
 * option names and the presence of values, not what the values say. The readers look at the text
 * later, from the CommandLine it filled, and report a bad choice, value or file by throwing
 * BadUsage, BadValue or BadFile.
 */
#include "options.h"

#include <optional>
#include <utility>

#include "core/input_text.h"
#include "core/readers.h"
#include "data/calculation_data.h"
#include "data/fee_bases.h"
#include "data/ini_file.h"
#include "data/user_data.h"
#include "data/utf8_path.h"
#include "today.h"

namespace tallivo::cli {

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t first,
                             const std::set<std::string>& value_options,
                             const std::set<std::string>& flag_options) {
  CommandLine cl;
  bool options_ended = false;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is shorter than two characters and so counts as positional. "-5" goes on to the
    // option lookup and ends as an unknown option, unless "--" came before it.
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      cl.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") throw HelpRequested{};
    // --name=value stands for --name value.
    const auto equals = arg.find('=');
    // Joining is for long names, so "-x=1" is looked up whole. The split is at the first '=', and
    // a value may hold more of them: "--data=a=b" gives the value "a=b".
    const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? arg.substr(0, equals) : arg;
    if (value_options.count(name)) {
      if (joined) {
        cl.values[name] = arg.substr(equals + 1);
      } else {
        if (i + 1 >= args.size()) throw BadUsage("选项 " + arg + " 缺少取值");
        // The next word is taken as the value whatever it looks like, even "--" or "--help";
        // advancing i keeps it from being read again as an option.
        cl.values[arg] = args[++i];
      }
      // Must follow the store above: a repeated option overwrites its entry in values, while
      // in_order gets a copy of each value as it comes.
      cl.in_order.emplace_back(name, cl.values[name]);
    } else if (flag_options.count(name)) {
      if (joined) throw BadUsage("选项 " + Excerpt(name) + " 不带取值");
      cl.flags.insert(arg);
    } else {
      throw BadUsage("未知选项 " + Excerpt(arg) + "（负数请写在 -- 之后）");
    }
  }
  return cl;
}

void ExpectPositional(const CommandLine& cl, std::size_t min, std::size_t max,
                      std::string_view usage) {
  if (cl.positional.size() < min || cl.positional.size() > max) {
    throw BadUsage("用法：tallivo-calc " + std::string(usage));
  }
}

namespace {

// The value read, or BadValue with the stop's message.
template <class T>
T ValueOrThrow(const Reading<T>& reading) {
  if (!reading) throw BadValue(reading.message());
  return *reading;
}

}  // namespace

double Number(std::string_view text) { return ValueOrThrow(ParseAmount(text)); }

double FeeAmount(std::string_view text) {
  return ValueOrThrow(ParseAmount(text, Quantity::kFeeAmount));
}

int Integer(std::string_view text) { return ValueOrThrow(ParseInteger(text)); }

DaySerial Date(std::string_view text) { return ValueOrThrow(ParseDay(text)); }

void ExpectOneTablesSource(const CommandLine& cl) {
  if (cl.flags.count("--built-in") && cl.values.count("--data")) {
    throw BadUsage("--data 与 --built-in 只能选一个");
  }
}

CalculationData ReadCalculationData(const CommandLine& cl) {
  ExpectOneTablesSource(cl);
  const auto file = cl.values.find("--data");
  CalculationData tables = CalculationData::BuiltIn();
  if (file != cl.values.end()) {
    std::string problem;
    std::optional<CalculationData> named =
        data::ReadNamedDataFile(data::PathFromUtf8(file->second), &problem);
    if (!named) throw BadFile("无法读取数据文件 " + file->second + "：" + problem);
    tables = std::move(*named);
  } else if (!cl.flags.count("--built-in")) {
    const data::IniFile data_file(data::UserDataFilePath(data::kDataFileName));
    // Unlike a file named with --data, the per-user file has no error branch here: the tables made
    // from it are used as they come.
    tables = data::ReadCalculationData(&data_file);
  }
  // What is due is judged by today, whichever lists are read.
  tables.set_today(Today());
  return tables;
}

FeeSettings ReadFeeSettings(const CommandLine& cl) {
  const bool defaults = cl.flags.count("--defaults") > 0;
  const auto file = cl.values.find("--fee-bases");
  if (defaults && file != cl.values.end()) throw BadUsage("--fee-bases 与 --defaults 只能选一个");
  FeeSettings settings;
  if (file != cl.values.end()) {
    std::string problem;
    const std::optional<FeeSettings> named =
        data::ReadNamedFeeBaseFile(data::PathFromUtf8(file->second), &problem);
    if (!named) throw BadFile("无法读取收费基数文件 " + file->second + "：" + problem);
    settings = *named;
  } else if (!defaults) {
    settings = data::ReadFeeBases(data::IniFile(data::UserDataFilePath(data::kFeeBaseFileName)));
  }
  // Bases given on the command line are held to their ranges as the fee-base
  // dialog holds what is typed; those of the file are taken as the window
  // takes them, so that both give one figure.
  const auto divorce = cl.values.find("--divorce-base");
  const auto personality = cl.values.find("--personality-base");
  if (divorce != cl.values.end()) settings.divorce = Integer(divorce->second);
  if (personality != cl.values.end()) settings.personality = Integer(personality->second);
  if (divorce != cl.values.end() || personality != cl.values.end()) {
    // The check takes both bases, so one not given on the command line is represented by its
    // default. With --divorce-base alone, the personality base read from the file is not judged
    // and cannot stop the command, yet settings still keeps it.
    const std::string_view error = FeeBasesError(
        divorce != cl.values.end() ? settings.divorce : kDefaultDivorceBase,
        personality != cl.values.end() ? settings.personality : kDefaultPersonalityBase);
    if (!error.empty()) throw BadValue(std::string(error));
  }
  return settings;
}

}  // namespace tallivo::cli
