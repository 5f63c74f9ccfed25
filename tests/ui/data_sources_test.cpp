// The window, `tallivo-calc damages --lpr` and `tallivo-calc batch` read the
// same per-user data file: with a publication the data file adds, the three
// give the same damages; and the same fee-base file: the window, `acceptance`,
// `fee` and the batch give the same fees. The window's data directory is
// this program's own (XDG_DATA_HOME, set by the test main), which
// tallivo-calc, started from here, inherits.
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <string>

// tallivo-calc as a process. Its default data directory, set while the
// program starts up, gives way to the one the test main sets afterwards,
// which the window reads too.
#include "cli/calc_process.h"
#include "forms_fixture.h"
#include "ui/pages/other_fee_page.h"
#include "ui/widgets/result_button.h"

namespace tallivo::ui::testing {
namespace {

using tallivo::testing::Calc;

// 120000 from 2026-11-21 to 2027-01-21 at the LPR, once: 3.00 % over two
// months is 600.00 with the built-in publications; the data file's
// publication of 2026-12-21 at 2.90 % cuts it into 120000 × 3.00 % / 12 =
// 300.00 and 120000 × 2.90 % / 12 = 290.00, together 590.00.
TEST_F(FormsTest, WindowCommandAndBatchTakeTheSameLprPublications) {
  WriteDataFile("set", "[lpr]\r\nnum=1\r\n1=20261221,2.90,3.40\r\n");

  parts->pages->setCurrentWidget(parts->damagesPage);
  QTest::mouseClick(Child<QRadioButton>(*parts->damagesPage, "lprOption"), Qt::LeftButton);
  parts->damagesStart->setDate(QDate(2026, 11, 21));
  parts->damagesEnd->setDate(QDate(2027, 1, 21));
  parts->amountEdit->setText("120000");
  Type(parts->rateEdit, "1");
  EXPECT_TRUE(parts->damagesReport->lines().contains(" 计算结果：590.00"))
      << parts->damagesReport->lines().join('\n').toStdString();

  const tallivo::testing::CalcResult command = Calc({"damages", "120000", "2026-11-21", "2027-01-21", "--lpr", "1"});
  EXPECT_EQ(command.status, 0) << command.err;
  EXPECT_NE(command.out.find("\n 计算结果：590.00\n"), std::string::npos) << command.out;

  const QString input = DataFile("cases.csv");
  {
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("标的金额,起算日,截止日,利率方式,约定利率\n120000,2026-11-21,2027-01-21,LPR,1\n");
  }
  const tallivo::testing::CalcResult batch = Calc({"batch", input.toStdString()});
  EXPECT_EQ(batch.status, 0) << batch.err;
  // The last three columns: 违约金, 提示 naming the newest publication of
  // the file, and an empty 错误.
  EXPECT_TRUE(batch.out.ends_with(",590.00,截止日晚于最新收录的LPR（2026-12-21），此后公布的LPR未计入,\r\n"))
      << batch.out;
}

// A fee-base file with the bases 200 and 300 and the local figure 80 of
// 其他非财产案件 (the fee-base dialog's settings): for 250000 the divorce fee
// is 200 + 50000 × 0.5 % = 450.00 and the personality-rights fee 300 + 500 +
// 150000 × 0.5 % = 1550.00, a non-property case 80.00, in the window, on the
// command line and in the batch alike.
TEST_F(FormsTest, WindowCommandsAndBatchTakeTheSameFeeSettings) {
  WriteDataFile("set2", "[tlv]\r\nlihun=200\r\nrenge=300\r\nqita=80\r\n");

  parts->pages->setCurrentWidget(parts->acceptancePage);
  parts->amountEdit->setText("250000");
  EXPECT_EQ(parts->divorceFeeButton->text(), "450.00");
  EXPECT_EQ(parts->personalityFeeButton->text(), "1550.00");
  auto* other = parts->window.findChild<OtherFeePage*>();
  ASSERT_NE(other, nullptr);
  parts->pages->setCurrentWidget(other);
  other->SelectKind(FeeKind::kNonProperty);
  EXPECT_EQ(Child<ResultButton>(*other, "kindFee")->text(), "80.00");

  const tallivo::testing::CalcResult acceptance = Calc({"acceptance", "250000"});
  EXPECT_EQ(acceptance.status, 0) << acceptance.err;
  EXPECT_NE(acceptance.out.find("\n离婚案件(涉及财产)\t450.00\n人格权侵权损害赔偿\t1550.00\n"),
            std::string::npos)
      << acceptance.out;
  const tallivo::testing::CalcResult fee = Calc({"fee", "non-property"});
  EXPECT_EQ(fee.status, 0) << fee.err;
  EXPECT_EQ(fee.out, "案件类别\t其他非财产案件\n受理费\t80.00\n");

  WriteDataFile("fees.csv", "标的金额,案件类别\n250000,non-property\n");
  const tallivo::testing::CalcResult batch = Calc({"batch", DataFile("fees.csv").toStdString()});
  EXPECT_EQ(batch.status, 0) << batch.err;
  // The fees after the cells, and 案件类别费用 before an empty 提示 and 错误.
  EXPECT_NE(batch.out.find("\r\n250000,non-property,5050.00,450.00,1550.00,"), std::string::npos)
      << batch.out;
  EXPECT_TRUE(batch.out.ends_with(",80.00,,\r\n")) << batch.out;
}

// A base outside the dialog's range in the file (lihun=1000) is what the
// window computes with; tallivo-calc takes it the same way, while a base given
// on its command line is held to the range.
TEST_F(FormsTest, WindowAndCommandTakeABaseOfTheFileOutsideTheDialogsRange) {
  WriteDataFile("set2", "[tlv]\r\nlihun=1000\r\n");
  parts->pages->setCurrentWidget(parts->acceptancePage);
  parts->amountEdit->setText("250000");
  EXPECT_EQ(parts->divorceFeeButton->text(), "1250.00");

  const tallivo::testing::CalcResult acceptance = Calc({"acceptance", "250000"});
  EXPECT_EQ(acceptance.status, 0) << acceptance.err;
  EXPECT_NE(acceptance.out.find("\n离婚案件(涉及财产)\t1250.00\n"), std::string::npos)
      << acceptance.out;
  WriteDataFile("fees.csv", "标的金额\n250000\n");
  const tallivo::testing::CalcResult batch = Calc({"batch", DataFile("fees.csv").toStdString()});
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_NE(batch.out.find("\r\n250000,5050.00,1250.00,"), std::string::npos) << batch.out;

  const tallivo::testing::CalcResult given =
      Calc({"acceptance", "250000", "--divorce-base", "1000"});
  EXPECT_EQ(given.status, 1);
  EXPECT_TRUE(given.out.empty()) << given.out;
}

}  // namespace
}  // namespace tallivo::ui::testing
