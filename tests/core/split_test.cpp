#include "core/split.h"

#include <gtest/gtest.h>

#include "core/money.h"

namespace tallivo {
namespace {

using Texts = std::array<std::string, 4>;

Texts Shares(const FeeSplit& s) { return {s.share(0), s.share(1), s.share(2), s.share(3)}; }
Texts Rows(const FeeSplit& s) { return {s.row(0), s.row(1), s.row(2), s.row(3)}; }

TEST(FeeSplit, FirstRowOpensTheRest) {
  FeeSplit s;
  s.Activate("2300.00", "100000");
  // The first showing changes no text: shares and note stay empty.
  EXPECT_EQ(Shares(s), (Texts{"", "", "", ""}));
  EXPECT_EQ(s.note(), "");

  s.SetRowText(0, "60000");
  EXPECT_EQ(Rows(s), (Texts{"60000", "40000.00", "0.00", "0.00"}));
  EXPECT_EQ(Shares(s), (Texts{"1380.00", "920.00", "0.00", "0.00"}));
  EXPECT_EQ(s.note(), " 分项诉讼费与总诉讼费 相符！  ");
  EXPECT_TRUE(s.open(1));
  EXPECT_FALSE(s.open(2));
  EXPECT_TRUE(s.TakeMessages().empty());

  // Lowering row 2 puts the new rest into row 3, which opens.
  s.SetRowText(1, "30000");
  EXPECT_EQ(Rows(s), (Texts{"60000", "30000", "10000.00", "0.00"}));
  EXPECT_EQ(Shares(s), (Texts{"1380.00", "690.00", "230.00", "0.00"}));
  EXPECT_TRUE(s.open(2));

  s.SetRowText(2, "4000");
  EXPECT_EQ(Rows(s), (Texts{"60000", "30000", "4000", "6000.00"}));
  EXPECT_EQ(Shares(s), (Texts{"1380.00", "690.00", "92.00", "138.00"}));
}

TEST(FeeSplit, RoundedSharesReportTheirDifference) {
  FeeSplit s;
  s.Activate("50.00", "3");
  s.SetRowText(0, "1");
  s.SetRowText(1, "1");
  s.SetRowText(2, "1");
  EXPECT_EQ(Shares(s), (Texts{"16.67", "16.67", "16.67", "0.00"}));
  EXPECT_EQ(s.note(), " 因四舍五入，总诉讼费与分项诉讼费之和相差-0.01");
}

TEST(FeeSplit, OverdrawIsAnInputError) {
  FeeSplit s;
  s.Activate("2300.00", "100000");
  s.SetRowText(0, "160000");
  EXPECT_EQ(s.row(1), "-60000.00");
  // The nested handler of row 2 found nothing wrong (its rest is 0.00);
  // the outer handler of row 1 reports the overdraw.
  EXPECT_EQ(s.TakeMessages(), std::vector<std::string>{"数值输入有误！"});
}

// Writing a rest into the next row rounds it to the cent; the next handler
// must not take that rounding for an overdraw.
TEST(FeeSplit, HalfCentRoundingIsNoOverdraw) {
  FeeSplit s;
  s.Activate("2300.00", "100.125");
  s.SetRowText(0, "100");
  EXPECT_TRUE(s.TakeMessages().empty());
  EXPECT_EQ(Rows(s), (Texts{"100", "0.13", "0.00", "0.00"}));
  EXPECT_EQ(s.share(0), "2297.13");
  EXPECT_EQ(s.note(), " 分项诉讼费与总诉讼费 相符！  ");

  // A real overdraw of one cent is still reported.
  s.SetRowText(1, "0.14");
  EXPECT_EQ(s.TakeMessages(), std::vector<std::string>{"数值输入有误！"});
  EXPECT_EQ(s.row(2), "-0.02");  // 100.125 - 100 - 0.14
}

TEST(FeeSplit, ResetOnALaterShowingRunsTheHandlers) {
  FeeSplit s;
  s.Activate("2300.00", "100000");
  s.SetRowText(0, "60000");
  s.Activate("2300.00", "100000");
  EXPECT_EQ(Rows(s), (Texts{"0", "0", "0", "0"}));
  EXPECT_EQ(Shares(s), (Texts{"", "", "", ""}));
  EXPECT_EQ(s.note(), " 分项诉讼费与总诉讼费 相符！  ");
  EXPECT_FALSE(s.open(1));
  EXPECT_FALSE(s.open(2));
  EXPECT_FALSE(s.open(3));
}

TEST(FeeSplit, RowsThatAreNotNumbers) {
  FeeSplit s;
  s.Activate("2300.00", "100000");
  EXPECT_THROW(
      {
        try {
          s.SetRowText(0, "12a");
        } catch (const ConversionError& e) {
          EXPECT_STREQ(e.what(), "“12a”不是有效的数值。");
          throw;
        }
      },
      ConversionError);
  // An emptied row does nothing; other handlers later fill it with 0.
  s.SetRowText(0, "");
  s.SetRowText(0, "50000");
  EXPECT_EQ(s.row(1), "50000.00");
  EXPECT_THROW(s.Activate("2300.00", "x"), ConversionError);
}

TEST(FeeSplit, ZeroAmountShowsNoShares) {
  FeeSplit s;
  s.Activate("50.00", "0");
  s.SetRowText(0, "0.00");
  EXPECT_EQ(Shares(s), (Texts{"", "", "", ""}));
  EXPECT_EQ(s.note(), " 标的金额为0，无法按比例分担诉讼费");
  EXPECT_EQ(ShareOf(1, 0, 50), std::nullopt);
}

}  // namespace
}  // namespace tallivo
