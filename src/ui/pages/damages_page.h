#pragma once
// The 违约金 page: liquidated damages for late payment at an agreed daily,
// monthly or annual rate, or at the central bank's benchmark rates.
#include <QStringList>
#include <optional>

#include "ui/pages/calculator_page.h"
#include "ui/pages/report_page_parts.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace tallivo::ui {

class AmountBand;
class DatePicker;
class Memo;

class DamagesPage : public CalculatorPage {
  Q_OBJECT
 public:
  explicit DamagesPage(AmountBand& amount);

  void Recalculate() override { RecalculateDamages(); }
  void RecalculateDamages();

  std::optional<Sheet> CurrentSheet() const override;

 private:
  AmountBand& amount_;
  QRadioButton* dailyRateOption_ = nullptr;
  QRadioButton* monthlyRateOption_ = nullptr;
  QRadioButton* annualRateOption_ = nullptr;
  QRadioButton* benchmarkOption_ = nullptr;
  QLineEdit* rateEdit_ = nullptr;
  DatePicker* startPicker_ = nullptr;
  DatePicker* endPicker_ = nullptr;
  QLabel* interval_ = nullptr;
  Memo* reportMemo_ = nullptr;
  QStringList detailLines_;  // of the benchmark reports
  std::optional<ShownReport> shown_;  // the report behind the sheet
};

}  // namespace tallivo::ui
