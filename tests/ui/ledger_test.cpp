// The 执行款 page and its ledger window, driven offscreen: the worked example
// typed and pasted in (本金 100000 from 2025-04-01, 30000, 50000 and 20000
// paid; 4144.00 of doubled part left, worked out by hand).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "data/today.h"
#include "forms_fixture.h"
#include "ui/dialogs/ledger_window.h"
#include "ui/pages/ledger_page.h"
#include "ui/widgets/date_picker.h"

namespace tallivo::ui::testing {
namespace {

class LedgerTest : public FormsTest {
 protected:
  LedgerWindow& OpenLedger() {
    parts->pages->setCurrentWidget(parts->ledgerPage);
    QTest::mouseClick(parts->ledgerPage->findChild<QPushButton*>("openLedger"), Qt::LeftButton);
    LedgerWindow* window = static_cast<LedgerPage*>(parts->ledgerPage)->ledgerWindow();
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    return *window;
  }
  template <typename T>
  static T* Part(LedgerWindow& w, const char* name) {
    T* part = w.findChild<T*>(name);
    EXPECT_NE(part, nullptr) << name;
    return part;
  }
  static QStringList ResultLines(LedgerWindow& w) {
    return Part<QPlainTextEdit>(w, "ledgerResult")->toPlainText().split('\n');
  }
  // Types the worked example: 本金, the two dates, the payments pasted from
  // a spreadsheet (header included) into the payments table.
  void TypeWorkedExample(LedgerWindow& w) {
    Type(Part<QLineEdit>(w, "ledgerPrincipal"), "100,000");
    Part<DatePicker>(w, "ledgerDelayFrom")->setDate(QDate(2025, 4, 1));
    Part<DatePicker>(w, "ledgerUntil")->setDate(QDate(2026, 3, 31));
    QApplication::clipboard()->setText(
        "日期\t金额\r\n2025-06-30\t30,000.00\r\n2025/12/31\t50000\r\n20260331\t20000\r\n");
    QTableWidget* payments = Part<QTableWidget>(w, "ledgerPayments");
    payments->setCurrentCell(0, 0);
    QTest::keyClick(payments, Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(LedgerTest, WorkedExampleTypedIntoTheWindow) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  EXPECT_EQ(ResultLines(w).mid(0, 8),
            QStringList({"尚欠本金\t0.00", "尚欠其他金钱债务\t0.00", "尚欠诉讼费用\t0.00",
                         "尚欠一般债务利息\t0.00", "尚欠加倍部分债务利息\t4144.00",
                         "尚欠合计\t4144.00", "已付合计\t100000.00", "多付\t0.00"}));
  QTableWidget* credits = Part<QTableWidget>(w, "ledgerCredits");
  ASSERT_EQ(credits->rowCount(), 3);
  EXPECT_EQ(credits->item(0, 0)->text(), "2025-06-30");
  EXPECT_EQ(credits->item(0, 5)->text(), "30000.00");  // 本金
  EXPECT_EQ(credits->item(1, 8)->text(), "23829.00");  // 尚欠合计
  // 计入清偿当日: 4161.50.
  QTest::mouseClick(Part<QCheckBox>(w, "ledgerCountPaymentDay"), Qt::LeftButton);
  EXPECT_EQ(ResultLines(w)[4], "尚欠加倍部分债务利息\t4161.50");
  // The sheet of what is shown.
  const std::optional<Sheet> sheet = w.CurrentSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "执行款计算书");
  EXPECT_EQ(sheet->results[4].value, "4161.50元");
}

TEST_F(LedgerTest, BadInputShowsItsMessageAndNoSheet) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  Part<DatePicker>(w, "ledgerUntil")->setDate(QDate(2026, 3, 30));
  EXPECT_EQ(ResultLines(w), QStringList({"2026-03-31的付款晚于计算截止日2026-03-30。"}));
  EXPECT_EQ(Part<QTableWidget>(w, "ledgerCredits")->rowCount(), 0);
  EXPECT_FALSE(w.CurrentSheet());
  // 今天 puts the date back after the payments.
  QTest::mouseClick(Part<QPushButton>(w, "ledgerToday"), Qt::LeftButton);
  EXPECT_EQ(Part<DatePicker>(w, "ledgerUntil")->date(), ToQDate(data::Today()));
  EXPECT_EQ(ResultLines(w)[0], "尚欠本金\t0.00");
  Type(Part<QLineEdit>(w, "ledgerOther"), "5x");
  EXPECT_EQ(ResultLines(w), QStringList({"“5x”不是有效的金额。"}));
  EXPECT_TRUE(recorded.shown.isEmpty());
}

TEST_F(LedgerTest, APasteBeyondTheLargestLedgerIsCut) {
  LedgerWindow& w = OpenLedger();
  Type(Part<QLineEdit>(w, "ledgerPrincipal"), "100000");
  Part<DatePicker>(w, "ledgerDelayFrom")->setDate(QDate(2025, 4, 1));
  Part<DatePicker>(w, "ledgerUntil")->setDate(QDate(2026, 3, 31));
  QString lines;
  for (int i = 0; i < 10005; ++i) lines += "2025-06-30\t1\n";
  QApplication::clipboard()->setText(lines);
  QTableWidget* payments = Part<QTableWidget>(w, "ledgerPayments");
  payments->setCurrentCell(0, 0);
  QTest::keyClick(payments, Qt::Key_V, Qt::ControlModifier);
  // 10000 payments of 1 and the empty row to type into.
  EXPECT_EQ(payments->rowCount(), 10001);
  EXPECT_EQ(ResultLines(w)[6], "已付合计\t10000.00");
}

TEST_F(LedgerTest, SavedCaseOpensAgain) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  const QString path = QDir::temp().filePath(
      QString("tallivo-ledger-case-%1.json").arg(QCoreApplication::applicationPid()));
  w.SetFileQuestions([&](QWidget*) { return path; }, [&](QWidget*) { return path; });
  w.SaveCase();
  const QStringList shown = ResultLines(w);
  Part<QLineEdit>(w, "ledgerPrincipal")->setText("1");
  Part<QTableWidget>(w, "ledgerPayments")->setRowCount(0);
  ASSERT_NE(ResultLines(w), shown);
  w.OpenCase();
  EXPECT_EQ(ResultLines(w), shown);
  EXPECT_EQ(Part<QLineEdit>(w, "ledgerPrincipal")->text(), "100000.00");
  QFile::remove(path);
  EXPECT_TRUE(recorded.shown.isEmpty()) << recorded.shown.join('\n').toStdString();
}

}  // namespace
}  // namespace tallivo::ui::testing
