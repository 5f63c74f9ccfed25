/*
 * Gives a page a panel that a margin-free layout stretches over its full area, and wires a result
 * button to the clipboard and to the colour of its title.
 */
#include "ui/pages/fee_page_parts.h"

#include <QVBoxLayout>

#include "ui/messages.h"
#include "ui/widgets.h"
#include "ui/widgets/clipboard_carrier.h"
#include "ui/widgets/result_button.h"

namespace tallivo::ui {

QFrame* MakeLoweredPanel(QWidget* page) {
  auto* panel = new QFrame(page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setFont(SongFont(16));
  return panel;
}

// The button's text is read at the click, so the latest result is copied. The clipboard is
// captured by reference and must outlive the button.
void ConnectResult(QWidget* page, ResultButton* result, QWidget* title, ClipboardCarrier& clipboard) {
  ConnectGuarded(page, result, &QToolButton::clicked,
                 [result, &clipboard] { clipboard.Copy(result->text()); });
  QObject::connect(result, &ResultButton::mouseEntered, result, [title] { SetTextColor(title, Qt::red); });
  QObject::connect(result, &ResultButton::mouseLeft, result, [title] { SetTextColor(title, Qt::black); });
}

}  // namespace tallivo::ui
