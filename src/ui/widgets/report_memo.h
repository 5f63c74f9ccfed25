#pragma once
// The read-only memo of a report page. Its lines are kept as given: a line
// may hold line feeds of its own, which show as further lines.
#include <QPlainTextEdit>
#include <QStringList>

namespace tallivo::ui {

class ReportMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ReportMemo(QWidget* parent);
  const QStringList& lines() const { return lines_; }
  void SetLines(const QStringList& lines);
  void Clear();

 private:
  QStringList lines_;
};

}  // namespace tallivo::ui
