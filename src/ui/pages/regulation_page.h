#pragma once
// The 新办法 page: the text of the fee regulation, loaded the first time the
// page is shown.
#include <QWidget>

class QPlainTextEdit;

namespace tallivo::ui {

class RegulationPage : public QWidget {
  Q_OBJECT
 public:
  RegulationPage();
  void LoadText();

 private:
  QPlainTextEdit* regulationText_ = nullptr;
};

}  // namespace tallivo::ui
