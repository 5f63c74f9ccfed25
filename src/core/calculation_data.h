#pragma once
// The tables a computation reads: the benchmark rate table, the LPR
// publications in effect and the holiday calendar. One value is made per
// computation (the built-in lists, or those merged with a data file's by
// data/calculation_data.h) and handed to every calculation that reads it, so
// that the window, tallivo-calc and the batch compute from the same lists
// and a computation sees one state of the data file.
#include <array>
#include <span>
#include <vector>

#include "core/holidays.h"
#include "core/lpr.h"
#include "core/rates.h"

namespace tallivo {

class CalculationData {
 public:
  // `lpr`: the publications in effect, in date order (LprPublicationsWith).
  CalculationData(std::vector<LprPublication> lpr, HolidayCalendar holidays)
      : lpr_(std::move(lpr)), holidays_(std::move(holidays)) {}

  // The built-in lists alone.
  static CalculationData BuiltIn() { return {LprPublicationsWith({}), HolidayCalendar()}; }

  // The benchmark table (built in: the bank stopped changing it in 2015).
  const BenchmarkTable& rates() const { return BenchmarkTable::BuiltIn(); }

  std::span<const LprPublication> lpr() const { return lpr_; }
  const HolidayCalendar& holidays() const { return holidays_; }

 private:
  std::vector<LprPublication> lpr_;
  HolidayCalendar holidays_;
};

}  // namespace tallivo
