#pragma once
// Fixed texts that the calculators show, shared by the window and the
// command-line companion.
#include <array>
#include <string>
#include <string_view>

namespace tallivo::texts {

inline constexpr std::string_view kDateOrderError = "日期选择有误";
inline constexpr std::string_view kStartTooEarly = "起始日期不能早于1991年4月21日";
// A debt, a payment, a rate or a multiplier below zero is refused (zero is
// allowed by the readers).
inline constexpr std::string_view kNegativeAmount = "债务金额不能为负数。";
inline constexpr std::string_view kNegativePayment = "付款金额不能为负数。";
inline constexpr std::string_view kNegativeRate = "利率不能为负数。";
inline constexpr std::string_view kNegativeMultiplier = "倍数不能为负数。";
inline constexpr std::string_view kIntervalPrefix = "间隔： ";
inline constexpr std::string_view kLatestRateLine = " 最新基准利率调整日期：2015年10月24日";
inline constexpr std::string_view kLatestRateCaption = "最新收录利率2015年10月24日";
inline constexpr std::string_view kRuleLine = " -----------------------------------";
inline constexpr std::string_view kDetailHeading = "     分段明细：";
inline constexpr std::string_view kEndBeforeStart = "错误：终止日期早于起始日期,请更正";
inline constexpr std::string_view kSplitInputError = "数值输入有误！";
inline constexpr std::string_view kSplitBalanced = " 分项诉讼费与总诉讼费 相符！  ";
inline constexpr std::string_view kSplitDifference = " 因四舍五入，总诉讼费与分项诉讼费之和相差";
inline constexpr std::string_view kSplitZeroAmount = " 标的金额为0，无法按比例分担诉讼费";

// The statute and the interpretation of 2014 that delay interest rests on,
// as the 迟延利息 page's explanation and the calculation sheet name them.
inline constexpr std::string_view kCivilProcedureArticle = "《中华人民共和国民事诉讼法》第二百六十四条";
inline constexpr std::string_view kDelayRule2014 =
    "2014年8月1日起：加倍部分债务利息=尚未清偿的金钱债务*日万分之一点七五*迟延履行期间";
inline constexpr std::string_view kDelayRule2014Source =
    "（《最高人民法院关于执行程序中计算迟延履行期间的债务利息适用法律若干问题的解释》法释〔2014〕8号）";

// The explanation on the 迟延利息 page before its first computation.
inline constexpr std::array<std::string_view, 19> kDelayInterestExplanation = {
    "说明：",
    "以中国人民银行规定的金融机构同期贷款基准利率计算",
    "年利率=12*月利率=360*日利率           （注：银行利率计算年=360日）",
    "",
    "清偿的迟延履行期间债务利息=清偿的法律文书确定的金钱债务*同期贷款基准",
    "利率*2(倍)*迟延履行期间",
    "",
    "本软件采用三种计算方法并行计算，供参考与比较：",
    "1）现行贷款基准利率",
    "2）指定给付期限届满时基准利率",
    "3）分时间段基准利率",
    "",
    "相关规定：",
    kCivilProcedureArticle,
    "《最高人民法院关于在执行工作中如何计算迟延履行期间的债务利息等问题的",
    "批复》",
    "",
    kDelayRule2014,
    kDelayRule2014Source,
};

// The 违约金 page's fifth option: the benchmark rate to 2019-08-19, the
// one-year LPR from 2019-08-20, times a multiplier.
inline constexpr std::string_view kLprOptionCaption = "基准利率/LPR";
inline constexpr std::string_view kLprRateRule =
    "2019年8月20日前按同期贷款基准利率，此后按一年期贷款市场报价利率（LPR）";
inline constexpr std::string_view kMultiplierUnit = "倍";
inline constexpr std::string_view kPercentUnit = "%";

// "2026年11月20日": a date as the reports name it, yyyy年M月d日.
std::string ChineseDate(int year, int month, int day);

// "离婚50元 人格权100元", the caption of the fee-base button.
std::string FeeBasesCaption(int divorce_base, int personality_base);

}  // namespace tallivo::texts
