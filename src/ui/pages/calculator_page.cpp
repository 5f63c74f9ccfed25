#include "ui/pages/calculator_page.h"

#include <QToolButton>

#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"

namespace tallivo::ui {

CalculatorPage::CalculatorPage() { setFont(SongFont(11)); }

void CalculatorPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stretch_.Apply(*this);
}

QWidget* CalculatorPage::AddSheetActions(QWidget* button_parent, const QRect& geometry,
                                         QWidget* memo) {
  // While a date is typed that is no date, what the page shows is of the
  // date before: no sheet of it.
  auto* actions = new SheetActions(
      this,
      [this]() -> std::optional<Sheet> {
        // A date typed and not taken yet (the sheet's button takes no focus
        // from the field) is taken first, and computed.
        TakeTypedDates(*this);
        if (AnyDatePending(*this)) return std::nullopt;
        return CurrentSheet();
      },
      button_parent, geometry, memo);
  actions->SetNoSheetMessage([this] {
    const QString fault = PendingDateMessage(*this);
    return fault.isEmpty() ? fault : fault + "，无法生成计算书";
  });
  return actions->button();
}

}  // namespace tallivo::ui
