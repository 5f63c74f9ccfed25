#include "ui/pages/delay_interest_page.h"

#include <QLabel>

#include "core/texts.h"
#include "data/today.h"
#include "ui/messages.h"
#include "ui/pages/amount_source.h"
#include "ui/pages/report_page_parts.h"
#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/report_memo.h"

namespace tallivo::ui {
DelayInterestPage::DelayInterestPage(AmountSource& amount) : amount_(amount) {
  setFont(SongFont(13));
  MakeLabel(this, "起算日", {12, 12, 50, 20});
  startPicker_ = MakePicker(this, {62, 8, 128, 26});
  startPicker_->setObjectName("interestStart");
  MakeLabel(this, "截止日", {206, 12, 50, 20});
  endPicker_ = MakePicker(this, {256, 8, 128, 26});
  endPicker_->setObjectName("interestEnd");
  interval_ = MakeLabel(this, "", {400, 12, 210, 20});
  interval_->setObjectName("interestInterval");
  interval_->setFont(SongFont(13, true));
  SetTextColor(interval_, kNavy);
  QLabel* latest_rate = MakeLabel(this, FromUtf8(texts::kLatestRateCaption), {12, 40, 300, 18});
  latest_rate->setObjectName("latestRate");
  SetTextColor(latest_rate, kMaroon);
  reportMemo_ = MakeReportMemo(this, {4, 62, 611, 232});
  reportMemo_->setObjectName("interestReport");
  reportMemo_->SetLines(TextLines(texts::kDelayInterestExplanation));
  ConnectGuarded(this, startPicker_, &DatePicker::userChanged, &DelayInterestPage::DateChanged);
  ConnectGuarded(this, endPicker_, &DatePicker::userChanged, &DelayInterestPage::DateChanged);
  QWidget* sheet_button = AddSheetActions(this, {551, 36, 60, 22}, reportMemo_);
  // A larger window gives the report its room, the button stays at its right.
  stretch_.Add(reportMemo_, Stretch::kWider | Stretch::kTaller);
  stretch_.Add(sheet_button, Stretch::kRight);

  const QDate today = ToQDate(data::Today());
  startPicker_->SetDate(today);
  endPicker_->SetDate(today);
}

void DelayInterestPage::DateChanged() {
  // Must come before the recalculation: a stop such as StartAfterEnd returns without touching the
  // memo, so the old lines would otherwise stand beside the new dates.
  reportMemo_->Clear();
  RecalculateInterest();
}

void DelayInterestPage::RecalculateInterest() {
  // A date being typed that is no date yet: the report stays as it is.
  if (AnyDatePending(*this)) return;
  // Delay interest reads the benchmark table alone, which no data file
  // changes: the built-in tables, and no read of the file.
  const DelayInterestValue value =
      ComputeDelayInterest(amount_.text().toStdString(), ToDaySerial(startPicker_->date()),
                           ToDaySerial(endPicker_->date()), CalculationData::BuiltIn());
  const Report report = DelayInterestReport(value);
  interval_->setText(FromUtf8(report.interval));
  ShowReport(this, amount_, report, reportMemo_);
  if (value.stop == ReportStop::None) shown_ = value;
}

std::optional<Sheet> DelayInterestPage::CurrentSheet() const {
  // An emptied amount field leaves the memo as it was: the amount decides.
  if (!shown_ || !amount_.Holds(shown_->amount_text) ||
      !StillShown(DelayInterestReport(*shown_), *reportMemo_)) {
    return std::nullopt;
  }
  return DelayInterestSheet(*shown_, SheetToday());
}

}  // namespace tallivo::ui
