#pragma once
// The calculation sheet of one kind's fee (其他收费): a 诉讼费计算书 for the
// acceptance fees of article 13, a 申请费计算书 for the application fees of
// article 14, naming the kind and the article, from the fee already
// computed.
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/fee_kinds.h"
#include "core/sheet.h"

namespace tallivo {

struct KindFeeSheetInput {
  KindFee fee;
  std::string amount_text;       // as typed, when the fee is of an amount
  std::optional<double> amount;  // the amount the fee is of (none for a fee per case)
};
Sheet KindFeeSheet(const KindFeeSheetInput& input, DaySerial made);

// The lines that explain a fee beside its figure: the range a local figure
// stands in, halving, the bankruptcy cap, the figure per case of a kind
// without its amount. The page shows them and the sheet lists them.
std::vector<std::string> KindFeeNotes(const KindFee& fee);

}  // namespace tallivo
