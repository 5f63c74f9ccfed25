/*
 * Gives calculator pages their default font and hands the sheet actions a callback that reaches
 * the derived page's CurrentSheet.
 */
#include "ui/pages/calculator_page.h"

#include "ui/sheet_actions.h"
#include "ui/widgets.h"

namespace tallivo::ui {

CalculatorPage::CalculatorPage() { setFont(SongFont(11)); }

void CalculatorPage::AddSheetActions(QWidget* button_parent, const QRect& geometry, QWidget* memo) {
  new SheetActions(this, [this] { return CurrentSheet(); }, button_parent, geometry, memo);
}

}  // namespace tallivo::ui
