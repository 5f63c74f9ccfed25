#pragma once
// The fee-burden split dialog (诉讼费负担): the disputed amount divided into
// up to four rows, each row's proportional share of the case fee beside it,
// and a note telling whether the rounded shares add up to the fee.
//
// The arithmetic and the nesting of the row handlers live in FeeSplit; the
// dialog hands it every change of a row edit and then shows the model's rows,
// shares, note and lock states. A handler's message box comes up while the
// handler runs, over the rows as they stand at that moment.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

#include "core/sheet.h"
#include "core/split.h"
#include "ui/widgets.h"

namespace tallivo::ui {

class ClipboardCarrier;
class ResultButton;

class FeeSplitDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FeeSplitDialog(QWidget* parent);
  // Shows the dialog modally for a fee (as FormatMoney shows it) and the
  // amount text as typed.
  void Open(const QString& fee_text, const QString& amount_text);

  // Each showing: the fee and the amount are read from their labels, and the
  // rows are reset.
  void Activate();

  // The sheet of the split shown, made from the dialog's labels and model;
  // none before a share has been computed.
  std::optional<Sheet> CurrentSheet() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RowChange(int row);
  void ResetRows();
  // Runs a step of the model, then shows its state.
  void Run(const std::function<void()>& step);
  void ShowMessageNow(const std::string& message);
  void ShowModel();

  FeeSplit model_;
  QLabel* amountLabel_ = nullptr;
  QLabel* feeLabel_ = nullptr;
  QLineEdit* rows_[FeeSplit::kRows] = {};   // the first always open, the last always locked
  ResultButton* shares_[FeeSplit::kRows] = {};  // the rows' shares; a click copies one
  QLabel* balanceNote_ = nullptr;
  QPushButton* resetButton_ = nullptr;  // 分项清零重算
  QPushButton* backButton_ = nullptr;   // 返回
  ClipboardCarrier* clipboard_ = nullptr;
};

}  // namespace tallivo::ui
