#include "core/holidays.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>

namespace tallivo {
namespace {

struct BuiltInDay {
  int year;
  int month;
  int day;
  const char* name;  // the holiday of the notice
};

#include "core/holiday_table.inc"

// The built-in days as serials, in the order of the table (sorted by date).
template <std::size_t N>
constexpr std::array<DaySerial, N> Serials(const BuiltInDay (&days)[N]) {
  std::array<DaySerial, N> serials{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::chrono::sys_days d{std::chrono::year{days[i].year} /
                                  std::chrono::month{static_cast<unsigned>(days[i].month)} /
                                  std::chrono::day{static_cast<unsigned>(days[i].day)}};
    serials[i] = static_cast<DaySerial>(
        (d - std::chrono::sys_days{std::chrono::year{1899} / 12 / 30}).count());
  }
  return serials;
}

constexpr auto kDaysOff = Serials(kBuiltInDaysOff);
constexpr auto kWorkingDays = Serials(kBuiltInWorkingDays);
static_assert(std::is_sorted(kDaysOff.begin(), kDaysOff.end()));
static_assert(std::is_sorted(kWorkingDays.begin(), kWorkingDays.end()));

constexpr int kNewestBuiltInYear =
    std::max(std::end(kBuiltInDaysOff)[-1].year, std::end(kBuiltInWorkingDays)[-1].year);

bool Holds(std::span<const DaySerial> sorted, DaySerial day) {
  return std::binary_search(sorted.begin(), sorted.end(), day);
}

std::vector<DaySerial> Sorted(std::vector<DaySerial> days) {
  std::sort(days.begin(), days.end());
  return days;
}

}  // namespace

HolidayCalendar::HolidayCalendar() : newest_year_(kNewestBuiltInYear) {}

HolidayCalendar::HolidayCalendar(std::vector<DaySerial> listed_days_off,
                                 std::vector<DaySerial> listed_working_days)
    : listed_days_off_(Sorted(std::move(listed_days_off))),
      listed_working_days_(Sorted(std::move(listed_working_days))),
      newest_year_(kNewestBuiltInYear) {
  for (const auto* list : {&listed_days_off_, &listed_working_days_}) {
    if (!list->empty()) newest_year_ = std::max(newest_year_, FromSerial(list->back()).year);
  }
}

int HolidayCalendar::BuiltInNewestYear() { return kNewestBuiltInYear; }

std::string_view HolidayCalendar::Note(DaySerial day) const {
  if (Holds(kWorkingDays, day) || Holds(listed_working_days_, day)) return kWorkingDayNote;
  if (Holds(kDaysOff, day) || Holds(listed_days_off_, day)) return kHolidayNote;
  const int weekday = WeekdayOf(day);
  if (weekday == 0 || weekday == 6) return kWeekendNote;
  return {};
}

bool HolidayCalendar::IsDayOff(DaySerial day) const {
  const std::string_view note = Note(day);
  return note == kWeekendNote || note == kHolidayNote;
}

DaySerial HolidayCalendar::NextWorkingDay(DaySerial day) const {
  // Ends: the lists are finite and every week has working days outside them.
  do {
    ++day;
  } while (IsDayOff(day));
  return day;
}

std::optional<NamedHoliday> HolidayCalendar::HolidayOf(DaySerial day) const {
  if (!IsDayOff(day)) return std::nullopt;
  const auto found = std::lower_bound(kDaysOff.begin(), kDaysOff.end(), day);
  if (found == kDaysOff.end() || *found != day) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(found - kDaysOff.begin());
  const std::string_view name = kBuiltInDaysOff[at].name;
  // Neighbours in the table are neighbours in time when their serials are.
  const auto same_run = [&](std::size_t a, std::size_t b) {
    return kDaysOff[b] - kDaysOff[a] == 1 && name == kBuiltInDaysOff[a].name &&
           name == kBuiltInDaysOff[b].name;
  };
  std::size_t first = at;
  while (first > 0 && same_run(first - 1, first)) --first;
  std::size_t last = at;
  while (last + 1 < kDaysOff.size() && same_run(last, last + 1)) ++last;
  return NamedHoliday{name, kDaysOff[first], kDaysOff[last]};
}

std::string_view PlainNote(std::string_view note) {
  if (note == kWeekendNote) return "休息日";
  if (note == kHolidayNote) return "法定节假日";
  if (note == kWorkingDayNote) return "调休上班日";
  return {};
}

std::string NoteText(std::string_view note) {
  const std::string_view plain = PlainNote(note);
  if (plain.empty()) return std::string(note);
  // The weekend note keeps a blank of the old layout at its end.
  while (!note.empty() && note.back() == ' ') note.remove_suffix(1);
  return std::string(note) + "（" + std::string(plain) + "）";
}

EndDateNotes DescribeEndDate(const HolidayCalendar& calendar, DaySerial end) {
  EndDateNotes notes;
  notes.weekday = ChineseWeekdayName(end);
  notes.note = calendar.Note(end);
  if (calendar.IsDayOff(end)) {
    notes.rolled_to = calendar.NextWorkingDay(end);
    const int weekday = WeekdayOf(*notes.rolled_to);
    notes.rolled_to_make_up_day = (weekday == 0 || weekday == 6) &&
                                  calendar.Note(*notes.rolled_to) == kWorkingDayNote;
    for (DaySerial day = end; day < *notes.rolled_to; ++day) {
      const std::optional<NamedHoliday> holiday = calendar.HolidayOf(day);
      if (holiday && (notes.skipped_holidays.empty() || notes.skipped_holidays.back() != *holiday)) {
        notes.skipped_holidays.push_back(*holiday);
      }
    }
  }
  const int year = FromSerial(notes.rolled_to.value_or(end)).year;
  if (year > calendar.newest_year()) notes.uncovered_year = year;
  return notes;
}

std::string RolledToText(const EndDateNotes& notes) {
  if (!notes.rolled_to) return {};
  std::string text =
      FormatIsoDate(*notes.rolled_to) + " " + std::string(ChineseWeekdayName(*notes.rolled_to));
  if (notes.rolled_to_make_up_day) text += " " + std::string(PlainNote(kWorkingDayNote));
  return text;
}

namespace {

// "10月1日", the month and day without leading zeros.
std::string MonthDayText(DaySerial day) {
  const CivilDate date = FromSerial(day);
  return std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

}  // namespace

std::string SkippedHolidaysText(const EndDateNotes& notes) {
  std::string text;
  for (const NamedHoliday& holiday : notes.skipped_holidays) {
    if (!text.empty()) text += "；";
    text += MonthDayText(holiday.first);
    if (holiday.last != holiday.first) text += "至" + MonthDayText(holiday.last);
    text += " " + std::string(holiday.name) + "放假";
  }
  return text;
}

std::string RollOverText(const EndDateNotes& notes) {
  std::string text = RolledToText(notes);
  const std::string skipped = SkippedHolidaysText(notes);
  if (!skipped.empty()) text += "（" + skipped + "）";
  return text;
}

std::string UncoveredYearText(int year) { return std::to_string(year) + "年节假日安排未收录"; }

std::string RollOverLine(const EndDateNotes& notes) {
  std::string line(PlainNote(notes.note));
  if (notes.rolled_to) line += (line.empty() ? "" : "，") + ("顺延至" + RollOverText(notes));
  if (notes.uncovered_year) line += "（" + UncoveredYearText(*notes.uncovered_year) + "）";
  return line;
}

}  // namespace tallivo
