#pragma once
// The 申请费 page: the application fees of enforcement, preservation and
// payment orders for the amount, in figures or in words. A click on a result
// copies it.
#include <optional>

#include "core/sheet.h"
#include "ui/pages/calculator_page.h"

class QRadioButton;

namespace tallivo::ui {

class AmountSource;
class ClipboardCarrier;
class ResultButton;

class ApplicationFeePage : public CalculatorPage {
  Q_OBJECT
 public:
  ApplicationFeePage(AmountSource& amount, ClipboardCarrier& clipboard);

  void Recalculate() override { RecalculateFees(); }
  void RecalculateFees();

  std::optional<Sheet> CurrentSheet() const override;

 private:
  AmountSource& amount_;
  QRadioButton* figuresOption_ = nullptr;
  QRadioButton* wordsOption_ = nullptr;
  ResultButton* enforcementFeeButton_ = nullptr;
  ResultButton* preservationFeeButton_ = nullptr;
  ResultButton* paymentOrderFeeButton_ = nullptr;
  std::optional<ApplicationSheetInput> shownFees_;  // what the sheet is built from
};

}  // namespace tallivo::ui
