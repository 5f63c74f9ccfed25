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
  TForm1& f() { return *form1; }
  void ShowPage(QWidget* page) { f().PageControl1->setCurrentWidget(page); }
  QStringList AcceptanceCaptions() {
    return {f().SpeedButton3->text(), f().SpeedButton5->text(), f().SpeedButton6->text()};
  }
  QStringList ApplicationCaptions() {
    return {f().SpeedButton4->text(), f().SpeedButton7->text(), f().SpeedButton8->text()};
  }
};

TEST_F(FrameTest, WindowCaptionAndFixedClientSize) {
  EXPECT_EQ(f().windowTitle(), "TallivoV14.1   计算结果仅供参考 ");
  EXPECT_EQ(f().size(), QSize(625, 449));
  EXPECT_EQ(f().minimumSize(), QSize(625, 449));
  EXPECT_EQ(f().maximumSize(), QSize(625, 449));
  const Qt::WindowFlags flags = f().windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The bands fill the client area from top to bottom.
  EXPECT_EQ(f().Panel3->geometry(), QRect(0, 0, 625, 57));
  EXPECT_EQ(f().Panel6->geometry(), QRect(0, 57, 625, 40));
  EXPECT_EQ(f().Panel10->geometry(), QRect(0, 422, 625, 27));
  EXPECT_EQ(f().PageControl1->geometry(), QRect(0, 97, 625, 325));
}

TEST_F(FrameTest, SevenPagesInOrderTheFirstActive) {
  const struct {
    QWidget* page;
    const char* caption;
  } pages[] = {{f().TabSheet1, "受理费"}, {f().TabSheet5, "申请费"},   {f().TabSheet4, "迟延利息"},
               {f().TabSheet6, "违约金"}, {f().TabSheet2, "日期计算"}, {f().TabSheet8, "新办法"},
               {f().TabSheet3, "关于"}};
  ASSERT_EQ(f().PageControl1->count(), static_cast<int>(std::size(pages)));
  for (int i = 0; i < f().PageControl1->count(); ++i) {
    EXPECT_EQ(f().PageControl1->widget(i), pages[i].page) << i;
    EXPECT_EQ(f().PageControl1->tabText(i), pages[i].caption) << i;
  }
  EXPECT_EQ(f().PageControl1->currentWidget(), f().TabSheet1);
}

TEST_F(FrameTest, StartsWithEmptyResultsAndTheDefaultOptions) {
  EXPECT_EQ(f().edtBd->text(), "");
  EXPECT_EQ(f().edtBd->maxLength(), 11);
  EXPECT_EQ(f().Label24->text(), "");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"", "", ""}));
  EXPECT_EQ(ApplicationCaptions(), QStringList({"", "", ""}));
  EXPECT_TRUE(f().Label26->isHidden());
  EXPECT_TRUE(f().RBall->isChecked());
  EXPECT_TRUE(f().RBxiao->isChecked());
  EXPECT_TRUE(f().RadioButton4->isChecked());
  EXPECT_EQ(f().PropertyFee, 0.0);
  EXPECT_EQ(f().DivorceFee, 0.0);
  EXPECT_EQ(f().PersonalityFee, 0.0);
  EXPECT_EQ(f().Edit1->text(), "Edit1");
  EXPECT_TRUE(f().Edit1->isHidden());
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
  for (QWidget* page : {f().TabSheet5, f().TabSheet2, f().TabSheet3, f().TabSheet1}) {
    ShowPage(page);
    EXPECT_TRUE(f().RichEdit1->document()->isEmpty());
  }
  ShowPage(f().TabSheet8);
  const QStringList lines = ShownLines(f().RichEdit1);
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines.first(), "            诉讼费用交纳办法");
  EXPECT_EQ(lines[1], "           (国务院令第481号)");
  EXPECT_EQ(lines.last(), "　　第五十六条　本办法自2007年4月1日起施行。");
  EXPECT_TRUE(f().RichEdit1->isReadOnly());

  // Shown again later, the text is the same, not loaded twice.
  ShowPage(f().TabSheet3);
  ShowPage(f().TabSheet8);
  EXPECT_EQ(ShownLines(f().RichEdit1), lines);
}

TEST_F(FrameTest, TypingOnTheAboutPageChangesNothingUntilAFeePageIsShown) {
  ShowPage(f().TabSheet3);
  Type(f().edtBd, "100000");
  EXPECT_EQ(f().Label24->text(), "");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"", "", ""}));
  EXPECT_EQ(ApplicationCaptions(), QStringList({"", "", ""}));

  ShowPage(f().TabSheet1);
  EXPECT_EQ(f().Label24->text(), "一十万元");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"2300.00", "50.00", "600.00"}));
  EXPECT_EQ(f().SpeedButtonjishu->text(), "离婚50元 人格权100元");
  EXPECT_EQ(ApplicationCaptions(), QStringList({"", "", ""}));

  ShowPage(f().TabSheet5);
  EXPECT_EQ(ApplicationCaptions(), QStringList({"1400.00", "1020.00", "766.67"}));
}

// Only the visible calculator follows the amount.
TEST_F(FrameTest, TypingRunsTheVisibleFeePageOnly) {
  ShowPage(f().TabSheet5);
  Type(f().edtBd, "250000");
  EXPECT_EQ(ApplicationCaptions(), QStringList({"3650.00", "1770.00", "1683.33"}));
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"", "", ""}));
  EXPECT_EQ(f().PropertyFee, 0.0);

  ShowPage(f().TabSheet1);
  f().edtBd->setText("100000");
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"2300.00", "50.00", "600.00"}));
  EXPECT_EQ(ApplicationCaptions(), QStringList({"3650.00", "1770.00", "1683.33"}));
}

// A text that any fee page would remove at once stays in the field while a
// page without a calculator is shown, whether it was typed there or was
// already in the field when the page came up.
TEST_F(FrameTest, PagesWithoutACalculatorRunNothing) {
  for (QWidget* page : {f().TabSheet2, f().TabSheet8, f().TabSheet3}) {
    SCOPED_TRACE(f().PageControl1->tabText(f().PageControl1->indexOf(page)).toStdString());
    ShowPage(f().TabSheet1);
    f().edtBd->setText("100000");
    ShowPage(f().TabSheet3 == page ? f().TabSheet8 : f().TabSheet3);
    f().edtBd->setText("abc");
    ShowPage(page);
    EXPECT_EQ(f().edtBd->text(), "abc");
    Type(f().edtBd, "d");
    EXPECT_EQ(f().edtBd->text(), "abcd");
    EXPECT_EQ(f().Label24->text(), "一十万元");
    EXPECT_TRUE(recorded.errors.isEmpty());

    ShowPage(f().TabSheet1);
    EXPECT_EQ(f().edtBd->text(), "");
    EXPECT_EQ(f().Label24->text(), "");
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
  f().show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
  EXPECT_TRUE(EventuallyTrue([&] {
    return f().SpeedButtonjishu->text() == "离婚80元 人格权200元";
  })) << f().SpeedButtonjishu->text().toStdString();

  WriteDataFile("set2", "[tlv]\nlihun=120\n");
  form2->show();
  form2->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form2.get()));
  EXPECT_EQ(f().SpeedButtonjishu->text(), "离婚80元 人格权200元");
  form2->hide();
  f().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
  EXPECT_TRUE(EventuallyTrue([&] {
    return f().SpeedButtonjishu->text() == "离婚120元 人格权100元";
  })) << f().SpeedButtonjishu->text().toStdString();
  f().hide();
  qunsetenv("TALLIVO_SITE");
}

}  // namespace
}  // namespace tallivo::ui::testing
