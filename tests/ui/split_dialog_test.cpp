// The fee-burden split dialog driven through its widgets: opened from the
// case buttons of the 受理费 page, rows typed key by key, shares copied.
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "forms_fixture.h"

namespace tallivo::ui::testing {
namespace {

using Texts = std::array<QString, 4>;
using Flags = std::array<bool, 4>;
using Keystrokes = std::vector<std::pair<int, QString>>;  // row index, text typed

const QString kBalanced = " 分项诉讼费与总诉讼费 相符！  ";
const QString kInputError = "数值输入有误！";

class SplitDialogTest : public FormsTest {
 protected:
  QLineEdit* Row(int i) const {
    return std::array{Child<QLineEdit>(*frmfen, "Edit1"), Child<QLineEdit>(*frmfen, "Edit2"), Child<QLineEdit>(*frmfen, "Edit3"), Child<QLineEdit>(*frmfen, "Edit4")}[i];
  }
  ResultButton* Share(int i) const { return std::array{Child<ResultButton>(*frmfen, "L1"), Child<ResultButton>(*frmfen, "L2"), Child<ResultButton>(*frmfen, "L3"), Child<ResultButton>(*frmfen, "L4")}[i]; }
  Texts Rows() const { return {Row(0)->text(), Row(1)->text(), Row(2)->text(), Row(3)->text()}; }
  Texts Shares() const {
    return {Share(0)->text(), Share(1)->text(), Share(2)->text(), Share(3)->text()};
  }
  Flags Open() const {
    return {!Row(0)->isReadOnly(), !Row(1)->isReadOnly(), !Row(2)->isReadOnly(), !Row(3)->isReadOnly()};
  }
  QString Note() const { return Child<QLabel>(*frmfen, "balanceNote")->text(); }

  // The user selects a row's text and types over it, key by key.
  void TypeRow(int row, const QString& text) {
    Row(row)->selectAll();
    Type(Row(row), text);
  }
  void TypeRows(const Keystrokes& keystrokes) {
    for (const auto& [row, text] : keystrokes) TypeRow(row, text);
  }

  // The activation of a showing, without the modal loop.
  void Activate(const QString& fee, const QString& amount) {
    Child<QLabel>(*frmfen, "splitFee")->setText(fee);
    Child<QLabel>(*frmfen, "splitAmount")->setText(amount);
    frmfen->Activate();
  }

  // Runs `open`; if that shows the split dialog, `inside` runs while it is up
  // and then "返回" closes it. Returns whether the dialog was shown.
  bool WhileShown(const std::function<void()>& open, const std::function<void()>& inside) {
    bool shown = false;
    QTimer::singleShot(0, frmfen.get(), [&] {
      if (!frmfen->isVisible()) return;
      shown = true;
      inside();
      Child<QPushButton>(*frmfen, "backButton")->click();
    });
    open();
    QCoreApplication::processEvents();  // the check runs even when nothing was shown
    return shown;
  }
};

TEST_F(SplitDialogTest, CaseButtonsPassTheFeeShownAndTheAmountAsTyped) {
  const std::pair<ResultButton* WindowParts::*, ResultButton* WindowParts::*> doors[] = {
      {&WindowParts::propertyTitle, &WindowParts::propertyFeeButton},
      {&WindowParts::divorceTitle, &WindowParts::divorceFeeButton},
      {&WindowParts::personalityTitle, &WindowParts::personalityFeeButton}};
  Type(parts->amountEdit, "1e5");
  QStringList property_fees;
  for (QRadioButton* option : {parts->fullFeeOption, parts->halfFeeOption}) {
    option->click();
    for (const auto& [door, result] : doors) {
      SCOPED_TRACE((option->text() + " " + (parts.get()->*door)->text()).toStdString());
      QString fee;
      QString amount;
      EXPECT_TRUE(WhileShown([&] { (parts.get()->*door)->click(); },
                             [&] {
                               fee = Child<QLabel>(*frmfen, "splitFee")->text();
                               amount = Child<QLabel>(*frmfen, "splitAmount")->text();
                             }));
      EXPECT_EQ(fee, (parts.get()->*result)->text());
      EXPECT_EQ(amount, "1e5");
      if (door == &WindowParts::propertyTitle) property_fees.append(fee);
    }
  }
  EXPECT_EQ(property_fees, QStringList({"2300.00", "1150.00"}));
}

TEST_F(SplitDialogTest, CaseButtonsDoNothingWithoutAnAmount) {
  auto none_opens = [this] {
    for (ResultButton* door : {parts->propertyTitle, parts->divorceTitle, parts->personalityTitle}) {
      EXPECT_FALSE(WhileShown([door] { door->click(); }, [] {})) << door->text().toStdString();
    }
  };
  none_opens();
  // Enter empties the field; the fees computed before stay, the doors stay shut.
  Type(parts->amountEdit, "100000");
  QTest::keyClick(parts->amountEdit, Qt::Key_Return);
  ASSERT_EQ(parts->amountEdit->text(), "");
  ASSERT_GT(parts->acceptance->propertyFee(), 0);
  none_opens();
  EXPECT_EQ(Child<QLabel>(*frmfen, "splitAmount")->text(), "");
  EXPECT_EQ(Child<QLabel>(*frmfen, "splitFee")->text(), "");
}

TEST_F(SplitDialogTest, FirstShowingAndALaterShowing) {
  Type(parts->amountEdit, "100000");
  auto open = [this] { parts->propertyTitle->click(); };
  EXPECT_TRUE(WhileShown(open, [this] {
    // The first reset changes no text: no handler runs.
    EXPECT_EQ(Rows(), (Texts{"0", "0", "0", "0"}));
    EXPECT_EQ(Shares(), (Texts{"", "", "", ""}));
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(Open(), (Flags{true, false, false, false}));
    TypeRow(0, "60000");
    EXPECT_EQ(Shares(), (Texts{"1380.00", "920.00", "0.00", "0.00"}));
  }));
  EXPECT_TRUE(WhileShown(open, [this] {
    // This reset changes the rows, so their handlers write the note, and the
    // shares are emptied after them.
    EXPECT_EQ(Rows(), (Texts{"0", "0", "0", "0"}));
    EXPECT_EQ(Shares(), (Texts{"", "", "", ""}));
    EXPECT_EQ(Note(), kBalanced);
    EXPECT_EQ(Open(), (Flags{true, false, false, false}));
  }));
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(SplitDialogTest, RowsTypedGiveSharesAndNote) {
  const struct {
    const char* fee;
    const char* amount;
    Keystrokes typed;
    Texts rows;
    Texts shares;
    QString note;
    Flags open;
  } cases[] = {
      {"2300.00", "100000", {{0, "60000"}},
       {"60000", "40000.00", "0.00", "0.00"}, {"1380.00", "920.00", "0.00", "0.00"},
       kBalanced, {true, true, false, false}},
      {"50.00", "3", {{0, "1"}, {1, "1"}, {2, "1"}},
       {"1", "1", "1", "0.00"}, {"16.67", "16.67", "16.67", "0.00"},
       " 因四舍五入，总诉讼费与分项诉讼费之和相差-0.01", {true, true, true, false}},
      // The rest 0.125 is written as 0.13; the handler of row 2 then finds
      // the amount overdrawn by half a cent, which is no overdraw.
      {"2300.00", "100.125", {{0, "100"}},
       {"100", "0.13", "0.00", "0.00"}, {"2297.13", "2.87", "0.00", "0.00"},
       kBalanced, {true, true, false, false}},
      // No proportion of a zero amount: no shares, a note saying why.
      {"50.00", "0", {{0, "0.00"}},
       {"0.00", "0.00", "0.00", "0.00"}, {"", "", "", ""},
       " 标的金额为0，无法按比例分担诉讼费", {true, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " / " + c.fee);
    Restart();
    Activate(c.fee, c.amount);
    TypeRows(c.typed);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Shares(), c.shares);
    EXPECT_EQ(Note(), c.note);
    EXPECT_EQ(Open(), c.open);
    EXPECT_TRUE(recorded.messages.isEmpty());
    EXPECT_TRUE(recorded.errors.isEmpty());
  }
}

TEST_F(SplitDialogTest, OverdrawnAmountIsAnInputError) {
  const struct {
    const char* amount;
    Keystrokes typed;
    Texts rows;
  } cases[] = {
      {"100000", {{0, "160000"}}, {"160000", "-60000.00", "0.00", "0.00"}},
      // One cent more than the rest of 100.125 - 100 is a real overdraw.
      {"100.125", {{0, "100"}, {1, "0.14"}}, {"100", "0.14", "-0.02", "0.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    Restart();
    recorded.messages.clear();
    recorded.errors.clear();
    Activate("2300.00", c.amount);
    TypeRows(c.typed);
    EXPECT_EQ(Rows(), c.rows);
    // Only the last keystroke overdraws.
    EXPECT_EQ(recorded.messages, QStringList{kInputError});
    EXPECT_TRUE(recorded.errors.isEmpty());
  }
}

TEST_F(SplitDialogTest, RowThatIsNotANumberStopsWithTheErrorBox) {
  Activate("2300.00", "100000");
  TypeRow(0, "12");
  const Texts rows = Rows();
  const Texts shares = Shares();
  const QString note = Note();
  Type(Child<QLineEdit>(*frmfen, "Edit1"), "a");
  EXPECT_EQ(recorded.errors, QStringList{"“12a”不是有效的数值。"});
  EXPECT_EQ(Rows(), (Texts{"12a", rows[1], rows[2], rows[3]}));
  EXPECT_EQ(Shares(), shares);
  EXPECT_EQ(Note(), note);

  // An emptied row does nothing; a number then goes on as before.
  Child<QLineEdit>(*frmfen, "Edit1")->selectAll();
  QTest::keyClick(Child<QLineEdit>(*frmfen, "Edit1"), Qt::Key_Backspace);
  EXPECT_EQ(Rows(), (Texts{"", rows[1], rows[2], rows[3]}));
  TypeRow(0, "60000");
  EXPECT_EQ(Shares(), (Texts{"1380.00", "920.00", "0.00", "0.00"}));
  EXPECT_EQ(recorded.errors.size(), 1);
  EXPECT_TRUE(recorded.messages.isEmpty());
}

// A handler that meets an overdraw shows "数值输入有误！" at that moment, over
// the rows and shares as they stand, before the handlers it is nested in go on;
// a row that is not a number met by a nested handler ends the whole chain with
// the error box, after the messages shown before it.
TEST_F(SplitDialogTest, MessagesAndErrorBoxesComeWhenTheirHandlerMeetsTheFault) {
  struct Moment {
    Texts rows;
    Texts shares;
  };
  std::vector<Moment> moments;
  recorded.whileShown = [&] { moments.push_back({Rows(), Shares()}); };
  // A paste: the whole text at once, one change of the row.
  auto paste = [this](int row, const QString& text) {
    Row(row)->selectAll();
    Row(row)->insert(text);
  };
  auto empty = [this](int row) {
    Row(row)->selectAll();
    QTest::keyClick(Row(row), Qt::Key_Backspace);
  };
  // Only what the paste under test shows is looked at.
  auto forget_shown = [&] {
    recorded.shown.clear();
    moments.clear();
  };
  auto start_again = [&](const char* fee, const char* amount) {
    Restart();
    forget_shown();
    Activate(fee, amount);
  };

  // Row 2 emptied, then more than the amount pasted into row 1: row 1's
  // handler fills row 2 with "0", whose handler writes the rest -60000 into
  // row 3 and meets the overdraw first; then row 1's own handler meets it.
  Activate("2300.00", "100000");
  TypeRow(0, "60000");
  empty(1);
  paste(0, "160000");
  EXPECT_EQ(recorded.shown, QStringList({kInputError, kInputError}));
  ASSERT_EQ(moments.size(), 2u);
  EXPECT_EQ(moments[0].rows, (Texts{"160000", "0", "-60000.00", "0.00"}));
  EXPECT_EQ(moments[0].shares, (Texts{"3680.00", "0.00", "-1380.00", "0.00"}));
  EXPECT_EQ(moments[1].rows, (Texts{"160000", "-60000.00", "0.00", "0.00"}));
  EXPECT_EQ(moments[1].shares, (Texts{"3680.00", "-1380.00", "0.00", "0.00"}));
  EXPECT_EQ(Rows(), moments[1].rows);
  EXPECT_EQ(Shares(), moments[1].shares);

  // Row 3 emptied while open, then rows 1 and 2 beyond every figure: the
  // handler of row 3 (nested in row 1's) finds a rest below the least double
  // and writes "--" into row 4 with its message; row 1's handler then meets
  // "--", which ends it with the error box.
  start_again("50.00", "100");
  TypeRow(0, "50");
  TypeRow(1, "1e308");
  ASSERT_FALSE(Row(2)->isReadOnly());
  empty(2);
  forget_shown();
  paste(0, "1e308");
  const QString not_a_number = "error: “--”不是有效的数值。";
  EXPECT_EQ(recorded.shown, QStringList({kInputError, not_a_number}));
  ASSERT_EQ(moments.size(), 2u);
  EXPECT_EQ(moments[0].rows, (Texts{"1e308", "1e308", "0", "--"}));
  EXPECT_EQ(moments[1].rows, moments[0].rows);
  EXPECT_EQ(Rows(), moments[0].rows);

  // A row that is not a number met by a nested handler: row 1's handler fills
  // the empty row 2, whose handler meets row 3's "12a". Row 1's handler goes
  // no further: no rest written, no message although 160000 overdraws.
  start_again("2300.00", "100000");
  TypeRow(0, "60000");
  TypeRow(1, "30000");
  TypeRow(2, "12a");
  empty(1);
  forget_shown();
  paste(0, "160000");
  EXPECT_EQ(recorded.shown, QStringList{"error: “12a”不是有效的数值。"});
  ASSERT_EQ(moments.size(), 1u);
  // Row 4 holds the rest of "12", 100000 - 60000 - 30000 - 12.
  EXPECT_EQ(moments[0].rows, (Texts{"160000", "0", "12a", "9988.00"}));
  EXPECT_EQ(Rows(), moments[0].rows);
}

TEST_F(SplitDialogTest, ClickOnAShareCopiesItsCaption) {
  Activate("2300.00", "100000");
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("before");
  Child<ResultButton>(*frmfen, "L1")->click();  // an empty share copies nothing
  EXPECT_EQ(clipboard->text(), "before");

  TypeRow(0, "60000");
  const std::pair<ResultButton*, QString> clicks[] = {
      {Child<ResultButton>(*frmfen, "L1"), "1380.00"}, {Child<ResultButton>(*frmfen, "L2"), "920.00"}, {Child<ResultButton>(*frmfen, "L4"), "0.00"}, {Child<ResultButton>(*frmfen, "L1"), "1380.00"}};
  for (const auto& [share, copied] : clicks) {
    share->click();
    EXPECT_EQ(clipboard->text(), copied);
    EXPECT_EQ(Child<QLineEdit>(*frmfen, "Edit")->text(), copied);
  }
  EXPECT_FALSE(Child<QLineEdit>(*frmfen, "Edit")->isVisibleTo(frmfen.get()));
}

TEST_F(SplitDialogTest, OpenAndLockedRowsAndTheirHints) {
  const QColor white = QApplication::palette().color(QPalette::Base);
  const QColor money_green(192, 220, 192);
  auto expect_looks = [&](const Flags& open) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(Row(i)->isReadOnly(), !open[i]);
      EXPECT_EQ(Row(i)->palette().color(QPalette::Base).name(), (open[i] ? white : money_green).name());
    }
  };
  Activate("2300.00", "100000");
  expect_looks({true, false, false, false});
  TypeRow(0, "60000");
  TypeRow(1, "30000");
  expect_looks({true, true, true, false});
  Type(Row(3), "5");  // a locked row takes no typing
  EXPECT_EQ(Row(3)->text(), "0.00");
  // Rows that are not in play lock again; 分项清零重算 locks all but the first.
  TypeRow(1, "40000");
  expect_looks({true, true, false, false});
  Child<QPushButton>(*frmfen, "resetButton")->click();
  EXPECT_EQ(Rows(), (Texts{"0", "0", "0", "0"}));
  expect_looks({true, false, false, false});

  // The last row keeps its hint text unshown; the shares show theirs. (A
  // tooltip lingers after it is hidden, so the row comes first.)
  auto hover = [](QWidget* widget) {
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(Child<QLineEdit>(*frmfen, "Edit4")->toolTip(), "最后一行，不能编辑");
  EXPECT_EQ(hover(Child<QLineEdit>(*frmfen, "Edit4")), "");
  EXPECT_EQ(hover(Child<ResultButton>(*frmfen, "L2")), "点击复制结果");
}

}  // namespace
}  // namespace tallivo::ui::testing
