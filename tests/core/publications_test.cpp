// What the tables ought to know by a day: the LPR's publication day by the
// rule (held against every publication of the published list), a
// publication due and missing, the publications a period takes from
// outside the program, and the check of one entered by hand.
#include "core/publications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/reports.h"
#include "core/sheet.h"

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

// The built-in lists with `extra` publications from `source`, judged on `today`.
CalculationData Tables(const char* today, std::vector<LprPublication> extra = {},
                       EntrySource source = EntrySource::kManual) {
  std::vector<LprSource> sources;
  for (const LprPublication& p : extra) sources.push_back({p.date, source});
  CalculationData data(LprPublicationsWith(extra), HolidayCalendar(), sources);
  if (today != nullptr) data.set_today(D(today));
  return data;
}

// Every publication of resources/rates/lpr.csv came on the day the rule
// gives with the built-in holiday calendar, but two: February 2021, when the
// 20th was a make-up Saturday and the rate came on Monday the 22nd, and
// September 2026, when the 20th was a make-up Sunday (the 21st is taken).
TEST(Publications, EveryPublicationOnItsDayButTheTwoKnownExceptions) {
  std::ifstream in(TALLIVO_RESOURCES_DIR "/rates/lpr.csv");
  ASSERT_TRUE(in);
  std::string line;
  std::getline(in, line);
  ASSERT_EQ(line, "published,lpr_1y,lpr_5y_plus");
  const HolidayCalendar calendar;
  std::map<std::string, std::string> exceptions;  // published → the rule's day
  int count = 0;
  while (std::getline(in, line)) {
    const std::string published = line.substr(0, line.find(','));
    const CivilDate date = FromSerial(D(published.c_str()));
    const std::string rule = FormatIsoDate(LprPublicationDay(date.year, date.month, calendar));
    if (rule != published) exceptions[published] = rule;
    ++count;
  }
  EXPECT_EQ(count, kBuiltInLprCount);
  EXPECT_EQ(exceptions, (std::map<std::string, std::string>{{"2021-02-22", "2021-02-20"},
                                                            {"2026-09-21", "2026-09-20"}}));
  // The rule's steps: a plain 20th; a Saturday; the Spring Festival of 2026
  // (02-15 … 02-23 off); a make-up Sunday, which is a working day.
  EXPECT_EQ(LprPublicationDay(2026, 10, calendar), D("2026-10-20"));
  EXPECT_EQ(LprPublicationDay(2026, 12, calendar), D("2026-12-21"));
  EXPECT_EQ(LprPublicationDay(2026, 2, calendar), D("2026-02-24"));
  EXPECT_EQ(LprPublicationDay(2026, 9, calendar), D("2026-09-20"));
}

TEST(Publications, AMissingPublicationIsTheFirstDueOneThePeriodReaches) {
  const MissingLpr december{D("2026-12-21"), D("2026-11-20")};
  const struct {
    const char* today;
    const char* from;
    const char* end;  // not included
    std::optional<MissingLpr> missing;
  } cases[] = {
      {"2027-01-04", "2026-06-01", "2027-01-04", december},
      {"2027-01-04", "2026-12-22", "2026-12-23", december},  // wholly after it
      {"2027-01-04", "2019-01-01", "2026-12-22", december},  // one day at its rate
      {"2027-01-04", "2019-01-01", "2026-12-21", std::nullopt},  // up to its day, not into it
      {"2026-12-20", "2026-06-01", "2027-06-01", std::nullopt},  // not due yet
      {"2026-12-21", "2026-06-01", "2027-06-01", december},      // due on the day
      {"2027-03-01", "2026-06-01", "2027-06-01", december},      // the first of three
      {"2027-01-04", "2010-01-01", "2019-08-20", std::nullopt},  // before the LPR
      {nullptr, "2026-06-01", "2027-06-01", std::nullopt},       // no day: nothing due
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.today ? c.today : "-") + " " + c.from + " " + c.end);
    EXPECT_EQ(MissingLprPublication(Tables(c.today), D(c.from), D(c.end)), c.missing);
  }
  EXPECT_EQ(MissingLprText(december),
            "2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；如已公布，请在【数据】页添加。");

  // With December added, January 2027 (due on Wednesday the 20th) is next.
  const std::vector<LprPublication> dec{{D("2026-12-21"), 3.0, 3.5}};
  EXPECT_EQ(MissingLprPublication(Tables("2027-01-04", dec), D("2026-06-01"), D("2027-06-01")), std::nullopt);
  EXPECT_EQ(MissingLprPublication(Tables("2027-01-20", dec), D("2026-06-01"), D("2027-06-01")),
            (MissingLpr{D("2027-01-20"), D("2026-12-21")}));
  // A gap: January entered, December not. December's days run to the 20th
  // of January; a period after it takes January's rate and misses nothing.
  const std::vector<LprPublication> jan{{D("2027-01-20"), 2.9, 3.4}};
  EXPECT_EQ(MissingLprPublication(Tables("2027-02-01", jan), D("2027-01-01"), D("2027-01-10")), december);
  EXPECT_EQ(MissingLprPublication(Tables("2027-02-01", jan), D("2027-01-20"), D("2027-01-31")), std::nullopt);
}

TEST(Publications, ThePublicationsOfAPeriodFromOutsideTheProgram) {
  const std::vector<LprPublication> extra{{D("2026-11-20"), 2.95, 3.45}, {D("2026-12-21"), 2.9, 3.4}};
  const CalculationData tables = Tables("2027-01-04", extra);
  // The one in effect at the start counts; one after the end does not.
  EXPECT_EQ(LprSourcesOfPeriod(tables, D("2026-12-01"), D("2027-01-04")),
            (std::vector<LprSource>{{D("2026-11-20"), EntrySource::kManual},
                                    {D("2026-12-21"), EntrySource::kManual}}));
  EXPECT_EQ(LprSourcesOfPeriod(tables, D("2026-06-01"), D("2026-11-20")), std::vector<LprSource>{});
  EXPECT_EQ(LprSourceLine({D("2026-12-21"), EntrySource::kManual}), "LPR 2026年12月21日：用户录入");
}

TEST(Publications, APublicationEnteredByHandIsChecked) {
  const CalculationData tables = Tables("2027-01-04");
  const struct {
    const char* date;
    const char* one;
    const char* five;
    const char* error;    // or null
    const char* summary;  // when there is no error
    const char* warning;  // or null
  } cases[] = {
      {"2026-12-21", "3.00", "3.50", nullptr, "新增 2026年12月21日：一年期3.00%，五年期以上3.50%", nullptr},
      {"2026年12月21日", "2.9", "3.400", nullptr, "新增 2026年12月21日：一年期2.90%，五年期以上3.40%", nullptr},
      {"2026-11-20", "2.90", "3.40", nullptr,
       "更正 2026年11月20日：一年期3.00%→2.90%，五年期以上3.50%→3.40%", nullptr},
      {"2026-12-22", "3", "3.5", nullptr, "新增 2026年12月22日：一年期3.00%，五年期以上3.50%",
       "按公布规则，2026年12月的LPR应于2026年12月21日公布，请核对公布日。"},
      {"2026-11-20", "3.00", "3.50", "2026年11月20日的LPR已收录，利率相同，无需录入。", nullptr, nullptr},
      {"2026-11-23", "3.00", "3.50", "已收录2026年11月20日的LPR；同月只公布一次，更正请用该日期。", nullptr,
       nullptr},
      {"2027-01-20", "3.00", "3.50", "2027年1月20日晚于今天（2027年1月4日），尚未公布。", nullptr, nullptr},
      {"2019-07-22", "4.31", "4.85", "LPR自2019年8月20日起公布，2019年7月22日没有LPR。", nullptr, nullptr},
      {"2026-12-21", "0", "3.50", "一年期LPR须大于0且小于20。", nullptr, nullptr},
      {"2026-12-21", "3.00", "20", "五年期以上LPR须大于0且小于20。", nullptr, nullptr},
      {"2026-12-21", "3.005", "3.50", "一年期LPR最多两位小数。", nullptr, nullptr},
      {"2026-12-21", "-1", "3.50", "一年期LPR：利率不能为负数。", nullptr, nullptr},
      {"2026-12-21", "3.00", "abc", "五年期以上LPR：“abc”不是有效的数值。", nullptr, nullptr},
      {"2026-12-32", "3.00", "3.50", "公布日：'2026-12-32' 不是有效的日期（应为 yyyy-mm-dd）", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.one + " " + c.five);
    const LprEntryCheck check = CheckLprEntry(tables, c.date, c.one, c.five);
    EXPECT_EQ(check.error, c.error ? c.error : "");
    if (c.error) continue;
    EXPECT_EQ(LprEntrySummary(check), c.summary);
    EXPECT_EQ(check.warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
  }
  // The rates are the nearest doubles to their two-decimal figures, as the
  // data file's entries read.
  EXPECT_EQ(CheckLprEntry(tables, "2026-12-21", "2.9", "3.45").entry,
            (LprPublication{D("2026-12-21"), 2.9, 3.45}));
}

// The damages of 100000 from 2026-06-01 to 2027-01-04 at the LPR, once, on
// 2027-01-04: the December publication is missing, and the report, the
// value's warnings and the sheet say so; with it entered by hand they do
// not, and the sheet names it as entered by hand.
TEST(Publications, DamagesSayWhatIsMissingAndWhereTheRatesCameFrom) {
  const DamagesValue missing = ComputeDamages("100000", "1", DamagesOption::Lpr, D("2026-06-01"),
                                              D("2027-01-04"), Tables("2027-01-04"));
  const std::string text = MissingLprText({D("2026-12-21"), D("2026-11-20")});
  EXPECT_EQ(missing.warnings, std::vector<std::string>{text});
  const std::vector<std::string> lines = ReportLines(DamagesReport(missing));
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[4], " 倍数：1 最新收录LPR：2026年11月20日");
  EXPECT_EQ(lines[5], " 提示：2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；");
  EXPECT_EQ(lines[6], "       如已公布，请在【数据】页添加。");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), " " + text), 0);  // said once
  const Sheet sheet = DamagesSheet(missing, D("2027-01-04"));
  EXPECT_NE(std::find(sheet.results.begin(), sheet.results.end(), SheetItem("提示", text)), sheet.results.end());

  const DamagesValue entered = ComputeDamages("100000", "1", DamagesOption::Lpr, D("2026-06-01"), D("2027-01-04"),
                                              Tables("2027-01-04", {{D("2026-12-21"), 3.0, 3.5}}));
  EXPECT_TRUE(entered.warnings.empty());
  EXPECT_EQ(ReportLines(DamagesReport(entered))[5], "");
  const Sheet basis = DamagesSheet(entered, D("2027-01-04"));
  EXPECT_EQ(basis.basis.back(), "LPR 2026年12月21日：用户录入");
  EXPECT_EQ(std::count_if(basis.results.begin(), basis.results.end(),
                          [](const SheetItem& item) { return item.label == "提示"; }),
            0);
  // The agreed rates read no list and miss nothing.
  EXPECT_TRUE(ComputeDamages("100000", "0.05", DamagesOption::DailyRate, D("2026-06-01"), D("2027-01-04"),
                             Tables("2027-01-04"))
                  .warnings.empty());
}

}  // namespace
}  // namespace tallivo
