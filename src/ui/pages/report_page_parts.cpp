/*
 * Puts a report on a page or carries out the stop that came with it. ShowReport hands the report
 * to ApplyStop first, which settles the amount words, the memo and the message or exception of
 * each stop; only ReportStop::None goes on to write the lines. StillShown later compares the memo
 * with ReportLines of a report, so it depends on ShowReport writing those same lines unchanged.
 */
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

// Applies the stop of a report to the page; true when the report is to be
// shown.
bool ApplyStop(QWidget* page, AmountSource& amount, const Report& report, ReportMemo* memo) {
  switch (report.stop) {
    case ReportStop::None:
      return true;
    case ReportStop::StartAfterEnd:
      // Memo and words both stay as they are, without a message.
      return false;
    case ReportStop::EmptyAmount:
      amount.SetWords(QString());
      return false;
    case ReportStop::StartTooEarly:
      Messages::Current().ShowMessage(page, FromUtf8(texts::kStartTooEarly));
      return false;
    case ReportStop::BadAmount:
      // Clearing comes before the throw, which ends the call; the amount words keep their previous
      // text, unlike with a bad rate, where the amount itself could be put into words.
      memo->Clear();
      throw ConversionError(report.bad_text);
    case ReportStop::EmptyRate:
      memo->Clear();
      amount.SetWords(FromUtf8(report.amount_words));
      return false;
    case ReportStop::BadRate:
      memo->Clear();
      amount.SetWords(FromUtf8(report.amount_words));
      throw ConversionError(report.bad_text);
    case ReportStop::NegativeAmount:
    case ReportStop::NegativeRate:
      memo->Clear();
      amount.SetWords(FromUtf8(report.amount_words));
      Messages::Current().ShowMessage(page, FromUtf8(report.message));
      return false;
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

void ShowReport(QWidget* page, AmountSource& amount, const Report& report, ReportMemo* memo) {
  if (!ApplyStop(page, amount, report, memo)) return;
  memo->Clear();
  amount.SetWords(FromUtf8(report.amount_words));
  memo->SetLines(TextLines(ReportLines(report)));
}

bool StillShown(const Report& report, const ReportMemo& memo) {
  const std::vector<std::string> lines = ReportLines(report);
  // Equal sizes are needed before the loop, which uses one index for both lists.
  if (memo.lines().size() != static_cast<qsizetype>(lines.size())) return false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (memo.lines()[static_cast<qsizetype>(i)] != FromUtf8(lines[i])) return false;
  }
  return true;
}

}  // namespace tallivo::ui
