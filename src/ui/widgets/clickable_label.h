#pragma once
// A label that reports clicks and hover: the status-bar link, the banner
// picture, the calculator icon.
#include <QLabel>

namespace tallivo::ui {

class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickableLabel(QWidget* parent, const QString& caption = {});

 signals:
  // A left-button release inside the label.
  void clicked();
  void mouseEntered();
  void mouseLeft();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace tallivo::ui
