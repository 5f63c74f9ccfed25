/*
 * Computes damages for late payment from the amount, a rate or multiple and two dates, and writes
 * the result as a report into the memo. A change of date, rate or option runs RecalculateDamages,
 * which hands the inputs to ComputeDamages, shows the resulting report and keeps the value in
 * shown_ if the computation was not stopped. CurrentSheet makes a sheet from shown_ only while the
 * amount field and the memo still match it.
 */
#include "ui/pages/damages_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/texts.h"
#include "data/ini_file.h"
#include "data/calculation_data.h"
#include "data/paths.h"
#include "data/today.h"
#include "ui/messages.h"
#include "ui/pages/amount_source.h"
#include "ui/pages/report_page_parts.h"
#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/report_memo.h"

namespace tallivo::ui {
namespace {

// The formulas use a year of 360 days: 0.05% a day is 18% a year, or 1.5% a month.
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

}  // namespace

// dataFile_ refers to the caller's unique_ptr, which must outlive the page; its get() is called at
// each LPR computation, so a file put there later is used.
DamagesPage::DamagesPage(AmountSource& amount, const std::unique_ptr<data::IniFile>& data_file)
    : amount_(amount), dataFile_(data_file) {
  setFont(SongFont(13));
  MakeLabel(this, "利率选项:", {12, 10, 70, 20});
  // The five options share the page as parent, so Qt lets just one of them be checked.
  dailyRateOption_ = MakeRadio(this, "日利率", "dailyRateOption", {84, 8, 72, 24});
  monthlyRateOption_ = MakeRadio(this, "月利率", "monthlyRateOption", {160, 8, 72, 24});
  annualRateOption_ = MakeRadio(this, "年利率", "annualRateOption", {236, 8, 72, 24});
  benchmarkOption_ =
      MakeRadio(this, "人民银行同期贷款基准利率", "benchmarkOption", {312, 8, 186, 24});
  lprOption_ = MakeRadio(this, FromUtf8(texts::kLprOptionCaption), "lprOption", {502, 8, 110, 24});
  dailyRateOption_->setChecked(true);
  rateEdit_ = new QLineEdit(this);
  rateEdit_->setObjectName("rateEdit");
  rateEdit_->setGeometry(84, 36, 80, 26);
  rateUnit_ = MakeLabel(this, FromUtf8(texts::kPercentUnit), {168, 40, 16, 20});
  rateUnit_->setObjectName("rateUnit");
  MakeLabel(this, "起算日", {196, 40, 50, 20});
  startPicker_ = MakePicker(this, {246, 36, 128, 26});
  startPicker_->setObjectName("damagesStart");
  MakeLabel(this, "截止日", {386, 40, 50, 20});
  endPicker_ = MakePicker(this, {436, 36, 128, 26});
  endPicker_->setObjectName("damagesEnd");
  interval_ = MakeLabel(this, "jiange", {12, 68, 400, 20});
  interval_->setObjectName("damagesInterval");
  interval_->setFont(SongFont(13, true));
  SetTextColor(interval_, kNavy);
  reportMemo_ = MakeReportMemo(this, {4, 92, 611, 202});
  reportMemo_->setObjectName("damagesReport");
  reportMemo_->SetLines(kDamagesExplanation);

  ConnectGuarded(this, startPicker_, &DatePicker::userChanged, &DamagesPage::RecalculateDamages);
  ConnectGuarded(this, endPicker_, &DatePicker::userChanged, &DamagesPage::RecalculateDamages);
  ConnectGuarded(this, rateEdit_, &QLineEdit::textChanged, &DamagesPage::RecalculateDamages);
  for (QRadioButton* radio :
       {dailyRateOption_, monthlyRateOption_, annualRateOption_, benchmarkOption_, lprOption_}) {
    ConnectGuarded(this, radio, &QRadioButton::clicked, &DamagesPage::RecalculateDamages);
  }
  // toggled also fires when an option is left, so the rate field and its unit are restored when
  // another option takes over.
  ConnectGuarded(this, lprOption_, &QRadioButton::toggled, &DamagesPage::ShowRateField);
  ConnectGuarded(this, benchmarkOption_, &QRadioButton::toggled, &DamagesPage::ShowRateField);

  QWidget* sheet_button = AddSheetActions(this, {551, 66, 60, 22}, reportMemo_);
  // A larger window gives the report its room, the button stays at its right.
  stretch_.Add(reportMemo_, Stretch::kWider | Stretch::kTaller);
  stretch_.Add(sheet_button, Stretch::kRight);

  const QDate today = ToQDate(data::Today());
  startPicker_->SetDate(today);
  endPicker_->SetDate(today);
}

void DamagesPage::ShowRateField() {
  // Disabling keeps the typed rate for a return to another option. Under LPR the same figure is a
  // multiple: 4 means four times the rate, not 4%.
  rateEdit_->setEnabled(!benchmarkOption_->isChecked());
  rateUnit_->setText(
      FromUtf8(lprOption_->isChecked() ? texts::kMultiplierUnit : texts::kPercentUnit));
}

void DamagesPage::RecalculateDamages() {
  // Comes before the date check, so the field and unit follow the option even when a pending date
  // ends the method.
  ShowRateField();
  // A date being typed that is no date yet: the report stays as it is.
  if (AnyDatePending(*this)) return;
  // Benchmark stands when none of the four other options is checked.
  DamagesOption option = DamagesOption::Benchmark;
  if (dailyRateOption_->isChecked()) {
    option = DamagesOption::DailyRate;
  } else if (monthlyRateOption_->isChecked()) {
    option = DamagesOption::MonthlyRate;
  } else if (annualRateOption_->isChecked()) {
    option = DamagesOption::AnnualRate;
  } else if (lprOption_->isChecked()) {
    option = DamagesOption::Lpr;
  }
  // Only the LPR option reads the data file, once per computation; the
  // other options read no list.
  const CalculationData tables = option == DamagesOption::Lpr
                                     ? data::ReadCalculationDataOrBuiltIn(dataFile_.get())
                                     : CalculationData::BuiltIn();
  // Amount and rate go in as typed, with no check here; value.stop tells whether the computation
  // was cut short.
  const DamagesValue value =
      ComputeDamages(amount_.text().toStdString(), rateEdit_->text().toStdString(), option,
                     ToDaySerial(startPicker_->date()), ToDaySerial(endPicker_->date()), tables);
  const Report report = DamagesReport(value);
  interval_->setText(FromUtf8(report.interval));
  ShowReport(this, amount_, report, reportMemo_);
  // A stopped run leaves the last complete value in shown_, which is why CurrentSheet compares it
  // with the memo before using it.
  if (value.stop == ReportStop::None) shown_ = value;
}

std::optional<Sheet> DamagesPage::CurrentSheet() const {
  // An emptied amount field leaves the memo as it was: the amount decides.
  if (!shown_ || !amount_.Holds(shown_->amount_text) ||
      !StillShown(DamagesReport(*shown_), *reportMemo_)) {
    return std::nullopt;
  }
  return DamagesSheet(*shown_, SheetToday());
}

}  // namespace tallivo::ui
