/*
 * Gives no local figure when there is an amount, a pair ComputeKindFee would refuse.
 */
#include "core/fee_settings.h"

namespace tallivo {

std::optional<int> SettingsLocalFigure(const FeeSettings& settings, const FeeKindInfo& info,
                                       bool with_amount) {
  if (with_amount) return std::nullopt;
  return LocalFigureOf(settings.local, info.local);
}

}  // namespace tallivo
