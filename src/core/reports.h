#pragma once
// The delay-interest (迟延利息) and liquidated-damages (违约金) reports as
// pure functions of the inputs. The tabs and the command-line companion both
// build their output from these, so they can never disagree.
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/lpr.h"
#include "core/rates.h"

namespace tallivo {

// Where a calculation stopped; every stop but None leaves the report of the
// previous run on screen, except where noted.
enum class ReportStop {
  None,            // the report is complete
  StartAfterEnd,   // interval shows "日期选择有误"; nothing else changes
  EmptyAmount,     // the amount words are cleared
  StartTooEarly,   // message "起始日期不能早于1991年4月21日"
  BadAmount,       // conversion error of the amount text; the report is cleared
  EmptyRate,       // the report is cleared and stays empty (rate or multiplier)
  BadRate,         // conversion error of the rate or multiplier text; the report is cleared
};

struct Report {
  ReportStop stop = ReportStop::None;
  std::string interval;     // "间隔： 0年11个月0天" or "日期选择有误"
  std::string amount_words; // the amount in words, once the amount converted
  std::string bad_text;     // the text that failed to convert
  std::vector<std::string> lines;
  double result = 0;        // the (last) result in yuan, not rounded
};

// Interest on delayed performance: double the benchmark rate, three ways;
// for a period that ends after 2014-08-01 a fourth result, the old rule up to
// that day and the fixed daily rate from it (DelayInterestUnder2014Rule).
// `result` is the last result shown.
Report DelayInterestReport(std::string_view amount_text, DaySerial start, DaySerial end);

// Whether a start date lies before the first benchmark rate: no delay
// interest and no benchmark damages can be computed from it.
bool StartsBeforeRateTable(DaySerial start);

enum class DamagesOption { DailyRate = 1, MonthlyRate = 2, AnnualRate = 3, Benchmark = 4, Lpr = 5 };

// "日利率", "月利率", "年利率", "人民银行同期贷款基准利率" or "基准利率/LPR".
std::string_view DamagesOptionCaption(DamagesOption option);

// Liquidated damages at an agreed rate (percent), option 4 at the benchmark
// rate summed period by period (the rate text is then ignored), or option 5
// at the benchmark rate to 2019-08-19 and the one-year LPR from 2019-08-20,
// the rate text holding a multiplier (倍数). `lpr` is the list of
// publications in effect, in date order (LprPublicationsWith); only option 5
// reads it.
Report DamagesReport(std::string_view amount_text, std::string_view rate_text,
                     DamagesOption option, DaySerial start, DaySerial end,
                     std::span<const LprPublication> lpr = BuiltInLprPublications);

}  // namespace tallivo
