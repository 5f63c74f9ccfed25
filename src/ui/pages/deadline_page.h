#pragma once
// The 日期计算 page: a start date plus a number of days gives the end date,
// its weekday, the note for weekends and listed days, and the span; picking
// an end date works backwards to the number of days.
#include <memory>
#include <optional>

#include "core/sheet.h"

#include "ui/pages/calculator_page.h"

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class DatePicker;

class DeadlinePage : public CalculatorPage {
  Q_OBJECT
 public:
  // The data file (the window's, replaced by update runs) lists the days
  // that are no working days.
  explicit DeadlinePage(const std::unique_ptr<data::IniFile>& data_file);

  // The amount plays no part here: nothing to run when it changes.
  void Recalculate() override {}

  // Forward: from the start date and the day count to the end date.
  void ComputeForward();
  // Backward: from the start and end dates to the day count.
  void ComputeBackward();

  // Built from the dates and labels the page shows.
  std::optional<Sheet> CurrentSheet() const override;

 private:
  void ClearDayCount();
  void StepDayCount();

  const std::unique_ptr<data::IniFile>& dataFile_;
  DatePicker* startPicker_ = nullptr;
  QLineEdit* dayCountEdit_ = nullptr;
  QSpinBox* dayCountSpinner_ = nullptr;
  DatePicker* endPicker_ = nullptr;
  QLabel* span_ = nullptr;
  QLabel* weekday_ = nullptr;
  QLabel* dayNote_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  bool endPicked_ = false;  // the last computation went from an end date the user picked
};

}  // namespace tallivo::ui
