#pragma once
// A flat button whose caption is a result (a fee, a share, the fee bases):
// the pages copy it on a click and light its row title while the pointer is
// over it, so hover is reported as events.
#include <QToolButton>

namespace tallivo::ui {

class ResultButton : public QToolButton {
  Q_OBJECT
 public:
  // `flat`: raised only under the pointer (the results); the row titles that
  // open the split dialog are drawn as plain buttons.
  explicit ResultButton(QWidget* parent, const QString& caption = {}, bool flat = true);

 signals:
  void mouseEntered();
  void mouseLeft();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace tallivo::ui
