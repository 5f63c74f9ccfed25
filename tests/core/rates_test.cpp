/*
 * Checks the benchmark loan rates and the interest worked out from them. The rate table is held
 * cell by cell against figures written out here, and its later rows, with the built-in LPR list,
 * against CSV files in the resources directory. Two lookups are then tried at their boundaries: a
 * date gives a period number, a span gives a tier. The interest tests build on both: an interval
 * is cut at the rate changes, and each segment is charged its period's rate in the tier the caller
 * passes.
 */
#include "core/rates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/lpr.h"
#include "core/money.h"
#include "worked_example.h"

namespace tallivo {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid ISO date. The dates read
// from the CSV files go through here too.
DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

// A plain CSV file (no quotes) as rows of cells.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  // An ASSERT would need a function returning void, so a file that cannot be opened is only
  // recorded here. The result is then empty, and the callers' ASSERT on the row count stops the
  // test before any row is indexed.
  EXPECT_TRUE(in) << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    // With CRLF line ends the last cell would otherwise keep its '\r', and the comparison of the
    // LPR header row would fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::istringstream fields(line);
    // Splitting this way drops an empty cell after a trailing comma: "a,b," gives two cells. The
    // callers check the number of cells before they index them.
    std::string cell;
    while (std::getline(fields, cell, ',')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// The whole table as the central bank published it: each period's first day
// and its five cells, written as the two-decimal figures of the notices.
TEST(RateTable, EveryDateAndCell) {
  const struct {
    const char* from;
    const char* cells[5];
  } rows[] = {
      {"1991-04-21", {"8.10", "8.64", "9.00", "9.54", "9.72"}},
      {"1993-05-15", {"8.82", "9.36", "10.80", "12.06", "12.24"}},
      {"1993-07-11", {"9.00", "10.98", "12.24", "13.86", "14.04"}},
      {"1995-01-01", {"9.00", "10.98", "12.96", "14.58", "14.76"}},
      {"1995-07-01", {"10.08", "12.06", "13.50", "15.12", "15.30"}},
      {"1996-05-01", {"9.72", "10.98", "13.14", "14.94", "15.12"}},
      {"1996-08-23", {"9.18", "10.08", "10.98", "11.70", "12.42"}},
      {"1997-10-23", {"7.65", "8.64", "9.36", "9.90", "10.53"}},
      {"1998-03-25", {"7.02", "7.92", "9.00", "9.72", "10.35"}},
      {"1998-07-01", {"6.57", "6.93", "7.11", "7.65", "8.01"}},
      {"1998-12-07", {"6.12", "6.39", "6.66", "7.20", "7.56"}},
      {"1999-06-10", {"5.58", "5.85", "5.94", "6.03", "6.21"}},
      {"2002-02-21", {"5.04", "5.31", "5.49", "5.58", "5.76"}},
      {"2004-10-29", {"5.22", "5.58", "5.76", "5.85", "6.12"}},
      {"2006-04-28", {"5.40", "5.85", "6.03", "6.12", "6.39"}},
      {"2006-08-19", {"5.58", "6.12", "6.30", "6.48", "6.84"}},
      {"2007-03-18", {"5.67", "6.39", "6.57", "6.75", "7.11"}},
      {"2007-05-19", {"5.85", "6.57", "6.75", "6.93", "7.20"}},
      {"2007-07-21", {"6.03", "6.84", "7.02", "7.20", "7.38"}},
      {"2007-08-22", {"6.21", "7.02", "7.20", "7.38", "7.56"}},
      {"2007-09-15", {"6.48", "7.29", "7.47", "7.65", "7.83"}},
      {"2007-12-21", {"6.57", "7.47", "7.56", "7.74", "7.83"}},
      {"2008-09-16", {"6.21", "7.20", "7.29", "7.56", "7.74"}},
      {"2008-10-09", {"6.12", "6.93", "7.02", "7.29", "7.47"}},
      {"2008-10-30", {"6.03", "6.66", "6.75", "7.02", "7.20"}},
      {"2008-11-27", {"5.04", "5.58", "5.67", "5.94", "6.12"}},
      {"2008-12-23", {"4.86", "5.31", "5.40", "5.76", "5.94"}},
      {"2010-10-20", {"5.10", "5.56", "5.60", "5.96", "6.14"}},
      {"2010-12-26", {"5.35", "5.81", "5.85", "6.22", "6.40"}},
      {"2011-02-09", {"5.60", "6.06", "6.10", "6.45", "6.60"}},
      {"2011-04-06", {"5.85", "6.31", "6.40", "6.65", "6.80"}},
      {"2011-07-07", {"6.10", "6.56", "6.65", "6.90", "7.05"}},
      {"2012-06-08", {"5.85", "6.31", "6.40", "6.65", "6.80"}},
      {"2012-07-06", {"5.60", "6.00", "6.15", "6.40", "6.55"}},
      {"2014-11-22", {"5.60", "5.60", "6.00", "6.00", "6.15"}},
      {"2015-03-01", {"5.35", "5.35", "5.75", "5.75", "5.90"}},
      {"2015-05-11", {"5.10", "5.10", "5.50", "5.50", "5.65"}},
      {"2015-06-28", {"4.85", "4.85", "5.25", "5.25", "5.40"}},
      {"2015-08-26", {"4.60", "4.60", "5.00", "5.00", "5.15"}},
      {"2015-10-24", {"4.35", "4.35", "4.75", "4.75", "4.90"}},
  };
  // The loop below indexes rows up to kRatePeriodCount, so a period added to the table without a
  // row here must stop the test first.
  ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kRatePeriodCount));
  // Periods are numbered from 1 while both arrays start at 0, hence k - 1. Number 0 is left for
  // dates before the first period.
  for (int k = 1; k <= kRatePeriodCount; ++k) {
    const auto& row = rows[k - 1];
    EXPECT_EQ(RateChangeDates[k - 1], D(row.from)) << "period " << k;
    for (int t = 0; t < 5; ++t) {
      // The nearest double to the two-decimal figure.
      EXPECT_EQ(BenchmarkTable::BuiltIn().Rate(k, RateTier(t)), std::strtod(row.cells[t], nullptr))
          << "period " << k << " (" << row.from << "), tier " << t;
    }
  }
}

// The rows after 2012-06-08 and the LPR list are kept as the CSV files they
// were taken from (resources/rates); the tables of the program must say the
// same, cell for cell.
TEST(RateTable, TablesAgreeWithTheRateFiles) {
  const auto benchmark = ReadCsv(std::string(TALLIVO_RESOURCES_DIR) + "/rates/benchmark-after-2012-06-08.csv");
  ASSERT_EQ(benchmark.size(), 8u);  // header and seven changes
  EXPECT_EQ(benchmark[0][0], "effective");
  for (std::size_t i = 1; i < benchmark.size(); ++i) {
    // File row 1 is period 34 (2012-07-06) and row 7 is period 40 (2015-10-24). Period 33,
    // starting 2012-06-08, is the last one the file leaves out.
    const int k = 33 + static_cast<int>(i);
    // The date and five tier cells are needed; further columns are allowed and not read.
    ASSERT_GE(benchmark[i].size(), 6u);
    EXPECT_EQ(RateChangeDates[k - 1], D(benchmark[i][0].c_str())) << benchmark[i][0];
    for (int t = 0; t < 5; ++t) {
      EXPECT_EQ(BenchmarkTable::BuiltIn().Rate(k, RateTier(t)), std::strtod(benchmark[i][1 + t].c_str(), nullptr))
          << benchmark[i][0] << ", tier " << t;
    }
  }

  const auto lpr = ReadCsv(std::string(TALLIVO_RESOURCES_DIR) + "/rates/lpr.csv");
  // One more for the header. Equal sizes also keep the index i - 1 below within the built-in list.
  ASSERT_EQ(lpr.size(), BuiltInLprPublications.size() + 1);
  EXPECT_EQ(lpr[0], (std::vector<std::string>{"published", "lpr_1y", "lpr_5y_plus"}));
  for (std::size_t i = 1; i < lpr.size(); ++i) {
    // Rows are matched by position, so the file and the built-in list must keep the same order as
    // well as the same entries.
    const LprPublication& p = BuiltInLprPublications[i - 1];
    ASSERT_EQ(lpr[i].size(), 3u);
    EXPECT_EQ(p.date, D(lpr[i][0].c_str())) << lpr[i][0];
    EXPECT_EQ(p.one_year, std::strtod(lpr[i][1].c_str(), nullptr)) << lpr[i][0];
    EXPECT_EQ(p.over_five_years, std::strtod(lpr[i][2].c_str(), nullptr)) << lpr[i][0];
  }
}

// Most changes are tried on the day before and on the day itself, since a period starts on its
// change date: 2008-12-22 is still period 26, 2008-12-23 already 27. Dates before the table give
// 0, and the last period has no end, so 2030 is still 40.
TEST(RateTable, PeriodOfADate) {
  const struct {
    const char* date;
    int period;
  } cases[] = {
      {"1991-04-20", 0}, {"1991-04-21", 1},  {"1993-05-14", 1},  {"1993-05-15", 2},
      {"2008-12-22", 26}, {"2008-12-23", 27}, {"2012-06-07", 32}, {"2012-06-08", 33},
      {"2012-07-05", 33}, {"2012-07-06", 34}, {"2014-11-21", 34}, {"2014-11-22", 35},
      {"2015-10-23", 39}, {"2015-10-24", 40}, {"2030-01-01", 40}, {"1900-01-01", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BenchmarkTable::BuiltIn().PeriodIndex(D(c.date)), c.period) << c.date;
  // Both lookups chained: the date gives period 27, whose first cell is 4.86.
  EXPECT_EQ(BenchmarkTable::BuiltIn().Rate(BenchmarkTable::BuiltIn().PeriodIndex(D("2008-12-23")), RateTier::UpToSixMonths), 4.86);
}

// Each tier includes its upper bound, and a single day more moves to the next: 0/6/0 is still the
// first tier, 0/6/1 the second; 5/0/0 is the fourth, 5/0/1 the last. An empty span falls in the
// first tier.
TEST(RateTable, TierOfASpan) {
  const struct {
    Span span;
    RateTier tier;
  } cases[] = {
      {{0, 0, 0}, RateTier::UpToSixMonths}, {{0, 6, 0}, RateTier::UpToSixMonths},
      {{0, 6, 1}, RateTier::UpToOneYear},   {{0, 11, 30}, RateTier::UpToOneYear},
      {{1, 0, 0}, RateTier::UpToOneYear},   {{1, 0, 1}, RateTier::UpToThreeYears},
      {{2, 11, 30}, RateTier::UpToThreeYears}, {{3, 0, 0}, RateTier::UpToThreeYears},
      {{3, 1, 0}, RateTier::UpToFiveYears}, {{4, 0, 0}, RateTier::UpToFiveYears},
      {{5, 0, 0}, RateTier::UpToFiveYears}, {{5, 0, 1}, RateTier::OverFiveYears},
      {{12, 3, 4}, RateTier::OverFiveYears},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RateTierForSpan(c.span), c.tier)
        << c.span.years << '/' << c.span.months << '/' << c.span.days;
  }
  EXPECT_EQ(RateTierLabel(RateTier::UpToOneYear), "六个月至一年（含一年）");
}

// Across 2012-06-08 and 2012-07-06: 10000, 2012-01-08 … 2012-12-08, tier 1.
TEST(SegmentedInterest, ThreePeriodsDoubled) {
  const auto result = SegmentedBenchmarkInterest(BenchmarkTable::BuiltIn(), 10000, D("2012-01-08"),
                                                 D("2012-12-08"), RateTier::UpToOneYear, 2);
  EXPECT_EQ(SegmentDetailLines(result.segments), testing::worked_example::DetailLines());
  // The total comes from unrounded segments. Doubled, they are 546.667, 98.156 and 506.667, which
  // add up to 1151.489; adding the amounts already rounded to cents would give 1151.50, and
  // doubling the single total 575.74 would give 1151.48.
  EXPECT_EQ(FormatMoney(result.total), "1151.49");
  ASSERT_EQ(result.segments.size(), 3u);
  EXPECT_EQ(result.segments[0].period, 32);
  EXPECT_EQ(result.segments[2].period, 34);
}

TEST(SegmentedInterest, ThreePeriodsSingle) {
  const auto result = SegmentedBenchmarkInterest(BenchmarkTable::BuiltIn(), 10000, D("2012-01-08"),
                                                 D("2012-12-08"), RateTier::UpToOneYear, 1);
  ASSERT_EQ(result.segments.size(), 3u);
  // Whole months count as twelfths of a year: 2012-01-08 to 2012-06-08 is five months, 10000 ×
  // 6.56% × 5/12 = 273.33.
  EXPECT_EQ(FormatMoney(result.segments[0].interest), "273.33");
  // Odd days count as 360ths of a year: 28 days to 2012-07-06 give 10000 × 6.31% × 28/360 = 49.08.
  EXPECT_EQ(FormatMoney(result.segments[1].interest), "49.08");
  // Months and days together: five months and two days at 6.00% are 152/360 of a year, 253.33.
  EXPECT_EQ(FormatMoney(result.segments[2].interest), "253.33");
  EXPECT_EQ(FormatMoney(result.total), "575.74");
}

TEST(SegmentedInterest, SingleSegmentAndZeroSpans) {
  auto one = SegmentedBenchmarkInterest(BenchmarkTable::BuiltIn(), 10000, D("2013-01-01"),
                                        D("2013-04-01"), RateTier::UpToSixMonths, 2);
  ASSERT_EQ(SegmentDetailLines(one.segments).size(), 1u);
  // Three months at 5.60%, doubled: 10000 × 5.60% × 3/12 × 2 = 280.00. The first detail line has
  // its own layout, with a newline in front and two spaces before the amount; later lines have no
  // newline in front and one space.
  EXPECT_EQ(SegmentDetailLines(one.segments)[0], "\n     基准利率5.60计算期间 20130101至20130401共0年3个月0天  金额280.00\n");

  auto same = SegmentedBenchmarkInterest(BenchmarkTable::BuiltIn(), 10000, D("2012-07-01"),
                                         D("2012-07-01"), RateTier::UpToSixMonths, 2);
  // Equal start and end dates still give one segment, so there is a line to show even when the
  // interest is zero.
  ASSERT_EQ(SegmentDetailLines(same.segments).size(), 1u);
  EXPECT_EQ(same.total, 0);
  EXPECT_NE(SegmentDetailLines(same.segments)[0].find("共0年0个月0天  金额0.00"), std::string::npos);

  // An end on a change date opens a last segment of zero length, still listed.
  auto on_change = SegmentedBenchmarkInterest(BenchmarkTable::BuiltIn(), 10000, D("2008-12-01"),
                                              D("2008-12-23"), RateTier::UpToSixMonths, 2);
  ASSERT_EQ(SegmentDetailLines(on_change.segments).size(), 2u);
  EXPECT_EQ(SegmentDetailLines(on_change.segments)[1], "     基准利率4.86计算期间20081223至20081223共0年0个月0天 金额0.00\n");
}

// Each segment is charged for its own span, which need not add up to the span
// of the whole interval.
TEST(SegmentedInterest, SegmentsMeasureTheirOwnSpans) {
  auto r = SegmentedBenchmarkInterest(BenchmarkTable::BuiltIn(), 10000, D("2011-01-31"),
                                      D("2011-03-01"), RateTier::UpToSixMonths, 1);
  ASSERT_EQ(r.segments.size(), 2u);
  // From 01-31 to the change on 02-09 is 9 days, and from there to 03-01 is 20. The sum is 29
  // days, although the interval contains the whole of February, which measured in one piece would
  // count as a month.
  EXPECT_EQ(r.segments[0].span, (Span{0, 0, 9}));
  EXPECT_EQ(r.segments[1].span, (Span{0, 0, 20}));
  EXPECT_EQ(SegmentDetailLines(r.segments)[0].substr(0, 1), "\n");
  EXPECT_NE(SegmentDetailLines(r.segments)[1].substr(0, 1), "\n");
}

// Every period, 1991-04-21 … 2026-12-15, tier 4, doubled: 5107023.89 as
// worked out segment by segment from the published rates in exact decimals.
TEST(SegmentedInterest, AllPeriods) {
  auto r = SegmentedBenchmarkInterest(BenchmarkTable::BuiltIn(), 1000000, D("1991-04-21"),
                                      D("2026-12-15"), RateTier::OverFiveYears, 2);
  // The start is the first day of period 1, so no day lies before the table, and each of the 40
  // periods gives one segment.
  EXPECT_EQ(SegmentDetailLines(r.segments).size(), 40u);
  EXPECT_EQ(FormatMoney(r.total), "5107023.89");
  // The last segment traced: 1000000 × 4.90% × 2 = 98000 a year, times 11 years, 1 month and 22
  // days (11 + 1/12 + 22/360), is 1092155.56.
  EXPECT_EQ(SegmentDetailLines(r.segments).back(),
            "     基准利率4.90计算期间20151024至20261215共11年1个月22天 金额1092155.56\n");
}

}  // namespace
}  // namespace tallivo
