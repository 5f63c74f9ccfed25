/*
 * Shows report lines as one text and keeps the list beside it, since the joined text no longer
 * tells where each line ended.
 */
#include "ui/widgets/report_memo.h"

namespace tallivo::ui {

ReportMemo::ReportMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ReportMemo::SetLines(const QStringList& lines) {
  lines_ = lines;
  setPlainText(lines_.join('\n'));
}

void ReportMemo::Clear() {
  lines_.clear();
  clear();
}

}  // namespace tallivo::ui
