/*
 * Copies through the line edit's own selection: copy() takes only selected text, so setText and
 * selectAll come first.
 */
#include "ui/widgets/clipboard_carrier.h"

namespace tallivo::ui {

ClipboardCarrier::ClipboardCarrier(QWidget* parent) : QLineEdit(parent) {
  hide();
  connect(this, &QObject::objectNameChanged, this, &QLineEdit::setText);
}

void ClipboardCarrier::Copy(const QString& text) {
  setText(text);
  selectAll();
  copy();
}

}  // namespace tallivo::ui
