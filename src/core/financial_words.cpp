#include "core/financial_words.h"

#include <array>

namespace tallivo {
namespace {

constexpr std::array<std::string_view, 10> kNumeral = {"零", "壹", "贰", "叁", "肆",
                                                       "伍", "陆", "柒", "捌", "玖"};
constexpr std::array<std::string_view, 4> kPlace = {"", "拾", "佰", "仟"};
constexpr std::array<std::string_view, 3> kGroup = {"", "万", "亿"};

// One group of four digits (1 … 9999): a 零 stands for each run of zeros
// between two digits; trailing zeros are not written.
std::string GroupWords(int group) {
  std::string out;
  bool zero_pending = false;
  for (int place = 3; place >= 0; --place) {
    int power = 1;
    for (int i = 0; i < place; ++i) power *= 10;
    const int digit = group / power % 10;
    if (digit == 0) {
      zero_pending = !out.empty();
      continue;
    }
    if (zero_pending) out += kNumeral[0];
    zero_pending = false;
    out += kNumeral[digit];
    out += kPlace[place];
  }
  return out;
}

// The yuan (1 … 10^12 - 1) in groups of four digits, highest first. A 零
// joins two groups where zeros lie between their digits: a whole group of
// zeros, or a group below 1000 after a higher one (壹拾万零柒拾, 壹亿零壹).
std::string YuanWords(Cents yuan) {
  std::array<int, 3> groups = {static_cast<int>(yuan % 10000),
                               static_cast<int>(yuan / 10000 % 10000),
                               static_cast<int>(yuan / 100000000)};
  std::string out;
  bool zero_pending = false;
  for (int g = 2; g >= 0; --g) {
    const int group = groups[g];
    if (group == 0) {
      zero_pending = !out.empty();
      continue;
    }
    if (!out.empty() && (zero_pending || group < 1000)) out += kNumeral[0];
    zero_pending = false;
    out += GroupWords(group);
    out += kGroup[g];
  }
  return out;
}

}  // namespace

std::optional<std::string> FinancialWords(Cents cents) {
  if (cents < 0 || cents >= kFinancialWordsLimitCents) return std::nullopt;
  const Cents yuan = cents / 100;
  const int jiao = static_cast<int>(cents / 10 % 10);
  const int fen = static_cast<int>(cents % 10);
  if (cents == 0) return "零元整";
  std::string out;
  if (yuan != 0) {
    out = YuanWords(yuan) + "元";
    if (jiao == 0 && fen == 0) return out + "整";
    // A 零 after 元 where a zero stands between the words: the ones of the
    // yuan before the jiao, or the jiao before the fen.
    if ((yuan % 10 == 0 && jiao != 0) || (jiao == 0 && fen != 0)) out += kNumeral[0];
  }
  if (jiao != 0) out += std::string(kNumeral[jiao]) + "角";
  if (fen != 0) out += std::string(kNumeral[fen]) + "分";
  return out;
}

}  // namespace tallivo
