/*
 * Prints the fee of one kind of case, or with --list the table of kinds. The kind is looked up by
 * its key, an optional amount and the local figure join it in one request, and ComputeKindFee
 * returns either a fee or an error text, which becomes BadValue.
 */
#include "fee_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/fee_kinds.h"
#include "core/input_text.h"

namespace tallivo::cli {
namespace {

constexpr std::string_view kUsage =
    "用法：tallivo-calc fee KIND [AMOUNT] [--half] [--local FIGURE] | tallivo-calc fee --list";

// KEY, name and article of every kind, in the order of the articles.
void KindList(std::ostream& out) {
  for (const FeeKindInfo& info : FeeKinds()) {
    out << info.key << '\t' << info.name << '\t' << info.article << '\n';
  }
}

}  // namespace

void FeeCommand(const CommandLine& cl, std::ostream& out) {
  const bool half = cl.flags.count("--half") > 0;
  const auto local_text = cl.values.find("--local");
  if (cl.flags.count("--list")) {
    // --list stands alone: an option or argument that would shape a fee makes it bad usage instead
    // of being ignored.
    if (half || local_text != cl.values.end() || !cl.positional.empty() ||
        cl.values.count("--fee-bases") || cl.flags.count("--defaults")) {
      throw BadUsage(std::string(kUsage));
    }
    KindList(out);
    return;
  }
  if (cl.positional.empty() || cl.positional.size() > 2) throw BadUsage(std::string(kUsage));
  const FeeKindInfo* info = FindFeeKind(cl.positional[0]);
  if (info == nullptr) {
    throw BadUsage("未知的案件类别 " + Excerpt(cl.positional[0]) + "（tallivo-calc fee --list 列出全部）");
  }
  KindFeeRequest request{info->kind, std::nullopt, half, std::nullopt};
  if (cl.positional.size() == 2) request.amount = FeeAmount(cl.positional[1]);
  // The local figure given, else the one of the settings.
  const FeeSettings settings = ReadFeeSettings(cl);
  // The amount must be set before this step, since the figure from the settings depends on whether
  // there is one.
  request.local = local_text != cl.values.end()
                      ? Integer(local_text->second)
                      : SettingsLocalFigure(settings, *info, request.amount.has_value());
  const KindFeeOutcome outcome = ComputeKindFee(request);
  if (!outcome.fee) throw BadValue(outcome.error);
  out << "案件类别\t" << info->name << '\n';
  out << FeeClassName(*info) << '\t' << KindFeeText(*outcome.fee) << '\n';
}

}  // namespace tallivo::cli
