#pragma once
// The date calculator's computation (日期计算): from a start date and an end
// date, found by a count of days, months or years or given directly, to the
// end date's weekday, its day note, the span and the working day a period
// that ends on a day off runs on to. The window's date page and tallivo-calc
// show it and build its calculation sheet from it.
#include <optional>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/holidays.h"
#include "core/periods.h"

namespace tallivo {

// The count a forward computation started from, as given ("15", "-1") with
// its unit, and the statutory period it was picked as, if any; a count of
// the user's own may have a name the user gave it (举证期限), for the sheet.
struct DeadlineCount {
  std::string text;
  PeriodUnit unit = PeriodUnit::kDays;
  std::optional<StatutoryPeriod> period = std::nullopt;
  std::string period_name = {};
};

struct Deadline {
  DaySerial start = 0;
  DaySerial end = 0;
  // Forward: the count the end date was found from. Backward (the end date
  // given): none, the whole days from start to end are the result.
  std::optional<DeadlineCount> count;
  Span span;
  EndDateNotes notes;

  int days() const { return end - start; }
  // The statutory period the count was picked as (forward only).
  const StatutoryPeriod* period() const { return count && count->period ? &*count->period : nullptr; }
  // The name the user gave a count of their own, empty when none (or when a
  // statutory period was picked, which names itself).
  std::string_view period_name() const {
    return count && !count->period ? std::string_view(count->period_name) : std::string_view();
  }
};

// `today`: the day of the computation (CalculationData::today), which
// decides whether an uncovered year's arrangement is due (DescribeEndDate).
Deadline DescribeDeadline(DaySerial start, DaySerial end, std::optional<DeadlineCount> count,
                          const HolidayCalendar& calendar,
                          std::optional<DaySerial> today = std::nullopt);

}  // namespace tallivo
