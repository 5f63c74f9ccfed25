#pragma once
// The tables a computation reads: the benchmark rate table, the LPR
// publications in effect and the holiday calendar. One value is made per
// computation (the built-in lists, or those merged with a data file's by
// data/calculation_data.h) and handed to every calculation that reads it, so
// that the window, tallivo-calc and the batch compute from the same lists
// and a computation sees one state of the data file. It also knows where
// each publication came from, and the day the computation is made, by which
// a publication or an arrangement is due (core/publications.h): the front
// ends set it (data/today.h), the core tests mostly leave it out.
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/holidays.h"
#include "core/lpr.h"
#include "core/rates.h"

namespace tallivo {

class CalculationData {
 public:
  // `lpr`: the publications in effect, in date order (LprPublicationsWith);
  // `lpr_sources`: those of them that did not come built in, in date order.
  CalculationData(std::vector<LprPublication> lpr, HolidayCalendar holidays,
                  std::vector<LprSource> lpr_sources = {})
      : lpr_(std::move(lpr)), holidays_(std::move(holidays)), lpr_sources_(std::move(lpr_sources)) {}

  // The built-in lists alone.
  static CalculationData BuiltIn() { return {LprPublicationsWith({}), HolidayCalendar()}; }

  // The benchmark table (built in: the bank stopped changing it in 2015).
  const BenchmarkTable& rates() const { return BenchmarkTable::BuiltIn(); }

  std::span<const LprPublication> lpr() const { return lpr_; }
  const HolidayCalendar& holidays() const { return holidays_; }
  std::span<const LprSource> lpr_sources() const { return lpr_sources_; }
  // Where the publication of `date` came from: built in unless listed.
  EntrySource LprSourceOf(DaySerial date) const {
    const auto found = std::lower_bound(lpr_sources_.begin(), lpr_sources_.end(), date,
                                        [](const LprSource& s, DaySerial d) { return s.date < d; });
    return found != lpr_sources_.end() && found->date == date ? found->source : EntrySource::kBuiltIn;
  }

  // The day of the computation; none: nothing is judged due.
  std::optional<DaySerial> today() const { return today_; }
  CalculationData& set_today(DaySerial today) {
    today_ = today;
    return *this;
  }

 private:
  std::vector<LprPublication> lpr_;
  HolidayCalendar holidays_;
  std::vector<LprSource> lpr_sources_;
  std::optional<DaySerial> today_;
};

}  // namespace tallivo
