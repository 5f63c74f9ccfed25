// Dates typed or pasted whole into the date pickers, with real key events:
// over a select-all, into an emptied field, after the focus came by Tab,
// taken when the typing ends; a text that is not yet a date marks the field,
// and nothing is computed from a half-typed date, on the report pages, the
// date page and in the ledger window.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "forms_fixture.h"
#include "ui/dialogs/ledger_window.h"
#include "ui/pages/ledger_page.h"
#include "ui/sheet_actions.h"

namespace tallivo::ui::testing {
namespace {

// The text the picker's line edit shows.
QString Shown(DatePicker* picker) { return picker->findChild<QLineEdit*>()->text(); }

void SelectAll(QWidget* picker) { QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier); }

// The red frame of a text that is no date, as the field is drawn.
bool Marked(QWidget* picker) {
  const QImage drawn = picker->grab().toImage();
  return drawn.pixelColor(1, drawn.height() / 2) == kFaultRed;
}

class DateEntryTest : public FormsTest {
 protected:
  // A picker on its own, shown with the focus, set to 2027-01-05.
  struct Lone {
    QWidget window;
    DatePicker* picker = new DatePicker(&window);
    QLineEdit* next = new QLineEdit(&window);  // where the focus goes on
    Lone() {
      next->move(0, 40);
      picker->SetDate(QDate(2027, 1, 5));
      window.show();
      window.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
      next->setFocus(Qt::TabFocusReason);
      picker->setFocus(Qt::TabFocusReason);
    }
  };
  static std::optional<Sheet> SheetOf(QWidget* page) {
    return page->findChild<SheetActions*>("sheetActions")->CurrentSheet();
  }
};

// Every written form of the day reader, typed key by key over the whole
// text or pasted, is the date once the typing ends (Enter), and the field
// then shows it as yyyy-mm-dd; until then the date is the one before.
TEST_F(DateEntryTest, ADateTypedOrPastedWholeIsTheDate) {
  const char* forms[] = {"2022-11-15", "2022/11/15", "20221115", "2022年11月15日", " 2022-11-15 "};
  enum How { kOverSelectAll, kIntoEmptied, kAfterTab, kPasted };
  for (const How how : {kOverSelectAll, kIntoEmptied, kAfterTab, kPasted}) {
    for (const char* form : forms) {
      const QString text = QString::fromUtf8(form);
      SCOPED_TRACE(text.toStdString() + " / " + std::to_string(how));
      Lone lone;
      QSignalSpy changed(lone.picker, &DatePicker::userChanged);
      switch (how) {
        case kOverSelectAll:
          SelectAll(lone.picker);
          Type(lone.picker, text);
          break;
        case kIntoEmptied:
          SelectAll(lone.picker);
          QTest::keyClick(lone.picker, Qt::Key_Backspace);
          EXPECT_EQ(Shown(lone.picker), "");
          Type(lone.picker, text);
          break;
        case kAfterTab:  // the focus came by Tab: the whole text is selected
          Type(lone.picker, text);
          break;
        case kPasted:
          QApplication::clipboard()->setText(text);
          SelectAll(lone.picker);
          QTest::keyClick(lone.picker, Qt::Key_V, Qt::ControlModifier);
          break;
      }
      EXPECT_EQ(Shown(lone.picker), text);  // as typed while the typing goes on
      EXPECT_EQ(lone.picker->toolTip(), "");  // no mark: it is a date
      EXPECT_FALSE(Marked(lone.picker));
      EXPECT_EQ(lone.picker->date(), QDate(2027, 1, 5));
      EXPECT_EQ(changed.count(), 0);
      QTest::keyClick(lone.picker, Qt::Key_Return);
      EXPECT_EQ(Shown(lone.picker), "2022-11-15");
      EXPECT_EQ(lone.picker->date(), QDate(2022, 11, 15));
      EXPECT_EQ(changed.count(), 1);
    }
  }
}

// A text that is not a date keeps the last date, reports nothing, marks
// the field with the reader's message and stays as typed when the focus
// leaves; Esc goes back to the date. The range is the reader's.
TEST_F(DateEntryTest, ATextThatIsNoDateIsMarkedAndChangesNothing) {
  // Typed key by key, or pasted where a text on the way would be a date
  // ("2022-02-3").
  const struct {
    const char* typed;
    bool pasted;
    const char* message;
  } cases[] = {
      {"2022-1", false, "'2022-1' 不是有效的日期（应为 yyyy-mm-dd）"},
      {"2022111", false, "'2022111' 不是有效的日期（应为 yyyy-mm-dd）"},
      {"2022年11月", false, "'2022年11月' 不是有效的日期（应为 yyyy-mm-dd）"},
      {"2022-02-30", true, "'2022-02-30' 不是有效的日期（应为 yyyy-mm-dd）"},
      {"1752-09-13", true, "'1752-09-13' 超出可选日期范围（1752-09-14 至 9999-12-31）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Lone lone;
    QSignalSpy changed(lone.picker, &DatePicker::userChanged);
    QSignalSpy faults(lone.picker, &DatePicker::faultChanged);
    SelectAll(lone.picker);
    if (c.pasted) {
      QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
      QTest::keyClick(lone.picker, Qt::Key_V, Qt::ControlModifier);
    } else {
      Type(lone.picker, QString::fromUtf8(c.typed));
    }
    EXPECT_TRUE(lone.picker->Pending());
    EXPECT_TRUE(Marked(lone.picker));
    EXPECT_EQ(lone.picker->fault(), QString::fromUtf8(c.message));
    EXPECT_EQ(lone.picker->toolTip(), QString::fromUtf8(c.message));
    EXPECT_EQ(lone.picker->DayText(), QString::fromUtf8(c.typed));
    EXPECT_EQ(lone.picker->date(), QDate(2027, 1, 5));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(faults.count(), 1);
    // Enter and the focus leaving keep the text and its mark.
    QTest::keyClick(lone.picker, Qt::Key_Return);
    lone.next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Shown(lone.picker), QString::fromUtf8(c.typed));
    EXPECT_TRUE(lone.picker->Pending());
    // Esc gives the date back.
    lone.picker->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(lone.picker, Qt::Key_Escape);
    EXPECT_FALSE(lone.picker->Pending());
    EXPECT_FALSE(Marked(lone.picker));
    EXPECT_EQ(lone.picker->toolTip(), "");
    EXPECT_EQ(Shown(lone.picker), "2027-01-05");
    EXPECT_EQ(changed.count(), 0);
  }
  // The first day of the range reads.
  Lone lone;
  SelectAll(lone.picker);
  Type(lone.picker, "1752-09-14");
  QTest::keyClick(lone.picker, Qt::Key_Return);
  EXPECT_EQ(lone.picker->date(), QDate(1752, 9, 14));
}

// No text on the way is taken ("2022-11-1" of 2022-11-15): the date comes
// when Tab leaves the field (a text typed has no sections to go through),
// reported once. The date the field had, typed again, is reported as well,
// so that what waited is computed.
TEST_F(DateEntryTest, NothingIsTakenUntilTheTypingEnds) {
  Lone lone;
  QSignalSpy changed(lone.picker, &DatePicker::userChanged);
  SelectAll(lone.picker);
  Type(lone.picker, "2022-11-1");
  Type(lone.picker, "5");
  EXPECT_EQ(lone.picker->date(), QDate(2027, 1, 5));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(lone.picker->Pending());
  QTest::keyClick(lone.picker, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), lone.next);
  EXPECT_FALSE(lone.picker->Pending());
  EXPECT_EQ(lone.picker->date(), QDate(2022, 11, 15));
  EXPECT_EQ(changed.count(), 1);

  lone.picker->setFocus(Qt::TabFocusReason);
  Type(lone.picker, "20221115");
  QTest::keyClick(lone.picker, Qt::Key_Enter);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(Shown(lone.picker), "2022-11-15");
}

// The program's SetDate stays silent and ends a typing; the calendar, the
// arrow keys and a text longer than any date keep working as before.
TEST_F(DateEntryTest, SetDateTheArrowsAndTheCalendarStillWork) {
  Lone lone;
  QSignalSpy changed(lone.picker, &DatePicker::userChanged);
  SelectAll(lone.picker);
  Type(lone.picker, "2022-1");
  lone.picker->SetDate(QDate(2026, 3, 31));
  EXPECT_FALSE(lone.picker->Pending());
  EXPECT_EQ(Shown(lone.picker), "2026-03-31");
  EXPECT_EQ(changed.count(), 0);

  // After a Tab an arrow steps the year, as the spin box's own do.
  lone.next->setFocus(Qt::TabFocusReason);
  lone.picker->setFocus(Qt::TabFocusReason);
  QTest::keyClick(lone.picker, Qt::Key_Up);
  EXPECT_EQ(lone.picker->date(), QDate(2027, 3, 31));
  EXPECT_EQ(changed.count(), 1);

  // A text pasted that is longer than any date is refused whole.
  QApplication::clipboard()->setText("2022-11-15" + QString(40, ' ') + "x");
  SelectAll(lone.picker);
  QTest::keyClick(lone.picker, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(lone.picker->date(), QDate(2027, 3, 31));
  EXPECT_EQ(Shown(lone.picker), "2027-03-31");

  // A date picked (the calendar sets it) replaces a text being typed.
  SelectAll(lone.picker);
  Type(lone.picker, "20");
  ASSERT_FALSE(lone.picker->fault().isEmpty());
  lone.picker->setDate(QDate(2025, 6, 30));
  EXPECT_FALSE(lone.picker->Pending());
  EXPECT_EQ(Shown(lone.picker), "2025-06-30");
}

// On the 迟延利息 page a half-typed date computes nothing: the report stays,
// an amount set meanwhile waits, no sheet is made while the text is no
// date, and the date typed is computed once taken.
TEST_F(DateEntryTest, TheReportPagesComputeNothingFromAHalfTypedDate) {
  parts->pages->setCurrentWidget(parts->delayInterestPage);
  parts->interestStart->setDate(QDate(2012, 1, 8));
  parts->interestEnd->setDate(QDate(2012, 12, 8));
  Type(parts->amountEdit, "10000");
  const QStringList report = parts->interestReport->lines();
  ASSERT_EQ(report[7], " 【计算结果1】现行基准利率方法：797.50");
  ASSERT_TRUE(SheetOf(parts->delayInterestPage));

  SelectAll(parts->interestStart);
  Type(parts->interestStart, "2012-1");
  EXPECT_TRUE(parts->interestStart->Pending());
  EXPECT_EQ(parts->interestReport->lines(), report);
  EXPECT_FALSE(SheetOf(parts->delayInterestPage));
  parts->amountEdit->setText("20000");  // waits for the date
  EXPECT_EQ(parts->interestReport->lines(), report);
  EXPECT_FALSE(SheetOf(parts->delayInterestPage));

  Type(parts->interestStart, "-08");  // 2012-1-08: the date it was, typed, not taken
  EXPECT_EQ(parts->interestReport->lines(), report);
  QTest::keyClick(parts->interestStart, Qt::Key_Return);
  EXPECT_EQ(parts->interestReport->lines()[7], " 【计算结果1】现行基准利率方法：1595.00");
  EXPECT_TRUE(SheetOf(parts->delayInterestPage));

  // A text that reads, not taken yet: the sheet takes it first.
  SelectAll(parts->interestEnd);
  Type(parts->interestEnd, "2013年1月8日");
  const std::optional<Sheet> sheet = SheetOf(parts->delayInterestPage);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(parts->interestEnd->date(), QDate(2013, 1, 8));
  EXPECT_EQ(parts->interestInterval->text(), "间隔： 1年0个月0天");

  // On the way to 1991-04-21 the text reads 1991-04-02, before the first
  // rate of the table: no message comes up while the date is typed.
  SelectAll(parts->interestStart);
  Type(parts->interestStart, "1991-04-21");
  QTest::keyClick(parts->interestStart, Qt::Key_Return);
  EXPECT_EQ(parts->interestStart->date(), QDate(1991, 4, 21));
  EXPECT_EQ(parts->interestInterval->text(), "间隔： 21年8个月17天");  // as tallivo-calc span has it
  EXPECT_TRUE(recorded.shown.isEmpty()) << recorded.shown.join('\n').toStdString();
}

// The date page waits too: a count typed while the start is no date
// computes when the start reads again.
TEST_F(DateEntryTest, TheDatePageWaitsForTheStartDate) {
  parts->pages->setCurrentWidget(parts->deadlinePage);
  parts->deadlineStart->setDate(QDate(2026, 9, 18));
  parts->dayCountEdit->setText("15");
  ASSERT_EQ(parts->deadlineEnd->date(), QDate(2026, 10, 3));
  SelectAll(parts->deadlineStart);
  Type(parts->deadlineStart, "2026年9月1");
  parts->dayCountEdit->setText("10");
  EXPECT_EQ(parts->deadlineEnd->date(), QDate(2026, 10, 3));
  EXPECT_FALSE(SheetOf(parts->deadlinePage));
  Type(parts->deadlineStart, "8日");
  EXPECT_EQ(parts->deadlineEnd->date(), QDate(2026, 10, 3));
  QTest::keyClick(parts->deadlineStart, Qt::Key_Return);
  EXPECT_EQ(parts->deadlineEnd->date(), QDate(2026, 9, 28));
  EXPECT_TRUE(SheetOf(parts->deadlinePage));
}

// In the ledger window the whole date counts: Ctrl+A and 2022-11-15 over a
// delay start of 2027 computes from 2022; a half-typed date shows the
// reader's message in the result area and leaves no sheet. The delay start
// says which day it is.
TEST_F(DateEntryTest, TheLedgerTakesTheWholeDateTyped) {
  parts->pages->setCurrentWidget(parts->ledgerPage);
  QTest::mouseClick(parts->ledgerPage->findChild<QPushButton*>("openLedger"), Qt::LeftButton);
  LedgerWindow& w = *static_cast<LedgerPage*>(parts->ledgerPage)->ledgerWindow();
  auto* principal = w.findChild<QLineEdit*>("ledgerPrincipal");
  auto* delay_from = w.findChild<DatePicker*>("ledgerDelayFrom");
  auto* until = w.findChild<DatePicker*>("ledgerUntil");
  auto* result = w.findChild<QPlainTextEdit*>("ledgerResult");
  Type(principal, "100000");
  delay_from->setDate(QDate(2027, 11, 15));
  until->setDate(QDate(2027, 12, 31));
  // 100000 × 0.000175 × 46 days = 805.00.
  ASSERT_EQ(result->toPlainText().split('\n')[4], "尚欠加倍部分债务利息\t805.00");

  SelectAll(delay_from);
  Type(delay_from, "2022-11-1");
  Type(delay_from, "5");
  EXPECT_EQ(result->toPlainText().split('\n')[4], "尚欠加倍部分债务利息\t805.00");  // not taken yet
  QTest::keyClick(delay_from, Qt::Key_Return);
  EXPECT_EQ(delay_from->date(), QDate(2022, 11, 15));
  // From 2022-11-15 to 2027-12-31: 1872 days, 32760.00.
  EXPECT_EQ(result->toPlainText().split('\n')[4], "尚欠加倍部分债务利息\t32760.00");

  QTest::keyClick(delay_from, Qt::Key_Backspace);
  QTest::keyClick(delay_from, Qt::Key_Backspace);
  EXPECT_EQ(result->toPlainText(), "'2022-11-' 不是有效的日期（应为 yyyy-mm-dd）");
  EXPECT_FALSE(w.CurrentSheet());
  Type(delay_from, "15");
  EXPECT_EQ(result->toPlainText().split('\n')[4], "尚欠加倍部分债务利息\t32760.00");
  EXPECT_TRUE(w.CurrentSheet());

  auto* hint = w.findChild<QLabel*>("ledgerDelayFromHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), "迟延履行起算日 = 履行期间届满之次日");
}

}  // namespace
}  // namespace tallivo::ui::testing
