#pragma once
// The 日期计算 page: a start date plus a number of days, months or years
// gives the end date, its weekday, the note for weekends, holidays and
// make-up working days, the working day a period ending on a day off runs on
// to (with the holidays skipped), and the span; picking an end date works
// backwards to the number of days. A statutory period picked from the list
// beside the count fills the count and the unit, and its article shows under
// the result; a count of the user's own may be given a name for the sheet.
#include <memory>
#include <optional>

#include "core/deadline.h"
#include "core/holidays.h"
#include "core/sheet.h"

#include "ui/pages/calculator_page.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class DatePicker;

class DeadlinePage : public CalculatorPage {
  Q_OBJECT
 public:
  // The data file (the window's, replaced by update runs) adds its lists of
  // days off and working days to the built-in ones.
  explicit DeadlinePage(const std::unique_ptr<data::IniFile>& data_file);

  // The amount plays no part here: nothing to run when it changes.
  void Recalculate() override {}

  // Forward: from the start date and the count (days, months or years) to
  // the end date.
  void ComputeForward();
  // Backward: from the start and end dates to the day count; the unit goes
  // back to days.
  void ComputeBackward();

  // Built from the deadline the page shows.
  std::optional<Sheet> CurrentSheet() const override;

 private:
  void ClearDayCount();
  // Selects `day` on the calendar and marks the listed days off and working
  // days of the month it shows.
  void ShowOnCalendar(const QDate& day);
  // Marks the listed days off and working days of a month of the calendar.
  void MarkListedDays(int year, int month);
  void StepDayCount();
  // Fills the count and the unit with the period's and computes forward.
  void PickPeriod(const StatutoryPeriod& period);

  const std::unique_ptr<data::IniFile>& dataFile_;
  DatePicker* startPicker_ = nullptr;
  QLineEdit* dayCountEdit_ = nullptr;
  QSpinBox* dayCountSpinner_ = nullptr;
  QComboBox* periodUnit_ = nullptr;  // 日, 月, 年
  QToolButton* periods_ = nullptr;   // the statutory periods, a menu
  DatePicker* endPicker_ = nullptr;
  QLabel* countCaption_ = nullptr;  // "间隔总天数", or "间隔" for months and years
  QLabel* span_ = nullptr;
  QLabel* weekday_ = nullptr;
  QLabel* dayNote_ = nullptr;
  QLabel* rollOver_ = nullptr;
  QLabel* periodBasis_ = nullptr;  // the picked period and its article
  QLineEdit* periodName_ = nullptr;  // a name for a count of the user's own, for the sheet
  QCalendarWidget* calendar_ = nullptr;
  // The last forward computation, while the page shows it: none before the
  // first, without a count, and after an end picked before the start.
  std::optional<Deadline> shown_;
  bool endPicked_ = false;
  HolidayCalendar holidays_;  // the lists of the last forward computation (built in before)  // the last computation went from an end date the user picked
  // The statutory period picked, while the count and the unit are its own.
  std::optional<StatutoryPeriod> period_;
};

}  // namespace tallivo::ui
