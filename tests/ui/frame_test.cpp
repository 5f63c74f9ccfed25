// The main window's frame: caption, size, the seven pages, the regulation
// text loaded when its page is first shown, and the dispatch that runs the
// visible calculator on every amount change and page switch.
#include <QDeadlineTimer>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>

#include "forms_fixture.h"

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

TEST_F(FrameTest, SevenPagesInOrderTheFirstActive) {
  const struct {
    QWidget* page;
    const char* caption;
  } pages[] = {{f().acceptancePage, "受理费"}, {f().applicationPage, "申请费"},   {f().delayInterestPage, "迟延利息"},
               {f().damagesPage, "违约金"}, {f().deadlinePage, "日期计算"}, {f().regulationPage, "新办法"},
               {f().aboutPage, "关于"}};
  ASSERT_EQ(f().pages->count(), static_cast<int>(std::size(pages)));
  for (int i = 0; i < f().pages->count(); ++i) {
    EXPECT_EQ(f().pages->widget(i), pages[i].page) << i;
    EXPECT_EQ(f().pages->tabText(i), pages[i].caption) << i;
  }
  EXPECT_EQ(f().pages->currentWidget(), f().acceptancePage);
}

TEST_F(FrameTest, StartsWithEmptyResultsAndTheDefaultOptions) {
  EXPECT_EQ(f().amountEdit->text(), "");
  EXPECT_EQ(f().amountEdit->maxLength(), 11);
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

// The window reads the fee bases whenever it becomes the program's active
// window again, for instance when one of its dialogs closes.
TEST_F(FrameTest, ActivationReadsTheFeeBasesFromTheFile) {
  qputenv("TALLIVO_SITE", "http://127.0.0.1:9");  // the update run fails at once
  WriteDataFile("set2", "[tlv]\nlihun=80\nrenge=200\n");
  f().window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f().window));
  EXPECT_TRUE(EventuallyTrue([&] {
    return f().feeBasesButton->text() == "离婚80元 人格权200元";
  })) << f().feeBasesButton->text().toStdString();

  WriteDataFile("set2", "[tlv]\nlihun=120\n");
  form2->show();
  form2->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form2.get()));
  EXPECT_EQ(f().feeBasesButton->text(), "离婚80元 人格权200元");
  form2->hide();
  f().window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f().window));
  EXPECT_TRUE(EventuallyTrue([&] {
    return f().feeBasesButton->text() == "离婚120元 人格权100元";
  })) << f().feeBasesButton->text().toStdString();
  f().window.hide();
  qunsetenv("TALLIVO_SITE");
}

}  // namespace
}  // namespace tallivo::ui::testing
