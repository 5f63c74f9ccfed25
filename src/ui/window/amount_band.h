#pragma once
// The amount band under the banner: the disputed amount (标的金额) that every
// calculator page reads, the amount in words beside it, and the icon that
// opens the desktop's calculator.
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace tallivo::ui {

class Label;

class AmountBand : public QWidget {
  Q_OBJECT
 public:
  explicit AmountBand(QWidget* parent);

  QString text() const;
  void Clear();
  void FocusField();
  void SetWords(const QString& words);

  // The amount for the fee pages, or nothing: an empty field clears the words
  // beside it, a text that is not a positive number is removed (which runs
  // the page again).
  std::optional<double> FeeAmount();

 signals:
  void textChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenCalculator();

  QLineEdit* amountEdit_ = nullptr;
  QLabel* amountWords_ = nullptr;
  Label* calculatorIcon_ = nullptr;
};

}  // namespace tallivo::ui
