#pragma once
// A page with a calculator behind it: the window runs it when the amount
// changes while the page is shown, and when the page is shown.
#include <QWidget>

namespace tallivo::ui {

class CalculatorPage : public QWidget {
  Q_OBJECT
 public:
  CalculatorPage();
  virtual void Recalculate() = 0;
};

}  // namespace tallivo::ui
