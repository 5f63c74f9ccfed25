#pragma once
// The delay-interest (迟延利息) and liquidated-damages (违约金) reports as
// pure functions of the inputs: a computation gives a value, a renderer
// writes the report's text from it. The tabs and the command-line companion
// both build their output from these, so they can never disagree.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calculation_data.h"
#include "core/dates.h"
#include "core/lpr.h"
#include "core/publications.h"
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
  NegativeAmount,  // message "债务金额不能为负数。"; the report and the amount words are cleared
  NegativeRate,    // message "利率不能为负数。" ("倍数不能为负数。" under the LPR option);
                   // the report is cleared
};

// A figure of a report: "【计算结果1】现行基准利率方法", its value in yuan, not
// rounded, and the figure shown, rounded once.
struct ReportFigure {
  ReportFigure(std::string label, double figure)
      : label(std::move(label)), figure(figure), shown(figure) {}
  std::string label;
  double figure = 0;
  Money shown;
};

// What a report computation finds, before any text is written: its inputs
// as read, where it stopped, its results, the segments of its
// period-by-period result, its notes and warnings. The renderers
// (DelayInterestReport, DamagesReport) write the report from it; the
// calculation sheets and tallivo-calc's batch take their figures from it.
struct ReportValue {
  // The inputs as read.
  std::string amount_text;
  DaySerial start = 0;
  DaySerial end = 0;

  ReportStop stop = ReportStop::None;
  std::string bad_text;          // the text that failed to convert
  std::string message;           // why a negative amount or rate stopped it
  std::optional<double> amount;  // once the amount converted
  Span span;                     // the interval, once the dates are in order
  RateTier tier = RateTier::UpToSixMonths;  // of the rate table, chosen from the span

  std::vector<ReportFigure> results;   // in the order shown
  std::vector<PeriodSegment> segments;  // of the period-by-period result
  std::vector<std::string> notes;       // lines of explanation after the results
  std::vector<std::string> warnings;    // "利率过高，填写可能有误" …
};

// Interest on delayed performance: double the benchmark rate, three ways
// (results 1 to 3, the segments those of result 3); for a period that ends
// after 2014-08-01 a fourth result, the old rule up to that day and the fixed
// daily rate from it (`rule2014`, DelayInterestUnder2014Rule).
struct DelayInterestValue : ReportValue {
  std::optional<DelayInterest2014> rule2014;
};
// The benchmark rates come from `data`; a start before its first period
// stops with StartTooEarly (no delay interest and no benchmark damages can be
// computed from it).
DelayInterestValue ComputeDelayInterest(std::string_view amount_text, DaySerial start,
                                        DaySerial end, const CalculationData& data);

enum class DamagesOption { DailyRate = 1, MonthlyRate = 2, AnnualRate = 3, Benchmark = 4, Lpr = 5 };

// "日利率", "月利率", "年利率", "人民银行同期贷款基准利率" or "基准利率/LPR".
std::string_view DamagesOptionCaption(DamagesOption option);

// Liquidated damages at an agreed rate (percent), option 4 at the benchmark
// rate summed period by period (the rate text is then ignored), or option 5
// at the benchmark rate to 2019-08-19 and the one-year LPR from 2019-08-20,
// the rate text holding a multiplier (倍数). Only option 5 reads the LPR
// publications of `data`.
struct DamagesValue : ReportValue {
  std::string rate_text;  // as read (the multiplier under option 5)
  DamagesOption option = DamagesOption::DailyRate;
  std::optional<double> rate;  // once converted (options 1–3 and 5)
  std::optional<DaySerial> newest_lpr;  // option 5: the newest publication in effect
  // Option 5: a publication due by the data's day and missing that the
  // period reaches (its text, MissingLprText, is among the warnings too; the
  // report writes it under the multiplier as " 提示：" and the text, broken
  // into two lines after its "；"), and the
  // publications of the period that did not come built in.
  std::optional<MissingLpr> missing_lpr;
  std::vector<LprSource> lpr_sources;
};
DamagesValue ComputeDamages(std::string_view amount_text, std::string_view rate_text,
                            DamagesOption option, DaySerial start, DaySerial end,
                            const CalculationData& data);

// The checks of a report's inputs that the computations make, for a front
// end that reads each input on its own (the batch): the stop of the dates
// (StartAfterEnd; StartTooEarly before the first period of `rate_table`,
// where the report reads one; else None) and what an agreed rate stands
// for (the multiplier under option 5), whose sign ParseAmount then checks.
// The computations stop at the first of their checks: the dates' order, an
// empty amount, a start before the rate table, the amount, the rate.
enum class Quantity;  // core/readers.h
ReportStop DatesStop(DaySerial start, DaySerial end, const BenchmarkTable* rate_table);
Quantity RateQuantity(DamagesOption option);

// One block of a report: a line, a blank line, or the segments of a
// period-by-period result. The memo and tallivo-calc show a segment block as
// its detail lines, a calculation sheet as a ruled table.
struct ReportBlock {
  enum class Kind { kLine, kBlank, kSegments };
  Kind kind = Kind::kLine;
  std::string line;                       // kLine: without line feeds
  std::vector<PeriodSegment> segments;    // kSegments
  std::vector<std::string> detail_lines;  // kSegments: SegmentDetailLines(segments)
};

// A report as the pages and tallivo-calc show it.
struct Report {
  ReportStop stop = ReportStop::None;
  std::string interval;     // "间隔： 0年11个月0天" or "日期选择有误"
  std::string amount_words; // the amount in words, once the amount converted
  std::string bad_text;     // the text that failed to convert
  std::string message;      // the message of a negative amount or rate
  std::vector<ReportBlock> blocks;  // empty unless complete
};

// The renderers: the report's blocks, written from its value.
Report DelayInterestReport(const DelayInterestValue& value);
Report DamagesReport(const DamagesValue& value);

// The report's text as the memo and tallivo-calc show it, line by line: a
// blank block is an empty line, a segment block its detail lines (the first
// starts with a line feed, every one ends with one).
std::vector<std::string> ReportLines(const Report& report);

}  // namespace tallivo
