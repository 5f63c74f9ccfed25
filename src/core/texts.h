#pragma once
// Fixed texts that the calculators show, shared by the window and the
// command-line companion.
#include <string>
#include <string_view>

namespace tallivo::texts {

inline constexpr std::string_view kDateOrderError = "日期选择有误";
inline constexpr std::string_view kStartTooEarly = "起始日期不能早于1991年4月21日";
inline constexpr std::string_view kIntervalPrefix = "间隔： ";
inline constexpr std::string_view kLatestRateLine = " 最新基准利率调整日期：2012年6月8日";
inline constexpr std::string_view kLatestRateCaption = "最新收录利率2012年6月8日";
inline constexpr std::string_view kRuleLine = " -----------------------------------";
inline constexpr std::string_view kDetailHeading = "     分段明细：";
inline constexpr std::string_view kEndBeforeStart = "错误：终止日期早于起始日期,请更正";
inline constexpr std::string_view kSplitInputError = "数值输入有误！";
inline constexpr std::string_view kSplitBalanced = " 分项诉讼费与总诉讼费 相符！  ";
inline constexpr std::string_view kSplitDifference = " 因四舍五入，总诉讼费与分项诉讼费之和相差";
inline constexpr std::string_view kSplitZeroAmount = " 标的金额为0，无法按比例分担诉讼费";

// "离婚50元 人格权100元", the caption of the fee-base button.
std::string FeeBasesCaption(int divorce_base, int personality_base);

}  // namespace tallivo::texts
