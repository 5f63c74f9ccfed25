#pragma once
// The fee-base dialog (起算基数设定): the divorce and personality-rights fee
// bases and the local figures of 其他非财产案件, 知识产权 (without an amount)
// and 管辖权异议 (empty: none), checked against their legal ranges and kept
// in the fee-base file, all in one write.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class FeeBaseDialog : public QDialog {
  Q_OBJECT
 public:
  // The bases are written to `fee_base_file`.
  FeeBaseDialog(QWidget* parent, data::IniFile& fee_base_file);

  // Shows the dialog modally with the bases in force and the local figures
  // the file holds.
  void Open(int divorce_base, int personality_base);

 signals:
  // The bases were checked and written to the fee-base file.
  void feeBasesSaved(int divorce_base, int personality_base);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SaveFeeBases();

  data::IniFile& feeBaseFile_;
  QLineEdit* divorceBaseEdit_ = nullptr;
  QLineEdit* personalityBaseEdit_ = nullptr;
  QLineEdit* nonPropertyFigureEdit_ = nullptr;
  QLineEdit* ipFigureEdit_ = nullptr;
  QLineEdit* jurisdictionFigureEdit_ = nullptr;
  QPushButton* saveButton_ = nullptr;         // 确定修改
  QPushButton* backButton_ = nullptr;         // 返回
};

}  // namespace tallivo::ui
