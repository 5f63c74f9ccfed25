// The statutory periods of the date calculator: each fills a count and a
// unit, and the deadline it gives carries its name and article. End dates
// come from a calendar and the State Council's 2027 arrangement.
#include "core/periods.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/deadline.h"

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

TEST(StatutoryPeriods, NamesAreUniqueAndFoundAgain) {
  std::set<std::string_view> keys;
  for (const StatutoryPeriod& period : StatutoryPeriods()) {
    SCOPED_TRACE(period.key);
    EXPECT_TRUE(keys.insert(period.key).second);
    // Short, stable, plain ASCII for the command line.
    for (const char c : period.key) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '-');
    EXPECT_EQ(FindStatutoryPeriod(period.key), period);
    EXPECT_GT(period.count, 0);
    EXPECT_FALSE(period.article.empty());
  }
  EXPECT_EQ(keys.size(), 14u);
  EXPECT_EQ(FindStatutoryPeriod("appeal"), std::nullopt);
  EXPECT_EQ(FindStatutoryPeriod(""), std::nullopt);
}

// One period of each kind: days, months, years, a floor; of 民事诉讼法 and of
// the other laws named.
TEST(StatutoryPeriods, EachKindFillsTheCountAndNamesItsArticle) {
  struct Case {
    const char* key;
    const char* start;
    const char* end;
    const char* line;        // under the result
    const char* roll_over;   // RollOverText
  };
  const HolidayCalendar calendar;
  for (const Case& c : {
           // 15 days from Friday 2027-01-22: Saturday 2027-02-06, in 春节.
           Case{"appeal-judgment", "2027-01-22", "2027-02-06",
                "上诉期（判决）15日（《民事诉讼法》第一百七十一条）",
                "2027-02-14 星期日 调休上班日（2月5日至2月13日 春节放假）"},
           Case{"appeal-ruling", "2026-12-01", "2026-12-11",
                "上诉期（裁定）10日（《民事诉讼法》第一百七十一条）", ""},
           Case{"foreign-public-notice", "2026-08-02", "2026-10-01",
                "涉外：公告送达60日（《民事诉讼法》第二百八十三条）",
                "2026-10-08 星期四（10月1日至10月7日 国庆节放假）"},
           Case{"evidence", "2027-03-01", "2027-03-16",
                "举证期限（普通程序）不少于15日（《民诉法解释》第九十九条）", ""},
           // Six months from the last day of August: the last day of February.
           Case{"retrial", "2026-08-31", "2027-02-28",
                "申请再审6个月（《民事诉讼法》第二百一十六条）", "2027-03-01 星期一"},
           Case{"set-aside-award", "2026-11-30", "2027-02-28",
                "申请撤销仲裁裁决3个月（《仲裁法》（2025年修订）第七十二条）", "2027-03-01 星期一"},
           Case{"enforcement", "2025-10-01", "2027-10-01",
                "申请执行2年（《民事诉讼法》第二百五十条）",
                "2027-10-08 星期五（10月1日至10月7日 国庆节放假）"},
           Case{"limitation", "2024-02-29", "2027-02-28",
                "诉讼时效3年（《民法典》第一百八十八条）", "2027-03-01 星期一"},
       }) {
    SCOPED_TRACE(c.key);
    const std::optional<StatutoryPeriod> period = FindStatutoryPeriod(c.key);
    ASSERT_TRUE(period);
    const std::optional<DaySerial> end = AddPeriod(D(c.start), period->count, period->unit);
    ASSERT_TRUE(end);
    EXPECT_EQ(FormatIsoDate(*end), c.end);
    const Deadline deadline = DescribeDeadline(
        D(c.start), *end, DeadlineCount{std::to_string(period->count), period->unit, period},
        calendar);
    ASSERT_NE(deadline.period(), nullptr);
    EXPECT_EQ(PeriodLine(*deadline.period()), c.line);
    EXPECT_EQ(RollOverText(deadline.notes), c.roll_over);
    EXPECT_EQ(deadline.notes.uncovered_year, std::nullopt);
  }
  // A count of the user's own names no period.
  EXPECT_EQ(DescribeDeadline(D("2027-01-22"), D("2027-02-06"), DeadlineCount{"15"}, calendar).period(),
            nullptr);
}

}  // namespace
}  // namespace tallivo
