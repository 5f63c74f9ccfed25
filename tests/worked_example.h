#pragma once
// The worked example of delay interest that the tests of the core, the
// command line, the calculation sheets and the window share: 10000 from
// 2012-01-08 to 2012-12-08 (0 years 11 months, tier 六个月至一年). Result 1 at
// the rate of 2015-10-24, 4.35 × 2 × 11/12 = 797.50; result 2 at 6.56 × 2 ×
// 11/12 = 1202.67; result 3 cut at 2012-06-08 and 2012-07-06: 6.56 × 2 × 5/12
// = 546.67, 6.31 × 2 × 28/360 = 98.16, 6.00 × 2 × (5/12 + 2/360) = 506.67,
// together 1151.49 (per cent of 10000).
//
// The lines are written out once here, as the report gives them; the other
// forms (the command's output, the sheet's lines) are made from them.
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tallivo::testing::worked_example {

inline constexpr const char* kAmount = "10000";
inline constexpr const char* kStart = "2012-01-08";
inline constexpr const char* kEnd = "2012-12-08";
inline constexpr const char* kInterval = "间隔： 0年11个月0天";

// The report's lines as the page's memo holds them: the segment detail
// lines (from kFirstDetailLine on) carry their own line feeds.
inline constexpr std::array<const char*, 14> kReportLines = {
    " 债务金额(元):10000",
    " 迟延期间： 0年  11个月 0天",
    " 所属利率档： 六个月至一年（含一年）",
    " 最新基准利率调整日期：2015年10月24日",
    " 双倍计算",
    "",
    " -----------------------------------",
    " 【计算结果1】现行基准利率方法：797.50",
    " 【计算结果2】指定给付时基准利率方法：1202.67",
    " 【计算结果3】分段累加基准利率方法：1151.49",
    "     分段明细：",
    "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额546.67\n",
    "     基准利率6.31计算期间20120608至20120706共0年0个月28天 金额98.16\n",
    "     基准利率6.00计算期间20120706至20121208共0年5个月2天 金额506.67\n",
};
inline constexpr std::size_t kFirstDetailLine = 11;
inline constexpr std::size_t kFirstResultLine = 7;
inline constexpr std::size_t kResultCount = 3;

inline std::vector<std::string> ReportLines() { return {kReportLines.begin(), kReportLines.end()}; }

// The segment detail lines of result 3, with their line feeds.
inline std::vector<std::string> DetailLines() {
  return {kReportLines.begin() + kFirstDetailLine, kReportLines.end()};
}

inline std::string WithoutLineFeeds(std::string line) {
  std::erase(line, '\n');
  return line;
}

inline std::string WithoutLeadingBlanks(const std::string& line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

// A detail line as a sheet holds it: one line, without its line feeds.
inline std::string SheetDetailLine(std::size_t segment) {
  return WithoutLineFeeds(kReportLines[kFirstDetailLine + segment]);
}

// A segment's text and its figure: "基准利率6.56计算期间…共0年5个月0天", "546.67".
inline std::pair<std::string, std::string> Segment(std::size_t segment) {
  const std::string line = WithoutLeadingBlanks(SheetDetailLine(segment));
  const auto figure = line.rfind(" 金额");
  return {line.substr(0, figure), line.substr(figure + std::string(" 金额").size())};
}

// The results as a sheet lists them: "【计算结果1】现行基准利率方法", "797.50".
inline std::vector<std::pair<std::string, std::string>> Results() {
  std::vector<std::pair<std::string, std::string>> results;
  for (std::size_t i = kFirstResultLine; i < kFirstResultLine + kResultCount; ++i) {
    const std::string line = WithoutLeadingBlanks(kReportLines[i]);
    const auto colon = line.rfind("：");
    results.emplace_back(line.substr(0, colon), line.substr(colon + std::string("：").size()));
  }
  return results;
}

// What `tallivo-calc delay-interest 10000 2012-01-08 2012-12-08` prints: the
// interval, then each line of the report.
inline std::string CalcOutput() {
  std::string out = std::string(kInterval) + "\n";
  for (const char* line : kReportLines) out += std::string(line) + "\n";
  return out;
}

}  // namespace tallivo::testing::worked_example
