/*
 * Picks the action from the first word and returns its exit status. Help and version are answered
 * here; batch gets its words without the command name, while RunCommand gets them all, the name
 * still at args[0]. Answers go to `out`, usage errors to `err`.
 */
#include "run.h"

#include "batch.h"
#include "commands.h"
#include "help.h"
#include "core/input_text.h"

namespace tallivo::cli {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "tallivo-calc: 缺少子命令（见 tallivo-calc --help）\n";
    return kBadUsage;
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    if (args.size() == 1) {
      out << HelpText();
      return kOk;
    }
    if (args.size() > 2) {
      err << "tallivo-calc " << command << ": 用法：tallivo-calc help [命令]\n";
      return kBadUsage;
    }
    const std::string help = CommandHelp(args[1]);
    // An empty help text is how an unknown command name shows itself.
    if (help.empty()) {
      err << "tallivo-calc: 未知的子命令 '" << Excerpt(args[1]) << "'（见 tallivo-calc --help）\n";
      return kBadUsage;
    }
    out << help;
    return kOk;
  }
  if (command == "--version") {
    out << "tallivo-calc " << TALLIVO_VERSION << '\n';
    return kOk;
  }

  // batch streams its rows as they come and has an exit status of its own.
  if (command == "batch") return RunBatch({args.begin() + 1, args.end()}, out, err);

  return RunCommand(args, out, err);
}

}  // namespace tallivo::cli
