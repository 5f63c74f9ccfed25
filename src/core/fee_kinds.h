#pragma once
// Every kind of case fee of the fee regulation, each with its article: the
// acceptance fees (案件受理费, article 13) and the application fees (申请费,
// article 14). A kind is charged by a scale of the amount (the property
// scale, the application scales), a fixed figure per case, or a range per
// case; some kinds take an amount when there is one and a figure or range
// without.
//
// Money: the scales are the schedules of core/fees, unchanged (the figures
// of the acceptance and application pages); their value is rounded once to
// the fee's Money. Figures and ranges per case are integer cents. Rounding,
// step by step:
//   * a halved figure per case: its cents halved; every figure of the
//     articles and every local figure is whole yuan, so the half is exact;
//   * a halved scale figure: the property fee halved as the acceptance page
//     halves it (AcceptanceFeesOf), then rounded (RoundedCents);
//   * bankruptcy: that halved property fee, and 300000.00 where it is more
//     (the cap compares the stored double with an integer: exact).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/cents.h"

namespace tallivo {

enum class FeeKind {
  kProperty,
  kNonProperty,
  kIp,
  kLabour,
  kAdmin,
  kAdminSpecial,
  kJurisdiction,
  kEnforcement,
  kPreservation,
  kPaymentOrder,
  kPublicNotice,
  kArbitration,
  kBankruptcy,
  kMaritimeFund,
  kMaritimeInjunction,
  kMaritimePriority,
  kMaritimeClaims,
  kMaritimeAverage,
};

// Whether a kind is computed from an amount.
enum class FeeAmountUse {
  kNone,      // a figure or a range per case
  kOptional,  // a scale with an amount, a figure or a range without
  kRequired,  // a scale only
};

// The kinds whose range a province may narrow to one figure (article 13,
// last paragraph: items (二), (三) and (六)).
enum class LocalStandard { kNone, kNonProperty, kIp, kJurisdiction };

struct FeeKindInfo {
  FeeKind kind;
  std::string_view key;      // the command line's name: "non-property"
  std::string_view name;     // "其他非财产案件"
  std::string_view item;     // the article's item it belongs to: "（二）非财产案件"
  std::string_view article;  // "第十三条第（二）项第3目"
  bool application;          // an application fee (article 14), else an acceptance fee
  FeeAmountUse amount;
  // Without an amount: the figure (low == high) or the range per case; both
  // 0 for a kind with a scale only.
  Cents low_fen;
  Cents high_fen;
  LocalStandard local;
};

// The kinds in the order of the articles.
std::span<const FeeKindInfo> FeeKinds();
const FeeKindInfo& FeeKindInfoOf(FeeKind kind);
// The kind named by its key ("ip") or its Chinese name; null for neither.
const FeeKindInfo* FindFeeKind(std::string_view key_or_name);

// "受理费" or "申请费".
std::string_view FeeClassName(const FeeKindInfo& info);

// The local figures the user set, in whole yuan (none where unset).
struct LocalFeeFigures {
  std::optional<int> non_property;
  std::optional<int> ip;
  std::optional<int> jurisdiction;
  friend bool operator==(const LocalFeeFigures&, const LocalFeeFigures&) = default;
};
std::optional<int> LocalFigureOf(const LocalFeeFigures& figures, LocalStandard standard);

// The kind a local standard belongs to (kNone has none).
const FeeKindInfo& LocalStandardKind(LocalStandard standard);

// The refusal of a local figure outside its kind's range, in the style of
// the fee-base dialog; empty when the figure is allowed.
std::string LocalFigureError(LocalStandard standard, int yuan);

struct KindFeeRequest {
  FeeKind kind = FeeKind::kProperty;
  std::optional<double> amount;  // above 0 when given
  bool half = false;         // 调解、撤诉、简易程序、反诉: the acceptance fee halved
  std::optional<int> local;  // the local figure of the kind, yuan
};

struct KindFee {
  const FeeKindInfo* info = nullptr;
  // The fee: one figure (low == high), of the amount's scale or per case, or
  // the range per case.
  Money low;
  Money high;
  bool of_amount = false;  // computed from the amount by the kind's scale
  bool half = false;
  bool local = false;   // the local figure in place of the range
  bool capped = false;  // bankruptcy: the cap of 300000 applied
  bool IsRange() const { return low != high; }
};

struct KindFeeOutcome {
  std::optional<KindFee> fee;
  std::string error;  // why there is no fee
};

// The fee of a request, or the refusal: an amount missing where the kind
// needs one, an amount on a kind that has none, halving of an application
// fee, a local figure on a kind without a local standard, with an amount, or
// outside the range.
KindFeeOutcome ComputeKindFee(const KindFeeRequest& request);

// "5800.00", or a range "50.00至100.00".
std::string KindFeeText(const KindFee& fee);

// The fee per case of a kind without an amount, "50.00至100.00" or "100.00".
std::string PerCaseText(const FeeKindInfo& info);

}  // namespace tallivo
