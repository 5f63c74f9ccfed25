// The 日期计算 page driven through its widgets: the forward computation from
// a start date and a count of days, months or years, the backward one from a
// picked end date, the day notes and the roll-over from the built-in lists
// and the data file's, the spinner and the two failures.
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "data/today.h"
#include "forms_fixture.h"

namespace tallivo::ui::testing {
namespace {

constexpr const char* kBadDayCount = "填写有误，系统恢复默认值";
constexpr const char* kEndBeforeStart = "错误：终止日期早于起始日期,请更正";

// The data file shared with the command-line tests: lists around the 2012
// Spring Festival.
QByteArray HolidayFixture() {
  QFile file(TALLIVO_FIXTURES "/holidays_set.ini");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  return file.readAll();
}

class DatePageTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    parts->pages->setCurrentWidget(parts->deadlinePage);
  }

  // The user picks the start date, then enters the day count.
  void Compute(const QDate& start, const QString& days) {
    parts->deadlineStart->setDate(start);
    parts->dayCountEdit->clear();
    parts->dayCountEdit->setText(days);
  }

  // The user picks the end date.
  void PickEnd(const QDate& end) { parts->deadlineEnd->setDate(end); }

  // The unit of the count: 日, 月 or 年.
  QComboBox* unit() { return Child<QComboBox>(parts->window, "periodUnit"); }
  // The line under the day note.
  QLabel* rollOver() { return Child<QLabel>(parts->window, "rollOver"); }
  // The picked statutory period and its article, under the span.
  QLabel* periodBasis() { return Child<QLabel>(parts->window, "periodBasis"); }
  QToolButton* periods() { return Child<QToolButton>(parts->window, "statutoryPeriods"); }

  // The user opens the list of statutory periods beside the count and clicks
  // the one of that command-line name.
  void PickPeriod(const char* key) {
    QMenu* menu = periods()->menu();
    ASSERT_NE(menu, nullptr);
    auto* action = menu->findChild<QAction*>(QString::fromLatin1(key));
    ASSERT_NE(action, nullptr) << key;
    bool clicked = false;
    QTimer::singleShot(0, menu, [&] {
      // The menu is open now, inside the button's click.
      if (!menu->isVisible()) return;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      clicked = true;
    });
    QTest::mouseClick(periods(), Qt::LeftButton);
    ASSERT_TRUE(clicked) << key;
    EXPECT_FALSE(menu->isVisible());
  }

  std::optional<Sheet> CurrentSheet() {
    return static_cast<DeadlinePage*>(parts->deadlinePage)->CurrentSheet();
  }

  // The user picks the unit, then the start date, then enters the count.
  void ComputeIn(const char* unit_name, const QDate& start, const QString& count) {
    unit()->setCurrentText(QString::fromUtf8(unit_name));
    ASSERT_EQ(unit()->currentText(), QString::fromUtf8(unit_name));
    Compute(start, count);
  }

  // Everything that describes the end date agrees with `end`.
  void ExpectEndDate(const QDate& end) {
    EXPECT_EQ(parts->deadlineEnd->date(), end);
    EXPECT_EQ(parts->calendar->selectedDate(), end);
    EXPECT_EQ(parts->calendar->yearShown(), end.year());
    EXPECT_EQ(parts->calendar->monthShown(), end.month());
  }

  WindowParts& f() { return *parts; }
};

TEST_F(DatePageTest, StartsWithNothingComputed) {
  const QDate today = ToQDate(data::Today());
  EXPECT_EQ(f().startCaption->text(), "起始日(从第二日起计)");
  EXPECT_EQ(f().dayCountCaption->text(), "间隔总天数");
  EXPECT_EQ(f().endCaption->text(), "截止日");
  EXPECT_EQ(f().span->text(), "0年0个月0天");
  EXPECT_EQ(f().dayCountEdit->text(), "0");
  EXPECT_EQ(f().dayCountSpinner->value(), 0);
  EXPECT_EQ(f().dayCountSpinner->minimum(), 0);
  EXPECT_EQ(f().dayCountSpinner->maximum(), 10000);
  EXPECT_EQ(f().weekday->text(), "");
  EXPECT_EQ(f().dayNote->text(), "");
  EXPECT_EQ(rollOver()->text(), "");
  EXPECT_EQ(unit()->currentText(), "日");
  EXPECT_EQ(unit()->count(), 3);
  EXPECT_EQ(unit()->itemText(1), "月");
  EXPECT_EQ(unit()->itemText(2), "年");
  EXPECT_EQ(f().deadlineStart->date(), today);
  EXPECT_EQ(f().deadlineEnd->date(), today);
  EXPECT_FALSE(f().calendar->isEnabled());
  EXPECT_EQ(f().calendar->selectedDate(), today);
  EXPECT_EQ(f().calendar->yearShown(), today.year());
  EXPECT_EQ(f().calendar->monthShown(), today.month());
  EXPECT_TRUE(f().commonDeadlines->isReadOnly());
  EXPECT_EQ(f().commonDeadlines->toPlainText().split('\n'),
            QStringList({" ", " 常用计算：", "1、一般公告开庭日。",
                         " 30日（公告期）+15日（举证期限）+3",
                         "（第三日）=48日;", "（民诉法第95条、民诉法解释第99条）",
                         "2、一般民事判决上诉期限内最后一日。", " 15日（上诉期）=15日;",
                         "（民诉法第171条）", "3、一般民事判决书生效日首日。",
                         " 15日(上诉期)+1日（期满后首日）=16日", "（民诉法第171条）", ""}));
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// Each statutory period fills the count and the unit, computes at once and
// names its article under the result; the page, the sheet and the menu agree.
TEST_F(DatePageTest, AStatutoryPeriodPickedFillsTheCountAndNamesItsArticle) {
  QMenu* menu = periods()->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(periods()->text(), "法定期间");
  ASSERT_EQ(menu->actions().size(), 14);
  EXPECT_EQ(menu->actions().front()->text(), "上诉期（判决）15日\t《民事诉讼法》第一百七十一条");
  EXPECT_EQ(menu->actions().back()->text(),
            "申请撤销仲裁裁决3个月\t《仲裁法》（2025年修订）第七十二条");
  EXPECT_EQ(periodBasis()->text(), "");

  const struct {
    const char* key;
    QDate start;
    const char* count;
    const char* unit;
    QDate end;
    const char* roll_over;
    const char* basis;
  } cases[] = {
      // Into the Spring Festival of 2027, on to its make-up Sunday.
      {"appeal-judgment", {2027, 1, 22}, "15", "日", {2027, 2, 6},
       "法定节假日，顺延至2027-02-14 星期日 调休上班日（2月5日至2月13日 春节放假）",
       "上诉期（判决）15日（《民事诉讼法》第一百七十一条）"},
      {"foreign-public-notice", {2026, 8, 2}, "60", "日", {2026, 10, 1},
       "法定节假日，顺延至2026-10-08 星期四（10月1日至10月7日 国庆节放假）",
       "涉外：公告送达60日（《民事诉讼法》第二百八十三条）"},
      {"retrial", {2026, 8, 31}, "6", "月", {2027, 2, 28}, "休息日，顺延至2027-03-01 星期一",
       "申请再审6个月（《民事诉讼法》第二百一十六条）"},
      {"limitation", {2024, 2, 29}, "3", "年", {2027, 2, 28}, "休息日，顺延至2027-03-01 星期一",
       "诉讼时效3年（《民法典》第一百八十八条）"},
      {"evidence", {2027, 3, 1}, "15", "日", {2027, 3, 16}, "",
       "举证期限（普通程序）不少于15日（《民诉法解释》第九十九条）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    parts->deadlineStart->setDate(c.start);
    PickPeriod(c.key);
    EXPECT_EQ(f().dayCountEdit->text(), c.count);
    EXPECT_EQ(unit()->currentText(), QString::fromUtf8(c.unit));
    ExpectEndDate(c.end);
    EXPECT_EQ(rollOver()->text(), c.roll_over);
    EXPECT_EQ(periodBasis()->text(), c.basis);
    const std::optional<Sheet> sheet = CurrentSheet();
    ASSERT_TRUE(sheet.has_value());
    ASSERT_GE(sheet->inputs.size(), 2u);
    EXPECT_EQ(sheet->inputs[1].label, "法定期间");
    // The period's article first, then how periods are counted.
    ASSERT_GE(sheet->basis.size(), 3u);
    EXPECT_TRUE(QString::fromUtf8(c.basis).contains(QString::fromStdString(sheet->basis[0])));
  }

  // A new start date keeps the period; the same count of the user's own
  // keeps it too, another count or another unit drops it.
  parts->deadlineStart->setDate({2027, 1, 22});
  PickPeriod("appeal-judgment");
  parts->deadlineStart->setDate({2027, 1, 23});
  EXPECT_EQ(periodBasis()->text(), "上诉期（判决）15日（《民事诉讼法》第一百七十一条）");
  parts->dayCountEdit->selectAll();
  Type(f().dayCountEdit, "16");
  EXPECT_EQ(periodBasis()->text(), "");
  // The sheet's basis names no period's article, only how periods are counted.
  const std::optional<Sheet> without_period = CurrentSheet();
  ASSERT_TRUE(without_period.has_value());
  for (const std::string& line : without_period->basis) {
    EXPECT_EQ(line.find("第一百七十一条"), std::string::npos) << line;
  }
  PickPeriod("appeal-ruling");
  EXPECT_EQ(periodBasis()->text(), "上诉期（裁定）10日（《民事诉讼法》第一百七十一条）");
  unit()->setCurrentText("月");
  EXPECT_EQ(periodBasis()->text(), "");
  ExpectEndDate({2027, 11, 23});
  // The count the period asks for, already in the field in another unit.
  PickPeriod("appeal-ruling");
  EXPECT_EQ(unit()->currentText(), "日");
  ExpectEndDate({2027, 2, 2});
  EXPECT_EQ(periodBasis()->text(), "上诉期（裁定）10日（《民事诉讼法》第一百七十一条）");
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(DatePageTest, EndDateWeekdayAndSpan) {
  const struct {
    QDate start;
    const char* days;
    QDate end;
    const char* weekday;
    const char* span;
    int spinner;
  } cases[] = {
      {{2012, 1, 9}, "0", {2012, 1, 9}, "星期一", "0年0个月0天", 0},
      {{2012, 1, 9}, "15", {2012, 1, 24}, "星期二", "0年0个月15天", 15},
      // The end on the last day of February completes the month.
      {{2012, 1, 31}, "29", {2012, 2, 29}, "星期三", "0年1个月0天", 29},
      // The borrowed month is January's 31 days.
      {{2011, 1, 20}, "49", {2011, 3, 10}, "星期四", "0年1个月21天", 49},
      // A negative count goes back; the span is that of an end before its start.
      {{2012, 3, 15}, "-1", {2012, 3, 14}, "星期三", "-1年11个月30天", 0},
      {{2012, 1, 9}, "+3", {2012, 1, 12}, "星期四", "0年0个月3天", 3},
      // Only the spinner stops at 10000.
      {{2012, 1, 9}, "20000", {2066, 10, 12}, "星期二", "54年9个月3天", 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    Compute(c.start, c.days);
    ExpectEndDate(c.end);
    EXPECT_EQ(f().weekday->text(), c.weekday);
    EXPECT_EQ(f().span->text(), c.span);
    EXPECT_EQ(f().dayCountEdit->text(), c.days);
    EXPECT_EQ(f().dayCountSpinner->value(), c.spinner);
  }
  EXPECT_TRUE(recorded.messages.isEmpty());
}

TEST_F(DatePageTest, ChangingTheStartDateComputesAgain) {
  Compute({2012, 1, 9}, "15");
  f().deadlineStart->setDate({2012, 1, 31});
  ExpectEndDate({2012, 2, 15});
  EXPECT_EQ(f().weekday->text(), "星期三");
  EXPECT_EQ(f().span->text(), "0年0个月15天");
}

// The 2012 arrangements (built in): 2012-01-01 … 01-03 and 01-22 … 01-28 off,
// Saturday 01-21 and Sunday 01-29 worked. The fixture lists some of them
// again, and Monday 01-30 as a working day.
TEST_F(DatePageTest, DayNotesFromTheBuiltInAndTheDataFileLists) {
  WriteDataFile("set", HolidayFixture());
  const struct {
    const char* days;  // from Monday 2012-01-09
    QDate end;
    const char* weekday;
    const char* note;
  } cases[] = {
      {"0", {2012, 1, 9}, "星期一", ""},
      {"5", {2012, 1, 14}, "星期六", "假日 "},
      {"14", {2012, 1, 23}, "星期一", "放假公休调休"},
      {"19", {2012, 1, 28}, "星期六", "放假公休调休"},  // a Saturday listed as a day off
      {"12", {2012, 1, 21}, "星期六", "调为工作日"},    // in both lists of the file
      {"20", {2012, 1, 29}, "星期日", "调为工作日"},
      {"21", {2012, 1, 30}, "星期一", "调为工作日"},    // a weekday listed as a working day
      {"-8", {2012, 1, 1}, "星期日", "放假公休调休"},   // built in (the file's 2012-01-01 matches nothing)
      {"15", {2012, 1, 24}, "星期二", "放假公休调休"},  // built in (the file lists it beyond its count)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    Compute({2012, 1, 9}, c.days);
    ExpectEndDate(c.end);
    EXPECT_EQ(f().weekday->text(), c.weekday);
    EXPECT_EQ(f().dayNote->text(), c.note);
  }
}

// The calendar marks the days of the lists on the month it shows (with the
// neighbouring days it shows): the days off in one style, the working days
// in another, every other day as it was.
TEST_F(DatePageTest, TheCalendarMarksTheListedDays) {
  const auto marked = [this](const QDate& day) { return f().calendar->dateTextFormat(day); };
  Compute({2026, 9, 1}, "30");
  ExpectEndDate({2026, 10, 1});
  const QTextCharFormat day_off = marked({2026, 10, 1});
  const QTextCharFormat working = marked({2026, 10, 10});  // a Saturday made a working day
  EXPECT_NE(day_off.background(), QBrush());
  EXPECT_NE(working.background(), QBrush());
  EXPECT_NE(day_off.background(), working.background());
  EXPECT_NE(day_off.foreground(), working.foreground());
  // 中秋节 on the September days shown before October 1, and 国庆节.
  for (const QDate day : {QDate(2026, 9, 27), QDate(2026, 10, 4), QDate(2026, 10, 7)}) {
    EXPECT_EQ(marked(day), day_off) << day.toString(Qt::ISODate).toStdString();
  }
  // A working day, a plain Sunday and a plain Saturday.
  for (const QDate day : {QDate(2026, 10, 8), QDate(2026, 10, 11), QDate(2026, 10, 31)}) {
    EXPECT_EQ(marked(day), QTextCharFormat()) << day.toString(Qt::ISODate).toStdString();
  }

  // Another month: its own marks only, the data file's lists among them.
  WriteDataFile("set", HolidayFixture());
  Compute({2012, 1, 9}, "12");
  EXPECT_EQ(marked({2026, 10, 1}), QTextCharFormat());
  EXPECT_EQ(marked({2012, 1, 23}), day_off);
  EXPECT_EQ(marked({2012, 1, 30}), working);  // a Monday the file lists as a working day
  EXPECT_EQ(marked({2012, 1, 21}), working);  // in both lists of the file

  // A month the user pages to is marked as well: 国庆节 2026 again.
  f().calendar->setCurrentPage(2026, 10);
  EXPECT_EQ(marked({2026, 10, 1}), day_off);
  EXPECT_EQ(marked({2012, 1, 23}), QTextCharFormat());
}

// A fresh install: no data file, the built-in arrangements alone. Expected
// days from the State Council notices and a calendar.
// A count of one's own may be given a name, which the sheet shows as its
// period; a statutory period picked names itself and the field rests. The
// field takes one line without control characters, 200 at most.
TEST_F(DatePageTest, ACountOfOnesOwnNamedOnTheSheet) {
  auto* name = Child<QLineEdit>(parts->window, "periodName");
  Compute({2027, 1, 22}, "15");
  EXPECT_EQ(rollOver()->text(),
            "法定节假日，顺延至2027-02-14 星期日 调休上班日（2月5日至2月13日 春节放假）");
  Type(name, "举证期限");
  std::optional<Sheet> sheet = CurrentSheet();
  ASSERT_TRUE(sheet);
  ASSERT_GE(sheet->inputs.size(), 3u);
  EXPECT_EQ(sheet->inputs[1], (SheetItem{"期间名称", "举证期限"}));
  EXPECT_EQ(sheet->inputs[2], (SheetItem{"间隔总天数", "15"}));

  PickPeriod("appeal-judgment");
  EXPECT_FALSE(name->isEnabled());
  sheet = CurrentSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->inputs[1].label, "法定期间");
  for (const SheetItem& item : sheet->inputs) EXPECT_NE(item.label, "期间名称");
  parts->dayCountEdit->setText("16");
  EXPECT_TRUE(name->isEnabled());

  name->clear();
  name->insert("举证\n期限");
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(name->maxLength(), 200);
}

TEST_F(DatePageTest, WithoutADataFileTheBuiltInListsApply) {
  const struct {
    QDate start;
    const char* days;
    QDate end;
    const char* weekday;
    const char* note;
    const char* roll_over;
  } cases[] = {
      // National Day 2026: 10-01 … 10-07 off.
      {{2026, 9, 18}, "15", {2026, 10, 3}, "星期六", "放假公休调休",
       "法定节假日，顺延至2026-10-08 星期四（10月1日至10月7日 国庆节放假）"},
      {{2012, 1, 9}, "0", {2012, 1, 9}, "星期一", "", ""},
      {{2012, 1, 9}, "5", {2012, 1, 14}, "星期六", "假日 ", "休息日，顺延至2012-01-16 星期一"},
      {{2012, 1, 9}, "12", {2012, 1, 21}, "星期六", "调为工作日", "调休上班日"},
      // The Spring Festival of 2012 runs on to the make-up Sunday.
      {{2012, 1, 9}, "14", {2012, 1, 23}, "星期一", "放假公休调休",
       "法定节假日，顺延至2012-01-29 星期日 调休上班日（1月22日至1月28日 春节放假）"},
      {{2012, 1, 9}, "15", {2012, 1, 24}, "星期二", "放假公休调休",
       "法定节假日，顺延至2012-01-29 星期日 调休上班日（1月22日至1月28日 春节放假）"},
      {{2012, 1, 9}, "-8", {2012, 1, 1}, "星期日", "放假公休调休",
       "法定节假日，顺延至2012-01-04 星期三（1月1日至1月3日 元旦放假）"},
      // A make-up Sunday of 2025 is a working day.
      {{2025, 1, 20}, "6", {2025, 1, 26}, "星期日", "调为工作日", "调休上班日"},
      // The Spring Festival of 2024: 02-10 … 02-17 off, Sunday 02-18 worked.
      {{2024, 2, 1}, "9", {2024, 2, 10}, "星期六", "放假公休调休",
       "法定节假日，顺延至2024-02-18 星期日 调休上班日（2月10日至2月17日 春节放假）"},
      // The Spring Festival of 2027: 02-05 … 02-13 off, Sunday 02-14 worked;
      // a plain Saturday of 2027 without a warning.
      {{2027, 1, 22}, "15", {2027, 2, 6}, "星期六", "放假公休调休",
       "法定节假日，顺延至2027-02-14 星期日 调休上班日（2月5日至2月13日 春节放假）"},
      {{2027, 1, 22}, "9", {2027, 1, 31}, "星期日", "调为工作日", "调休上班日"},
      {{2027, 3, 1}, "12", {2027, 3, 13}, "星期六", "假日 ", "休息日，顺延至2027-03-15 星期一"},
      // 2028 is in no list: a plain weekend, and the warning on every day.
      {{2028, 3, 1}, "11", {2028, 3, 12}, "星期日", "假日 ",
       "休息日，顺延至2028-03-13 星期一（2028年节假日安排未收录）"},
      {{2028, 3, 1}, "0", {2028, 3, 1}, "星期三", "", "（2028年节假日安排未收录）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
    Compute(c.start, c.days);
    ExpectEndDate(c.end);
    EXPECT_EQ(f().weekday->text(), c.weekday);
    EXPECT_EQ(f().dayNote->text(), c.note);
    EXPECT_EQ(rollOver()->text(), c.roll_over);
  }
  EXPECT_TRUE(recorded.messages.isEmpty());
}

// A data file brings a year the program does not know: its days off roll
// over, and the year counts as covered. An entry not written yyyyMMdd and
// one beyond the count are no days of the lists, nor of their years.
TEST_F(DatePageTest, ADataFileAddsALaterYear) {
  WriteDataFile("set",
                "[holiday]\r\nnum=8\r\n1=20281001\r\n2=20281002\r\n3=20281003\r\n"
                "4=20281004\r\n5=20281005\r\n6=20281006\r\n7=20281007\r\n8=2029-10-03\r\n"
                "9=20291002\r\n"
                "[notholiday]\r\nnum=2\r\n1=20280930\r\n2=20281009\r\n");
  const struct {
    const char* days;  // from Thursday 2028-09-28
    QDate end;
    const char* weekday;
    const char* note;
    const char* roll_over;
  } cases[] = {
      // The file's days have no holiday name: no note of what was skipped.
      {"3", {2028, 10, 1}, "星期日", "放假公休调休", "法定节假日，顺延至2028-10-09 星期一"},
      {"2", {2028, 9, 30}, "星期六", "调为工作日", "调休上班日"},
      {"11", {2028, 10, 9}, "星期一", "调为工作日", "调休上班日"},
      {"10", {2028, 10, 8}, "星期日", "假日 ", "休息日，顺延至2028-10-09 星期一"},
      {"369", {2029, 10, 2}, "星期二", "", "（2029年节假日安排未收录）"},
      {"370", {2029, 10, 3}, "星期三", "", "（2029年节假日安排未收录）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    Compute({2028, 9, 28}, c.days);
    ExpectEndDate(c.end);
    EXPECT_EQ(f().weekday->text(), c.weekday);
    EXPECT_EQ(f().dayNote->text(), c.note);
    EXPECT_EQ(rollOver()->text(), c.roll_over);
  }
}

// The same day of the month N months (12 × N for years) on, or the last day
// of that month.
TEST_F(DatePageTest, PeriodsInMonthsAndYears) {
  const struct {
    const char* unit;
    QDate start;
    const char* count;
    QDate end;
    const char* weekday;
    const char* span;
    const char* note;
    const char* roll_over;
  } cases[] = {
      {"月", {2014, 5, 28}, "3", {2014, 8, 28}, "星期四", "0年3个月0天", "", ""},
      {"月", {2012, 1, 31}, "1", {2012, 2, 29}, "星期三", "0年1个月0天", "", ""},
      {"月", {2011, 1, 31}, "1", {2011, 2, 28}, "星期一", "0年1个月0天", "", ""},
      {"月", {2012, 3, 31}, "-1", {2012, 2, 29}, "星期三", "-1年11个月0天", "", ""},
      {"月", {2026, 7, 3}, "3", {2026, 10, 3}, "星期六", "0年3个月0天", "放假公休调休",
       "法定节假日，顺延至2026-10-08 星期四（10月1日至10月7日 国庆节放假）"},
      {"年", {2024, 2, 29}, "1", {2025, 2, 28}, "星期五", "1年0个月0天", "", ""},
      // A make-up Saturday of the 2026 Spring Festival.
      {"年", {2024, 2, 29}, "2", {2026, 2, 28}, "星期六", "2年0个月0天", "调为工作日", "调休上班日"},
      {"年", {2024, 2, 29}, "4", {2028, 2, 29}, "星期二", "4年0个月0天", "",
       "（2028年节假日安排未收录）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
    ComputeIn(c.unit, c.start, c.count);
    ExpectEndDate(c.end);
    EXPECT_EQ(f().dayCountEdit->text(), c.count);
    EXPECT_EQ(unit()->currentText(), c.unit);
    EXPECT_EQ(f().dayCountCaption->text(), "间隔");  // a count of months or years, not of days
    EXPECT_EQ(f().weekday->text(), c.weekday);
    EXPECT_EQ(f().span->text(), c.span);
    EXPECT_EQ(f().dayNote->text(), c.note);
    EXPECT_EQ(rollOver()->text(), c.roll_over);
  }
  EXPECT_TRUE(recorded.messages.isEmpty());

  // Picking another unit computes again with the same count.
  ComputeIn("日", {2012, 1, 31}, "1");
  ExpectEndDate({2012, 2, 1});
  EXPECT_EQ(f().dayCountCaption->text(), "间隔总天数");
  unit()->setCurrentText("月");
  ExpectEndDate({2012, 2, 29});
  EXPECT_EQ(f().dayCountCaption->text(), "间隔");
  EXPECT_EQ(f().span->text(), "0年1个月0天");
  unit()->setCurrentText("年");
  ExpectEndDate({2013, 1, 31});
  EXPECT_EQ(f().weekday->text(), "星期四");
  EXPECT_EQ(f().span->text(), "1年0个月0天");
  EXPECT_EQ(f().dayCountEdit->text(), "1");
  EXPECT_EQ(f().dayCountSpinner->value(), 1);
}

TEST_F(DatePageTest, PeriodsBeyondThePickersStartOverAtZero) {
  const struct {
    const char* unit;
    const char* count;
  } cases[] = {
      {"年", "8000"},        // the year 10012
      {"年", "2147483647"},  // 12 × the count needs more than 32 bits
      {"月", "-3133"},       // 1750-12-31, before the pickers' first day 1752-09-14
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    recorded.messages.clear();
    ComputeIn(c.unit, {2012, 1, 31}, c.count);
    EXPECT_EQ(recorded.messages, QStringList{kBadDayCount});
    EXPECT_EQ(f().dayCountEdit->text(), "0");
    EXPECT_EQ(unit()->currentText(), c.unit);
    ExpectEndDate({2012, 1, 31});
    EXPECT_EQ(f().span->text(), "0年0个月0天");
  }
}

TEST_F(DatePageTest, ListsAreReadAgainAtEveryComputation) {
  // num=2 with keys 1 and 3: key 3 lies beyond the count.
  WriteDataFile("set", "[holiday]\r\nnum=2\r\n1=20120110\r\n3=20120111\r\n");
  Compute({2012, 1, 9}, "1");
  EXPECT_EQ(f().dayNote->text(), "放假公休调休");
  Compute({2012, 1, 9}, "2");
  EXPECT_EQ(f().dayNote->text(), "");

  // A new file, as the update run puts it in place: a missing key 2 is
  // skipped and key 3 is now counted.
  WriteDataFile("set", "[holiday]\r\nnum=3\r\n1=20120110\r\n3=20120111\r\n");
  Compute({2012, 1, 9}, "2");
  EXPECT_EQ(f().dayNote->text(), "放假公休调休");
}

// A data file that is no data file (larger than 1 MiB, a folder, a pipe
// with no writer) is not read: the built-in lists apply, the page does not
// wait, and the log says why.
TEST_F(DatePageTest, ADataFileThatIsNoDataFileLeavesTheBuiltInLists) {
  static QStringList* logged = nullptr;
  QStringList lines;
  logged = &lines;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { logged->append(text); });
  const QByteArray lists = "[holiday]\r\nnum=1\r\n1=20120110\r\n";
  const QString path = DataFile("set");
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"over 1 MiB",
       [&] { WriteDataFile("set", lists + QByteArray(1024 * 1024 + 1 - lists.size(), ';')); }},
      {"folder", [&] { QDir().mkpath(path); }},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path);
    QDir().rmdir(path);
    c.make();
    lines.clear();
    Compute({2012, 1, 9}, "1");
    ExpectEndDate({2012, 1, 10});
    EXPECT_EQ(f().dayNote->text(), "");
    EXPECT_FALSE(lines.filter("built-in lists used").isEmpty()) << lines.join('\n').toStdString();
  }
  QFile::remove(path);
  QDir().rmdir(path);
  qInstallMessageHandler(previous);
  // A file of the size limit is read.
  WriteDataFile("set", lists + QByteArray(1024 * 1024 - lists.size(), ';'));
  Compute({2012, 1, 9}, "1");
  EXPECT_EQ(f().dayNote->text(), "放假公休调休");
}

TEST_F(DatePageTest, BadCountShowsTheMessageAndStartsOverAtZero) {
  const char* texts[] = {
      "1a",           // not a number
      "2147483648",   // beyond 32 bits
      "1.5", "-", "+", "+-3", "１２",
      "2147483647",   // an end date no picker can show
      "-100000",      // before 1752-09-14
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    recorded.messages.clear();
    Compute({2012, 1, 31}, "29");
    f().dayCountEdit->setText(QString::fromUtf8(text));
    EXPECT_EQ(recorded.messages, QStringList{kBadDayCount});
    EXPECT_EQ(f().dayCountEdit->text(), "0");
    EXPECT_EQ(f().dayCountSpinner->value(), 0);
    ExpectEndDate({2012, 1, 31});
    EXPECT_EQ(f().weekday->text(), "星期二");
    EXPECT_EQ(f().dayNote->text(), "");
    EXPECT_EQ(f().span->text(), "0年0个月0天");
  }
}

TEST_F(DatePageTest, TypingKeyByKey) {
  f().deadlineStart->setDate({2012, 1, 9});
  f().dayCountEdit->clear();
  Type(f().dayCountEdit, "1");
  ExpectEndDate({2012, 1, 10});
  Type(f().dayCountEdit, "a");
  EXPECT_EQ(recorded.messages, QStringList{kBadDayCount});
  EXPECT_EQ(f().dayCountEdit->text(), "0");
  ExpectEndDate({2012, 1, 9});

  recorded.messages.clear();
  f().dayCountEdit->clear();
  Type(f().dayCountEdit, "-");  // on its way to a negative number
  EXPECT_EQ(recorded.messages, QStringList{kBadDayCount});
}

TEST_F(DatePageTest, EnterEmptiesTheCountAndTheSpan) {
  WriteDataFile("set", HolidayFixture());
  Compute({2012, 1, 9}, "14");
  QTest::keyClick(f().dayCountEdit, Qt::Key_Return);
  EXPECT_EQ(f().dayCountEdit->text(), "");
  EXPECT_EQ(f().span->text(), "");
  // The rest still shows the last end date.
  ExpectEndDate({2012, 1, 23});
  EXPECT_EQ(f().weekday->text(), "星期一");
  EXPECT_EQ(f().dayNote->text(), "放假公休调休");
  EXPECT_EQ(rollOver()->text(),
            "法定节假日，顺延至2012-01-29 星期日 调休上班日（1月22日至1月28日 春节放假）");
  EXPECT_EQ(f().dayCountSpinner->value(), 14);
  EXPECT_TRUE(recorded.messages.isEmpty());

  // Other keys go into the field as usual.
  Type(f().dayCountEdit, "5");
  ExpectEndDate({2012, 1, 14});
  EXPECT_EQ(f().span->text(), "0年0个月5天");
}

TEST_F(DatePageTest, SpinnerArrowsStepTheCount) {
  f().deadlineStart->setDate({2012, 1, 9});
  QSpinBox* spinner = f().dayCountSpinner;
  const QPoint up(spinner->width() / 2, 4);
  const QPoint down(spinner->width() / 2, spinner->height() - 4);
  QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
  QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
  EXPECT_EQ(f().dayCountEdit->text(), "2");
  ExpectEndDate({2012, 1, 11});
  QTest::mouseClick(spinner, Qt::LeftButton, {}, down);
  EXPECT_EQ(f().dayCountEdit->text(), "1");
  ExpectEndDate({2012, 1, 10});

  // The arrows continue from the position the last count left.
  Compute({2012, 1, 9}, "9999");
  QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
  EXPECT_EQ(f().dayCountEdit->text(), "10000");
  QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
  EXPECT_EQ(f().dayCountEdit->text(), "10000");
  ExpectEndDate({2039, 5, 27});
  EXPECT_EQ(f().weekday->text(), "星期五");
}

TEST_F(DatePageTest, PickingTheEndDateCountsTheDays) {
  WriteDataFile("set", HolidayFixture());
  Compute({2012, 1, 9}, "5");

  // A later end: the new count runs the forward computation, which brings
  // the weekday, the note and the calendar along.
  PickEnd({2012, 1, 21});
  EXPECT_EQ(f().dayCountEdit->text(), "12");
  EXPECT_EQ(f().dayCountSpinner->value(), 12);
  EXPECT_EQ(f().span->text(), "0年0个月12天");
  EXPECT_EQ(f().weekday->text(), "星期六");
  EXPECT_EQ(f().dayNote->text(), "调为工作日");
  ExpectEndDate({2012, 1, 21});

  // An earlier end: only the error text changes.
  PickEnd({2012, 1, 8});
  EXPECT_EQ(f().span->text(), kEndBeforeStart);
  EXPECT_EQ(f().deadlineEnd->date(), QDate(2012, 1, 8));
  EXPECT_EQ(f().dayCountEdit->text(), "12");
  EXPECT_EQ(f().dayCountSpinner->value(), 12);
  EXPECT_EQ(f().weekday->text(), "星期六");
  EXPECT_EQ(f().dayNote->text(), "调为工作日");
  EXPECT_EQ(f().calendar->selectedDate(), QDate(2012, 1, 21));

  // The start itself: no days.
  PickEnd({2012, 1, 9});
  EXPECT_EQ(f().dayCountEdit->text(), "0");
  EXPECT_EQ(f().dayCountSpinner->value(), 0);
  EXPECT_EQ(f().span->text(), "0年0个月0天");
  EXPECT_EQ(f().weekday->text(), "星期一");
  EXPECT_EQ(f().dayNote->text(), "");
  ExpectEndDate({2012, 1, 9});

  // Across a month end: the borrowed month is January's 31 days.
  f().deadlineStart->setDate({2011, 1, 20});
  PickEnd({2011, 3, 10});
  EXPECT_EQ(f().dayCountEdit->text(), "49");
  EXPECT_EQ(f().span->text(), "0年1个月21天");
  EXPECT_EQ(f().weekday->text(), "星期四");
  EXPECT_TRUE(recorded.messages.isEmpty());
}

// A picked end date is a count of days: the unit goes back to 日 and the
// backward computation runs as before.
TEST_F(DatePageTest, PickingTheEndDateSwitchesBackToDays) {
  const struct {
    const char* unit;
    QDate start;
    const char* count;
    QDate picked;
    const char* days;
    const char* span;
    const char* weekday;
    const char* note;
    const char* roll_over;
  } cases[] = {
      // The count changes: its forward computation brings the notes along.
      {"月", {2012, 1, 9}, "1", {2012, 1, 28}, "19", "0年0个月19天", "星期六", "放假公休调休",
       "法定节假日，顺延至2012-01-29 星期日 调休上班日（1月22日至1月28日 春节放假）"},
      // The same count, now of days (from 2027-10-02 with its 2027 warning):
      // the weekday, note and roll-over follow all the same.
      {"年", {2026, 10, 2}, "1", {2026, 10, 3}, "1", "0年0个月1天", "星期六", "放假公休调休",
       "法定节假日，顺延至2026-10-08 星期四（10月1日至10月7日 国庆节放假）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    ComputeIn(c.unit, c.start, c.count);
    ASSERT_NE(parts->deadlineEnd->date(), c.picked);
    PickEnd(c.picked);
    EXPECT_EQ(unit()->currentText(), "日");
    EXPECT_EQ(f().dayCountCaption->text(), "间隔总天数");
    EXPECT_EQ(f().dayCountEdit->text(), c.days);
    EXPECT_EQ(f().dayCountSpinner->value(), QString(c.days).toInt());
    EXPECT_EQ(f().span->text(), c.span);
    EXPECT_EQ(f().weekday->text(), c.weekday);
    EXPECT_EQ(f().dayNote->text(), c.note);
    EXPECT_EQ(rollOver()->text(), c.roll_over);
    ExpectEndDate(c.picked);
  }

  // An end before the start changes only the span: the count keeps its unit.
  ComputeIn("月", {2012, 1, 9}, "1");
  PickEnd({2012, 1, 8});
  EXPECT_EQ(f().span->text(), kEndBeforeStart);
  EXPECT_EQ(unit()->currentText(), "月");
  EXPECT_EQ(f().dayCountEdit->text(), "1");
  EXPECT_EQ(f().weekday->text(), "星期四");
  EXPECT_EQ(f().calendar->selectedDate(), QDate(2012, 2, 9));
  EXPECT_TRUE(recorded.messages.isEmpty());
}

}  // namespace
}  // namespace tallivo::ui::testing
