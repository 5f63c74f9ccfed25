// The 迟延利息 and 违约金 pages driven through their widgets.
#include <QTest>

#include "forms_fixture.h"
#include "worked_example.h"

namespace tallivo::ui::testing {
namespace {

class InterestPagesTest : public FormsTest {
 protected:
  // A date picked by the user: the picker reports a user change.
  static void Pick(DatePicker* picker, const char* iso) {
    picker->setDate(QDate::fromString(iso, Qt::ISODate));
  }
  void ShowPage(QWidget* page) { parts->pages->setCurrentWidget(page); }
  DamagesPage& Damages() { return *static_cast<DamagesPage*>(parts->damagesPage); }
  QRadioButton* LprOption() { return Child<QRadioButton>(*parts->damagesPage, "lprOption"); }
  QLabel* RateUnit() { return Child<QLabel>(*parts->damagesPage, "rateUnit"); }
  // The 迟延利息 page with its dates picked and the amount typed.
  void DelayInterest(const char* start, const char* end, const char* amount) {
    ShowPage(parts->delayInterestPage);
    Pick(parts->interestStart, start);
    Pick(parts->interestEnd, end);
    Type(parts->amountEdit, amount);
  }
  // The 违约金 page under option 5, the multiplier typed last.
  void DamagesAtTheLpr(const char* amount, const char* start, const char* end,
                       const char* multiplier) {
    ShowPage(parts->damagesPage);
    QTest::mouseClick(LprOption(), Qt::LeftButton);
    Pick(parts->damagesStart, start);
    Pick(parts->damagesEnd, end);
    parts->amountEdit->setText(amount);
    Type(parts->rateEdit, multiplier);
  }
};

// The worked example (tests/worked_example.h), as the memo holds it.
const QStringList kDelayExample(::tallivo::testing::worked_example::kReportLines.begin(),
                                ::tallivo::testing::worked_example::kReportLines.end());

TEST_F(InterestPagesTest, DelayInterestWorkedExample) {
  // The explanation until the first full run: line 14 names the statute's
  // present article, three lines at the end the rule of 2014.
  const QStringList explanation = parts->interestReport->lines();
  ASSERT_EQ(explanation.size(), 19);
  EXPECT_EQ(explanation[13], "《中华人民共和国民事诉讼法》第二百六十四条");
  EXPECT_EQ(explanation.mid(16),
            QStringList({"", "2014年8月1日起：加倍部分债务利息=尚未清偿的金钱债务*日万分之一点七五*迟延履行期间",
                         "（《最高人民法院关于执行程序中计算迟延履行期间的债务利息适用法律若干问题的解释》法释〔2014〕8号）"}));
  EXPECT_EQ(parts->latestRate->text(), "最新收录利率2015年10月24日");
  ShowPage(parts->delayInterestPage);
  Pick(parts->interestStart, "2012-01-08");
  Pick(parts->interestEnd, "2012-12-08");
  EXPECT_EQ(parts->interestReport->lines().size(), 0);  // a picker change clears; no amount yet
  Type(parts->amountEdit, "10000");
  EXPECT_EQ(parts->interestInterval->text(), "间隔： 0年11个月0天");
  EXPECT_EQ(parts->amountWords->text(), "一万元");
  EXPECT_EQ(parts->interestReport->lines(), kDelayExample);
  // Line feeds inside a detail line show as empty lines of the memo.
  EXPECT_TRUE(parts->interestReport->toPlainText().contains("分段明细：\n\n     基准利率6.56"));
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// 100000 from 2014-01-01 to 2015-01-01: before 2014-08-01 double the rate of
// 2012-07-06 for 0 years 7 months (tier 六个月至一年), 100000 × 6.00 % × 2 × 7/12 =
// 7000.00; from 2014-08-01 the doubled part at 0.0175 % a day for the 153 days
// of August to December, 100000 × 0.000175 × 153 = 2677.50; together 9677.50.
TEST_F(InterestPagesTest, DelayInterestUnderTheRuleOf2014) {
  DelayInterest("2014-01-01", "2015-01-01", "100000");
  const QStringList lines = parts->interestReport->lines();
  ASSERT_GE(lines.size(), 7);
  EXPECT_EQ(lines.front(), " 适用提示：2014年8月1日起的迟延履行期间适用法释〔2014〕8号，见【计算结果4】");
  EXPECT_EQ(lines.mid(lines.size() - 7),
            QStringList({"", " -----------------------------------", " 【计算结果4】新旧规定分段计算：9677.50",
                         "     2014年8月1日前，双倍同期贷款基准利率（六个月至一年（含一年））：7000.00",
                         "\n     基准利率6.00计算期间 20140101至20140801共0年7个月0天  金额7000.00\n",
                         "     2014年8月1日起，加倍部分日万分之一点七五×153天：2677.50",
                         "     一般债务利息按生效法律文书确定的方法另行计算，未计入本结果"}));
  // The segments of result 3 after its heading, cut at 2014-11-22:
  // 6.00 × 2 × (10/12 + 21/360) = 10700.00 and 5.60 × 2 × (1/12 + 9/360) =
  // 1213.33 (per cent of 100000; November 22 to January 1 is 1 month and the
  // 30 − 22 + 1 days of the borrowed start month).
  EXPECT_EQ(lines[11], "     分段明细：");
  EXPECT_EQ(lines.mid(12, 2),
            QStringList({"\n     基准利率6.00计算期间20140101至20141122共0年10个月21天 金额10700.00\n",
                         "     基准利率5.60计算期间20141122至20150101共0年1个月9天 金额1213.33\n"}));

  // A period that ends on 2014-08-01 gets no fourth result.
  Pick(parts->interestEnd, "2014-08-01");
  EXPECT_FALSE(parts->interestReport->lines().join('|').contains("【计算结果4】"));
  EXPECT_FALSE(parts->interestReport->lines().join('|').contains("适用提示"));
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(InterestPagesTest, DelayInterestStopsKeepTheReport) {
  DelayInterest("2012-01-08", "2012-12-08", "10000");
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
  EXPECT_EQ(recorded.errors, QStringList{"“abc”不是有效的数值。"});
  EXPECT_EQ(parts->amountEdit->text(), "abc");  // not emptied here, unlike the fee pages
  EXPECT_TRUE(parts->interestReport->lines().isEmpty());
  EXPECT_EQ(parts->interestInterval->text(), "间隔： 0年11个月0天");

  // The window goes on: a number computes again.
  parts->amountEdit->setText("10000");
  EXPECT_EQ(parts->amountWords->text(), "一万元");
  EXPECT_EQ(parts->interestReport->lines()[7], " 【计算结果1】现行基准利率方法：797.50");
}

TEST_F(InterestPagesTest, SwitchingToThePageComputes) {
  parts->interestStart->SetDate(QDate(2012, 1, 8));
  parts->interestEnd->SetDate(QDate(2012, 12, 8));
  parts->amountEdit->setText("10000");  // on 受理费: the interest page does not follow
  EXPECT_EQ(parts->interestReport->lines().size(), 19);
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
                         " 所属利率档： 六个月至一年（含一年）", " 最新基准利率调整日期：2015年10月24日",
                         " 单倍，按人民银行同期贷款利率（按基准利率）,分段累加计算", "",
                         " 计算结果：575.74", "     分段明细：",
                         "\n     基准利率6.56计算期间20120108至20120608共0年5个月0天 金额273.33\n",
                         "     基准利率6.31计算期间20120608至20120706共0年0个月28天 金额49.08\n",
                         "     基准利率6.00计算期间20120706至20121208共0年5个月2天 金额253.33\n"}));

  // Before 1991-04-21: the message, the report unchanged.
  const QStringList report = parts->damagesReport->lines();
  Pick(parts->damagesStart, "1991-04-20");
  EXPECT_EQ(recorded.messages, QStringList{"起始日期不能早于1991年4月21日"});
  EXPECT_EQ(parts->damagesReport->lines(), report);

  // Another option enables the rate field again.
  QTest::mouseClick(parts->dailyRateOption, Qt::LeftButton);
  EXPECT_TRUE(parts->rateEdit->isEnabled());
}

// Option 5: the benchmark rate of 2015-10-24 to 2019-08-19, then the one-year
// LPR of each publication that changed it, times the multiplier.
TEST_F(InterestPagesTest, DamagesAtTheLpr) {
  ShowPage(parts->damagesPage);
  parts->amountEdit->setText("100000");
  QTest::mouseClick(LprOption(), Qt::LeftButton);
  const struct {
    const char* multiplier;
    const char* start;
    const char* end;
    QStringList lines;
  } cases[] = {
      // Across 2019-08-20, tier 六个月以内 (0 years 5 months): 150000 × 4.35 % × 3/12
      // = 1631.25, 150000 × 4.25 % / 12 = 531.25, 150000 × 4.20 % / 12 = 525.00.
      {"1.5", "2019-05-20", "2019-10-20",
       {" 债务金额(元):100000", " 期间： 0年  5个月 0天", " 所属利率档： 六个月以内（含六个月）",
        " 2019年8月20日前按同期贷款基准利率，此后按一年期贷款市场报价利率（LPR）",
        " 倍数：1.5 最新收录LPR：2026年11月20日", "", " 计算结果：2687.50", "     分段明细：",
        "\n     基准利率4.35计算期间20190520至20190820共0年3个月0天 金额1631.25\n",
        "     LPR4.25计算期间20190820至20190920共0年1个月0天 金额531.25\n",
        "     LPR4.20计算期间20190920至20191020共0年1个月0天 金额525.00\n"}},
      // Across the LPR changes of 2020-02-20 and 2020-04-20 (the unchanged
      // publications of 2019-12-20, 2020-01-20 and 2020-03-20 cut nothing), with
      // a multiplier over 4: 450000 × 4.15 % / 12 = 1556.25, 450000 × 4.05 % × 2/12 =
      // 3037.50, 450000 × 3.85 % / 12 = 1443.75.
      {"4.5", "2020-01-20", "2020-05-20",
       {" 债务金额(元):100000", " 期间： 0年  4个月 0天", " 所属利率档： 六个月以内（含六个月）",
        " 2019年8月20日前按同期贷款基准利率，此后按一年期贷款市场报价利率（LPR）",
        " 倍数：4.5 最新收录LPR：2026年11月20日", "", " 倍数过高，填写可能有误", " 计算结果：6037.50",
        "     分段明细：", "\n     LPR4.15计算期间20200120至20200220共0年1个月0天 金额1556.25\n",
        "     LPR4.05计算期间20200220至20200420共0年2个月0天 金额3037.50\n",
        "     LPR3.85计算期间20200420至20200520共0年1个月0天 金额1443.75\n"}},
      // A multiplier of exactly 4 draws no warning: 400000 × 3.00 % × 2/12.
      {"4", "2026-01-20", "2026-03-20",
       {" 债务金额(元):100000", " 期间： 0年  2个月 0天", " 所属利率档： 六个月以内（含六个月）",
        " 2019年8月20日前按同期贷款基准利率，此后按一年期贷款市场报价利率（LPR）",
        " 倍数：4 最新收录LPR：2026年11月20日", "", " 计算结果：2000.00", "     分段明细：",
        "\n     LPR3.00计算期间 20260120至20260320共0年2个月0天  金额2000.00\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiplier);
    Pick(parts->damagesStart, c.start);
    Pick(parts->damagesEnd, c.end);
    parts->rateEdit->clear();
    Type(parts->rateEdit, c.multiplier);
    EXPECT_EQ(parts->damagesReport->lines(), c.lines);
  }
  EXPECT_EQ(parts->damagesInterval->text(), "间隔： 0年2个月0天");
  EXPECT_EQ(parts->amountWords->text(), "一十万元");
  EXPECT_TRUE(recorded.errors.isEmpty());
  EXPECT_TRUE(recorded.messages.isEmpty());
}

// The rate field holds a multiplier under option 5: enabled, its unit 倍.
TEST_F(InterestPagesTest, TheRateUnitFollowsTheOption) {
  ShowPage(parts->damagesPage);
  EXPECT_EQ(RateUnit()->text(), "%");
  const struct {
    QRadioButton* option;
    bool enabled;
    const char* unit;
  } steps[] = {{LprOption(), true, "倍"},
               {parts->benchmarkOption, false, "%"},
               {LprOption(), true, "倍"},
               {parts->annualRateOption, true, "%"}};
  for (const auto& step : steps) {
    QTest::mouseClick(step.option, Qt::LeftButton);
    EXPECT_EQ(parts->rateEdit->isEnabled(), step.enabled) << step.unit;
    EXPECT_EQ(RateUnit()->text(), step.unit);
  }
}

// Under option 5 an empty multiplier leaves an empty report and one that is
// no number is the conversion error; a start before 1991-04-21 is named first.
TEST_F(InterestPagesTest, DamagesAtTheLprStops) {
  DamagesAtTheLpr("100000", "2019-05-20", "2019-10-20", "1.5");
  const QStringList report = parts->damagesReport->lines();
  ASSERT_EQ(report.size(), 11);

  parts->damagesStart->SetDate(QDate(1991, 4, 20));
  parts->rateEdit->clear();
  EXPECT_EQ(recorded.messages, QStringList{"起始日期不能早于1991年4月21日"});
  EXPECT_EQ(parts->damagesReport->lines(), report);

  Pick(parts->damagesStart, "2019-05-20");
  EXPECT_TRUE(parts->damagesReport->lines().isEmpty());
  EXPECT_EQ(parts->amountWords->text(), "一十万元");
  EXPECT_TRUE(recorded.errors.isEmpty());

  parts->rateEdit->setText("1.5");
  ASSERT_EQ(parts->damagesReport->lines(), report);
  parts->rateEdit->setText("1.5倍");
  EXPECT_EQ(recorded.errors, QStringList{"“1.5倍”不是有效的数值。"});
  EXPECT_TRUE(parts->damagesReport->lines().isEmpty());
  EXPECT_EQ(parts->amountWords->text(), "一十万元");
}

// A publication of the data file's [lpr] section counts from the next
// computation on: 120000 from 2026-11-21 to 2027-01-21 at 3.00 % for two
// months is 600.00; a publication of 2026-12-21 at 2.90 cuts it into
// 120000 × 3.00 % / 12 = 300.00 and 120000 × 2.90 % / 12 = 290.00.
TEST_F(InterestPagesTest, DamagesAtTheLprTakeTheDataFilesPublications) {
  DamagesAtTheLpr("120000", "2026-11-21", "2027-01-21", "1");
  EXPECT_EQ(parts->damagesReport->lines().mid(4),
            QStringList({" 倍数：1 最新收录LPR：2026年11月20日", "", " 计算结果：600.00", "     分段明细：",
                         "\n     LPR3.00计算期间 20261121至20270121共0年2个月0天  金额600.00\n"}));

  // The second entry lacks a field and is skipped.
  WriteDataFile("set", "[lpr]\r\nnum=2\r\n1=20261221, 2.90 ,3.40\r\n2=20261222,2.90\r\n");
  parts->rateEdit->setText("1.0");
  EXPECT_EQ(parts->damagesReport->lines().mid(4),
            QStringList({" 倍数：1.0 最新收录LPR：2026年12月21日", "", " 计算结果：590.00", "     分段明细：",
                         "\n     LPR3.00计算期间20261121至20261221共0年1个月0天 金额300.00\n",
                         "     LPR2.90计算期间20261221至20270121共0年1个月0天 金额290.00\n"}));
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(InterestPagesTest, DamagesStopsAndErrors) {
  ShowPage(parts->damagesPage);
  Pick(parts->damagesStart, "2011-01-01");
  Pick(parts->damagesEnd, "2011-03-01");
  parts->amountEdit->setText("10000");
  Type(parts->rateEdit, "1x");
  EXPECT_EQ(recorded.errors, QStringList{"“1x”不是有效的数值。"});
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
  EXPECT_EQ(recorded.errors, QStringList{"“ab”不是有效的数值。"});
  EXPECT_EQ(parts->amountWords->text(), "一万元");  // kept from before
  EXPECT_TRUE(parts->damagesReport->lines().isEmpty());
}

// A text that is no number comes up in the error box in Chinese, the text
// as typed between the quotes.
TEST_F(InterestPagesTest, ConversionErrorsAreChinese) {
  ShowPage(parts->delayInterestPage);
  Pick(parts->interestStart, "2012-01-08");
  Pick(parts->interestEnd, "2012-12-08");
  Type(parts->amountEdit, "5x");
  EXPECT_EQ(recorded.errors, QStringList{"“5x”不是有效的数值。"});

  ShowPage(parts->damagesPage);
  recorded.errors.clear();
  parts->amountEdit->setText("10000");
  EXPECT_TRUE(recorded.errors.isEmpty());
  LprOption()->click();
  Pick(parts->damagesStart, "2020-01-01");
  Pick(parts->damagesEnd, "2020-03-01");
  Type(parts->rateEdit, "-");
  EXPECT_EQ(recorded.errors, QStringList{"“-”不是有效的数值。"});
  parts->amountEdit->setText("5x");
  EXPECT_EQ(recorded.errors.size(), 2);
  EXPECT_EQ(recorded.errors.last(), "“5x”不是有效的数值。");
}

// A negative debt, rate or multiplier is refused with a message box; the
// report, its detail lines and its sheet go, and zero computes.
TEST_F(InterestPagesTest, NegativeInputsAreRefused) {
  ShowPage(parts->delayInterestPage);
  Pick(parts->interestStart, "2012-01-08");
  Pick(parts->interestEnd, "2012-12-08");
  parts->amountEdit->setText("10000");
  ASSERT_EQ(parts->interestReport->lines(), kDelayExample);
  parts->amountEdit->setText("-100");
  EXPECT_EQ(recorded.messages, QStringList{"债务金额不能为负数。"});
  EXPECT_TRUE(parts->interestReport->lines().isEmpty());
  EXPECT_EQ(parts->amountWords->text(), "");
  parts->amountEdit->setText("0");
  EXPECT_EQ(parts->interestReport->lines()[7], " 【计算结果1】现行基准利率方法：0.00");

  ShowPage(parts->damagesPage);
  Pick(parts->damagesStart, "2011-01-01");
  Pick(parts->damagesEnd, "2011-03-01");
  parts->amountEdit->setText("10000");
  const struct {
    QRadioButton* option;
    const char* rate;
    const char* message;
  } rates[] = {
      {parts->dailyRateOption, "-0.05", "利率不能为负数。"},
      {parts->monthlyRateOption, "-1", "利率不能为负数。"},
      {LprOption(), "-1", "倍数不能为负数。"},
  };
  for (const auto& c : rates) {
    c.option->click();
    parts->rateEdit->setText("1");
    ASSERT_FALSE(parts->damagesReport->lines().isEmpty());
    recorded.messages.clear();
    parts->rateEdit->setText(c.rate);
    EXPECT_EQ(recorded.messages, QStringList{c.message}) << c.rate;
    EXPECT_TRUE(parts->damagesReport->lines().isEmpty()) << c.rate;
    EXPECT_FALSE(Damages().CurrentSheet()) << c.rate;
    EXPECT_EQ(parts->amountWords->text(), "一万元");
  }
  parts->rateEdit->setText("1");
  recorded.messages.clear();
  parts->amountEdit->setText("-5");
  EXPECT_EQ(recorded.messages, QStringList{"债务金额不能为负数。"});
  EXPECT_TRUE(parts->damagesReport->lines().isEmpty());
  EXPECT_EQ(parts->amountWords->text(), "");
  EXPECT_TRUE(recorded.errors.isEmpty());
}

}  // namespace
}  // namespace tallivo::ui::testing
