#include "core/fee_kinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "core/fees.h"
#include "core/money.h"

namespace tallivo {
namespace {

KindFeeRequest Request(FeeKind kind, std::optional<double> amount = std::nullopt, bool half = false,
                       std::optional<int> local = std::nullopt) {
  // The values are matched by position, so their order has to follow KindFeeRequest.
  return {kind, amount, half, local};
}

// The prefix "refused: " matches no expected fee, so a case that is wrongly refused fails and
// prints why.
std::string FeeText(FeeKind kind, std::optional<double> amount = std::nullopt, bool half = false,
                    std::optional<int> local = std::nullopt) {
  const KindFeeOutcome outcome = ComputeKindFee(Request(kind, amount, half, local));
  if (!outcome.fee) return "refused: " + outcome.error;
  return KindFeeText(*outcome.fee);
}

// Every kind, worked out by hand from the articles: the property scale
// accumulated bracket by bracket (8000000: 50 + 2250 + 2000 + 4500 + 5000 +
// 9000 + 24000 + 21000 = 67800), the application scales likewise.
TEST(FeeKinds, EveryKindFromItsArticle) {
  using enum FeeKind;
  // Without an amount a kind has a fee per case, either one figure or a range, and halving applies
  // to both ends: 500 to 1000 becomes 250 to 500. Bankruptcy is half the property fee without the
  // flag being set: 67800 / 2 = 33900.
  const struct {
    FeeKind kind;
    std::optional<double> amount;
    bool half;
    const char* fee;
  } cases[] = {
      {kProperty, 8000000, false, "67800.00"},
      {kProperty, 8000000, true, "33900.00"},
      {kProperty, 10000, true, "25.00"},
      {kNonProperty, {}, false, "50.00至100.00"},
      {kNonProperty, {}, true, "25.00至50.00"},
      {kIp, {}, false, "500.00至1000.00"},
      {kIp, {}, true, "250.00至500.00"},
      {kIp, 300000, false, "5800.00"},
      {kIp, 300000, true, "2900.00"},
      {kLabour, {}, false, "10.00"},
      {kLabour, {}, true, "5.00"},
      {kAdminSpecial, {}, false, "100.00"},
      {kAdmin, {}, false, "50.00"},
      {kAdmin, {}, true, "25.00"},
      {kJurisdiction, {}, false, "50.00至100.00"},
      {kJurisdiction, {}, true, "25.00至50.00"},
      {kEnforcement, {}, false, "50.00至500.00"},
      {kEnforcement, 600000, false, "8400.00"},  // 50 + 7350 + 1000
      {kPreservation, {}, false, "30.00"},
      {kPreservation, 200000, false, "1520.00"},   // 30 + 990 + 500
      {kPreservation, 2000000, false, "5000.00"},  // 10520, at most 5000
      {kPaymentOrder, 30000, false, "183.33"},     // 550 / 3
      {kPublicNotice, {}, false, "100.00"},
      {kArbitration, {}, false, "400.00"},
      {kBankruptcy, 8000000, false, "33900.00"},
      {kBankruptcy, 200000000, false, "300000.00"},  // 1041800 halved is 520900
      {kBankruptcy, 111640000, false, "300000.00"},  // exactly the cap: 600000 halved
      {kBankruptcy, 10000, false, "25.00"},
      {kMaritimeFund, {}, false, "1000.00至10000.00"},
      {kMaritimeInjunction, {}, false, "1000.00至5000.00"},
      {kMaritimePriority, {}, false, "1000.00至5000.00"},
      {kMaritimeClaims, {}, false, "1000.00"},
      {kMaritimeAverage, {}, false, "1000.00"},
  };
  // A set, because several kinds have more than one row; comparing its size with the table of
  // kinds catches a new kind that has no row here.
  std::set<FeeKind> covered;
  for (const auto& c : cases) {
    EXPECT_EQ(FeeText(c.kind, c.amount, c.half), c.fee)
        << FeeKindInfoOf(c.kind).key << " " << c.amount.value_or(0) << (c.half ? " half" : "");
    covered.insert(c.kind);
  }
  EXPECT_EQ(covered.size(), FeeKinds().size()) << "a kind without a worked figure";
}

TEST(FeeKinds, BankruptcyCapIsMarkedOnlyAboveIt) {
  EXPECT_FALSE(ComputeKindFee(Request(FeeKind::kBankruptcy, 111640000)).fee->capped);
  // The extra 200 yuan add 200 × 0.5 % = 1 yuan, or 0.50 after halving, so 300000.50 is cut to
  // 300000.00. At the amount before it the fee is exactly 300000 and nothing is cut, so the mark
  // alone tells the two apart.
  const KindFeeOutcome above = ComputeKindFee(Request(FeeKind::kBankruptcy, 111640200));
  EXPECT_TRUE(above.fee->capped);
  EXPECT_EQ(KindFeeText(*above.fee), "300000.00");
}

// The property kind is the acceptance page's property fee, halved or not,
// down to the fen at the odd cases of the halving.
TEST(FeeKinds, PropertyScaleIsTheAcceptancePagesFee) {
  for (const double amount : {0.01, 10000.0, 10000.5, 13126.0, 99999.99, 1000000.0, 2.5e7}) {
    for (const bool half : {false, true}) {
      // 50 and 100 are the bases of the divorce and personality fees; only the property fee is
      // read.
      const double page = AcceptanceFeesOf(amount, 50, 100, half).property;
      EXPECT_EQ(FeeText(FeeKind::kProperty, amount, half), FormatMoney(page)) << amount;
      // An intellectual property case with an amount goes by the property scale, so it shares the
      // expected figure.
      EXPECT_EQ(FeeText(FeeKind::kIp, amount, half), FormatMoney(page)) << amount;
    }
  }
  EXPECT_EQ(FeeText(FeeKind::kPaymentOrder, 1000.5), FormatMoney(PaymentOrderFee(1000.5)));
  // 30 + 0.5 × 1 % = 30.005, a half fen that has to round up.
  EXPECT_EQ(FeeText(FeeKind::kPreservation, 1000.5), "30.01");
}

TEST(FeeKinds, LocalFiguresTakeThePlaceOfTheRange) {
  EXPECT_EQ(FeeText(FeeKind::kNonProperty, {}, false, 80), "80.00");
  // A local figure is given in whole yuan and is halved like any other fee, so 75 becomes 37.50.
  EXPECT_EQ(FeeText(FeeKind::kNonProperty, {}, true, 75), "37.50");
  EXPECT_EQ(FeeText(FeeKind::kIp, {}, false, 1000), "1000.00");
  EXPECT_EQ(FeeText(FeeKind::kJurisdiction, {}, true, 51), "25.50");
  // 50 is also the low end of the range, yet a figure that was given still counts as local.
  EXPECT_TRUE(ComputeKindFee(Request(FeeKind::kJurisdiction, {}, false, 50)).fee->local);
}

TEST(FeeKinds, Refusals) {
  using enum FeeKind;
  // A request that does not fit its kind is refused whole, never adjusted: an amount missing or of
  // no use, halving of an application fee, a local figure where none applies or outside its range.
  // A local figure of 0 counts as given and too low; only an empty optional means none.
  const struct {
    KindFeeRequest request;
    const char* error;
  } cases[] = {
      {Request(kProperty), "“财产案件”按金额计算，缺少金额。"},
      {Request(kBankruptcy), "“破产案件”按金额计算，缺少金额。"},
      {Request(kPaymentOrder), "“申请支付令”按金额计算，缺少金额。"},
      {Request(kLabour, 5000), "“劳动争议案件”按件交纳，不按金额计算。"},
      {Request(kEnforcement, 5000, true), "减半交纳只适用于案件受理费，“申请执行”交纳的是申请费。"},
      {Request(kMaritimeFund, {}, true),
       "减半交纳只适用于案件受理费，“申请设立海事赔偿责任限制基金”交纳的是申请费。"},
      {Request(kLabour, {}, false, 10), "“劳动争议案件”没有可由地方确定的收费幅度。"},
      {Request(kMaritimeInjunction, {}, false, 2000),
       "“申请海事强制令”没有可由地方确定的收费幅度。"},
      {Request(kIp, 300000, false, 800),
       "有争议金额的知识产权民事案件按财产案件标准交纳，不适用地方标准。"},
      {Request(kNonProperty, {}, false, 101),
       "其他非财产案件收费标准设定高于或低于法定数，操作被退回。"},
      {Request(kNonProperty, {}, false, 49),
       "其他非财产案件收费标准设定高于或低于法定数，操作被退回。"},
      {Request(kIp, {}, false, 499), "知识产权案件收费标准设定高于或低于法定数，操作被退回。"},
      {Request(kIp, {}, false, 1001), "知识产权案件收费标准设定高于或低于法定数，操作被退回。"},
      {Request(kJurisdiction, {}, false, 0),
       "管辖权异议案件收费标准设定高于或低于法定数，操作被退回。"},
  };
  for (const auto& c : cases) {
    const KindFeeOutcome outcome = ComputeKindFee(c.request);
    EXPECT_FALSE(outcome.fee) << c.error;
    EXPECT_EQ(outcome.error, c.error);
  }
}

TEST(FeeKinds, LocalFigureBoundsBelongToTheRange) {
  for (const auto standard :
       {LocalStandard::kNonProperty, LocalStandard::kIp, LocalStandard::kJurisdiction}) {
    const FeeKindInfo& info = LocalStandardKind(standard);
    // The table holds fen while local figures are whole yuan, so a bound of 5000 fen is tested as
    // 50. The limits are read from the kind itself, so this test follows a change to them.
    const int low = static_cast<int>(info.low_fen / 100);
    const int high = static_cast<int>(info.high_fen / 100);
    EXPECT_EQ(LocalFigureError(standard, low), "") << info.key;
    EXPECT_EQ(LocalFigureError(standard, high), "") << info.key;
    // Both ends are allowed and one yuan past either is not: for non-property cases 50 and 100
    // pass, 49 and 101 fail.
    EXPECT_NE(LocalFigureError(standard, low - 1), "") << info.key;
    EXPECT_NE(LocalFigureError(standard, high + 1), "") << info.key;
  }
}

TEST(FeeKinds, KindsAreFoundByKeyOrName) {
  for (const FeeKindInfo& info : FeeKinds()) {
    EXPECT_EQ(FindFeeKind(info.key), &info);
    EXPECT_EQ(FindFeeKind(info.name), &info);
    EXPECT_EQ(info.application, info.article.starts_with("第十四条")) << info.key;
  }
  EXPECT_EQ(FindFeeKind("maritime"), nullptr);
  EXPECT_EQ(FindFeeKind(""), nullptr);
  EXPECT_EQ(FormatCents(2550), "25.50");
  EXPECT_EQ(FormatCents(7), "0.07");
}

}  // namespace
}  // namespace tallivo
