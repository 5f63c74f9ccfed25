#pragma once
// What every process that shows the window sets up first: the program's
// names (they decide the data directory), its icon, the fonts and Qt's own
// texts in Chinese.
class QApplication;

namespace tallivo::ui {

void SetUpApplication(QApplication& app);

}  // namespace tallivo::ui
