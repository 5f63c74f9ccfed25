// The 迟延利息 and 违约金 pages: the delay-interest and damages reports of the
// core behind the date pickers, the rate options and the amount field.
#include "core/reports.h"
#include "core/split.h"
#include "core/texts.h"
#include "ui/Unit1.h"
#include "ui/messages.h"

namespace tallivo::ui {
namespace {

// Fills Memo3 until the first date change clears it. Longer sentences are broken by hand into two
// entries.
const QStringList kDelayInterestExplanation = {
    "说明：",
    "以中国人民银行规定的金融机构同期贷款基准利率计算",
    "年利率=12*月利率=360*日利率           （注：银行利率计算年=360日）",
    "",
    "清偿的迟延履行期间债务利息=清偿的法律文书确定的金钱债务*同期贷款基准",
    "利率*2(倍)*迟延履行期间",
    "",
    "本软件采用三种计算方法并行计算，供参考与比较：",
    "1）现行贷款基准利率",
    "2）指定给付期限届满时基准利率",
    "3）分时间段基准利率",
    "",
    "相关规定：",
    "《中华人民共和国民事诉讼法》第二百二十九条",
    "《最高人民法院关于在执行工作中如何计算迟延履行期间的债务利息等问题的",
    "批复》",
};

// Fills Memo4 at first. A stop that keeps the previous report, such as a start date after the end
// date, leaves this text standing if no report has been shown yet.
const QStringList kDamagesExplanation = {
    "",
    "说明：",
    "",
    " 逾期违约金=债务*逾期期间*日利率或月利率或年利率",
    " 年利率=12*月利率=360*日利率",
    "",
    "第四项“人民银行同期贷款基准利率“，指的是以中国人民银行同期贷款基准利率，分段累加计算方式",
    "。",
    "用于计算逾期利息（按中国人民银行同期贷款利率计算）",
};

DatePicker* MakePicker(QWidget* parent, const QRect& geometry) {
  auto* picker = new DatePicker(parent);
  picker->setGeometry(geometry);
  return picker;
}

Memo* MakeReportMemo(QWidget* parent, const QRect& geometry) {
  auto* memo = new Memo(parent);
  memo->setGeometry(geometry);
  memo->setFont(SongFont(13));
  SetBackground(memo, memo->palette().color(QPalette::Button));
  return memo;
}

// Goes through year, month and day, so the reports receive the core's own day number and no Qt
// type.
DaySerial Serial(const QDate& date) { return ToSerial(date.year(), date.month(), date.day()); }

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QStringList Lines(const std::vector<std::string>& lines) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(lines.size()));
  for (const auto& line : lines) out.append(Text(line));
  return out;
}

// The segment detail lines: everything after the heading "     分段明细：".
QStringList DetailLines(const std::vector<std::string>& lines) {
  QStringList out;
  // The flag is tested before the heading is looked for, so the heading line itself is left out.
  // Given A, heading, B, C, the result is B, C; without a heading it is empty.
  bool after_heading = false;
  for (const auto& line : lines) {
    if (after_heading) out.append(Text(line));
    if (line == texts::kDetailHeading) after_heading = true;
  }
  return out;
}

}  // namespace

// Builds both report pages and connects their inputs. Neither page has an amount field of its own:
// both computations read edtBd, which this method does not connect.
void TForm1::BuildInterestPages() {
  // ---- 迟延利息 ----
  TabSheet4->setFont(SongFont(13));
  Label1 = MakeLabel(TabSheet4, "起算日", {12, 12, 50, 20});
  DateTimePickerstart = MakePicker(TabSheet4, {62, 8, 128, 26});
  Label10 = MakeLabel(TabSheet4, "截止日", {206, 12, 50, 20});
  DateTimePickerend = MakePicker(TabSheet4, {256, 8, 128, 26});
  Label3 = MakeLabel(TabSheet4, "", {400, 12, 210, 20});
  Label3->setFont(SongFont(13, true));
  SetTextColor(Label3, kNavy);
  // Built from pointer and length, so nothing here relies on a terminating zero.
  Label4 = MakeLabel(TabSheet4, QString::fromUtf8(texts::kLatestRateCaption.data(),
                                                  static_cast<qsizetype>(texts::kLatestRateCaption.size())),
                     {12, 40, 300, 18});
  SetTextColor(Label4, kMaroon);
  Memo3 = MakeReportMemo(TabSheet4, {4, 62, 611, 232});
  Memo3->SetLines(kDelayInterestExplanation);
  connect(DateTimePickerstart, &DatePicker::userChanged, this,
          [this] { Guarded(this, [this] { DateTimePickerstartChange(); }); });
  connect(DateTimePickerend, &DatePicker::userChanged, this,
          [this] { Guarded(this, [this] { DateTimePickerendChange(); }); });

  // ---- 违约金 ----
  TabSheet6->setFont(SongFont(13));
  Label27 = MakeLabel(TabSheet6, "利率选项:", {12, 10, 70, 20});
  RadioButton1 = new QRadioButton("日利率", TabSheet6);
  RadioButton1->setGeometry(84, 8, 72, 24);
  RadioButton2 = new QRadioButton("月利率", TabSheet6);
  RadioButton2->setGeometry(160, 8, 72, 24);
  RadioButton3 = new QRadioButton("年利率", TabSheet6);
  RadioButton3->setGeometry(236, 8, 72, 24);
  RadioButton6 = new QRadioButton("人民银行同期贷款基准利率", TabSheet6);
  RadioButton6->setGeometry(312, 8, 240, 24);
  // Checked before the connections below are made, and setChecked does not emit clicked in any
  // case, so building the page runs no report.
  RadioButton1->setChecked(true);
  Edit4 = new QLineEdit(TabSheet6);
  Edit4->setGeometry(84, 36, 80, 26);
  Label30 = MakeLabel(TabSheet6, "%", {168, 40, 16, 20});
  Label15 = MakeLabel(TabSheet6, "起算日", {196, 40, 50, 20});
  DateTimePicker2 = MakePicker(TabSheet6, {246, 36, 128, 26});
  Label16 = MakeLabel(TabSheet6, "截止日", {386, 40, 50, 20});
  DateTimePicker3 = MakePicker(TabSheet6, {436, 36, 128, 26});
  jiange = MakeLabel(TabSheet6, "jiange", {12, 68, 400, 20});
  jiange->setFont(SongFont(13, true));
  SetTextColor(jiange, kNavy);
  Memo4 = MakeReportMemo(TabSheet6, {4, 92, 611, 202});
  Memo4->SetLines(kDamagesExplanation);

  // Each connection stores its own copy of this lambda, which holds just the window pointer.
  // Naming the window as receiver ends the connections when it is destroyed.
  auto run = [this] { Guarded(this, [this] { Button3Click(); }); };
  connect(DateTimePicker2, &DatePicker::userChanged, this, run);
  connect(DateTimePicker3, &DatePicker::userChanged, this, run);
  connect(Edit4, &QLineEdit::textChanged, this, run);
  for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton6}) {
    connect(radio, &QRadioButton::clicked, this, run);
  }
}

// Clearing first matters for the stops that otherwise keep the previous report: after a change to
// a start later than the end, the memo is left empty instead of showing figures for the old dates.
void TForm1::DateTimePickerstartChange() {
  Memo3->Clear();
  Button4Click();
}

void TForm1::DateTimePickerendChange() {
  Memo3->Clear();
  Button4Click();
}

namespace {

// Applies the stop of a report to the page; true when the report is to be
// shown. The stops keep the previous report, except that a text that does not
// convert clears it (and ends in the error box) and an empty rate leaves it
// empty.
bool ApplyStop(TForm1& form, const Report& report, Memo* memo, bool uses_scratch) {
  // The words in Label24 follow the amount, not the report: they are blanked for an empty amount
  // and written when the amount was good but the rate was not. A late start or a start after the
  // end leaves them alone.
  switch (report.stop) {
    case ReportStop::None:
      return true;
    case ReportStop::StartAfterEnd:
      return false;
    case ReportStop::EmptyAmount:
      form.Label24->setText(QString());
      return false;
    case ReportStop::StartTooEarly:
      Messages::Current().ShowMessage(&form, Text(std::string(texts::kStartTooEarly)));
      return false;
    case ReportStop::BadAmount:
      // The clearing has to come before the throw, which leaves this function and Button4Click or
      // Button3Click at once and ends in the Guarded wrapper around the handler.
      memo->Clear();
      if (uses_scratch) form.Memo5.clear();
      throw ConversionError(report.bad_text);
    case ReportStop::EmptyRate:
      memo->Clear();
      form.Label24->setText(Text(report.amount_words));
      return false;
    case ReportStop::BadRate:
      memo->Clear();
      form.Label24->setText(Text(report.amount_words));
      throw ConversionError(report.bad_text);
  }
  // Each case above returns or throws, so this is reached just for a value outside the listed ones
  // and counts as a stop.
  return false;
}

// Memo5 receives the detail lines without their heading, while the memo on the page gets the whole
// report. Without uses_scratch, Memo5 keeps what an earlier report put there.
void ShowReport(TForm1& form, const Report& report, Memo* memo, bool uses_scratch) {
  memo->Clear();
  if (uses_scratch) form.Memo5 = DetailLines(report.lines);
  form.Label24->setText(Text(report.amount_words));
  memo->SetLines(Lines(report.lines));
}

}  // namespace

// The interval is written before the stop is examined, because ApplyStop may throw; that way it is
// up to date for every outcome. Both amount and dates are passed on unchecked, and the report's
// stop value says what was wrong with them.
void TForm1::Button4Click() {
  const Report report = DelayInterestReport(edtBd->text().toStdString(),
                                            Serial(DateTimePickerstart->date()),
                                            Serial(DateTimePickerend->date()));
  Label3->setText(Text(report.interval));
  if (ApplyStop(*this, report, Memo3, true)) ShowReport(*this, report, Memo3, true);
}

// Runs on each change of date, rate or option. Under the benchmark option the rate field is
// disabled but not emptied, so a typed rate is there again when the user switches back.
void TForm1::Button3Click() {
  const bool benchmark = RadioButton6->isChecked();
  Edit4->setEnabled(!benchmark);
  // The starting value covers RadioButton6 and also the case where none of the other three is
  // checked.
  DamagesOption option = DamagesOption::Benchmark;
  if (RadioButton1->isChecked()) {
    option = DamagesOption::DailyRate;
  } else if (RadioButton2->isChecked()) {
    option = DamagesOption::MonthlyRate;
  } else if (RadioButton3->isChecked()) {
    option = DamagesOption::AnnualRate;
  }
  const Report report =
      DamagesReport(edtBd->text().toStdString(), Edit4->text().toStdString(), option,
                    Serial(DateTimePicker2->date()), Serial(DateTimePicker3->date()));
  jiange->setText(Text(report.interval));
  // Just the benchmark report touches Memo5, so a daily, monthly or annual run leaves the detail
  // lines of an earlier report in place.
  if (ApplyStop(*this, report, Memo4, benchmark)) ShowReport(*this, report, Memo4, benchmark);
}

}  // namespace tallivo::ui
