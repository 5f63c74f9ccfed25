// The State Council's holiday notices read into days: every published notice
// of the fixtures gives the built-in arrangement of its year day for day
// (with the later notices that changed 2019 and 2020 applied), and a notice
// that contradicts the calendar, or says what the reader cannot read, is
// handed back, never guessed.
#include "core/notice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tallivo {
namespace {

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(NOTICES_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The days, their kind and their holiday, without where they came from.
struct Day {
  std::string date;
  bool working;
  std::string name;
  friend bool operator==(const Day&, const Day&) = default;
};
std::vector<Day> Days(const std::vector<ArrangedDay>& days) {
  std::vector<Day> plain;
  for (const ArrangedDay& d : days) plain.push_back({FormatIsoDate(d.day), d.working, d.name});
  return plain;
}
void PrintTo(const Day& d, std::ostream* os) {
  *os << d.date << (d.working ? " 上班 " : " 放假 ") << d.name;
}

// The notices of a year, one after the other, from nothing.
std::vector<ArrangedDay> Imported(int year, const std::vector<std::string>& files) {
  std::vector<ArrangedDay> days;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const NoticeReading notice = ReadNotice(Fixture(file), year);
    for (const NoticeText& t : notice.faults) ADD_FAILURE() << t.line << " " << t.text << " " << t.reason;
    for (const NoticeText& t : notice.unread) ADD_FAILURE() << t.line << " " << t.text << " " << t.reason;
    EXPECT_TRUE(notice.Readable());
    const NoticeOutcome outcome = ArrangementAfterNotice(days, notice);
    EXPECT_TRUE(outcome.problems.empty());
    for (const ArrangedDay& day : outcome.days) EXPECT_EQ(day.source, EntrySource::kNotice);
    days = outcome.days;
  }
  return days;
}

TEST(Notice, EveryPublishedNoticeGivesTheBuiltInDaysOfItsYear) {
  const HolidayCalendar built_in;
  const struct {
    int year;
    std::vector<std::string> files;
  } years[] = {
      {2008, {"2008.txt"}},
      {2019, {"2019.txt", "2019-amended.txt"}},
      {2020, {"2020.txt", "2020-extended.txt"}},
      {2024, {"2024.txt"}},
      {2025, {"2025.txt"}},
      {2026, {"2026.txt"}},
      {2027, {"2027.txt"}},
  };
  for (const auto& y : years) {
    SCOPED_TRACE(y.year);
    EXPECT_EQ(Days(Imported(y.year, y.files)), Days(built_in.Arrangement(y.year)));
  }
  // 2015: the built-in year has the days off of the 70th anniversary of the
  // victory, 9月3日 to 5日 with Sunday 9月6日 worked, which a notice of their
  // own set (国务院关于中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日调休放假的通知,
  // not among the fixtures); the year's notice gives every other day.
  std::vector<Day> expected = Days(built_in.Arrangement(2015));
  std::erase_if(expected, [](const Day& d) { return d.name == "抗日战争暨世界反法西斯战争胜利70周年纪念日"; });
  EXPECT_EQ(expected.size(), Days(built_in.Arrangement(2015)).size() - 4);
  EXPECT_EQ(Days(Imported(2015, {"2015.txt"})), expected);
}

TEST(Notice, ItemsAsTheReaderTakesThem) {
  // 2008: 元旦 reaches back into 2007 (its December dates without a year),
  // and the make-up days before 国庆 are written only as 公休日 moved into
  // the holiday; 6月8日 of 端午, moved the same way, lies inside it.
  const NoticeReading y2008 = ReadNotice(Fixture("2008.txt"), 2008);
  ASSERT_EQ(y2008.holidays.size(), 7u);
  EXPECT_EQ(y2008.kind, NoticeKind::kArrangement);
  EXPECT_EQ(y2008.title, "国务院办公厅关于2008年部分节假日安排的通知");
  const NoticeHoliday& new_year = y2008.holidays[0];
  EXPECT_EQ(new_year.name, "元旦");
  EXPECT_EQ(new_year.days_off, (std::vector<DaySerial>{D("2007-12-30"), D("2007-12-31"), D("2008-01-01")}));
  EXPECT_EQ(new_year.working_days, std::vector<DaySerial>{D("2007-12-29")});
  EXPECT_TRUE(new_year.moved_working_days.empty());  // 上班 says it too
  EXPECT_EQ(y2008.holidays[3].name, "劳动节");          // “五一”国际劳动节
  EXPECT_TRUE(y2008.holidays[4].working_days.empty());  // 端午
  EXPECT_EQ(y2008.holidays[4].days_off.size(), 3u);
  const NoticeHoliday& national_day = y2008.holidays[6];
  EXPECT_EQ(national_day.working_days, (std::vector<DaySerial>{D("2008-09-27"), D("2008-09-28")}));
  EXPECT_EQ(national_day.moved_working_days, national_day.working_days);
  EXPECT_EQ(national_day.days_off.front(), D("2008-09-29"));
  EXPECT_EQ(national_day.days_off.back(), D("2008-10-05"));

  // A change names its holiday in the title only; an extension runs a
  // holiday on.
  const NoticeReading may_day = ReadNotice(Fixture("2019-amended.txt"), 2019);
  EXPECT_EQ(may_day.kind, NoticeKind::kChange);
  EXPECT_EQ(may_day.subject, "劳动节");
  ASSERT_EQ(may_day.holidays.size(), 1u);
  EXPECT_EQ(may_day.holidays[0].working_days, (std::vector<DaySerial>{D("2019-04-28"), D("2019-05-05")}));
  const NoticeReading extension = ReadNotice(Fixture("2020-extended.txt"), 2020);
  EXPECT_EQ(extension.kind, NoticeKind::kExtension);
  ASSERT_EQ(extension.holidays.size(), 1u);
  EXPECT_EQ(extension.holidays[0].name, "春节");
  EXPECT_EQ(extension.holidays[0].extended_to, D("2020-02-02"));

  // 2024's encouragement to rest on 除夕 arranges nothing.
  const NoticeReading y2024 = ReadNotice(Fixture("2024.txt"), 2024);
  ASSERT_EQ(y2024.passed_over.size(), 1u);
  EXPECT_EQ(y2024.passed_over[0].text, "鼓励各单位结合带薪年休假等制度落实，安排职工在除夕（2月9日）休息。");
  EXPECT_EQ(y2024.passed_over[0].line, 3);
  for (const char* file : {"2008.txt", "2015.txt", "2019.txt", "2020.txt", "2025.txt", "2026.txt", "2027.txt"}) {
    EXPECT_TRUE(ReadNotice(Fixture(file), std::stoi(file)).passed_over.empty()) << file;
  }
}

// The item of 春节 2027 as a copied web page has it (ASCII brackets and
// commas, spaces, the item broken over two lines), with the preamble and
// the signature around it: the same days as the notice's own form.
TEST(Notice, CopiedFormsReadAlike) {
  const std::string copied =
      "各省、自治区、直辖市人民政府，国务院各部委、各直属机构：\n"
      "  经国务院批准，现将2027年元旦、春节、清明节、劳动节、端午节、中秋节和国庆节放假调休日期的具体安排通知如下。\r\n"
      "二、春节: 2月5日(农历除夕、周五)至13日(农历正月初八、周六)放假调休,共9天。\n"
      "1月31日(周日)、\n"
      "２月１４日（周日）上班。\n"
      "国务院办公厅\n"
      "2026年11月5日\n";
  const NoticeReading notice = ReadNotice(copied, 2027);
  EXPECT_TRUE(notice.faults.empty());
  EXPECT_TRUE(notice.unread.empty());
  ASSERT_EQ(notice.holidays.size(), 1u);
  const NoticeHoliday& spring = notice.holidays[0];
  EXPECT_EQ(spring.name, "春节");
  EXPECT_EQ(spring.days_off.size(), 9u);
  EXPECT_EQ(spring.days_off.front(), D("2027-02-05"));
  EXPECT_EQ(spring.working_days, (std::vector<DaySerial>{D("2027-01-31"), D("2027-02-14")}));
}

// What the reader refuses: a fault stops the notice, text it cannot read is
// handed back with its line; the days it did read stay for the user to see.
TEST(Notice, FaultsAndUnreadTextAreHandedBack) {
  const struct {
    const char* text;
    int year;
    const char* fault;   // the reason of the one fault, or null
    const char* unread;  // the text handed back unread, or null
  } cases[] = {
      {"二、春节：2月5日（农历除夕、周四）至13日放假调休，共9天。", 2027,
       "2月5日（农历除夕、周四）与日历不符：2027年2月5日是星期五", nullptr},
      {"二、春节：2月5日至13日放假调休，共8天。", 2027, "共8天与所列放假日期（9天）不符", nullptr},
      {"一、元旦：2月30日放假。", 2027, "2月30日不是日历上的日子", nullptr},
      {"二、春节：2月13日至5日放假。", 2027, "放假日期2月13日至2月5日不成区间", nullptr},
      {"一、元旦：1月1日放假。\n二、春节：1月1日上班。", 2027, "1月1日同时列于元旦与春节", nullptr},
      {"国务院办公厅关于2026年部分节假日安排的通知\n一、元旦：1月1日放假。", 2027,
       "通知是2026年的，所选年份为2027年", nullptr},
      {"各地区要妥善安排好值班。", 2027, "没有读到任何放假或上班的日期", nullptr},
      // A form the reader does not know: the days it did read stay.
      {"二、春节：2月5日至13日放假调休，共9天。2月14日至15日调休上班。", 2027, nullptr,
       "2月14日至15日调休上班"},
      // Without an item, or an item without its holiday, nothing is read.
      {"1月1日放假。", 2027, "没有读到任何放假或上班的日期", "1月1日放假。"},
      {"一、5月1日至5日放假。", 2027, "没有读到任何放假或上班的日期", "5月1日至5日放假。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const NoticeReading notice = ReadNotice(c.text, c.year);
    if (c.fault) {
      ASSERT_EQ(notice.faults.size(), 1u);
      EXPECT_EQ(notice.faults[0].reason, c.fault);
      EXPECT_FALSE(notice.Readable());
    } else {
      EXPECT_TRUE(notice.faults.empty()) << notice.faults[0].reason;
    }
    if (c.unread) {
      ASSERT_EQ(notice.unread.size(), 1u);
      EXPECT_EQ(notice.unread[0].text, c.unread);
    } else {
      EXPECT_TRUE(notice.unread.empty()) << notice.unread[0].text;
    }
  }
  const NoticeReading partly = ReadNotice(cases[7].text, 2027);
  ASSERT_EQ(partly.holidays.size(), 1u);
  EXPECT_EQ(partly.holidays[0].days_off.size(), 9u);
  EXPECT_TRUE(partly.holidays[0].working_days.empty());
  EXPECT_EQ(ReadNotice(std::string(kMaxNoticeBytes + 1, 'x'), 2027).faults.size(), 1u);
}

TEST(Notice, ChangesAndExtensionsReplaceWhatTheyChange) {
  const HolidayCalendar built_in;
  // The change of 2019's 劳动节 over the original arrangement replaces that
  // holiday's days only.
  const std::vector<ArrangedDay> original = Imported(2019, {"2019.txt"});
  const NoticeOutcome changed = ArrangementAfterNotice(original, ReadNotice(Fixture("2019-amended.txt"), 2019));
  const std::vector<ArrangementChange> changes = ArrangementChanges(original, changed.days);
  std::vector<std::string> texts;
  for (const ArrangementChange& c : changes) texts.push_back(FormatIsoDate(c.day) + " " + ArrangementChangeText(c));
  EXPECT_EQ(texts, (std::vector<std::string>{"2019-04-28 周末 → 上班（劳动节）",
                                             "2019-05-02 工作日 → 放假（劳动节）",
                                             "2019-05-03 工作日 → 放假（劳动节）",
                                             "2019-05-04 周末 → 放假（劳动节）",
                                             "2019-05-05 周末 → 上班（劳动节）"}));
  // The extension of 春节 2020 over a year without it cannot apply.
  const NoticeReading extension = ReadNotice(Fixture("2020-extended.txt"), 2020);
  const NoticeOutcome nothing = ArrangementAfterNotice({}, extension);
  ASSERT_EQ(nothing.problems.size(), 1u);
  EXPECT_EQ(nothing.problems[0], "现有安排中没有2020年的春节，无法延长");
  // Over the built-in 2020, which has it, it changes nothing; over a
  // holiday already longer it cannot apply.
  const NoticeOutcome again = ArrangementAfterNotice(built_in.Arrangement(2020), extension);
  EXPECT_EQ(Days(again.days), Days(built_in.Arrangement(2020)));
  EXPECT_TRUE(again.problems.empty());
  std::vector<ArrangedDay> longer = built_in.Arrangement(2020);
  longer.push_back({D("2020-02-03"), false, "春节", EntrySource::kDataFile});
  EXPECT_EQ(ArrangementAfterNotice(longer, extension).problems,
            std::vector<std::string>{"延长至2020年2月2日，早于现有春节假期的最后一天2020年2月3日"});
}

}  // namespace
}  // namespace tallivo
