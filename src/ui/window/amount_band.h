#pragma once
// The amount band under the banner: the disputed amount (标的金额) that every
// calculator page reads, the amount in words beside it, and the icon that
// opens the desktop's calculator.
#include <QWidget>
#include <optional>

#include "ui/pages/amount_source.h"

class QLabel;
class QLineEdit;

namespace tallivo::ui {

class ClickableLabel;

class AmountBand : public QWidget, public AmountSource {
  Q_OBJECT
 public:
  explicit AmountBand(QWidget* parent);

  QString text() const override;
  void Clear();
  void FocusField() override;
  void SetWords(const QString& words) override;
  void ShowUnreadable(const QString& message) override;
  std::optional<double> FeeAmount() override;
  // The message of ShowUnreadable while it is shown, else empty.
  const QString& fault() const { return fault_; }

 signals:
  void textChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Passes a change of the field on, or puts the text it had back when the
  // new one is too long.
  void AcceptOrRefuse(const QString& text);
  void OpenCalculator();
  // The words label as words (black, no mark) or as a fault.
  void ShowInWordsPlace(const QString& text, const QString& fault);

  QLineEdit* amountEdit_ = nullptr;
  QLabel* amountWords_ = nullptr;
  ClickableLabel* calculatorIcon_ = nullptr;
  QString acceptedText_;  // the field's text as last passed on
  QString fault_;         // the message shown in place of the words
};

}  // namespace tallivo::ui
