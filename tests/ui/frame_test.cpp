// The main window's frame: caption, size, the eight pages, the regulation
// text loaded when its page is first shown, and the dispatch that runs the
// visible calculator on every amount change and page switch.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QToolButton>
#include <functional>

#include "data/site.h"
#include "forms_fixture.h"
#include "sheet/faces.h"
#include "ui/pages/about_page.h"
#include "ui/pages/acceptance_fee_page.h"
#include "ui/pages/application_fee_page.h"
#include "ui/pages/damages_page.h"
#include "ui/pages/deadline_page.h"
#include "ui/pages/delay_interest_page.h"
#include "ui/pages/ledger_page.h"
#include "ui/pages/other_fee_page.h"
#include "ui/pages/regulation_page.h"

namespace tallivo::ui::testing {
namespace {

class FrameTest : public FormsTest {
 protected:
  WindowParts& f() { return *parts; }
  void ShowPage(QWidget* page) { f().pages->setCurrentWidget(page); }
  QStringList AcceptanceCaptions() {
    return {f().propertyFeeButton->text(), f().divorceFeeButton->text(), f().personalityFeeButton->text()};
  }
  QStringList ApplicationCaptions() {
    return {f().enforcementFeeButton->text(), f().preservationFeeButton->text(), f().paymentOrderFeeButton->text()};
  }
};

// The faces name only the one that draws: the face Qt picks from the
// whole list (宋体's and 黑体's Windows names first, then the stand-ins),
// so the window looks as it would with the list, and no more than one.
TEST(FacesTest, EachFaceIsTheOneTheWholeListWouldDrawWith) {
  const struct {
    const char* what;
    QFont font;
    QStringList list;
  } faces[] = {
      {"Song", SongFont(13), sheet::SongFamilies()},
      {"Song bold", SongFont(15, true), sheet::SongFamilies()},
      {"Hei", HeiFont(16), sheet::HeiFamilies()},
      {"Tahoma", TahomaFont(14), sheet::TahomaFamilies()},
  };
  for (const auto& face : faces) {
    SCOPED_TRACE(face.what);
    QFont whole_list = face.font;
    whole_list.setFamilies(face.list);
    EXPECT_EQ(QFontInfo(face.font).family(), QFontInfo(whole_list).family());
    EXPECT_EQ(face.font.families().size(), 1);
    EXPECT_TRUE(face.list.contains(face.font.families().value(0)));
  }
}

TEST_F(FrameTest, WindowCaptionAndFixedClientSize) {
  EXPECT_EQ(f().window.windowTitle(), "TallivoV14.1   计算结果仅供参考 ");
  EXPECT_EQ(f().window.size(), QSize(625, 449));
  EXPECT_EQ(f().window.minimumSize(), QSize(625, 449));
  EXPECT_EQ(f().window.maximumSize(), QSize(625, 449));
  const Qt::WindowFlags flags = f().window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The bands fill the client area from top to bottom.
  EXPECT_EQ(f().bannerStrip->geometry(), QRect(0, 0, 625, 57));
  EXPECT_EQ(f().amountBand->geometry(), QRect(0, 57, 625, 40));
  EXPECT_EQ(f().statusBar->geometry(), QRect(0, 422, 625, 27));
  EXPECT_EQ(f().pages->geometry(), QRect(0, 97, 625, 325));
}

TEST_F(FrameTest, PagesInOrderTheFirstActive) {
  const struct {
    QWidget* page;
    const char* caption;
  } pages[] = {{f().acceptancePage, "受理费"},
               {f().applicationPage, "申请费"},
               {f().window.findChild<OtherFeePage*>(), "其他收费"},
               {f().delayInterestPage, "迟延利息"},
               {f().damagesPage, "违约金"},
               {f().deadlinePage, "日期计算"},
               {f().ledgerPage, "执行款"},
               {f().regulationPage, "新办法"},
               {f().aboutPage, "关于"}};
  ASSERT_EQ(f().pages->count(), static_cast<int>(std::size(pages)));
  // Every tab fits the window's width: no scroll arrows, no tab cut off.
  // Tabs are 68 x 25 px side by side, whatever their captions' widths.
  const QTabBar* bar = f().pages->tabBar();
  EXPECT_LE(bar->tabRect(bar->count() - 1).right(), f().pages->width() - 1);
  for (int i = 0; i < bar->count(); ++i) EXPECT_EQ(bar->tabRect(i), QRect(68 * i, 0, 68, 25)) << i;
  EXPECT_EQ(bar->sizeHint(), QSize(68 * bar->count(), 25));
  EXPECT_EQ(bar->minimumSizeHint(), bar->sizeHint());
  for (int i = 0; i < f().pages->count(); ++i) {
    EXPECT_EQ(f().pages->widget(i), pages[i].page) << i;
    EXPECT_EQ(f().pages->tabText(i), pages[i].caption) << i;
  }
  EXPECT_EQ(f().pages->currentWidget(), f().acceptancePage);
}

// The program builds only the first page at start; every other page is
// built the first time its tab is shown, in its own tab, and then shows what
// a page built at start would.
TEST_F(FrameTest, PagesNotShownAtStartAreBuiltWhenFirstShown) {
  MainWindow lazy;
  auto* tabs = lazy.findChild<QTabWidget*>("pages");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(lazy.findChild<ApplicationFeePage*>(), nullptr);
  EXPECT_EQ(lazy.findChild<DeadlinePage*>(), nullptr);
  EXPECT_EQ(lazy.findChild<QCalendarWidget*>(), nullptr);

  Type(lazy.findChild<QLineEdit*>("edtBd"), "300000");
  Type(f().amountEdit, "300000");
  const struct {
    QWidget* built_at_start;
    bool (*is_page)(QWidget*);
  } pages[] = {
      {f().acceptancePage,
       [](QWidget* w) { return qobject_cast<AcceptanceFeePage*>(w) != nullptr; }},
      {f().applicationPage,
       [](QWidget* w) { return qobject_cast<ApplicationFeePage*>(w) != nullptr; }},
      {f().window.findChild<OtherFeePage*>(),
       [](QWidget* w) { return qobject_cast<OtherFeePage*>(w) != nullptr; }},
      {f().delayInterestPage,
       [](QWidget* w) { return qobject_cast<DelayInterestPage*>(w) != nullptr; }},
      {f().damagesPage, [](QWidget* w) { return qobject_cast<DamagesPage*>(w) != nullptr; }},
      {f().deadlinePage, [](QWidget* w) { return qobject_cast<DeadlinePage*>(w) != nullptr; }},
      {f().ledgerPage, [](QWidget* w) { return qobject_cast<LedgerPage*>(w) != nullptr; }},
      {f().regulationPage, [](QWidget* w) { return qobject_cast<RegulationPage*>(w) != nullptr; }},
      {f().aboutPage, [](QWidget* w) { return qobject_cast<AboutPage*>(w) != nullptr; }},
  };
  ASSERT_EQ(tabs->count(), static_cast<int>(std::size(pages)));
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(f().pages->tabText(i).toStdString());
    tabs->setCurrentIndex(i);
    ShowPage(pages[i].built_at_start);
    QWidget* page = tabs->currentWidget();
    EXPECT_EQ(tabs->currentIndex(), i);
    EXPECT_TRUE(pages[i].is_page(page));
    EXPECT_EQ(tabs->tabText(i), f().pages->tabText(i));
    EXPECT_EQ(page->geometry(), pages[i].built_at_start->geometry());
    // The same labels and results as the page built at start, the amount
    // typed before this page existed included.
    const auto texts = [](QWidget* w) {
      QStringList all;
      for (const QLabel* label : w->findChildren<QLabel*>()) all << label->text();
      for (const QAbstractButton* button : w->findChildren<QAbstractButton*>())
        all << button->text();
      return all;
    };
    EXPECT_EQ(texts(page), texts(pages[i].built_at_start));
  }
  // Shown again, a page is the one built before.
  QWidget* deadline = lazy.findChild<DeadlinePage*>();
  tabs->setCurrentIndex(0);
  tabs->setCurrentIndex(5);
  EXPECT_EQ(tabs->currentWidget(), deadline);
  EXPECT_EQ(lazy.findChildren<DeadlinePage*>().size(), 1);
}

TEST_F(FrameTest, StartsWithEmptyResultsAndTheDefaultOptions) {
  EXPECT_EQ(f().amountEdit->text(), "");
  EXPECT_EQ(f().amountWords->text(), "");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"", "", ""}));
  EXPECT_EQ(ApplicationCaptions(), QStringList({"", "", ""}));
  EXPECT_TRUE(f().halfWatermark->isHidden());
  EXPECT_TRUE(f().fullFeeOption->isChecked());
  EXPECT_TRUE(f().figuresOption->isChecked());
  EXPECT_TRUE(f().applicationFiguresOption->isChecked());
  EXPECT_EQ(f().acceptance->propertyFee(), 0.0);
  EXPECT_EQ(f().acceptance->divorceFee(), 0.0);
  EXPECT_EQ(f().acceptance->personalityFee(), 0.0);
  EXPECT_EQ(f().clipboard->text(), "Edit1");
  EXPECT_TRUE(f().clipboard->isHidden());
}

// Lines as the page shows them, the last one included even when empty.
QStringList ShownLines(const QPlainTextEdit* edit) {
  QStringList lines;
  for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
    lines.append(block.text());
  }
  return lines;
}

TEST_F(FrameTest, RegulationTextIsLoadedWhenItsPageIsFirstShown) {
  for (QWidget* page : {f().applicationPage, f().deadlinePage, f().aboutPage, f().acceptancePage}) {
    ShowPage(page);
    EXPECT_TRUE(f().regulationText->document()->isEmpty());
  }
  ShowPage(f().regulationPage);
  const QStringList lines = ShownLines(f().regulationText);
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines.first(), "            诉讼费用交纳办法");
  EXPECT_EQ(lines[1], "           (国务院令第481号)");
  EXPECT_EQ(lines.last(), "　　第五十六条　本办法自2007年4月1日起施行。");
  EXPECT_TRUE(f().regulationText->isReadOnly());

  // Shown again later, the text is the same, not loaded twice.
  ShowPage(f().aboutPage);
  ShowPage(f().regulationPage);
  EXPECT_EQ(ShownLines(f().regulationText), lines);
}

// The about page says what the program computes today: every fee, the delay
// interest of the rule of 2014, damages with the LPR, the ledger, deadlines
// with the holidays; and it names the site the program is set to, as the
// default shows it when none is set.
TEST_F(FrameTest, TheAboutPageNamesTheConfiguredSite) {
  const auto about_lines = [this] {
    const auto* about = f().window.findChild<QPlainTextEdit*>("aboutText");
    return about != nullptr ? about->toPlainText().split('\n') : QStringList();
  };
  ShowPage(f().aboutPage);
  const QString about = about_lines().join('\n');
  for (const char* part : {"受理费、申请费", "其他诉讼费用", "分担诉讼费", "法释〔2014〕8号", "LPR",
                           "执行款", "节假日"}) {
    EXPECT_TRUE(about.contains(QString::fromUtf8(part))) << part;
  }
  // Every line shows whole in the page's text field.
  const auto* field = f().window.findChild<QPlainTextEdit*>("aboutText");
  ASSERT_NE(field, nullptr);
  const int margin = static_cast<int>(field->document()->documentMargin());
  const QRect text_area = field->contentsRect().adjusted(margin, margin, -margin, -margin);
  for (const QString& line : about_lines()) {
    EXPECT_LE(field->fontMetrics().horizontalAdvance(line), text_area.width())
        << line.toStdString();
  }
  EXPECT_LE(about_lines().size() * field->fontMetrics().lineSpacing(), text_area.height());
  const auto site_line = [&about_lines] {
    for (const QString& line : about_lines()) {
      if (line.startsWith("网站：")) return line;
    }
    return QString();
  };
  qunsetenv(data::kSiteEnvironmentVariable);  // the window is never shown: no run asks it
  Restart();
  EXPECT_EQ(site_line(), "网站：www.tallivo.example");

  const struct {
    const char* site;
    const char* line;
  } cases[] = {
      {"http://127.0.0.1:9/tallivo/", "网站：127.0.0.1:9/tallivo"},  // nothing listens there
      {"https://court.invalid", "网站：court.invalid"},
      {"ftp://court.invalid", "网站：www.tallivo.example"},  // not a web address: the default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    qputenv(data::kSiteEnvironmentVariable, c.site);
    Restart();
    EXPECT_EQ(site_line(), c.line);
  }
  qunsetenv(data::kSiteEnvironmentVariable);
  Restart();
  EXPECT_EQ(site_line(), "网站：www.tallivo.example");
  qputenv(data::kSiteEnvironmentVariable, kClosedSite);
}

// Records the file addresses handed to the desktop's viewers.
class FileOpenings : public QObject {
  Q_OBJECT
 public:
  FileOpenings() { QDesktopServices::setUrlHandler("file", this, "Open"); }
  ~FileOpenings() override { QDesktopServices::unsetUrlHandler("file"); }
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.append(url); }
};

// 使用说明 on the about page hands the guide to the desktop: here the one
// of the build tree, for an installed program the one installed with it
// (the package test holds it in its place).
TEST_F(FrameTest, TheAboutPageOpensTheUsersGuide) {
  ShowPage(f().aboutPage);
  auto* button = f().window.findChild<QPushButton*>("userGuideButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "使用说明");
  const FileOpenings openings;
  button->click();
  EXPECT_EQ(recorded.errors, QStringList());
  ASSERT_EQ(openings.opened.size(), 1);
  const QString path = openings.opened[0].toLocalFile();
  EXPECT_EQ(path, UserGuidePath());
  EXPECT_EQ(QFileInfo(path).fileName(), "使用说明.html");
  QFile guide(path);
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(guide.readAll());
  // Every page with its basis.
  for (const char* part : {"受理费", "申请费", "其他收费", "诉讼费负担", "迟延利息", "违约金",
                           "日期计算", "执行款", "法释〔2014〕8号", "第八十五条", "第五百六十一条",
                           "数据的更新"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  }
}

TEST_F(FrameTest, TypingOnTheAboutPageChangesNothingUntilAFeePageIsShown) {
  ShowPage(f().aboutPage);
  Type(f().amountEdit, "100000");
  EXPECT_EQ(f().amountWords->text(), "");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"", "", ""}));
  EXPECT_EQ(ApplicationCaptions(), QStringList({"", "", ""}));

  ShowPage(f().acceptancePage);
  EXPECT_EQ(f().amountWords->text(), "一十万元");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"2300.00", "50.00", "600.00"}));
  EXPECT_EQ(f().feeBasesButton->text(), "离婚50元 人格权100元");
  EXPECT_EQ(ApplicationCaptions(), QStringList({"", "", ""}));

  ShowPage(f().applicationPage);
  EXPECT_EQ(ApplicationCaptions(), QStringList({"1400.00", "1020.00", "766.67"}));
}

// Only the visible calculator follows the amount.
TEST_F(FrameTest, TypingRunsTheVisibleFeePageOnly) {
  ShowPage(f().applicationPage);
  Type(f().amountEdit, "250000");
  EXPECT_EQ(ApplicationCaptions(), QStringList({"3650.00", "1770.00", "1683.33"}));
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"", "", ""}));
  EXPECT_EQ(f().acceptance->propertyFee(), 0.0);

  ShowPage(f().acceptancePage);
  f().amountEdit->setText("100000");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"2300.00", "50.00", "600.00"}));
  EXPECT_EQ(ApplicationCaptions(), QStringList({"3650.00", "1770.00", "1683.33"}));
}

// A text that any fee page would remove at once stays in the field while a
// page without a calculator is shown, whether it was typed there or was
// already in the field when the page came up.
TEST_F(FrameTest, PagesWithoutACalculatorRunNothing) {
  for (QWidget* page : {f().deadlinePage, f().regulationPage, f().aboutPage}) {
    SCOPED_TRACE(f().pages->tabText(f().pages->indexOf(page)).toStdString());
    ShowPage(f().acceptancePage);
    f().amountEdit->setText("100000");
    ShowPage(f().aboutPage == page ? f().regulationPage : f().aboutPage);
    f().amountEdit->setText("abc");
    ShowPage(page);
    EXPECT_EQ(f().amountEdit->text(), "abc");
    Type(f().amountEdit, "d");
    EXPECT_EQ(f().amountEdit->text(), "abcd");
    EXPECT_EQ(f().amountWords->text(), "一十万元");
    EXPECT_TRUE(recorded.errors.isEmpty());

    ShowPage(f().acceptancePage);
    EXPECT_EQ(f().amountEdit->text(), "");
    EXPECT_EQ(f().amountWords->text(), "");
    EXPECT_EQ(AcceptanceCaptions(), QStringList({"2300.00", "50.00", "600.00"}));
  }
}

// Lets events run until `done` holds or a generous deadline passes.
bool EventuallyTrue(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) QTest::qWait(10);
  return done();
}

// Runs `open`, which shows a modal window (a message box, a dialog) or a
// pop-up (a menu, a picker's calendar); `inside` gets that window once it is
// up (a modal window also active) and must close it. Returns whether one came
// up.
bool WhileUp(bool popup, const std::function<void()>& open,
             const std::function<void(QWidget*)>& inside) {
  bool up = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* shown = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
    if (shown == nullptr || !shown->isVisible()) return;
    poll.stop();
    up = true;
    if (!popup) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    }
    inside(shown);
  });
  poll.start();
  open();  // returns at once for a pop-up that is shown, not run
  EventuallyTrue([&] { return up; });
  poll.stop();
  return up;
}

// A click on a date picker's arrow opens its pop-up calendar.
void ClickArrow(DatePicker* picker) {
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 8, picker->height() / 2));
}

class ActivationTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    qputenv(data::kSiteEnvironmentVariable, kClosedSite);  // the update run fails at once
  }
  void TearDown() override {
    qputenv(data::kSiteEnvironmentVariable, kClosedSite);
    FrameTest::TearDown();
  }
  // Shows the window and waits for its first activation.
  void ShowWindow() {
    f().window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f().window));
    ASSERT_TRUE(EventuallyTrue([&] { return f().feeBasesButton->text() == kDefaultBases; }))
        << f().feeBasesButton->text().toStdString();
  }
  static inline const QString kDefaultBases = "离婚50元 人格权100元";
  static inline const QString kEditedBases = "离婚150元 人格权330元";
};

// The first showing reads the fee bases, and so does the return from one of
// the program's dialogs: the fee bases are edited behind the window's back
// while the dialog is up, and the window shows them once it is closed.
TEST_F(ActivationTest, FirstShowingAndClosedDialogsReadTheFeeBases) {
  WriteDataFile("set2", "[tlv]\nlihun=80\nrenge=200\n");
  f().window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f().window));
  EXPECT_TRUE(EventuallyTrue([&] { return f().feeBasesButton->text() == "离婚80元 人格权200元"; }))
      << f().feeBasesButton->text().toStdString();
  Type(f().amountEdit, "100000");

  // The split dialog (the fee-base dialog's own caller reads the bases anyway).
  EXPECT_TRUE(WhileUp(
      false, [&] { f().propertyTitle->click(); },
      [&](QWidget* shown) {
        WriteDataFile("set2", "[tlv]\nlihun=120\n");
        QTest::qWait(100);
        EXPECT_EQ(f().feeBasesButton->text(), "离婚80元 人格权200元");
        Child<QPushButton>(*shown, "backButton")->click();
      }));
  EXPECT_TRUE(EventuallyTrue([&] { return f().feeBasesButton->text() == "离婚120元 人格权100元"; }))
      << f().feeBasesButton->text().toStdString();
  EXPECT_TRUE(EventuallyTrue([&] { return f().amountEdit->hasFocus(); }));
}

// The "ok" box of 减半 (a right-click) is a real message box here; closing it
// hands the focus back to the window, which reads the fee bases again.
TEST_F(ActivationTest, ClosingAMessageBoxIsAnActivation) {
  ShowWindow();
  QTest::mouseClick(f().halfFeeOption, Qt::LeftButton);
  Type(f().amountEdit, "1");  // the focus somewhere else than at the start
  f().fullFeeOption->setFocus();
  WriteDataFile("set2", "[tlv]\nlihun=150\nrenge=330\n");

  const Messages::Scope boxes(nullptr);
  QStringList buttons;
  QString text;
  EXPECT_TRUE(WhileUp(
      false,
      [&] {
        const QPoint at(4, 4);
        QContextMenuEvent right_click(QContextMenuEvent::Mouse, at, f().halfFeeOption->mapToGlobal(at));
        QApplication::sendEvent(f().halfFeeOption, &right_click);
      },
      [&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton* button : box->buttons()) buttons.append(button->text());
        box->buttons().first()->click();
      }));
  EXPECT_EQ(text, "ok");
  EXPECT_EQ(buttons, QStringList{"确定"});
  EXPECT_TRUE(EventuallyTrue([&] { return f().feeBasesButton->text() == kEditedBases; }))
      << f().feeBasesButton->text().toStdString();
  EXPECT_TRUE(EventuallyTrue([&] { return f().amountEdit->hasFocus(); }));
}

// A modal dialog of the ledger window (its file dialogs), once closed, leaves
// the ledger window active: the main window does not take the focus and come
// up over it.
TEST_F(ActivationTest, ADialogOfTheLedgerWindowLeavesThatWindowActive) {
  ShowWindow();
  ShowPage(f().ledgerPage);
  Child<QPushButton>(*f().ledgerPage, "openLedger")->click();
  auto* ledger = f().ledgerPage->findChild<QWidget*>("ledgerWindow");
  ASSERT_NE(ledger, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(ledger));
  QTimer::singleShot(200, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  QMessageBox::information(ledger, "执行款计算", "ok");
  QTest::qWait(300);
  EXPECT_TRUE(ledger->isActiveWindow());
  EXPECT_FALSE(f().window.isActiveWindow());
  ledger->close();
}

// A date picked from a picker's pop-up calendar, and a context menu opened
// and closed, leave the focus where it is and read nothing again.
TEST_F(ActivationTest, PopUpsAndMenusAreNoActivation) {
  ShowWindow();
  ShowPage(f().delayInterestPage);
  DatePicker* picker = f().interestStart;
  picker->SetDate(QDate(2020, 3, 18));
  picker->setFocus();
  ASSERT_TRUE(EventuallyTrue([&] { return picker->hasFocus(); }));
  WriteDataFile("set2", "[tlv]\nlihun=150\nrenge=330\n");

  EXPECT_TRUE(WhileUp(
      true,
      [&] { ClickArrow(picker); },
      [&](QWidget* shown) {
        auto* view = shown->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        // A day in the middle of the month shown (March 2020).
        const QRect cell = view->visualRect(view->model()->index(4, 4));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
      }));
  EXPECT_FALSE(picker->calendarWidget()->isVisible());
  EXPECT_NE(picker->date(), QDate(2020, 3, 18));  // the pick took
  EXPECT_EQ(picker->date().month(), 3);

  // A context menu of the picker, opened and closed with Escape.
  EXPECT_TRUE(WhileUp(
      true,
      [&] {
        const QPoint at(4, 4);
        QContextMenuEvent right_click(QContextMenuEvent::Mouse, at, picker->mapToGlobal(at));
        QApplication::sendEvent(picker, &right_click);
      },
      [&](QWidget* shown) {
        ASSERT_NE(qobject_cast<QMenu*>(shown), nullptr);
        QTest::keyClick(shown, Qt::Key_Escape);
      }));

  QTest::qWait(300);
  EXPECT_EQ(f().feeBasesButton->text(), kDefaultBases);
  EXPECT_FALSE(f().amountEdit->hasFocus());
  EXPECT_TRUE(picker->hasFocus());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// Dates read Chinese whatever the system's locale (here C: English names,
// weeks from Monday):
// every picker's pop-up calendar names months and days in Chinese and starts
// its weeks as the Chinese locale does, like the calendar of the deadline
// page; message and error boxes answer 确定.
TEST_F(FrameTest, DatesAndBoxesAreChineseWhateverTheSystemLocale) {
  const QLocale system_locale;
  QLocale::setDefault(QLocale::c());
  Restart();
  f().window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f().window));

  // The pickers' calendars name the days short, the deadline page's by one
  // character.
  auto expect_chinese = [](QCalendarWidget* calendar, const QString& sunday, const QString& monday) {
    calendar->setSelectedDate(QDate(2020, 3, 18));
    EXPECT_EQ(calendar->locale().name(), "zh_CN");
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(Child<QToolButton>(*calendar, "qt_calendar_monthbutton")->text(), "三月");
    const QAbstractItemModel* days = calendar->findChild<QTableView*>()->model();
    // Row 0 holds the day names, column 0 the week numbers where shown.
    const int first = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    EXPECT_EQ(days->data(days->index(0, first)).toString(), sunday);
    EXPECT_EQ(days->data(days->index(0, first + 1)).toString(), monday);
  };
  const QList<DatePicker*> pickers = f().window.findChildren<DatePicker*>();
  EXPECT_EQ(pickers.size(), 6);
  for (DatePicker* picker : pickers) {
    SCOPED_TRACE(picker->objectName().toStdString());
    for (QWidget* page = picker; page != nullptr; page = page->parentWidget()) {
      if (f().pages->indexOf(page) >= 0) f().pages->setCurrentWidget(page);
    }
    picker->SetDate(QDate(2020, 3, 18));
    EXPECT_EQ(picker->locale().name(), "zh_CN");
    EXPECT_EQ(picker->displayFormat(), "yyyy-MM-dd");
    EXPECT_TRUE(WhileUp(true, [&] { ClickArrow(picker); },
                        [&](QWidget* shown) {
                          expect_chinese(picker->calendarWidget(), "周日", "周一");
                          shown->hide();
                        }));
    EXPECT_EQ(picker->date(), QDate(2020, 3, 18));
  }
  expect_chinese(f().calendar, "日", "一");

  const Messages::Scope boxes(nullptr);
  for (const auto& show : std::initializer_list<std::function<void()>>{
           [&] { Messages::Current().ShowMessage(&f().window, "ok"); },
           [&] { Messages::Current().ShowError(&f().window, "错误。"); }}) {
    QStringList buttons;
    EXPECT_TRUE(WhileUp(false, show, [&](QWidget* shown) {
      auto* box = qobject_cast<QMessageBox*>(shown);
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* button : box->buttons()) buttons.append(button->text());
      box->buttons().first()->click();
    }));
    EXPECT_EQ(buttons, QStringList{"确定"});
  }
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), "确定");
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "取消");
  QLocale::setDefault(system_locale);
}

}  // namespace
}  // namespace tallivo::ui::testing

#include "frame_test.moc"
