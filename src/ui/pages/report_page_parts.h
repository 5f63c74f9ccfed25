#pragma once
// What the 迟延利息 and 违约金 pages share: their date pickers and report
// memos, and the showing of a report of the core (its value and its text)
// with its stops.
#include <QRect>
#include <QStringList>
#include <iterator>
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

// Shows a report on a page: the amount in words and the report's lines in
// the memo. A stop keeps the previous report, except that a text that does
// not convert clears it (and ends in the error box) and an empty rate leaves
// it empty.
void ShowReport(QWidget* page, AmountSource& amount, const Report& report, ReportMemo* memo);

// True while `memo` still shows the lines of `report`, the report of the
// last complete value a page showed (a stop that cleared the memo, or a date
// change, leaves no report to write out).
bool StillShown(const Report& report, const ReportMemo& memo);

}  // namespace tallivo::ui
