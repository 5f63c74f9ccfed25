#pragma once
// The 迟延利息 page: the interest on a judgment debt for the period of delayed
// performance, from the start and end dates and the amount, computed three
// ways by the core's report, and a fourth way (the rule of 2014) for a period
// that ends after 2014-08-01.
#include <optional>

#include "ui/pages/calculator_page.h"
#include "ui/pages/report_page_parts.h"

class QLabel;

namespace tallivo::ui {

class AmountSource;
class DatePicker;
class ReportMemo;

class DelayInterestPage : public CalculatorPage {
  Q_OBJECT
 public:
  explicit DelayInterestPage(AmountSource& amount);

  void Recalculate() override { RecalculateInterest(); }
  void RecalculateInterest();

  std::optional<Sheet> CurrentSheet() const override;

 private:
  void DateChanged();

  AmountSource& amount_;
  DatePicker* startPicker_ = nullptr;
  DatePicker* endPicker_ = nullptr;
  QLabel* interval_ = nullptr;
  ReportMemo* reportMemo_ = nullptr;
  std::optional<DelayInterestValue> shown_;  // the last complete one, behind the sheet
};

}  // namespace tallivo::ui
