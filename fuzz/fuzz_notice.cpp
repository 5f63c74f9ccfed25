// A holiday notice as the user pastes it: whatever the text, the reading
// ends, a readable notice's days belong to the year's arrangement, each
// holiday's lists are sorted without repeats and no day is both off and
// working, and the arrangement after it is in strict date order; the texts
// handed back are UTF-8.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/notice.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr int kYear = 2027;
  const tallivo::NoticeReading notice = tallivo::ReadNotice(text, kYear);
  for (const auto* pieces : {&notice.faults, &notice.unread, &notice.passed_over}) {
    for (const tallivo::NoticeText& piece : *pieces) {
      FUZZ_CHECK(tallivo::fuzz::IsUtf8(piece.text));
      FUZZ_CHECK(tallivo::fuzz::IsUtf8(piece.reason));
    }
  }
  for (const tallivo::NoticeHoliday& holiday : notice.holidays) {
    FUZZ_CHECK(tallivo::fuzz::IsUtf8(holiday.name));
    for (const auto* days : {&holiday.days_off, &holiday.working_days}) {
      FUZZ_CHECK(std::adjacent_find(days->begin(), days->end(),
                                    [](auto a, auto b) { return a >= b; }) == days->end());
      for (const tallivo::DaySerial day : *days) {
        if (notice.faults.empty()) FUZZ_CHECK(tallivo::ArrangementYear(day) == kYear);
      }
    }
    if (!notice.faults.empty()) continue;
    for (const tallivo::DaySerial day : holiday.working_days) {
      FUZZ_CHECK(!std::binary_search(holiday.days_off.begin(), holiday.days_off.end(), day));
    }
  }
  if (!notice.Readable()) return 0;
  const tallivo::HolidayCalendar built_in;
  const tallivo::NoticeOutcome outcome =
      tallivo::ArrangementAfterNotice(built_in.Arrangement(kYear), notice);
  for (std::size_t i = 1; i < outcome.days.size(); ++i) {
    FUZZ_CHECK(outcome.days[i - 1].day < outcome.days[i].day);
  }
  return 0;
}
