#pragma once
// The 申请费 page: the application fees of enforcement, preservation and
// payment orders for the amount, in figures or in words. A click on a result
// copies it.
#include <optional>

#include "core/sheet.h"
#include "ui/pages/calculator_page.h"

class QRadioButton;

namespace tallivo::ui {

class AmountBand;
class ClipboardCarrier;
class SpeedButton;

class ApplicationFeePage : public CalculatorPage {
  Q_OBJECT
 public:
  ApplicationFeePage(AmountBand& amount, ClipboardCarrier& clipboard);

  void Recalculate() override { RecalculateFees(); }
  void RecalculateFees();

  std::optional<Sheet> CurrentSheet() const override;

 private:
  AmountBand& amount_;
  QRadioButton* figuresOption_ = nullptr;
  QRadioButton* wordsOption_ = nullptr;
  SpeedButton* enforcementFeeButton_ = nullptr;
  SpeedButton* preservationFeeButton_ = nullptr;
  SpeedButton* paymentOrderFeeButton_ = nullptr;
  std::optional<ApplicationSheetInput> shownFees_;  // what the sheet is built from
};

}  // namespace tallivo::ui
