/*
 * Shows a long read-only text in one unwrapped box that stretches with the page: the constructor
 * builds the box empty, and LoadText fills it from a Qt resource.
 */
#include "ui/pages/regulation_page.h"

#include <QFile>
#include <QPlainTextEdit>

#include "ui/widgets.h"

namespace tallivo::ui {

RegulationPage::RegulationPage() {
  setFont(SongFont(11));
  regulationText_ = new QPlainTextEdit(this);
  regulationText_->setObjectName("regulationText");
  regulationText_->setGeometry(0, 0, 619, 296);
  regulationText_->setReadOnly(true);
  regulationText_->setFont(SongFont(13));
  regulationText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  regulationText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  SetBackground(regulationText_, kCream);
  SetTextColor(regulationText_, Qt::black);
  stretch_.Add(regulationText_, Stretch::kWider | Stretch::kTaller);
}

void RegulationPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stretch_.Apply(*this);
}

void RegulationPage::LoadText() {
  // A filled box is left alone, so a later call keeps the scroll position. After a failed open the
  // box is still empty, and the next call tries again.
  if (!regulationText_->document()->isEmpty()) return;
  QFile file(":/regulation.txt");
  if (file.open(QIODevice::ReadOnly)) {
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith('\n')) text.chop(1);  // the last article is the last line
    regulationText_->setPlainText(text);
    regulationText_->moveCursor(QTextCursor::Start);
  }
}

}  // namespace tallivo::ui
