#pragma once
// The user's fee settings: the divorce and personality-rights bases and the
// province's local figures, as the fee-base dialog keeps them (the file
// `set2`, data/fee_bases.h). One value is read per computation and handed to
// every fee it computes, so that the window, tallivo-calc and the batch take
// the same settings.
#include <optional>

#include "core/fee_kinds.h"
#include "core/fees.h"

namespace tallivo {

struct FeeSettings {
  int divorce = kDefaultDivorceBase;
  int personality = kDefaultPersonalityBase;
  LocalFeeFigures local;
  friend bool operator==(const FeeSettings&, const FeeSettings&) = default;
};

// The local figure a kind's fee takes from the settings: the one of its
// local standard, and none when the fee is computed from an amount (the
// scale applies) or the kind has no local standard.
std::optional<int> SettingsLocalFigure(const FeeSettings& settings, const FeeKindInfo& info,
                                       bool with_amount);

}  // namespace tallivo
