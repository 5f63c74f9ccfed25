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
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTableWidget>
#include <QTemporaryDir>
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

// The result shows the crediting table whole at the window's size: its
// columns as wide as their cells, no scrolling sideways.
TEST_F(LedgerTest, TheResultNeedsNoScrollingSideways) {
  LedgerWindow& w = OpenLedger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The size it opens at on a screen that holds it (the offscreen screen
  // of the tests, 800 px wide, has it made smaller).
  w.resize(1000, 760);
  TypeWorkedExample(w);
  auto* result = Part<QPlainTextEdit>(w, "ledgerResult");
  QTest::qWait(50);
  EXPECT_EQ(w.size(), QSize(1000, 760));
  ASSERT_TRUE(result->document()->findBlockByNumber(9).text().startsWith("清偿\t日期"));
  EXPECT_EQ(result->horizontalScrollBar()->maximum(), 0);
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
  w.OpenCase();  // the changes are not to be saved (the recorder's answer)
  EXPECT_EQ(ResultLines(w), shown);
  EXPECT_EQ(Part<QLineEdit>(w, "ledgerPrincipal")->text(), "100000.00");
  QFile::remove(path);
  EXPECT_EQ(recorded.shown, QStringList{"question: 案件“" + QFileInfo(path).fileName() +
                                        "”已修改，是否保存？"});
}

// A folder of its own for the case files of a test.
class LedgerFilesTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
  }
  QString File(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  // Saves the window's case as `name` in the folder.
  void SaveAs(LedgerWindow& w, const QString& name) {
    const QString path = File(name);
    w.SetFileQuestions([](QWidget*) { return QString(); }, [path](QWidget*) { return path; });
    ASSERT_TRUE(w.SaveCase());
  }
  QTemporaryDir folder_;
};

// The title names the case file and is marked while the fields differ from
// it; typing a field back to what was saved takes the mark away.
TEST_F(LedgerFilesTest, TheTitleNamesTheFileAndMarksChanges) {
  LedgerWindow& w = OpenLedger();
  EXPECT_EQ(w.windowTitle(), "执行款计算[*]");
  EXPECT_FALSE(w.isWindowModified());
  TypeWorkedExample(w);
  EXPECT_TRUE(w.isWindowModified());
  SaveAs(w, "王某执行案.json");
  EXPECT_EQ(w.windowTitle(), "王某执行案.json[*] - 执行款计算");
  EXPECT_FALSE(w.isWindowModified());
  EXPECT_EQ(w.caseFile(), File("王某执行案.json"));
  QLineEdit* other = Part<QLineEdit>(w, "ledgerOther");
  Type(other, "5");
  EXPECT_TRUE(w.isWindowModified());
  QTest::keyClick(other, Qt::Key_Backspace);
  EXPECT_FALSE(w.isWindowModified());
  Type(Part<QLineEdit>(w, "ledgerCaseNumber"), "1");
  EXPECT_TRUE(w.isWindowModified());
}

// Closing a case not saved asks 保存 / 不保存 / 取消: 取消 keeps the window,
// 不保存 closes it, 保存 saves first (and a save given up keeps it open);
// closing the program closes the ledger window first, asking the same.
TEST_F(LedgerFilesTest, ClosingACaseNotSavedAsks) {
  using Choice = Messages::SaveChoice;
  LedgerWindow& w = OpenLedger();
  EXPECT_TRUE(w.close());  // nothing typed: nothing asked
  EXPECT_TRUE(recorded.questions.isEmpty());
  const struct {
    Choice choice;
    const char* saved_as;  // the save dialog's answer
    bool closed;
  } cases[] = {{Choice::kCancel, "", false},
               {Choice::kDiscard, "", true},
               {Choice::kSave, "", false},
               {Choice::kSave, "saved.json", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.choice)) + c.saved_as);
    OpenLedger();
    Type(Part<QLineEdit>(w, "ledgerPrincipal"), "1");
    ASSERT_TRUE(w.isWindowModified());
    const QString path = *c.saved_as ? File(c.saved_as) : QString();
    w.SetFileQuestions([](QWidget*) { return QString(); }, [path](QWidget*) { return path; });
    recorded.questions.clear();
    recorded.saveChoice = c.choice;
    EXPECT_EQ(w.close(), c.closed);
    EXPECT_EQ(w.isVisible(), !c.closed);
    EXPECT_EQ(recorded.questions.size(), 1);
    if (*c.saved_as) {
      EXPECT_TRUE(QFileInfo(path).isFile());
      EXPECT_EQ(recorded.questions.value(0), "执行款案件尚未保存，是否保存？");
      EXPECT_FALSE(w.isWindowModified());
    }
  }
  // The program closing: the ledger window's question first.
  OpenLedger();
  Type(Part<QLineEdit>(w, "ledgerPrincipal"), "2");
  recorded.questions.clear();
  recorded.saveChoice = Choice::kCancel;
  EXPECT_FALSE(form1->close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(recorded.questions,
            QStringList{"案件“saved.json”已修改，是否保存？"});
  recorded.saveChoice = Choice::kDiscard;
  EXPECT_TRUE(form1->close());
  EXPECT_FALSE(w.isVisible());
}

// 保存 proposes the 案号 as the file's name, made safe for Windows and
// bounded, in the folder used last; the 案号 is saved with the case and
// comes back with it.
TEST_F(LedgerFilesTest, SaveProposesTheCaseNumber) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  QLineEdit* number = Part<QLineEdit>(w, "ledgerCaseNumber");
  EXPECT_EQ(QFileInfo(w.ProposedSavePath()).fileName(), "执行款案件.json");
  const struct {
    QString typed;
    QString name;
  } cases[] = {
      {"（2026）京0105执123号", "（2026）京0105执123号.json"},
      {"(2026)京01执1/2号: a*b?", "(2026)京01执1_2号_ a_b_.json"},
      {"CON", "_CON.json"},
      {" . ", "执行款案件.json"},
      {QString(100, QChar(0x4EAC)), QString(40, QChar(0x4EAC)) + ".json"},  // 120 bytes of UTF-8
  };
  for (const auto& c : cases) {
    number->setText(c.typed);
    EXPECT_EQ(QFileInfo(w.ProposedSavePath()).fileName(), c.name) << c.typed.toStdString();
  }
  number->setText("（2026）京0105执123号");
  SaveAs(w, "（2026）京0105执123号.json");
  // The folder used last is the one proposed, also for the next case.
  EXPECT_EQ(QFileInfo(w.ProposedSavePath()).absolutePath(), folder_.path());
  EXPECT_EQ(w.LastFolder(), folder_.path());
  number->clear();
  Part<QLineEdit>(w, "ledgerPrincipal")->clear();
  recorded.saveChoice = Messages::SaveChoice::kDiscard;
  const QString path = File("（2026）京0105执123号.json");
  w.SetFileQuestions([path](QWidget*) { return path; }, [](QWidget*) { return QString(); });
  w.OpenCase();
  EXPECT_EQ(number->text(), "（2026）京0105执123号");
  EXPECT_EQ(Part<QLineEdit>(w, "ledgerPrincipal")->text(), "100000.00");
  EXPECT_FALSE(w.isWindowModified());
}

// 最近打开 lists the last ten cases opened or saved, newest first; one no
// longer there is shown but not offered, and asked for it is said to be
// gone and leaves the list, the fields as they were.
TEST_F(LedgerFilesTest, RecentCasesAreTheLastTen) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  for (int i = 1; i <= 11; ++i) SaveAs(w, QString("案件%1.json").arg(i));
  QStringList expected;
  for (int i = 11; i >= 2; --i) expected << File(QString("案件%1.json").arg(i));
  EXPECT_EQ(w.RecentCases(), expected);

  ASSERT_TRUE(QFile::remove(File("案件10.json")));
  auto* menu = w.findChild<QMenu*>("recentCasesMenu");
  ASSERT_NE(menu, nullptr);
  QMetaObject::invokeMethod(menu, "aboutToShow");
  const QList<QAction*> entries = menu->actions();
  ASSERT_EQ(entries.size(), 10);
  EXPECT_EQ(entries[0]->text(), "&1 案件11.json  " + QDir::toNativeSeparators(folder_.path()));
  EXPECT_TRUE(entries[0]->isEnabled());
  EXPECT_TRUE(entries[1]->text().endsWith("（文件已不存在）"));
  EXPECT_FALSE(entries[1]->isEnabled());
  EXPECT_EQ(entries[9]->text().left(4), "1&0 ");

  const QStringList before = ResultLines(w);
  w.OpenRecentCase(File("案件10.json"));
  EXPECT_EQ(recorded.messages, QStringList{"案件文件已不存在：" +
                                           QDir::toNativeSeparators(File("案件10.json"))});
  EXPECT_EQ(w.RecentCases().size(), 9);
  EXPECT_FALSE(w.RecentCases().contains(File("案件10.json")));
  EXPECT_EQ(ResultLines(w), before);
  // An entry that is there opens its case, first in the list after.
  entries[9]->trigger();
  EXPECT_EQ(w.caseFile(), File("案件2.json"));
  EXPECT_EQ(w.RecentCases().value(0), File("案件2.json"));
}

// The 合计 row under the payments: their sum in exact cents and their
// number, read-only, no payment itself; "—" while an amount does not read.
TEST_F(LedgerTest, PaymentsHaveATotalRow) {
  LedgerWindow& w = OpenLedger();
  TypeWorkedExample(w);
  QTableWidget* total = Part<QTableWidget>(w, "ledgerPaymentsTotal");
  QTableWidget* payments = Part<QTableWidget>(w, "ledgerPayments");
  ASSERT_EQ(total->rowCount(), 1);
  EXPECT_EQ(total->item(0, 0)->text(), "合计（3笔）");
  EXPECT_EQ(total->item(0, 1)->text(), "100000.00");
  EXPECT_FALSE(total->item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
  // The row lines up with the payments' columns, as a row of their table.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (int column = 0; column < 2; ++column) {
    EXPECT_EQ(total->mapTo(&w, QPoint(total->columnViewportPosition(column), 0)).x() +
                  total->viewport()->x(),
              payments->mapTo(&w, QPoint(payments->columnViewportPosition(column), 0)).x() +
                  payments->viewport()->x())
        << column;
    EXPECT_EQ(total->columnWidth(column), payments->columnWidth(column)) << column;
  }
  EXPECT_EQ(payments->rowCount(), 4);  // three payments and the row to type into
  EXPECT_EQ(ResultLines(w)[6], "已付合计\t100000.00");
  payments->setItem(3, 0, new QTableWidgetItem("2026-03-31"));
  payments->setItem(3, 1, new QTableWidgetItem("0.1"));
  payments->setItem(4, 0, new QTableWidgetItem("2026-03-31"));
  payments->setItem(4, 1, new QTableWidgetItem("0.2"));
  EXPECT_EQ(total->item(0, 0)->text(), "合计（5笔）");
  EXPECT_EQ(total->item(0, 1)->text(), "100000.30");
  payments->item(4, 1)->setText("0.2x");
  EXPECT_EQ(total->item(0, 1)->text(), "—");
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
    Part<QAction>(w, "openCaseAction")->trigger();  // 案件 → 打开…, its changes not to be saved
    // The file named.
    EXPECT_EQ(recorded.shown, QStringList({"question: 执行款案件尚未保存，是否保存？",
                                           "error: 案件文件 " + path + " 有误：" + c.error}));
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
