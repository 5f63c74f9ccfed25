// The 其他收费 page driven through its widgets: a kind picked in the list, its
// fee and article, halving, the amount band, the local figures of the
// fee-base dialog, the copy of the fee and the page's sheet.
#include "ui/pages/other_fee_page.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/sheet.h"
#include "data/fee_bases.h"
#include "data/ini_file.h"
#include "data/paths.h"
#include "forms_fixture.h"
#include "ui/sheet_actions.h"

namespace tallivo::ui::testing {
namespace {

class OtherFeePageTest : public FormsTest {
 protected:
  OtherFeePage& page() { return *parts->window.findChild<OtherFeePage*>(); }
  QString Fee() { return Child<ResultButton>(page(), "kindFee")->text(); }
  QString Notes() { return Child<QLabel>(page(), "kindNotes")->text(); }
  QString Article() { return Child<QLabel>(page(), "kindArticle")->text(); }
  QCheckBox* Half() { return Child<QCheckBox>(page(), "otherHalfOption"); }
  void Show() { parts->pages->setCurrentWidget(&page()); }
  void Enter(const QString& amount) {
    parts->amountEdit->clear();
    Type(parts->amountEdit, amount);
  }
  // The kind clicked in the list, as the user picks it.
  void Pick(FeeKind kind) {
    auto* tree = Child<QTreeWidget>(page(), "feeKindTree");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole).isValid() &&
          (*it)->data(0, Qt::UserRole).toInt() == static_cast<int>(kind)) {
        tree->scrollToItem(*it);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
        ASSERT_EQ(tree->currentItem(), *it);
        return;
      }
    }
    FAIL() << "kind not listed";
  }
  std::optional<Sheet> CurrentSheet() {
    return page().findChild<SheetActions*>(QString(), Qt::FindDirectChildrenOnly)->CurrentSheet();
  }
};

TEST_F(OtherFeePageTest, EveryKindIsListedUnderItsArticle) {
  auto* tree = Child<QTreeWidget>(page(), "feeKindTree");
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "案件受理费（第十三条）");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "申请费（第十四条）");
  std::vector<int> listed;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).isValid())
      listed.push_back((*it)->data(0, Qt::UserRole).toInt());
  }
  std::vector<int> kinds;
  for (const FeeKindInfo& info : FeeKinds()) kinds.push_back(static_cast<int>(info.kind));
  EXPECT_EQ(listed, kinds);
  // Every name is shown whole: the column takes the longest one (the list
  // scrolls sideways) rather than cutting it short with "…".
  Show();
  QTest::qWait(0);
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const QString name = (*it)->text(0);
    EXPECT_LE(tree->fontMetrics().horizontalAdvance(name), tree->visualItemRect(*it).width())
        << name.toStdString();
  }
}

TEST_F(OtherFeePageTest, FeesOfPickedKindsWithTheAmountAndHalving) {
  Show();
  // A range per case, halved.
  Pick(FeeKind::kJurisdiction);
  EXPECT_EQ(Fee(), "50.00至100.00");
  EXPECT_EQ(Article(), "依据：《诉讼费用交纳办法》第十三条第（六）项");
  EXPECT_TRUE(Half()->isEnabled());
  QTest::mouseClick(Half(), Qt::LeftButton);
  EXPECT_EQ(Fee(), "25.00至50.00");
  EXPECT_EQ(Notes(), "每件按幅度交纳，地方标准未设定；减半交纳");

  // A kind of the amount band; halving goes with it.
  Pick(FeeKind::kIp);
  EXPECT_EQ(Fee(), "250.00至500.00");
  Enter("300000");
  EXPECT_EQ(Fee(), "2900.00");
  QTest::mouseClick(Half(), Qt::LeftButton);
  EXPECT_EQ(Fee(), "5800.00");

  // An application fee is never halved; one that needs an amount asks for it.
  QTest::mouseClick(Half(), Qt::LeftButton);
  Pick(FeeKind::kBankruptcy);
  EXPECT_FALSE(Half()->isEnabled());
  Enter("8000000");
  EXPECT_EQ(Fee(), "33900.00");
  parts->amountEdit->clear();
  EXPECT_EQ(Fee(), "");
  EXPECT_EQ(Notes(), "请在上方输入标的金额");
  EXPECT_FALSE(CurrentSheet().has_value());

  // A click on the fee copies it.
  Pick(FeeKind::kMaritimeFund);
  QTest::mouseClick(Child<ResultButton>(page(), "kindFee"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1000.00至10000.00");
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(OtherFeePageTest, TheSheetNamesTheKindAndTheArticle) {
  Show();
  Pick(FeeKind::kBankruptcy);
  Enter("200000000");
  std::optional<Sheet> sheet = CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->title, "申请费计算书");
  EXPECT_EQ(sheet->inputs.front(), (SheetItem{"案件类别", "破产案件"}));
  // The fee carries its cents, so the sheet writes its 大写 row.
  EXPECT_EQ(sheet->results, (std::vector<SheetItem>{{"申请费(元)", "300000.00", 30000000}}));
  EXPECT_EQ(sheet->basis, std::vector<std::string>{"《诉讼费用交纳办法》第十四条第（六）项"});

  Pick(FeeKind::kLabour);
  QTest::mouseClick(Half(), Qt::LeftButton);
  sheet = CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->title, "诉讼费计算书");
  EXPECT_EQ(sheet->results, (std::vector<SheetItem>{{"受理费(元)", "5.00", 500}}));
  EXPECT_EQ(sheet->basis,
            (std::vector<std::string>{"《诉讼费用交纳办法》第十三条第（四）项",
                                      "《诉讼费用交纳办法》第十五条、第十六条、第十八条"}));
}

// The dialog keeps the local figures beside the bases, checks each against
// its range, and the page shows the figure in place of the range.
TEST_F(OtherFeePageTest, LocalFiguresFromTheFeeBaseDialog) {
  const struct {
    const char* non_property;
    const char* ip;
    const char* message;  // nullptr: saved
  } cases[] = {
      {"101", "", "其他非财产案件收费标准设定高于或低于法定数，操作被退回。"},
      {"80", "499", "知识产权案件收费标准设定高于或低于法定数，操作被退回。"},
      {"80", "8o0", "出错，请确认输入的是小写数字。操作被退回。"},
      {"80", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.non_property) + " / " + c.ip);
    recorded.messages.clear();
    form2->show();
    Child<QLineEdit>(*form2, "nonPropertyFigureEdit")->setText(c.non_property);
    Child<QLineEdit>(*form2, "ipFigureEdit")->setText(c.ip);
    Child<QPushButton>(*form2, "saveButton")->click();
    EXPECT_EQ(recorded.messages, c.message ? QStringList{c.message} : QStringList{});
    EXPECT_EQ(form2->isVisible(), c.message != nullptr);
    if (c.message) {
      EXPECT_FALSE(QFile::exists(DataFile(data::kFeeBaseFileName)));
    }
    form2->hide();
  }
  const data::FeeBases saved =
      data::ReadFeeBases(data::IniFile(data::DataFilePath(data::kFeeBaseFileName)));
  EXPECT_EQ(
      saved.local,
      (LocalFeeFigures{.non_property = 80, .ip = std::nullopt, .jurisdiction = std::nullopt}));

  Show();
  Pick(FeeKind::kNonProperty);
  EXPECT_EQ(Fee(), "80.00");
  EXPECT_EQ(Notes(), "按地方标准，法定幅度50.00至100.00元");
  QTest::mouseClick(Half(), Qt::LeftButton);
  EXPECT_EQ(Fee(), "40.00");
  const std::optional<Sheet> sheet = CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->basis.at(1), "《诉讼费用交纳办法》第十三条第二款");
  Pick(FeeKind::kIp);
  EXPECT_EQ(Fee(), "250.00至500.00");

  // Reopened, the dialog shows what the file holds; an emptied figure is
  // none again.
  QTimer::singleShot(0, form2.get(), [this] {
    EXPECT_EQ(Child<QLineEdit>(*form2, "nonPropertyFigureEdit")->text(), "80");
    EXPECT_EQ(Child<QLineEdit>(*form2, "ipFigureEdit")->text(), "");
    Child<QLineEdit>(*form2, "nonPropertyFigureEdit")->clear();
    Child<QPushButton>(*form2, "saveButton")->click();
  });
  form2->Open(50, 100);
  Pick(FeeKind::kNonProperty);
  EXPECT_EQ(Fee(), "25.00至50.00");
}

}  // namespace
}  // namespace tallivo::ui::testing
