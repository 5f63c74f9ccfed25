#include "ui/pages/calculator_page.h"

#include "ui/widgets.h"

namespace tallivo::ui {

CalculatorPage::CalculatorPage() { setFont(SongFont(11)); }

}  // namespace tallivo::ui
