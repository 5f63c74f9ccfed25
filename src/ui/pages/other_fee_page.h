#pragma once
// The 其他收费 page: the fee of every other kind of case and application of
// the fee regulation, picked from a list grouped by article and item. It
// shows the fee (a figure, or a range per case, or the local figure the
// fee-base file holds), the article it comes from, halving where it applies
// and the amount of the amount band where the kind has one. A click on the
// fee copies it.
#include <optional>

#include "core/fee_kind_sheet.h"
#include "ui/pages/calculator_page.h"

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class AmountSource;
class ClipboardCarrier;
class ResultButton;

class OtherFeePage : public CalculatorPage {
  Q_OBJECT
 public:
  OtherFeePage(AmountSource& amount, data::IniFile& fee_base_file, ClipboardCarrier& clipboard);

  void Recalculate() override { RecalculateFee(); }
  void RecalculateFee();

  // Picks a kind in the list (and computes its fee).
  void SelectKind(FeeKind kind);

  std::optional<Sheet> CurrentSheet() const override;

 private:
  std::optional<FeeKind> SelectedKind() const;

  AmountSource& amount_;
  data::IniFile& feeBaseFile_;
  QTreeWidget* kindTree_ = nullptr;
  QCheckBox* halfOption_ = nullptr;
  QLabel* kindTitle_ = nullptr;
  QLabel* articleLabel_ = nullptr;
  QLabel* feeClassLabel_ = nullptr;
  ResultButton* feeButton_ = nullptr;
  QLabel* notesLabel_ = nullptr;
  std::optional<KindFeeSheetInput> shownFee_;  // what the sheet is built from
};

}  // namespace tallivo::ui
