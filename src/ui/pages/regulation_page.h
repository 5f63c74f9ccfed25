#pragma once
// The 新办法 page: the text of the fee regulation, loaded the first time the
// page is shown.
#include <QWidget>

#include "ui/widgets.h"

class QPlainTextEdit;

namespace tallivo::ui {

class RegulationPage : public QWidget {
  Q_OBJECT
 public:
  RegulationPage();
  void LoadText();

 protected:
  // The text fills a larger window.
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPlainTextEdit* regulationText_ = nullptr;
  Stretch stretch_;
};

}  // namespace tallivo::ui
