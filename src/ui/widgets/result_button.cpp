/*
 * Sets up a text-only tool button and signals the pointer's coming and going after the base class
 * has handled it.
 */
#include "ui/widgets/result_button.h"

#include <QEnterEvent>

namespace tallivo::ui {

ResultButton::ResultButton(QWidget* parent, const QString& caption, bool flat)
    : QToolButton(parent) {
  setText(caption);
  setAutoRaise(flat);
  setCursor(Qt::PointingHandCursor);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  // A click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

void ResultButton::enterEvent(QEnterEvent* event) {
  QToolButton::enterEvent(event);
  emit mouseEntered();
}

void ResultButton::leaveEvent(QEvent* event) {
  QToolButton::leaveEvent(event);
  emit mouseLeft();
}

}  // namespace tallivo::ui
