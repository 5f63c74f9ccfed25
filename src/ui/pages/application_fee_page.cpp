/*
 * Computes the enforcement, preservation and payment-order fees for the amount and shows each on a
 * button that copies it. RecalculateFees runs on a notation click or through Recalculate, fills
 * the buttons and keeps their figures in shownFees_. CurrentSheet builds a sheet from that
 * snapshot only while the amount field still holds the same text.
 */
#include "ui/pages/application_fee_page.h"

#include <QGroupBox>
#include <QLabel>

#include "core/fees.h"
#include "core/money.h"
#include "ui/messages.h"
#include "ui/pages/amount_source.h"
#include "ui/pages/fee_page_parts.h"
#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/result_button.h"

namespace tallivo::ui {

ApplicationFeePage::ApplicationFeePage(AmountSource& amount, ClipboardCarrier& clipboard)
    : amount_(amount) {
  QFrame* panel = MakeLoweredPanel(this);
  auto* notation = new QGroupBox(panel);
  notation->setFont(SongFont(15));
  notation->setGeometry(14, 4, 160, 42);
  figuresOption_ = MakeRadio(notation, "小写", "applicationFiguresOption", {10, 12, 70, 24});
  wordsOption_ = MakeRadio(notation, "大写", "applicationWordsOption", {84, 12, 70, 24});
  MakeBevel(panel, {14, 56, 590, 176});
  const struct {
    const char* caption;
    const char* title_name;
    ResultButton** result;
    const char* result_name;
    int y;
  } rows[] = {{"执行案件", "enforcementTitle", &enforcementFeeButton_, "enforcementFee", 66},
              {"财产保全", "preservationTitle", &preservationFeeButton_, "preservationFee", 122},
              {"支付令", "paymentOrderTitle", &paymentOrderFeeButton_, "paymentOrderFee", 178}};
  for (const auto& row : rows) {
    auto* title = new QLabel(row.caption, panel);
    title->setObjectName(row.title_name);
    title->setFont(SongFont(15));
    SetTextColor(title, Qt::black);
    title->setGeometry(40, row.y + 11, 120, 20);
    *row.result = new ResultButton(panel);
    (*row.result)->setObjectName(row.result_name);
    (*row.result)->setFont(SongFont(16));
    (*row.result)->setGeometry(200, row.y, 396, 40);
    (*row.result)->setToolTip(kCopyHint);
    ConnectResult(this, *row.result, title, clipboard);
  }
  // clicked comes once for a choice, where toggled would fire for both buttons of the pair and
  // also for the setChecked below.
  for (QRadioButton* radio : {figuresOption_, wordsOption_}) {
    ConnectGuarded(this, radio, &QRadioButton::clicked, &ApplicationFeePage::RecalculateFees);
  }
  figuresOption_->setChecked(true);
  AddSheetActions(panel, {540, 14, 62, 24});
}

void ApplicationFeePage::RecalculateFees() {
  amount_.FocusField();
  const auto amount = amount_.FeeAmount();
  // Without an amount the buttons and shownFees_ keep the previous result.
  if (!amount) return;
  const double a = *amount;
  // The index ties fees to buttons, and the same order fills ApplicationSheetInput below; a change
  // of order has to be made in all three places.
  const Extended fees[3] = {EnforcementFee(a), PreservationFee(a), PaymentOrderFee(a)};
  const bool words = wordsOption_->isChecked();
  ResultButton* buttons[3] = {enforcementFeeButton_, preservationFeeButton_, paymentOrderFeeButton_};
  for (int i = 0; i < 3; ++i) {
    buttons[i]->setText(FromUtf8(MoneyText(fees[i], words)));
  }
  // The text is read after FeeAmount, which may itself have changed the field.
  shownFees_ = ApplicationSheetInput{amount_.text().toStdString(), a, wordsOption_->isChecked(),
                                     fees[0], fees[1], fees[2]};
}


std::optional<Sheet> ApplicationFeePage::CurrentSheet() const {
  if (!shownFees_ || !amount_.Holds(shownFees_->amount_text)) return std::nullopt;
  return ApplicationSheet(*shownFees_, SheetToday());
}

}  // namespace tallivo::ui
