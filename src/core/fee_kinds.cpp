/*
 * Computes the fee of one kind of case from a fixed table that holds its article, its figures per
 * case and how it treats an amount. ComputeKindFee looks up the row, tests the request against it,
 * then takes one of two paths: the scale of an amount, or the row's figures, narrowed by a local
 * figure and halved where asked. A refusal comes back as text with no fee. The resulting KindFee
 * points into the static table, so its info pointer stays valid for the life of the program.
 */
#include "core/fee_kinds.h"

#include <algorithm>
#include <array>

#include "core/fees.h"

namespace tallivo {
namespace {

// The parameter is already Cents, so an int figure is widened before the multiplication.
constexpr Cents Yuan(Cents yuan) { return yuan * 100; }

using enum FeeKind;
using enum FeeAmountUse;

// In the order of the articles.
constexpr std::array<FeeKindInfo, 18> kKinds = {{
    {kProperty, "property", "财产案件", "（一）财产案件", "第十三条第（一）项", false, kRequired, 0,
     0, LocalStandard::kNone},
    {kNonProperty, "non-property", "其他非财产案件", "（二）非财产案件", "第十三条第（二）项第3目",
     false, kNone, Yuan(50), Yuan(100), LocalStandard::kNonProperty},
    {kIp, "ip", "知识产权民事案件", "（三）知识产权民事案件", "第十三条第（三）项", false,
     kOptional, Yuan(500), Yuan(1000), LocalStandard::kIp},
    {kLabour, "labour", "劳动争议案件", "（四）劳动争议案件", "第十三条第（四）项", false, kNone,
     Yuan(10), Yuan(10), LocalStandard::kNone},
    {kAdminSpecial, "admin-special", "商标、专利、海事行政案件", "（五）行政案件",
     "第十三条第（五）项第1目", false, kNone, Yuan(100), Yuan(100), LocalStandard::kNone},
    {kAdmin, "admin", "其他行政案件", "（五）行政案件", "第十三条第（五）项第2目", false, kNone,
     Yuan(50), Yuan(50), LocalStandard::kNone},
    {kJurisdiction, "jurisdiction", "管辖权异议不成立", "（六）管辖权异议", "第十三条第（六）项",
     false, kNone, Yuan(50), Yuan(100), LocalStandard::kJurisdiction},
    {kEnforcement, "enforcement", "申请执行", "（一）申请执行", "第十四条第（一）项", true,
     kOptional, Yuan(50), Yuan(500), LocalStandard::kNone},
    {kPreservation, "preservation", "申请保全措施", "（二）申请保全措施", "第十四条第（二）项",
     true, kOptional, Yuan(30), Yuan(30), LocalStandard::kNone},
    {kPaymentOrder, "payment-order", "申请支付令", "（三）申请支付令", "第十四条第（三）项", true,
     kRequired, 0, 0, LocalStandard::kNone},
    {kPublicNotice, "public-notice", "申请公示催告", "（四）申请公示催告", "第十四条第（四）项",
     true, kNone, Yuan(100), Yuan(100), LocalStandard::kNone},
    {kArbitration, "arbitration", "申请撤销仲裁裁决或者认定仲裁协议效力", "（五）仲裁",
     "第十四条第（五）项", true, kNone, Yuan(400), Yuan(400), LocalStandard::kNone},
    {kBankruptcy, "bankruptcy", "破产案件", "（六）破产案件", "第十四条第（六）项", true, kRequired,
     0, 0, LocalStandard::kNone},
    {kMaritimeFund, "maritime-fund", "申请设立海事赔偿责任限制基金", "（七）海事案件",
     "第十四条第（七）项第1目", true, kNone, Yuan(1000), Yuan(10000), LocalStandard::kNone},
    {kMaritimeInjunction, "maritime-injunction", "申请海事强制令", "（七）海事案件",
     "第十四条第（七）项第2目", true, kNone, Yuan(1000), Yuan(5000), LocalStandard::kNone},
    {kMaritimePriority, "maritime-priority", "申请船舶优先权催告", "（七）海事案件",
     "第十四条第（七）项第3目", true, kNone, Yuan(1000), Yuan(5000), LocalStandard::kNone},
    {kMaritimeClaims, "maritime-claims", "申请海事债权登记", "（七）海事案件",
     "第十四条第（七）项第4目", true, kNone, Yuan(1000), Yuan(1000), LocalStandard::kNone},
    {kMaritimeAverage, "maritime-average", "申请共同海损理算", "（七）海事案件",
     "第十四条第（七）项第5目", true, kNone, Yuan(1000), Yuan(1000), LocalStandard::kNone},
}};

// The most a bankruptcy application costs.
constexpr double kBankruptcyCap = 300000;

std::string Quoted(std::string_view name) { return "“" + std::string(name) + "”"; }

// One figure, or a range "50.00至100.00".
std::string RangeText(const Money& low, const Money& high) {
  return low == high ? low.Text() : low.Text() + "至" + high.Text();
}

}  // namespace

std::span<const FeeKindInfo> FeeKinds() { return kKinds; }

// The search result is dereferenced unchecked, which holds because each FeeKind has its row in
// kKinds; a new enumerator needs a row as well.
const FeeKindInfo& FeeKindInfoOf(FeeKind kind) {
  return *std::find_if(kKinds.begin(), kKinds.end(),
                       [kind](const FeeKindInfo& info) { return info.kind == kind; });
}

// Matches the whole key or name exactly. The pointer refers to the static table and is not the
// caller's to free.
const FeeKindInfo* FindFeeKind(std::string_view key_or_name) {
  for (const FeeKindInfo& info : kKinds) {
    if (info.key == key_or_name || info.name == key_or_name) return &info;
  }
  return nullptr;
}

std::string_view FeeClassName(const FeeKindInfo& info) {
  return info.application ? "申请费" : "受理费";
}

// An unset figure and a kind without a local standard both come back empty; the caller cannot tell
// them apart here.
std::optional<int> LocalFigureOf(const LocalFeeFigures& figures, LocalStandard standard) {
  switch (standard) {
    case LocalStandard::kNonProperty:
      return figures.non_property;
    case LocalStandard::kIp:
      return figures.ip;
    case LocalStandard::kJurisdiction:
      return figures.jurisdiction;
    case LocalStandard::kNone:
      break;
  }
  return std::nullopt;
}

// A reference has to refer to some row, so kNone falls through to the non-property kind; callers
// rule kNone out first when the difference matters.
const FeeKindInfo& LocalStandardKind(LocalStandard standard) {
  switch (standard) {
    case LocalStandard::kIp:
      return FeeKindInfoOf(kIp);
    case LocalStandard::kJurisdiction:
      return FeeKindInfoOf(kJurisdiction);
    case LocalStandard::kNonProperty:
    case LocalStandard::kNone:
      break;
  }
  return FeeKindInfoOf(kNonProperty);
}

std::string LocalFigureError(LocalStandard standard, int yuan) {
  const FeeKindInfo& info = LocalStandardKind(standard);
  // Compared in cents with both bounds allowed: for the non-property range 50 gives 5000 and
  // passes, 49 gives 4900 and is refused.
  if (Yuan(yuan) >= info.low_fen && Yuan(yuan) <= info.high_fen) return {};
  const std::string_view name = standard == LocalStandard::kNonProperty ? "其他非财产案件"
                                : standard == LocalStandard::kIp        ? "知识产权案件"
                                                                        : "管辖权异议案件";
  return std::string(name) + "收费标准设定高于或低于法定数，操作被退回。";
}

// The checks run in order and the first that fails gives the message. The code after them relies
// on their result: the amount branch sees no per-case kind, and the per-case branch sees no kind
// that lacks figures.
KindFeeOutcome ComputeKindFee(const KindFeeRequest& request) {
  const FeeKindInfo& info = FeeKindInfoOf(request.kind);
  const bool with_amount = request.amount.has_value();
  // Such a kind has 0 for both figures in the table, so without this check it would come out as a
  // fee of 0.00.
  if (!with_amount && info.amount == kRequired) {
    return {std::nullopt, Quoted(info.name) + "按金额计算，缺少金额。"};
  }
  // Without this check the amount would reach the default case below and be charged by the
  // property scale.
  if (with_amount && info.amount == kNone) {
    return {std::nullopt, Quoted(info.name) + "按件交纳，不按金额计算。"};
  }
  // The application scales take no halving flag, so past this point the fee would be marked as
  // halved while its figure was not.
  if (request.half && info.application) {
    return {std::nullopt, "减半交纳只适用于案件受理费，" + Quoted(info.name) + "交纳的是申请费。"};
  }
  if (request.local) {
    // Tested before LocalFigureError, which needs a real standard to find the range to compare
    // with.
    if (info.local == LocalStandard::kNone) {
      return {std::nullopt, Quoted(info.name) + "没有可由地方确定的收费幅度。"};
    }
    // The amount branch returns before the local figure is looked at, so the combination is
    // refused rather than the figure silently dropped.
    if (with_amount) {
      return {std::nullopt,
              "有争议金额的" + std::string(info.name) + "按财产案件标准交纳，不适用地方标准。"};
    }
    if (std::string error = LocalFigureError(info.local, *request.local); !error.empty()) {
      return {std::nullopt, std::move(error)};
    }
  }

  KindFee fee;
  fee.info = &info;
  fee.half = request.half;
  if (with_amount) {
    const double a = *request.amount;
    fee.of_amount = true;
    Extended value = 0;
    switch (info.kind) {
      case kEnforcement:
        value = EnforcementFee(a);
        break;
      case kPreservation:
        value = PreservationFee(a);
        break;
      case kPaymentOrder:
        value = PaymentOrderFee(a);
        break;
      case kBankruptcy: {
        // The property scale halved, as the acceptance page halves it.
        const double halved =
            AcceptanceFeesOf(a, kDefaultDivorceBase, kDefaultPersonalityBase, true).property;
        // Strictly more than the cap: a halved fee of exactly 300000 is the same sum but is not
        // marked as capped. The halving belongs to this kind's scale, so fee.half stays false.
        fee.capped = halved > kBankruptcyCap;
        value = fee.capped ? kBankruptcyCap : halved;
        break;
      }
      default:  // property, and intellectual property with an amount
        // The request's halving is done inside AcceptanceFeesOf and must not be repeated on the
        // result. The two bases merely fill the parameters, as the property fee alone is read.
        value = AcceptanceFeesOf(a, kDefaultDivorceBase, kDefaultPersonalityBase, request.half)
                    .property;
        break;
    }
    // Both ends get the same value, which is what makes IsRange false for a fee of an amount.
    fee.low = fee.high = Money(value);
    return {fee, {}};
  }
  // The local figure replaces the range before halving, so it is halved too: 80 becomes 8000
  // cents, then 4000. Without one both ends are halved, and 500 to 1000 yuan becomes
  // 250.00至500.00.
  Cents low = info.low_fen;
  Cents high = info.high_fen;
  if (request.local) {
    fee.local = true;
    low = high = Yuan(*request.local);
  }
  if (request.half) {
    // Whole yuan each: the half is exact to the cent.
    low /= 2;
    high /= 2;
  }
  fee.low = Money::FromCents(low);
  fee.high = Money::FromCents(high);
  return {fee, {}};
}

std::string KindFeeText(const KindFee& fee) { return RangeText(fee.low, fee.high); }

// Reads the table row, so it shows the legal figures whatever local figure or halving a fee has.
std::string PerCaseText(const FeeKindInfo& info) {
  return RangeText(Money::FromCents(info.low_fen), Money::FromCents(info.high_fen));
}

}  // namespace tallivo
