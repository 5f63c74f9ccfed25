#pragma once
// The fee-base dialog (起算基数设定): the divorce and personality-rights fee
// bases, checked against their legal ranges and kept in the fee-base file.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tallivo::ui {

class TForm1;

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(TForm1* form1);

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit1 = nullptr;  // divorce base, 50..300
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Edit2 = nullptr;  // personality-rights base, 100..500
  QPushButton* SpeedButton1 = nullptr;  // 确定修改
  QPushButton* SpeedButton2 = nullptr;  // 返回

  void SpeedButton1Click();
  void SpeedButton2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TForm1* form1_;
};

}  // namespace tallivo::ui
