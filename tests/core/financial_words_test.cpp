#include "core/financial_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/money.h"

namespace tallivo {
namespace {

struct FigureWords {
  const char* figure;
  const char* words;
};

// The cents of a figure "digits.dd" as the tables write it.
Cents CentsOf(std::string_view figure) {
  Cents cents = 0;
  for (const char c : figure) {
    if (c != '.') cents = cents * 10 + (c - '0');
  }
  return cents;
}

// The examples of the rules for filling in bills and settlement documents,
// then the edges of 零 and 整.
TEST(FinancialWords, RulesExamplesAndEdges) {
  const FigureWords cases[] = {
      {"1409.50", "壹仟肆佰零玖元伍角"},
      {"6007.14", "陆仟零柒元壹角肆分"},
      {"1680.32", "壹仟陆佰捌拾元零叁角贰分"},
      {"107000.53", "壹拾万柒仟元零伍角叁分"},
      {"16409.02", "壹万陆仟肆佰零玖元零贰分"},
      {"325.04", "叁佰贰拾伍元零肆分"},
      {"0.00", "零元整"},
      {"0.50", "伍角"},
      {"0.04", "肆分"},
      {"0.54", "伍角肆分"},
      {"10.00", "壹拾元整"},
      {"5050.00", "伍仟零伍拾元整"},
      {"100000001.00", "壹亿零壹元整"},
      {"100070.00", "壹拾万零柒拾元整"},
      {"10000.50", "壹万元零伍角"},
      {"101000.00", "壹拾万壹仟元整"},
      {"100001000.00", "壹亿零壹仟元整"},
      {"110000000.00", "壹亿壹仟万元整"},
      {"10010000.00", "壹仟零壹万元整"},
      {"1000000000.00", "壹拾亿元整"},
      {"20.06", "贰拾元零陆分"},
      {"999999999999.99", "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FinancialWords(CentsOf(c.figure)), std::string(c.words)) << c.figure;
  }
}

TEST(FinancialWords, RefusesWhatIsNoSumBelowTheLimit) {
  EXPECT_EQ(FinancialWords(kFinancialWordsLimitCents), std::nullopt);
  EXPECT_EQ(FinancialWords(-1), std::nullopt);
}

// Words and figure agree: the words are those of the rounded figure.
TEST(FinancialWords, FollowTheFigureShown) {
  EXPECT_EQ(FormatMoney(30.005L), "30.01");
  EXPECT_EQ(FinancialWords(*RoundedCents(30.005L)), "叁拾元零壹分");
  EXPECT_EQ(RoundedCents(30.005L), CentsOf("30.01"));
}

}  // namespace
}  // namespace tallivo
