#pragma once
// Amounts in financial numerals (大写金额), as banks and courts write them on
// bills, settlement documents and filings: 壹贰叁 … with 拾佰仟万亿 and 元角分,
// 整 after 元 when there are no jiao and fen.
//
// The words are written from the cents of the figure shown (RoundedCents of
// a computed value), so words and figure always agree.
#include <optional>
#include <string>

#include "core/cents.h"

namespace tallivo {

// Amounts from 10^12 yuan on have no financial numerals here.
inline constexpr Cents kFinancialWordsLimitCents = 100'000'000'000'000;

// 1409.50 → 壹仟肆佰零玖元伍角, 0 → 零元整, 10000.50 → 壹万元零伍角.
// Nothing for a negative amount or one of 10^12 yuan or more.
std::optional<std::string> FinancialWords(Cents cents);

}  // namespace tallivo
