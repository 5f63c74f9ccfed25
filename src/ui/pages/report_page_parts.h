#pragma once
// What the 迟延利息 and 违约金 pages share: their date pickers and report
// memos, and the showing of a report of the core with its stops.
#include <QRect>
#include <QStringList>
#include <iterator>
#include <optional>
#include <string>

#include "core/dates.h"
#include "core/reports.h"
#include "ui/widgets.h"

class QWidget;

namespace tallivo::ui {

class AmountSource;
class DatePicker;
class ReportMemo;

// Lines of the core (std::string or std::string_view) as the memo takes them.
template <typename Lines>
QStringList TextLines(const Lines& lines) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(std::size(lines)));
  for (const auto& line : lines) out.append(FromUtf8(line));
  return out;
}

DatePicker* MakePicker(QWidget* parent, const QRect& geometry);
ReportMemo* MakeReportMemo(QWidget* parent, const QRect& geometry);

// Shows a report on a page: the amount in words, the report's lines in the
// memo and, where given, its segment detail lines. A stop keeps the previous
// report, except that a text that does not convert clears it (and ends in
// the error box) and an empty rate leaves it empty.
void ShowReport(QWidget* page, AmountSource& amount, const Report& report, ReportMemo* memo,
                QStringList* detail_lines);

// The last complete report a page showed, with the inputs it was made from:
// what the page's calculation sheet is built from.
struct ShownReport {
  Report report;
  std::string amount_text;
  DaySerial start = 0;
  DaySerial end = 0;
  std::string rate_text;                          // damages only
  DamagesOption option = DamagesOption::DailyRate;  // damages only
};
// True while `memo` still shows the lines of `shown` (a stop that cleared
// the memo, or a date change, leaves no report to write out).
bool StillShown(const std::optional<ShownReport>& shown, const ReportMemo& memo);

}  // namespace tallivo::ui
