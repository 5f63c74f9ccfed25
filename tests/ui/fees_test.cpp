// The 受理费 and 申请费 pages driven through their widgets: amounts typed key
// by key into the amount field, the options, the "50%" watermark, the
// emptying of input that is no amount, the result buttons' clipboard copy and
// hover colours, and the "ok" box of 减半.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QTest>
#include <vector>

#include "forms_fixture.h"

namespace tallivo::ui::testing {
namespace {

class FeePagesTest : public FormsTest {
 protected:
  WindowParts& f() { return *parts; }

  void ShowPage(QWidget* page) { f().pages->setCurrentWidget(page); }

  // The user empties the field and types the amount. An amount below 1 is
  // pasted: typed, its leading 0 would empty the field at once.
  void Enter(const QString& amount) {
    f().amountEdit->clear();
    if (amount.startsWith('0')) {
      f().amountEdit->setText(amount);
    } else {
      Type(f().amountEdit, amount);
    }
  }

 public:  // the captions are read through the page table below
  QStringList AcceptanceCaptions() {
    return {f().propertyFeeButton->text(), f().divorceFeeButton->text(), f().personalityFeeButton->text()};
  }
  QStringList ApplicationCaptions() {
    return {f().enforcementFeeButton->text(), f().preservationFeeButton->text(), f().paymentOrderFeeButton->text()};
  }

 protected:
  bool WatermarkShown() { return !f().halfWatermark->isHidden(); }
};

// ---- 受理费 ------------------------------------------------------------------

struct AcceptanceCase {
  const char* amount;
  const char* words;  // beside the field
  QStringList full;   // 财产, 离婚, 人格权 with the default bases 50 and 100
  QStringList half;
};

const AcceptanceCase kAcceptanceCases[] = {
    {"0.01", "零元一分", {"50.00", "50.00", "100.00"}, {"25.00", "25.00", "50.00"}},
    {"10000", "一万元", {"50.00", "50.00", "100.00"}, {"25.00", "25.00", "50.00"}},
    {"50000", "五万元", {"1050.00", "50.00", "100.00"}, {"525.00", "25.00", "50.00"}},
    {"100000", "一十万元", {"2300.00", "50.00", "600.00"}, {"1150.00", "25.00", "300.00"}},
    {"200000", "二十万元", {"4300.00", "50.00", "1100.00"}, {"2150.00", "25.00", "550.00"}},
    {"250000", "二十五万元", {"5050.00", "300.00", "1350.00"}, {"2525.00", "150.00", "675.00"}},
    {"1000000", "一百万元", {"13800.00", "4050.00", "5100.00"}, {"6900.00", "2025.00", "2550.00"}},
    {"20000000",
     "二千万元",
     {"141800.00", "99050.00", "100100.00"},
     {"70900.00", "49525.00", "50050.00"}},
    {"30000000",
     "三千万元",
     {"191800.00", "149050.00", "150100.00"},
     {"95900.00", "74525.00", "75050.00"}},
    // An exponent is part of an amount.
    {"1e8",
     "一亿元",
     {"541800.00", "499050.00", "500100.00"},
     {"270900.00", "249525.00", "250050.00"}},
};

TEST_F(FeePagesTest, AcceptanceFeesFollowTheTypedAmountFullAndHalved) {
  for (const AcceptanceCase& c : kAcceptanceCases) {
    SCOPED_TRACE(c.amount);
    f().fullFeeOption->click();
    Enter(c.amount);
    EXPECT_EQ(f().amountEdit->text(), c.amount);
    EXPECT_EQ(f().amountWords->text(), c.words);
    EXPECT_EQ(AcceptanceCaptions(), c.full);
    EXPECT_FALSE(WatermarkShown());

    f().halfFeeOption->click();
    EXPECT_EQ(AcceptanceCaptions(), c.half);
    EXPECT_TRUE(WatermarkShown());
    // The kept fees are the halved ones, for the split dialog.
    EXPECT_EQ(QString::number(f().acceptance->propertyFee(), 'f', 2), c.half[0]);
    EXPECT_EQ(QString::number(f().acceptance->divorceFee(), 'f', 2), c.half[1]);
    EXPECT_EQ(QString::number(f().acceptance->personalityFee(), 'f', 2), c.half[2]);
  }
}

TEST_F(FeePagesTest, HalvingNeverAccumulatesAndFullFeesComeBack) {
  Enter("100000");
  f().halfFeeOption->click();
  f().halfFeeOption->click();
  Type(f().amountEdit, "0");  // 1000000, then back to 100000: halved once each time
  QTest::keyClick(f().amountEdit, Qt::Key_Backspace);
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"1150.00", "25.00", "300.00"}));
  EXPECT_EQ(f().acceptance->propertyFee(), 1150.0);

  f().fullFeeOption->click();
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"2300.00", "50.00", "600.00"}));
  EXPECT_FALSE(WatermarkShown());
  EXPECT_EQ(f().acceptance->propertyFee(), 2300.0);
}

TEST_F(FeePagesTest, AcceptanceFeesInWords) {
  Enter("100000");
  f().wordsOption->click();
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"二千三百元", "五十元", "六百元"}));
  EXPECT_EQ(f().amountWords->text(), "一十万元");
  f().halfFeeOption->click();
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"一千一百五十元", "二十五元", "三百元"}));
  f().figuresOption->click();
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"1150.00", "25.00", "300.00"}));
}

// The words name the fen of the figure. Halved, 13126 gives a property fee of
// 128.15000000000000568 × 0.5 = 64.075000000000003 as a double: 64.08, which
// the rounding of the double on its own wrote as 六十四元零七分.
TEST_F(FeePagesTest, AcceptanceFeeWordsNameTheFenOfTheFigure) {
  Enter("13126");
  f().halfFeeOption->click();
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"64.08", "25.00", "50.00"}));
  f().wordsOption->click();
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"六十四元零八分", "二十五元", "五十元"}));
}

// ---- 申请费 ------------------------------------------------------------------

struct ApplicationCase {
  const char* amount;
  const char* words;
  QStringList fees;  // 执行, 保全, 支付令
};

const ApplicationCase kApplicationCases[] = {
    {"0.01", "零元一分", {"50.00", "30.00", "16.67"}},
    {"1000", "一千元", {"50.00", "30.00", "16.67"}},
    {"1000.5", "一千元五角", {"50.00", "30.01", "16.67"}},
    {"2000", "二千元", {"50.00", "40.00", "16.67"}},
    {"10000", "一万元", {"50.00", "120.00", "16.67"}},
    {"100000", "一十万元", {"1400.00", "1020.00", "766.67"}},
    {"500000", "五十万元", {"7400.00", "3020.00", "2933.33"}},
    {"896000", "八十九万六千元", {"11360.00", "5000.00", "4253.33"}},
    {"1000000", "一百万元", {"12400.00", "5000.00", "4600.00"}},
    {"10000000", "一千万元", {"77400.00", "5000.00", "27266.67"}},
    {"30000000", "三千万元", {"97400.00", "5000.00", "63933.33"}},
};

TEST_F(FeePagesTest, ApplicationFeesFollowTheTypedAmount) {
  ShowPage(f().applicationPage);
  for (const ApplicationCase& c : kApplicationCases) {
    SCOPED_TRACE(c.amount);
    Enter(c.amount);
    EXPECT_EQ(f().amountWords->text(), c.words);
    EXPECT_EQ(ApplicationCaptions(), c.fees);
  }
}

TEST_F(FeePagesTest, ApplicationFeesInWords) {
  ShowPage(f().applicationPage);
  Enter("10000");
  f().applicationWordsOption->click();
  EXPECT_EQ(ApplicationCaptions(), QStringList({"五十元", "一百二十元", "一十六元六角七分"}));
  f().applicationFiguresOption->click();
  EXPECT_EQ(ApplicationCaptions(), QStringList({"50.00", "120.00", "16.67"}));
}

// A fee reads the same in figures and in words. The extended fees of these
// amounts lie on a half fen (preservation 1000.5 × 0.01 + 20 = 30.005000000000000000209;
// enforcement (896000.5 − 500000) × 0.01 + 7400 = 11360.005000000000000082,
// (5000001 − 5000000) × 0.005 + 52400 = 52400.004999999999999990 whose 18
// digits are 52400.0050000000000); their doubles lie below it, and the words
// of the double named the fen below the figure.
TEST_F(FeePagesTest, ApplicationFeeWordsNameTheFenOfTheFigure) {
  ShowPage(f().applicationPage);
  const struct {
    const char* amount;
    QStringList figures;
    QStringList words;
  } cases[] = {
      {"1000.5", {"50.00", "30.01", "16.67"}, {"五十元", "三十元零一分", "一十六元六角七分"}},
      {"896000.5",
       {"11360.01", "5000.00", "4253.34"},
       {"一万一千三百六十元零一分", "五千元", "四千二百五十三元三角四分"}},
      {"5000001",
       {"52400.01", "5000.00", "15600.00"},
       {"五万二千四百元零一分", "五千元", "一万五千六百元"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    f().applicationFiguresOption->click();
    Enter(c.amount);
    EXPECT_EQ(ApplicationCaptions(), c.figures);
    f().applicationWordsOption->click();
    EXPECT_EQ(ApplicationCaptions(), c.words);
  }
}

// ---- the amount field on both pages ------------------------------------------

struct FeePage {
  const char* name;
  QWidget* WindowParts::*page;
  QStringList (FeePagesTest::*captions)();
  QStringList at_250000;
};

const FeePage kFeePages[] = {
    {"受理费",
     &WindowParts::acceptancePage,
     &FeePagesTest::AcceptanceCaptions,
     {"5050.00", "300.00", "1350.00"}},
    {"申请费",
     &WindowParts::applicationPage,
     &FeePagesTest::ApplicationCaptions,
     {"3650.00", "1770.00", "1683.33"}},
};

// What is no positive amount empties the whole field at once, without a
// message; the results of the last amount stay, the words go.
TEST_F(FeePagesTest, InputThatIsNoAmountEmptiesTheField) {
  enum How { kFirstKey, kNextKeys, kPasted };
  const struct {
    How how;
    const char* text;
  } cases[] = {
      {kFirstKey, "0"},   {kFirstKey, "-"},     {kFirstKey, "."},   {kNextKeys, ".."},
      {kNextKeys, "x"},   {kNextKeys, "-"},     {kNextKeys, "ee"},  {kNextKeys, " 1"},
      {kPasted, "abc"},   {kPasted, "-250000"}, {kPasted, "0.000"}, {kPasted, "1,00"},
      {kPasted, "1e999"},
  };
  for (const FeePage& page : kFeePages) {
    SCOPED_TRACE(page.name);
    ShowPage(f().*page.page);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      Enter("250000");
      switch (c.how) {
        case kFirstKey:
          f().amountEdit->clear();
          Type(f().amountEdit, c.text);
          break;
        case kNextKeys:
          Type(f().amountEdit, c.text);
          break;
        case kPasted:
          f().amountEdit->setText(c.text);
          break;
      }
      EXPECT_EQ(f().amountEdit->text(), "");
      EXPECT_EQ(f().amountWords->text(), "");
      EXPECT_EQ((this->*page.captions)(), page.at_250000);
    }
  }
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// A digit typed after an invalid character starts a fresh amount.
TEST_F(FeePagesTest, TypingGoesOnAfterTheFieldWasEmptied) {
  Type(f().amountEdit, "-250000");
  EXPECT_EQ(f().amountEdit->text(), "250000");
  EXPECT_EQ(AcceptanceCaptions(), kFeePages[0].at_250000);
}

// Up to 15 characters are taken whole; a longer text, pasted, set or typed,
// is refused whole: the field and the results keep what they had, and the
// words say why.
TEST_F(FeePagesTest, AnAmountTooLongIsRefusedWhole) {
  for (const QString amount : {"123456789.12", "1234567890.12", "123456789012.34"}) {
    Enter(amount);
    EXPECT_EQ(f().amountEdit->text(), amount);
    EXPECT_NE(f().amountWords->text(), "金额过长，未输入");
  }
  const QStringList captions = AcceptanceCaptions();
  const QString words = f().amountWords->text();
  const auto refused = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(f().amountEdit->text(), "123456789012.34");
    EXPECT_EQ(f().amountWords->text(), "金额过长，未输入");
    EXPECT_EQ(AcceptanceCaptions(), captions);
  };
  f().amountEdit->setText("1234567890123.45");
  refused("set");
  f().amountEdit->selectAll();
  f().amountEdit->insert("98765432101234.5");
  refused("pasted over the selection");
  f().amountEdit->end(false);
  Type(f().amountEdit, "6");
  refused("typed");
  // The next change that fits is taken as usual.
  QTest::keyClick(f().amountEdit, Qt::Key_Backspace);
  EXPECT_EQ(f().amountEdit->text(), "123456789012.3");
  EXPECT_NE(f().amountWords->text(), "金额过长，未输入");
  EXPECT_NE(f().amountWords->text(), words);
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(FeePagesTest, EmptyingTheFieldKeepsTheResults) {
  for (const FeePage& page : kFeePages) {
    SCOPED_TRACE(page.name);
    ShowPage(f().*page.page);
    Enter("250000");
    f().amountEdit->selectAll();
    QTest::keyClick(f().amountEdit, Qt::Key_Backspace);
    EXPECT_EQ(f().amountEdit->text(), "");
    EXPECT_EQ(f().amountWords->text(), "");
    EXPECT_EQ((this->*page.captions)(), page.at_250000);
  }
  // Halved results, their watermark and the kept fees stay as well.
  ShowPage(f().acceptancePage);
  Enter("250000");
  f().halfFeeOption->click();
  f().amountEdit->clear();
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"2525.00", "150.00", "675.00"}));
  EXPECT_TRUE(WatermarkShown());
  EXPECT_EQ(f().acceptance->propertyFee(), 2525.0);
}

TEST_F(FeePagesTest, EnterEmptiesTheFieldAndKeepsTheResults) {
  for (const FeePage& page : kFeePages) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(page.name);
      ShowPage(f().*page.page);
      Enter("250000");
      QTest::keyClick(f().amountEdit, key);
      EXPECT_EQ(f().amountEdit->text(), "");
      EXPECT_EQ(f().amountWords->text(), "");
      EXPECT_EQ((this->*page.captions)(), page.at_250000);
      Type(f().amountEdit, "1e8");  // the field takes input again
      EXPECT_EQ(f().amountWords->text(), "一亿元");
    }
  }
}

TEST_F(FeePagesTest, TheFieldTakesFifteenCharacters) {
  Type(f().amountEdit, "123456789012345");
  EXPECT_EQ(f().amountEdit->text(), "123456789012345");
  EXPECT_EQ(f().amountWords->text(), "一百二十三万四千五百六十七亿八千九百零一万二千三百四十五元");
  Type(f().amountEdit, "6");
  EXPECT_EQ(f().amountEdit->text(), "123456789012345");
  EXPECT_EQ(f().amountWords->text(), "金额过长，未输入");
  f().amountEdit->setText("99999999999999");
  EXPECT_EQ(f().amountEdit->text(), "99999999999999");
}

// ---- result buttons ----------------------------------------------------------

struct ResultRow {
  ResultButton* result;
  QWidget* title;  // the row title that lights up
  const char* at_100000;
};

// The six result buttons, page by page, top to bottom.
std::vector<ResultRow> Results(WindowParts& f) {
  return {{f.propertyFeeButton, f.propertyTitle, "2300.00"},
          {f.divorceFeeButton, f.divorceTitle, "50.00"},
          {f.personalityFeeButton, f.personalityTitle, "600.00"},
          {f.enforcementFeeButton, f.enforcementTitle, "1400.00"},
          {f.preservationFeeButton, f.preservationTitle, "1020.00"},
          {f.paymentOrderFeeButton, f.paymentOrderTitle, "766.67"}};
}

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

TEST_F(FeePagesTest, AClickPutsTheShownCaptionOnTheClipboard) {
  Enter("100000");
  ShowPage(f().applicationPage);  // computes the application fees for the same amount
  for (const ResultRow& r : Results(f())) {
    SCOPED_TRACE(r.at_100000);
    ResultButton* button = r.result;
    ASSERT_EQ(button->text(), r.at_100000);
    EXPECT_EQ(button->toolTip(), "点击此处，自动复制计算结果");
    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Clipboard(), r.at_100000);
    EXPECT_EQ(button->text(), r.at_100000);  // the caption itself is untouched
  }
  EXPECT_EQ(f().acceptance->propertyFee(), 2300.0);
}

TEST_F(FeePagesTest, EveryClickCopiesAgainAndAnotherButtonReplacesTheText) {
  ShowPage(f().acceptancePage);
  Enter("100000");
  f().wordsOption->click();
  QTest::mouseClick(f().propertyFeeButton, Qt::LeftButton);
  EXPECT_EQ(Clipboard(), "二千三百元");
  QGuiApplication::clipboard()->setText("pasted elsewhere");
  QTest::mouseClick(f().propertyFeeButton, Qt::LeftButton);
  EXPECT_EQ(Clipboard(), "二千三百元");
  QTest::mouseClick(f().personalityFeeButton, Qt::LeftButton);
  EXPECT_EQ(Clipboard(), "六百元");
}

TEST_F(FeePagesTest, AnEmptyResultLeavesTheClipboardAsItWas) {
  QGuiApplication::clipboard()->setText("kept");
  QTest::mouseClick(f().propertyFeeButton, Qt::LeftButton);
  EXPECT_EQ(Clipboard(), "kept");
}

QColor TextColor(QWidget* widget) { return widget->palette().color(widget->foregroundRole()); }

void Hover(QWidget* widget) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(widget, &enter);
}

void Leave(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(widget, &leave);
}

TEST_F(FeePagesTest, HoveringAResultTurnsItsRowTitleRed) {
  const std::vector<ResultRow> results = Results(f());
  for (const ResultRow& r : results) EXPECT_EQ(TextColor(r.title), QColor(Qt::black));
  // The mouse runs down each page's results, from one button to the next.
  for (std::size_t i = 0; i < results.size(); ++i) {
    const ResultRow& r = results[i];
    SCOPED_TRACE(r.at_100000);
    Hover(r.result);
    EXPECT_EQ(TextColor(r.title), QColor(255, 0, 0));
    EXPECT_EQ(TextColor(r.result), QColor(Qt::black));
    Leave(r.result);
    EXPECT_EQ(TextColor(r.title), QColor(Qt::black));
    if (i + 1 < results.size()) {
      Hover(results[i + 1].result);
      EXPECT_EQ(TextColor(r.title), QColor(Qt::black));
      EXPECT_EQ(TextColor(results[i + 1].title), QColor(255, 0, 0));
      Leave(results[i + 1].result);
    }
  }
}

TEST_F(FeePagesTest, RightClickOnHalvingShowsOk) {
  Enter("100000");
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                         f().halfFeeOption->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(f().halfFeeOption, &menu);
  EXPECT_EQ(recorded.messages, QStringList({"ok"}));
  EXPECT_TRUE(f().fullFeeOption->isChecked());
  EXPECT_EQ(AcceptanceCaptions(), QStringList({"2300.00", "50.00", "600.00"}));
}

}  // namespace
}  // namespace tallivo::ui::testing
