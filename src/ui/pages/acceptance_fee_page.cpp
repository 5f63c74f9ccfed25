/*
 * Computes three acceptance fees from the amount field and shows them on result buttons.
 * RecalculateFees is the centre: the radio buttons, the fee-base button and Recalculate all lead
 * to it, and it reads the fee bases from their file on each run. It leaves the fees in members,
 * which the row titles pass to the split dialog, and a snapshot in shownFees_, from which
 * CurrentSheet builds the sheet. SetDialogs has to run before the dialogs can open; until then
 * those clicks open nothing.
 */
#include "ui/pages/acceptance_fee_page.h"

#include <utility>

#include <QGroupBox>
#include <QLabel>

#include "core/fees.h"
#include "core/money.h"
#include "core/texts.h"
#include "data/fee_bases.h"
#include "ui/dialogs/fee_base_dialog.h"
#include "ui/dialogs/fee_split_dialog.h"
#include "ui/messages.h"
#include "ui/pages/amount_source.h"
#include "ui/pages/fee_page_parts.h"
#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/result_button.h"

namespace tallivo::ui {

AcceptanceFeePage::AcceptanceFeePage(AmountSource& amount, data::IniFile& fee_base_file,
                                     ClipboardCarrier& clipboard)
    : amount_(amount), feeBaseFile_(fee_base_file), clipboard_(clipboard) {
  QFrame* panel = MakeLoweredPanel(this);
  // Qt makes radio buttons exclusive among siblings, so each pair needs its own group box;
  // otherwise choosing 大写 would uncheck 减半.
  auto* fee_share = new QGroupBox(panel);
  fee_share->setGeometry(14, 4, 150, 42);
  fullFeeOption_ = MakeRadio(fee_share, "全额", "fullFeeOption", {10, 12, 66, 24});
  halfFeeOption_ = MakeRadio(fee_share, "减半", "halfFeeOption", {78, 12, 66, 24});
  auto* notation = new QGroupBox(panel);
  notation->setGeometry(176, 4, 150, 42);
  figuresOption_ = MakeRadio(notation, "小写", "figuresOption", {10, 12, 66, 24});
  wordsOption_ = MakeRadio(notation, "大写", "wordsOption", {78, 12, 66, 24});

  auto* fee_bases_caption = new QLabel("基数设置", panel);
  fee_bases_caption->setFont(SongFont(13));
  SetTextColor(fee_bases_caption, kNavy);
  fee_bases_caption->setGeometry(344, 6, 120, 16);
  feeBasesButton_ = new ResultButton(panel, "离婚案件、人格权案");
  feeBasesButton_->setObjectName("feeBasesButton");
  feeBasesButton_->setFont(SongFont(13));
  feeBasesButton_->setGeometry(340, 22, 260, 24);
  feeBasesButton_->setToolTip("点击此处，设置起算基数");

  // Made before the bevel and the result buttons, so these stack above it. It ignores the mouse,
  // so it takes no clicks where it overlaps them.
  halfWatermark_ = new QLabel("50%", panel);
  halfWatermark_->setObjectName("halfWatermark");
  halfWatermark_->setFont(SongFont(133));
  SetTextColor(halfWatermark_, kInfoBackground);
  halfWatermark_->setAttribute(Qt::WA_TransparentForMouseEvents);
  halfWatermark_->setGeometry(236, 56, 372, 176);
  halfWatermark_->setAlignment(Qt::AlignCenter);
  halfWatermark_->hide();

  MakeBevel(panel, {228, 56, 376, 176});
  // Each row holds the addresses of two member pointers, which the loop fills with new buttons.
  // The connections further down use those members, so they must come after the loop.
  const struct {
    ResultButton** title;
    const char* title_name;
    const char* caption;
    ResultButton** result;
    const char* result_name;
    int y;
  } rows[] = {
      {&propertyTitle_, "propertyTitle", "财产案件", &propertyFeeButton_, "propertyFee", 66},
      {&divorceTitle_, "divorceTitle", "离婚案件(涉及财产)", &divorceFeeButton_, "divorceFee", 122},
      {&personalityTitle_, "personalityTitle", "人格权侵权损害赔偿", &personalityFeeButton_,
       "personalityFee", 178}};
  for (const auto& row : rows) {
    *row.title = new ResultButton(panel, row.caption, false);
    (*row.title)->setObjectName(row.title_name);
    (*row.title)->setGeometry(14, row.y, 204, 40);
    (*row.title)->setToolTip("点击进入分配窗口");
    *row.result = new ResultButton(panel);
    (*row.result)->setObjectName(row.result_name);
    (*row.result)->setGeometry(236, row.y, 360, 40);
    (*row.result)->setToolTip(kCopyHint);
  }
  auto* split_hint = new QLabel("点击上列名称，分配诉讼费", panel);
  split_hint->setFont(SongFont(13));
  SetTextColor(split_hint, kGray);
  split_hint->setGeometry(22, 232, 200, 18);

  for (QRadioButton* radio : {fullFeeOption_, halfFeeOption_, figuresOption_, wordsOption_}) {
    ConnectGuarded(this, radio, &QRadioButton::clicked, &AcceptanceFeePage::RecalculateFees);
  }
  // With this policy a right click on 减半 arrives as a signal of its own, apart from the click that
  // recalculates.
  halfFeeOption_->setContextMenuPolicy(Qt::CustomContextMenu);
  ConnectGuarded(this, halfFeeOption_, &QWidget::customContextMenuRequested,
                 &AcceptanceFeePage::ConfirmHalving);
  ConnectGuarded(this, feeBasesButton_, &QToolButton::clicked, &AcceptanceFeePage::EditFeeBases);
  // The lambda reads the fee when clicked, so the dialog receives the latest result and not the
  // value at connection time.
  ConnectGuarded(this, propertyTitle_, &QToolButton::clicked, [this] { SplitFee(propertyFee_); });
  ConnectGuarded(this, divorceTitle_, &QToolButton::clicked, [this] { SplitFee(divorceFee_); });
  ConnectGuarded(this, personalityTitle_, &QToolButton::clicked,
                 [this] { SplitFee(personalityFee_); });
  ConnectResult(this, propertyFeeButton_, propertyTitle_, clipboard_);
  ConnectResult(this, divorceFeeButton_, divorceTitle_, clipboard_);
  ConnectResult(this, personalityFeeButton_, personalityTitle_, clipboard_);

  // setChecked does not emit clicked, so setting the defaults starts no computation on a
  // half-built page.
  fullFeeOption_->setChecked(true);
  figuresOption_->setChecked(true);
  AddSheetActions(panel, {540, 234, 62, 22});
}

void AcceptanceFeePage::SetDialogs(std::function<FeeBaseDialog*()> fee_base_dialog,
                                   std::function<FeeSplitDialog*()> fee_split_dialog) {
  feeBaseDialog_ = std::move(fee_base_dialog);
  feeSplitDialog_ = std::move(fee_split_dialog);
}

void AcceptanceFeePage::ShowFeeBases() {
  const data::FeeBases bases = data::ReadFeeBases(feeBaseFile_);
  ShowFeeBases(bases.divorce, bases.personality);
}

void AcceptanceFeePage::ShowFeeBases(int divorce_base, int personality_base) {
  feeBasesButton_->setText(FromUtf8(texts::FeeBasesCaption(divorce_base, personality_base)));
}

void AcceptanceFeePage::RecalculateFees() {
  amount_.FocusField();
  const data::FeeBases bases = data::ReadFeeBases(feeBaseFile_);
  const int divorce_base = bases.divorce;
  const int personality_base = bases.personality;
  ShowFeeBases(divorce_base, personality_base);

  // FeeAmount may remove the text and so run the page again. Without an amount the old fees and
  // shownFees_ stay, but CurrentSheet refuses them once the field's text differs.
  const auto amount = amount_.FeeAmount();
  if (!amount) return;
  bool half = false;
  // The watermark changes only after an amount was read, so it stays in step with the fees on
  // show: 减半 clicked with an empty field alters neither.
  if (fullFeeOption_->isChecked()) {
    halfWatermark_->hide();
  } else if (halfFeeOption_->isChecked()) {
    halfWatermark_->show();
    half = true;
  }
  const AcceptanceFees fees = AcceptanceFeesOf(*amount, divorce_base, personality_base, half);
  propertyFee_ = fees.property;
  divorceFee_ = fees.divorce;
  personalityFee_ = fees.personality;
  auto caption = [this](double fee) {
    return FromUtf8(MoneyText(fee, wordsOption_->isChecked()));
  };
  propertyFeeButton_->setText(caption(propertyFee_));
  divorceFeeButton_->setText(caption(divorceFee_));
  personalityFeeButton_->setText(caption(personalityFee_));
  // The text is kept beside the number because Holds compares text: "1000" changed to "1000.0"
  // makes no sheet until the fees are computed again.
  shownFees_ = AcceptanceSheetInput{amount_.text().toStdString(), *amount, half,
                                    wordsOption_->isChecked(), divorce_base, personality_base,
                                    propertyFee_, divorceFee_, personalityFee_};
}

void AcceptanceFeePage::EditFeeBases() {
  const data::FeeBases bases = data::ReadFeeBases(feeBaseFile_);
  if (feeBaseDialog_) feeBaseDialog_()->Open(bases.divorce, bases.personality);
  // The bases are read from the file again here, so what the dialog has written by now reaches the
  // fees and the button's caption.
  RecalculateFees();
}

void AcceptanceFeePage::SplitFee(double fee) {
  if (amount_.text().trimmed().isEmpty()) return;
  // The fee goes over formatted by FormatMoney whatever notation is chosen, so 大写 on the page does
  // not change what the dialog gets.
  if (feeSplitDialog_) feeSplitDialog_()->Open(FromUtf8(FormatMoney(fee)), amount_.text());
}

void AcceptanceFeePage::ConfirmHalving() { Messages::Current().ShowMessage(this, "ok"); }


std::optional<Sheet> AcceptanceFeePage::CurrentSheet() const {
  // shownFees_ has to be tested first, since the comparison after it dereferences the optional.
  if (!shownFees_ || !amount_.Holds(shownFees_->amount_text)) return std::nullopt;
  return AcceptanceSheet(*shownFees_, SheetToday());
}

}  // namespace tallivo::ui
