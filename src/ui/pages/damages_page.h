#pragma once
// The 违约金 page: liquidated damages for late payment at an agreed daily,
// monthly or annual rate, at the central bank's benchmark rates, or at the
// benchmark rates to 2019-08-19 and the one-year LPR from 2019-08-20 times a
// multiplier (the LPR publications of the data file included).
#include <memory>
#include <optional>

#include "ui/pages/calculator_page.h"
#include "ui/pages/report_page_parts.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class AmountSource;
class DatePicker;
class ReportMemo;

class DamagesPage : public CalculatorPage {
  Q_OBJECT
 public:
  DamagesPage(AmountSource& amount, const std::unique_ptr<data::IniFile>& data_file);

  void Recalculate() override { RecalculateDamages(); }
  void RecalculateDamages();

  std::optional<Sheet> CurrentSheet() const override;

 private:
  // The rate field under the selected option: disabled under the benchmark
  // option, a multiplier in 倍 under the LPR option, a percentage otherwise.
  void ShowRateField();

  AmountSource& amount_;
  const std::unique_ptr<data::IniFile>& dataFile_;
  QRadioButton* dailyRateOption_ = nullptr;
  QRadioButton* monthlyRateOption_ = nullptr;
  QRadioButton* annualRateOption_ = nullptr;
  QRadioButton* benchmarkOption_ = nullptr;
  QRadioButton* lprOption_ = nullptr;
  QLineEdit* rateEdit_ = nullptr;
  QLabel* rateUnit_ = nullptr;
  DatePicker* startPicker_ = nullptr;
  DatePicker* endPicker_ = nullptr;
  QLabel* interval_ = nullptr;
  ReportMemo* reportMemo_ = nullptr;
  std::optional<DamagesValue> shown_;  // the last complete one, behind the sheet
};

}  // namespace tallivo::ui
