#pragma once
// The fee-burden split dialog (诉讼费负担): the disputed amount divided into
// up to four rows, each row's proportional share of the case fee beside it,
// and a note telling whether the rounded shares add up to the fee.
//
// The arithmetic and the nesting of the row handlers live in FeeSplit; the
// dialog hands it every change of a row edit and then shows the model's rows,
// shares, note and lock states.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/split.h"
#include "ui/widgets.h"

namespace tallivo::ui {

class TForm1;

class Tfrmfen : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmfen(TForm1* form1);
  // Shows the dialog modally for a fee (as FormatMoney shows it) and the
  // amount text as typed.
  void Open(const QString& fee_text, const QString& amount_text);

  QLabel* Label3 = nullptr;  // "标的金额"
  QLabel* LBD = nullptr;     // the amount
  QLabel* Label1 = nullptr;  // "诉讼费"
  QLabel* LTLV = nullptr;    // the fee
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // row 1, always open
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;  // row 4, the last rest, always locked
  SpeedButton* L1 = nullptr;   // the rows' shares; a click copies one
  SpeedButton* L2 = nullptr;
  SpeedButton* L3 = nullptr;
  SpeedButton* L4 = nullptr;
  QLabel* StaticText1 = nullptr;  // the balance note
  QPushButton* BitBtn1 = nullptr;  // 分项清零重算
  QPushButton* BitBtn2 = nullptr;  // 返回
  QLineEdit* Edit = nullptr;       // hidden clipboard carrier

  // Each showing: the fee and the amount are read from LTLV and LBD, and the
  // rows are reset.
  void FormActivate();
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void BitBtn1Click();
  void L1Click();
  void L2Click();
  void L3Click();
  void L4Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RowChange(int row);
  // Runs a step of the model, then shows its state and the messages it raised.
  void Run(const std::function<void()>& step);
  void ShowModel();
  void CopyResultText(SpeedButton* share);

  FeeSplit model_;
  QLineEdit* rows_[FeeSplit::kRows] = {};
  SpeedButton* shares_[FeeSplit::kRows] = {};
};

}  // namespace tallivo::ui
