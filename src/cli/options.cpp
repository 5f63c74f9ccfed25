/*
 * Sorts a command's words into positional arguments, option values and flags, using the two sets
 * of names the caller allows, and offers readers that turn those texts into numbers, dates and
 * tables. Parsing looks only at the shape of the words; counts and combinations are for the
 * command to check afterwards. Failures are thrown, so a returned value needs no test for success.
 */
#include "options.h"

#include <optional>
#include <utility>

#include "core/amount.h"
#include "data/calculation_data.h"
#include "data/utf8_path.h"

namespace tallivo::cli {

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t first,
                             const std::set<std::string>& value_options,
                             const std::set<std::string>& flag_options) {
  CommandLine cl;
  bool options_ended = false;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" or an empty word is too short to be an option and counts as positional. "-5" is
    // looked up as an option unless "--" came before it.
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
    const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    // The split is at the first "=", so "--data=a=b" gives the value "a=b".
    const std::string name = joined ? arg.substr(0, equals) : arg;
    if (value_options.count(name)) {
      if (joined) {
        cl.values[name] = arg.substr(equals + 1);
      } else {
        if (i + 1 >= args.size()) throw BadUsage("选项 " + arg + " 缺少取值");
        // The next word is taken whatever it looks like, so "--other -5" stores "-5"; the
        // increment keeps it from being parsed again.
        cl.values[arg] = args[++i];
      }
      cl.in_order.emplace_back(name, cl.values[name]);
    } else if (flag_options.count(name)) {
      if (joined) throw BadUsage("选项 " + name + " 不带取值");
      cl.flags.insert(arg);
    } else {
      throw BadUsage("未知选项 " + arg + "（负数请写在 -- 之后）");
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

double Number(std::string_view text) {
  const auto value = ParseAmount(text);
  if (!value) throw BadValue(WithFullStop(ConversionErrorText(text)));
  return *value;
}

double PositiveAmount(std::string_view text) {
  const double a = Number(text);
  // Written as a negation so that a NaN would be refused too; a <= 0 would let it through.
  if (!(a > 0)) throw BadValue("标的金额必须大于0");
  return a;
}

int Integer(std::string_view text) {
  const auto value = ParseInteger(text);
  if (!value) throw BadValue("“" + std::string(text) + "”不是有效的整数。");
  return *value;
}

DaySerial Date(std::string_view text) {
  const auto date = ParseIsoDate(text);
  if (!date) throw BadValue("'" + std::string(text) + "' 不是有效的日期（应为 yyyy-mm-dd）");
  return *date;
}

CalculationData DataFileOption(const std::string& path) {
  std::string problem;
  std::optional<CalculationData> tables =
      data::ReadNamedDataFile(data::PathFromUtf8(path), &problem);
  if (!tables) throw BadFile("无法读取数据文件 " + path + "：" + problem);
  return std::move(*tables);
}

}  // namespace tallivo::cli
