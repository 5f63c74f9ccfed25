#pragma once
// A page with a calculator behind it: the window runs it when the amount
// changes while the page is shown, and when the page is shown.
#include <QWidget>
#include <optional>

#include "core/sheet.h"
#include "ui/widgets.h"

namespace tallivo::ui {

class CalculatorPage : public QWidget {
  Q_OBJECT
 public:
  CalculatorPage();
  virtual void Recalculate() = 0;

  // The calculation sheet of the result the page shows, made from the
  // figures it shows; none while there is no complete result.
  virtual std::optional<Sheet> CurrentSheet() const { return std::nullopt; }

 protected:
  // The parts that follow a larger window (widgets.h), placed at each resize.
  void resizeEvent(QResizeEvent* event) override;
  Stretch stretch_;

  // The sheet's button (a child of `button_parent` at `geometry`), actions,
  // shortcuts and context menu, with `memo` the report memo if the page has
  // one. A date typed and not taken yet is taken first; there is no sheet
  // while one is no date (DatePicker::fault). Returns the button.
  QWidget* AddSheetActions(QWidget* button_parent, const QRect& geometry, QWidget* memo = nullptr);
};

}  // namespace tallivo::ui
