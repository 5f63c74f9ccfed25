#pragma once
// A hidden line edit that carries a text to the clipboard; copying an empty
// text leaves the clipboard as it was. Until the first copy its text is its
// object name, as the form designer left it.
#include <QLineEdit>

namespace tallivo::ui {

class ClipboardCarrier : public QLineEdit {
 public:
  explicit ClipboardCarrier(QWidget* parent);
  void Copy(const QString& text);
};

}  // namespace tallivo::ui
