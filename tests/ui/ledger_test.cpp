// The 执行款 page and its ledger window, driven offscreen: the worked example
// typed and pasted in (本金 100000 from 2025-04-01, 30000, 50000 and 20000
// paid; 4144.00 of doubled part left, worked out by hand).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#if defined(__unix__)
#include <sys/stat.h>
#endif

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

// The ledger window opens wholly on the screen that holds the main window,
// wherever that stands: near the top (where centring the taller window on it
// would put its title bar above the screen), in a corner; and it is put back
// on that screen when it is opened again.
TEST_F(LedgerTest, TheWindowOpensWhollyOnTheScreenOfItsOwner) {
  QWidget& owner = parts->window;
  owner.show();
  const QRect screen = owner.screen()->availableGeometry();
  const QPoint places[] = {{293, 55}, screen.topLeft(),
                           screen.bottomRight() - QPoint(owner.width(), owner.height()) / 2};
  for (const QPoint& place : places) {
    SCOPED_TRACE(QString("%1,%2").arg(place.x()).arg(place.y()).toStdString());
    owner.move(place);
    LedgerWindow& w = OpenLedger();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                        << "x" << frame.height() << " on " << screen.width() << "x"
                                        << screen.height();
    EXPECT_EQ(w.screen(), owner.screen());
    w.move(screen.right() - 10, screen.bottom() - 10);  // dragged nearly off the screen
    w.hide();
  }
  LedgerWindow& w = OpenLedger();
  EXPECT_TRUE(screen.contains(w.frameGeometry()));
}

// Every heading of the crediting table shows whole at the window's size,
// with the figures of the worked example under it.
TEST_F(LedgerTest, TheCreditingTableShowsEveryHeadingWhole) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  QTableWidget* credits = Part<QTableWidget>(w, "ledgerCredits");
  ASSERT_EQ(credits->rowCount(), 3);
  QHeaderView* header = credits->horizontalHeader();
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int column = 0; column < credits->columnCount(); ++column) {
    const QString heading = credits->horizontalHeaderItem(column)->text();
    SCOPED_TRACE(heading.toStdString());
    EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(heading) + margins);
    for (int row = 0; row < credits->rowCount(); ++row) {
      EXPECT_GE(credits->columnWidth(column),
                credits->fontMetrics().horizontalAdvance(credits->item(row, column)->text()));
    }
  }
  EXPECT_EQ(credits->horizontalHeaderItem(6)->text(), "加倍部分债务利息");
}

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

// A paste that would leave more payments than a ledger takes is refused
// whole with its reason, and the table and the result keep what they had;
// so is one that would only pass the bound with the rows already there.
TEST_F(LedgerTest, APasteBeyondTheLargestLedgerIsRefusedWhole) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  QTableWidget* payments = Part<QTableWidget>(w, "ledgerPayments");
  const QStringList shown = ResultLines(w);
  ASSERT_EQ(shown[6], "已付合计\t100000.00");
  auto paste = [&](int lines, int at) {
    QString text = "日期\t金额\n";
    for (int i = 0; i < lines; ++i) text += "2025-06-30\t1\n";
    QApplication::clipboard()->setText(text);
    payments->setCurrentCell(at, 0);
    QTest::keyClick(payments, Qt::Key_V, Qt::ControlModifier);
  };
  const QString refusal = "error: 未粘贴：付款笔数过多（最多10000笔）。";
  // After the three payments typed: 100000 lines, then 9998.
  for (const int lines : {100000, 9998}) {
    SCOPED_TRACE(lines);
    paste(lines, 3);
    EXPECT_EQ(recorded.shown, QStringList{refusal});
    recorded.shown.clear();
    EXPECT_EQ(payments->rowCount(), 4);  // the three and the empty row
    EXPECT_EQ(ResultLines(w), shown);
  }
  // Over the three: 10000 payments in all.
  paste(10000, 0);
  EXPECT_TRUE(recorded.shown.isEmpty()) << recorded.shown.join('\n').toStdString();
  EXPECT_EQ(payments->rowCount(), 10001);
  EXPECT_EQ(ResultLines(w)[6], "已付合计\t10000.00");
  // One more row at the end is one too many.
  paste(1, 10000);
  EXPECT_EQ(recorded.shown, QStringList{refusal});
  EXPECT_EQ(payments->rowCount(), 10001);
  // The periods left out hold at most 1000.
  recorded.shown.clear();
  QString periods;
  for (int i = 0; i < 1001; ++i) periods += "2025-05-01\t2025-05-02\n";
  QApplication::clipboard()->setText(periods);
  QTableWidget* exclusions = Part<QTableWidget>(w, "ledgerExclusions");
  exclusions->setCurrentCell(0, 0);
  QTest::keyClick(exclusions, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(recorded.shown, QStringList{"error: 未粘贴：排除期间过多（最多1000段）。"});
  EXPECT_EQ(exclusions->rowCount(), 1);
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

// A case file that cannot be used changes nothing in the window, and its
// error box quotes at most the start of a bad value: a key given twice, a
// NUL before garbage, a value of a mebibyte.
TEST_F(LedgerTest, ACaseFileThatCannotBeUsedChangesNothing) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  const QStringList shown = ResultLines(w);
  const QString path = QDir::temp().filePath(
      QString("tallivo-ledger-bad-%1.json").arg(QCoreApplication::applicationPid()));
  w.SetFileQuestions([&](QWidget*) { return path; }, [&](QWidget*) { return path; });
  const std::string head =
      R"({"format": "tallivo-ledger", "version": 1, "delay_from": "2025-04-01", )";
  const struct {
    std::string json;
    QString error;
  } cases[] = {
      {head + R"("principal": "100000.00", "principal": "1.00"})",
       "字段“principal”出现了不止一次。"},
      {head + R"("principal": "1"})" + std::string(1, '\0') + "{{{",
       "不是有效的JSON：第89个字节是空字符（\\x00）。"},
      {head + R"("principal": ")" + std::string(1000000, '7') + R"("})",
       "字段“principal”：“" + QString(40, '7') + "…”不是有效的金额。"},
  };
  for (const auto& c : cases) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.json.data(), static_cast<qint64>(c.json.size()));
    file.close();
    Part<QAction>(w, "openCaseAction")->trigger();  // 案件 → 打开…
    // The file named.
    EXPECT_EQ(recorded.shown, QStringList{"error: 案件文件 " + path + " 有误：" + c.error});
    recorded.shown.clear();
    EXPECT_EQ(ResultLines(w), shown);
    EXPECT_EQ(Part<QLineEdit>(w, "ledgerPrincipal")->text(), "100,000");
  }
  QFile::remove(path);
}

#if defined(__unix__)
// A save onto a pipe (the file dialog's 替换它吗？ answered 是) is refused
// in Chinese, naming the file, and the pipe stays.
TEST_F(LedgerTest, ASaveTheSystemRefusesSaysWhyInChinese) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  const QString fifo = QDir::temp().filePath(
      QString("tallivo-ledger-fifo-%1.json").arg(QCoreApplication::applicationPid()));
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  w.SetFileQuestions([&](QWidget*) { return fifo; }, [&](QWidget*) { return fifo; });
  Part<QAction>(w, "saveCaseAction")->trigger();  // 案件 → 保存…
  EXPECT_EQ(recorded.shown,
            QStringList{"error: 无法保存 " + fifo +
                        "：该位置已有的不是普通文件（设备、管道或文件夹），不予覆盖."});
  EXPECT_TRUE(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
  QFile::remove(fifo);
}
#endif

}  // namespace
}  // namespace tallivo::ui::testing
