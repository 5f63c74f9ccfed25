#pragma once
// The 受理费 page: the acceptance fees of property, divorce and
// personality-rights cases for the amount, in full or halved, in figures or
// in words. A click on a result copies it; a click on a row title opens the
// split dialog for that fee; the fee-base button opens the fee-base dialog.
#include <functional>
#include <optional>

#include "core/sheet.h"
#include "ui/pages/calculator_page.h"

class QLabel;
class QRadioButton;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class AmountSource;
class ClipboardCarrier;
class FeeBaseDialog;
class FeeSplitDialog;
class ResultButton;

class AcceptanceFeePage : public CalculatorPage {
  Q_OBJECT
 public:
  AcceptanceFeePage(AmountSource& amount, data::IniFile& fee_base_file, ClipboardCarrier& clipboard);
  // Where the page's two dialogs come from when it opens one; the window
  // makes each at its first opening.
  void SetDialogs(std::function<FeeBaseDialog*()> fee_base_dialog,
                  std::function<FeeSplitDialog*()> fee_split_dialog);

  void Recalculate() override { RecalculateFees(); }
  void RecalculateFees();
  // The fee bases of the fee-base file on their button.
  void ShowFeeBases();
  void ShowFeeBases(int divorce_base, int personality_base);

  // The fees last computed, as the split dialog receives them.
  double propertyFee() const { return propertyFee_; }
  double divorceFee() const { return divorceFee_; }
  double personalityFee() const { return personalityFee_; }

  std::optional<Sheet> CurrentSheet() const override;

 private:
  void EditFeeBases();
  void SplitFee(double fee);
  void ConfirmHalving();

  AmountSource& amount_;
  data::IniFile& feeBaseFile_;
  ClipboardCarrier& clipboard_;
  std::function<FeeBaseDialog*()> feeBaseDialog_;
  std::function<FeeSplitDialog*()> feeSplitDialog_;

  QRadioButton* fullFeeOption_ = nullptr;
  QRadioButton* halfFeeOption_ = nullptr;
  QRadioButton* figuresOption_ = nullptr;
  QRadioButton* wordsOption_ = nullptr;
  ResultButton* feeBasesButton_ = nullptr;
  ResultButton* propertyTitle_ = nullptr;
  ResultButton* divorceTitle_ = nullptr;
  ResultButton* personalityTitle_ = nullptr;
  ResultButton* propertyFeeButton_ = nullptr;
  ResultButton* divorceFeeButton_ = nullptr;
  ResultButton* personalityFeeButton_ = nullptr;
  QLabel* halfWatermark_ = nullptr;  // the "50%" behind the results

  double propertyFee_ = 0;
  double divorceFee_ = 0;
  double personalityFee_ = 0;
  std::optional<AcceptanceSheetInput> shownFees_;  // what the sheet is built from
};

}  // namespace tallivo::ui
