#include "ui/pages/report_page_parts.h"

#include "core/split.h"
#include "core/texts.h"
#include "ui/messages.h"
#include "ui/pages/amount_source.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/report_memo.h"

namespace tallivo::ui {
namespace {

// The segment detail lines: the lines after the heading "     分段明细：" up
// to the empty line that opens a further result (result 4 of delay interest).
QStringList DetailLines(const std::vector<std::string>& lines) {
  QStringList out;
  bool after_heading = false;
  for (const auto& line : lines) {
    if (after_heading && line.empty()) break;
    if (after_heading) out.append(FromUtf8(line));
    if (line == texts::kDetailHeading) after_heading = true;
  }
  return out;
}

// Applies the stop of a report to the page; true when the report is to be
// shown.
bool ApplyStop(QWidget* page, AmountSource& amount, const Report& report, ReportMemo* memo,
               QStringList* detail_lines) {
  switch (report.stop) {
    case ReportStop::None:
      return true;
    case ReportStop::StartAfterEnd:
      return false;
    case ReportStop::EmptyAmount:
      amount.SetWords(QString());
      return false;
    case ReportStop::StartTooEarly:
      Messages::Current().ShowMessage(page, FromUtf8(texts::kStartTooEarly));
      return false;
    case ReportStop::BadAmount:
      memo->Clear();
      if (detail_lines != nullptr) detail_lines->clear();
      throw ConversionError(report.bad_text);
    case ReportStop::EmptyRate:
      memo->Clear();
      if (detail_lines != nullptr) detail_lines->clear();
      amount.SetWords(FromUtf8(report.amount_words));
      return false;
    case ReportStop::BadRate:
      memo->Clear();
      if (detail_lines != nullptr) detail_lines->clear();
      amount.SetWords(FromUtf8(report.amount_words));
      throw ConversionError(report.bad_text);
  }
  return false;
}

}  // namespace

DatePicker* MakePicker(QWidget* parent, const QRect& geometry) {
  auto* picker = new DatePicker(parent);
  picker->setGeometry(geometry);
  return picker;
}

ReportMemo* MakeReportMemo(QWidget* parent, const QRect& geometry) {
  auto* memo = new ReportMemo(parent);
  memo->setGeometry(geometry);
  memo->setFont(SongFont(13));
  SetBackground(memo, memo->palette().color(QPalette::Button));
  return memo;
}

void ShowReport(QWidget* page, AmountSource& amount, const Report& report, ReportMemo* memo,
                QStringList* detail_lines) {
  if (!ApplyStop(page, amount, report, memo, detail_lines)) return;
  memo->Clear();
  if (detail_lines != nullptr) *detail_lines = DetailLines(report.lines);
  amount.SetWords(FromUtf8(report.amount_words));
  memo->SetLines(TextLines(report.lines));
}

bool StillShown(const std::optional<ShownReport>& shown, const ReportMemo& memo) {
  if (!shown.has_value()) return false;
  const std::vector<std::string>& lines = shown->report.lines;
  if (memo.lines().size() != static_cast<qsizetype>(lines.size())) return false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (memo.lines()[static_cast<qsizetype>(i)] != FromUtf8(lines[i])) return false;
  }
  return true;
}

}  // namespace tallivo::ui
