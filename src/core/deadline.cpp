/*
 * Gathers two dates the caller has already settled into a Deadline, deriving the span from both
 * and the day notes from the end date.
 */
#include "core/deadline.h"

#include <utility>

namespace tallivo {

Deadline DescribeDeadline(DaySerial start, DaySerial end, std::optional<DeadlineCount> count,
                          const HolidayCalendar& calendar, std::optional<DaySerial> today) {
  Deadline deadline;
  deadline.start = start;
  deadline.end = end;
  deadline.count = std::move(count);
  deadline.span = SpanYMD(start, end);
  deadline.notes = DescribeEndDate(calendar, end, today);
  return deadline;
}

}  // namespace tallivo
