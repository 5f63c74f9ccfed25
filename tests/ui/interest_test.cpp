// The 迟延利息 and 违约金 pages driven through their widgets.
#include <QTest>

#include "forms_fixture.h"

namespace tallivo::ui::testing {
namespace {

class InterestPagesTest : public FormsTest {
 protected:
  // A date picked by the user: the picker reports a user change.
  static void Pick(DatePicker* picker, const char* iso) {
    picker->setDate(QDate::fromString(iso, Qt::ISODate));
  }
  void ShowPage(QWidget* page) { parts->pages->setCurrentWidget(page); }
};

const QStringList kDelayExample = {
    " 债务金额(元):10000",
    " 迟延期间： 0年  11个月 0天",
    " 所属利率档： 六个月至一年（含一年）",
    " 最新基准利率调整日期：2012年6月8日",
    " 双倍计算",
    "",
    " -----------------------------------",
    " 【计算结果1】现行基准利率方法：1156.83",
    " 【计算结果2】指定给付时基准利率方法：1202.67",
    " 【计算结果3】分段累加基准利率方法：1177.67",
    "     分段明细：",
    "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额546.67\n",
    "     基准利率6.31计算期间20120608至20121208共0年6个月0天 金额631.00\n",
};

TEST_F(InterestPagesTest, DelayInterestWorkedExample) {
  EXPECT_EQ(parts->interestReport->lines().size(), 16);  // the explanation until the first full run
  EXPECT_EQ(parts->latestRate->text(), "最新收录利率2012年6月8日");
  ShowPage(parts->delayInterestPage);
  Pick(parts->interestStart, "2012-01-08");
  Pick(parts->interestEnd, "2012-12-08");
  EXPECT_EQ(parts->interestReport->lines().size(), 0);  // a picker change clears; no amount yet
  Type(parts->amountEdit, "10000");
  EXPECT_EQ(parts->interestInterval->text(), "间隔： 0年11个月0天");
  EXPECT_EQ(parts->amountWords->text(), "一万元");
  EXPECT_EQ(parts->interestReport->lines(), kDelayExample);
  EXPECT_EQ(parts->delayInterest->detailLines(), kDelayExample.mid(11));
  // Line feeds inside a detail line show as empty lines of the memo.
  EXPECT_TRUE(parts->interestReport->toPlainText().contains("分段明细：\n\n     基准利率6.56"));
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(InterestPagesTest, DelayInterestStopsKeepTheReport) {
  ShowPage(parts->delayInterestPage);
  Pick(parts->interestStart, "2012-01-08");
  Pick(parts->interestEnd, "2012-12-08");
  Type(parts->amountEdit, "10000");
  const QStringList report = parts->interestReport->lines();

  // Start after end: only the label changes.
  parts->interestStart->SetDate(QDate(2012, 12, 9));
  parts->delayInterest->RecalculateInterest();
  EXPECT_EQ(parts->interestInterval->text(), "日期选择有误");
  EXPECT_EQ(parts->interestReport->lines(), report);

  // Empty amount: the words go, the report stays.
  parts->interestStart->SetDate(QDate(2012, 1, 8));
  parts->amountEdit->setText(QString());
  EXPECT_EQ(parts->amountWords->text(), "");
  EXPECT_EQ(parts->interestInterval->text(), "间隔： 0年11个月0天");
  EXPECT_EQ(parts->interestReport->lines(), report);

  // Before the first rate: a message at each change, the report stays.
  parts->amountEdit->setText("10000");
  parts->interestStart->SetDate(QDate(1991, 4, 20));
  parts->delayInterest->RecalculateInterest();
  Type(parts->amountEdit, "5");
  EXPECT_EQ(recorded.messages, QStringList({"起始日期不能早于1991年4月21日", "起始日期不能早于1991年4月21日"}));
  EXPECT_EQ(parts->interestReport->lines(), report);

  // 1991-04-21 itself is accepted.
  Pick(parts->interestStart, "1991-04-21");
  EXPECT_EQ(parts->interestReport->lines().first(), " 债务金额(元):100005");
}

TEST_F(InterestPagesTest, NonNumericAmountShowsTheConversionError) {
  ShowPage(parts->delayInterestPage);
  Pick(parts->interestStart, "2012-01-08");
  Pick(parts->interestEnd, "2012-12-08");
  parts->amountEdit->setText("abc");
  EXPECT_EQ(recorded.errors, QStringList{"'abc' is not a valid floating point value."});
  EXPECT_EQ(parts->amountEdit->text(), "abc");  // not emptied here, unlike the fee pages
  EXPECT_TRUE(parts->interestReport->lines().isEmpty());
  EXPECT_EQ(parts->interestInterval->text(), "间隔： 0年11个月0天");

  // The window goes on: a number computes again.
  parts->amountEdit->setText("-10000");
  EXPECT_EQ(parts->amountWords->text(), "负一万元");
  EXPECT_EQ(parts->interestReport->lines()[7], " 【计算结果1】现行基准利率方法：-1156.83");
}

TEST_F(InterestPagesTest, SwitchingToThePageComputes) {
  parts->interestStart->SetDate(QDate(2012, 1, 8));
  parts->interestEnd->SetDate(QDate(2012, 12, 8));
  parts->amountEdit->setText("10000");  // on 受理费: the interest page does not follow
  EXPECT_EQ(parts->interestReport->lines().size(), 16);
  ShowPage(parts->delayInterestPage);
  EXPECT_EQ(parts->interestReport->lines(), kDelayExample);
}

TEST_F(InterestPagesTest, DamagesAgreedRates) {
  ShowPage(parts->damagesPage);
  EXPECT_EQ(parts->damagesInterval->text(), "间隔： 0年0个月0天");  // the switch ran with today's dates
  EXPECT_EQ(parts->damagesReport->lines().size(), 9);
  const struct {
    QRadioButton* option;
    const char* rate;
    const char* start;
    const char* end;
    QStringList lines;
  } cases[] = {
      {parts->dailyRateOption, "0.05", "2011-01-01", "2011-03-01",
       {" 金额(元):10000", "", " 逾期： 59天  ", " 约定利率：日利率 0.05%", "",
        " -----------------------------------", " 【计算结果】逾期违约金(元)：295.00"}},
      {parts->monthlyRateOption, "1.5", "2011-01-20", "2011-03-10",
       {" 金额(元):10000", "", " 逾期： 0年  1个月 21天", " 约定利率：月利率 1.5%", "",
        " -----------------------------------", " 【计算结果】逾期违约金(元)：255.00"}},
      {parts->annualRateOption, "118", "2011-01-31", "2012-03-01",
       {" 金额(元):10000", "", " 逾期： 1年  1个月 1天", " 约定利率：年利率 118%", "",
        " -----------------------------------", " 利率过高，填写可能有误",
        " 【计算结果】逾期违约金(元)：12816.11"}},
  };
  parts->amountEdit->setText("10000");
  for (const auto& c : cases) {
    QTest::mouseClick(c.option, Qt::LeftButton);
    Pick(parts->damagesStart, c.start);
    Pick(parts->damagesEnd, c.end);
    parts->rateEdit->setText(QString());
    EXPECT_TRUE(parts->damagesReport->lines().isEmpty());  // an empty rate leaves an empty report
    Type(parts->rateEdit, c.rate);
    EXPECT_EQ(parts->damagesReport->lines(), c.lines) << c.rate;
    EXPECT_EQ(parts->amountWords->text(), "一万元");
  }
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(InterestPagesTest, DamagesAtTheBenchmarkRate) {
  ShowPage(parts->damagesPage);
  parts->rateEdit->setText("not a number");
  recorded.errors.clear();
  Pick(parts->damagesStart, "2012-01-08");
  Pick(parts->damagesEnd, "2012-12-08");
  QTest::mouseClick(parts->benchmarkOption, Qt::LeftButton);
  parts->amountEdit->setText("10000");
  EXPECT_FALSE(parts->rateEdit->isEnabled());
  EXPECT_TRUE(recorded.errors.isEmpty());  // the rate text is ignored
  EXPECT_EQ(parts->damagesInterval->text(), "间隔： 0年11个月0天");
  EXPECT_EQ(parts->damagesReport->lines(),
            QStringList({" 债务金额(元):10000", " 期间： 0年  11个月 0天",
                         " 所属利率档： 六个月至一年（含一年）", " 最新基准利率调整日期：2012年6月8日",
                         " 单倍，按人民银行同期贷款利率（按基准利率）,分段累加计算", "",
                         " 计算结果：588.83", "     分段明细：",
                         "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额273.33\n",
                         "     基准利率6.31计算期间20120608至20121208共0年6个月0天 金额315.50\n"}));

  // Before 1991-04-21: the message, the report unchanged.
  const QStringList report = parts->damagesReport->lines();
  Pick(parts->damagesStart, "1991-04-20");
  EXPECT_EQ(recorded.messages, QStringList{"起始日期不能早于1991年4月21日"});
  EXPECT_EQ(parts->damagesReport->lines(), report);

  // Another option enables the rate field again.
  QTest::mouseClick(parts->dailyRateOption, Qt::LeftButton);
  EXPECT_TRUE(parts->rateEdit->isEnabled());
}

TEST_F(InterestPagesTest, DamagesStopsAndErrors) {
  ShowPage(parts->damagesPage);
  Pick(parts->damagesStart, "2011-01-01");
  Pick(parts->damagesEnd, "2011-03-01");
  parts->amountEdit->setText("10000");
  Type(parts->rateEdit, "1x");
  EXPECT_EQ(recorded.errors, QStringList{"'1x' is not a valid floating point value."});
  EXPECT_TRUE(parts->damagesReport->lines().isEmpty());
  EXPECT_EQ(parts->amountWords->text(), "一万元");

  parts->rateEdit->setText("2");
  const QStringList report = parts->damagesReport->lines();
  ASSERT_FALSE(report.isEmpty());
  Pick(parts->damagesStart, "2011-03-02");
  EXPECT_EQ(parts->damagesInterval->text(), "日期选择有误");
  EXPECT_EQ(parts->damagesReport->lines(), report);

  Pick(parts->damagesStart, "2011-01-01");
  recorded.errors.clear();
  parts->amountEdit->setText("ab");
  EXPECT_EQ(recorded.errors, QStringList{"'ab' is not a valid floating point value."});
  EXPECT_EQ(parts->amountWords->text(), "一万元");  // kept from before
  EXPECT_TRUE(parts->damagesReport->lines().isEmpty());
}

}  // namespace
}  // namespace tallivo::ui::testing
