/*
 * Turns mouse events on a label into signals, each sent after QLabel has handled the event.
 */
#include "ui/widgets/clickable_label.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace tallivo::ui {

ClickableLabel::ClickableLabel(QWidget* parent, const QString& caption) : QLabel(caption, parent) {}

// The release goes to the label that took the press even when the pointer has left it, so dragging
// off before letting go cancels the click.
void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  emit mouseEntered();
}

void ClickableLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit mouseLeft();
}

}  // namespace tallivo::ui
