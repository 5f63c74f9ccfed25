/*
 * Decides whether a day is a day off or a working day, and describes what that means for a period
 * ending on it. A HolidayCalendar lays listed days over the built-in table, and a notice replaces
 * the built-in days of its whole arrangement year. Note settles the standing of a day; IsDayOff,
 * NextWorkingDay and HolidayOf build on it, and DescribeEndDate combines them into EndDateNotes.
 * The text functions at the end format those notes without consulting the calendar. Lookups are
 * binary searches, so the day lists and marks have to stay sorted.
 */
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
    // Day 0 is 30 December 1899, so 1 January 1900 is 2. The epoch has to agree with ToSerial and
    // FromSerial, whose serials are mixed with these.
    serials[i] = static_cast<DaySerial>(
        (d - std::chrono::sys_days{std::chrono::year{1899} / 12 / 30}).count());
  }
  return serials;
}

constexpr auto kDaysOff = Serials(kBuiltInDaysOff);
constexpr auto kWorkingDays = Serials(kBuiltInWorkingDays);
// Holds, IndexOf and Arrangement search these arrays by bisection; a row out of date order in the
// table stops the build here instead of giving wrong answers.
static_assert(std::is_sorted(kDaysOff.begin(), kDaysOff.end()));
static_assert(std::is_sorted(kWorkingDays.begin(), kWorkingDays.end()));

// The last row of a sorted table is its latest, so two rows are enough to find the year.
constexpr int kNewestBuiltInYear =
    std::max(std::end(kBuiltInDaysOff)[-1].year, std::end(kBuiltInWorkingDays)[-1].year);

bool Holds(std::span<const DaySerial> sorted, DaySerial day) {
  return std::binary_search(sorted.begin(), sorted.end(), day);
}

// The place of `day` in the sorted serials, or none.
std::optional<std::size_t> IndexOf(std::span<const DaySerial> sorted, DaySerial day) {
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), day);
  if (found == sorted.end() || *found != day) return std::nullopt;
  return static_cast<std::size_t>(found - sorted.begin());
}

std::vector<DaySerial> Sorted(std::vector<DaySerial> days) {
  std::sort(days.begin(), days.end());
  return days;
}

// One mark a day, the first one given of a day (as an INI file's first key
// wins), in date order.
std::vector<ListedDayMark> SortedMarks(std::vector<ListedDayMark> marks) {
  // The sort must be stable: unique keeps the first of equal days, which is then the first one
  // given.
  std::stable_sort(marks.begin(), marks.end(),
                   [](const ListedDayMark& a, const ListedDayMark& b) { return a.day < b.day; });
  marks.erase(std::unique(marks.begin(), marks.end(),
                          [](const ListedDayMark& a, const ListedDayMark& b) { return a.day == b.day; }),
              marks.end());
  return marks;
}

}  // namespace

// The last week of December counts towards the next year's arrangement: 25 December 2025 gives
// 2026, 24 December 2025 gives 2025.
int ArrangementYear(DaySerial day) {
  const CivilDate date = FromSerial(day);
  return date.month == 12 && date.day >= 25 ? date.year + 1 : date.year;
}

HolidayCalendar::HolidayCalendar() : newest_year_(kNewestBuiltInYear) {}

HolidayCalendar::HolidayCalendar(std::vector<DaySerial> listed_days_off,
                                 std::vector<DaySerial> listed_working_days,
                                 std::vector<ListedDayMark> marks)
    : listed_days_off_(Sorted(std::move(listed_days_off))),
      listed_working_days_(Sorted(std::move(listed_working_days))),
      marks_(SortedMarks(std::move(marks))),
      newest_year_(kNewestBuiltInYear) {
  // The lists are sorted by now, so back() is the latest day. Listed days can raise the newest
  // year above the built-in one but not lower it.
  for (const auto* list : {&listed_days_off_, &listed_working_days_}) {
    if (!list->empty()) newest_year_ = std::max(newest_year_, FromSerial(list->back()).year);
  }
  for (const ListedDayMark& mark : marks_) {
    const bool listed = Holds(listed_days_off_, mark.day) || Holds(listed_working_days_, mark.day);
    // A notice mark counts only if its day is really in one of the lists; a stray mark must not
    // switch off a year of built-in days.
    if (mark.source == EntrySource::kNotice && listed) noticed_years_.push_back(ArrangementYear(mark.day));
  }
  std::sort(noticed_years_.begin(), noticed_years_.end());
  noticed_years_.erase(std::unique(noticed_years_.begin(), noticed_years_.end()), noticed_years_.end());
}

int HolidayCalendar::BuiltInNewestYear() { return kNewestBuiltInYear; }

// Whether the built-in table still speaks for the day. One noticed day of 2026 silences the table
// from 25 December 2025 to 24 December 2026, so days the notice leaves out do not linger.
bool HolidayCalendar::BuiltInHolds(bool working, DaySerial day) const {
  if (!Holds(working ? std::span<const DaySerial>(kWorkingDays) : std::span<const DaySerial>(kDaysOff), day)) {
    return false;
  }
  return noticed_years_.empty() ||
         !std::binary_search(noticed_years_.begin(), noticed_years_.end(), ArrangementYear(day));
}

const ListedDayMark* HolidayCalendar::MarkOf(DaySerial day) const {
  const auto found = std::lower_bound(marks_.begin(), marks_.end(), day,
                                      [](const ListedDayMark& m, DaySerial d) { return m.day < d; });
  return found != marks_.end() && found->day == day ? &*found : nullptr;
}

// The order of the tests is the precedence: a working day beats a day off, and both beat the
// weekday. A Saturday listed as working thus gets the working-day note, and a day in both lists
// counts as working. An ordinary weekday gets an empty note.
std::string_view HolidayCalendar::Note(DaySerial day) const {
  if (BuiltInHolds(true, day) || Holds(listed_working_days_, day)) return kWorkingDayNote;
  if (BuiltInHolds(false, day) || Holds(listed_days_off_, day)) return kHolidayNote;
  const int weekday = WeekdayOf(day);
  if (weekday == 0 || weekday == 6) return kWeekendNote;
  return {};
}

bool HolidayCalendar::IsDayOff(DaySerial day) const {
  const std::string_view note = Note(day);
  return note == kWeekendNote || note == kHolidayNote;
}

// Steps before testing, so the result is later than the given day even if that is a working day
// itself.
DaySerial HolidayCalendar::NextWorkingDay(DaySerial day) const {
  // Ends: the lists are finite and every week has working days outside them.
  do {
    ++day;
  } while (IsDayOff(day));
  return day;
}

std::optional<NamedHoliday> HolidayCalendar::HolidayOf(DaySerial day) const {
  if (!IsDayOff(day)) return std::nullopt;
  // The name of a day off, built in or brought by a notice; empty for any
  // other day.
  const auto name_of = [this](DaySerial d) -> std::string_view {
    if (!IsDayOff(d)) return {};
    // IndexOf has a value here because BuiltInHolds found the day in the same array, and the
    // serials keep the table's order, so the index fits the table too.
    if (BuiltInHolds(false, d)) return kBuiltInDaysOff[*IndexOf(kDaysOff, d)].name;
    const ListedDayMark* mark = MarkOf(d);
    // A mark alone is not enough: it may belong to a listed working day, or to an entry that did
    // not come from a notice.
    if (mark != nullptr && mark->source == EntrySource::kNotice && Holds(listed_days_off_, d)) {
      return mark->name;
    }
    return {};
  };
  const std::string_view name = name_of(day);
  // An empty name must leave here, or the loops below would treat the unnamed days around as one
  // holiday.
  if (name.empty()) return std::nullopt;
  // The run grows both ways while the name stays the same, so adjoining holidays with different
  // names remain separate and an unnamed weekend ends a run.
  DaySerial first = day;
  while (name_of(first - 1) == name) --first;
  DaySerial last = day;
  while (name_of(last + 1) == name) ++last;
  return NamedHoliday{std::string(name), first, last};
}

std::string_view PlainNote(std::string_view note) {
  if (note == kWeekendNote) return "休息日";
  if (note == kHolidayNote) return "法定节假日";
  if (note == kWorkingDayNote) return "调休上班日";
  return {};
}

// A note that PlainNote does not know, the empty one included, is returned unchanged and without
// brackets.
std::string NoteText(std::string_view note) {
  const std::string_view plain = PlainNote(note);
  if (plain.empty()) return std::string(note);
  // The weekend note keeps a blank of the old layout at its end.
  while (!note.empty() && note.back() == ' ') note.remove_suffix(1);
  return std::string(note) + "（" + std::string(plain) + "）";
}

std::vector<ArrangedDay> HolidayCalendar::Arrangement(int year) const {
  std::vector<ArrangedDay> days;
  // The same bounds as in ArrangementYear, so a day belongs to exactly one year's arrangement.
  const DaySerial from = ToSerial(year - 1, 12, 25);
  const DaySerial to = ToSerial(year, 12, 24);
  const auto built_in = [&](std::span<const DaySerial> serials, const BuiltInDay* table, bool working) {
    for (auto it = std::lower_bound(serials.begin(), serials.end(), from);
         it != serials.end() && *it <= to; ++it) {
      if (!BuiltInHolds(working, *it)) continue;
      const auto at = static_cast<std::size_t>(it - serials.begin());
      days.push_back({*it, working, std::string(table[at].name), EntrySource::kBuiltIn});
    }
  };
  built_in(kDaysOff, kBuiltInDaysOff, false);
  built_in(kWorkingDays, kBuiltInWorkingDays, true);
  for (const bool working : {false, true}) {
    const std::vector<DaySerial>& listed = working ? listed_working_days_ : listed_days_off_;
    for (auto it = std::lower_bound(listed.begin(), listed.end(), from);
         it != listed.end() && *it <= to; ++it) {
      // A listed day without a mark is shown without a name and as coming from the data file.
      const ListedDayMark* mark = MarkOf(*it);
      days.push_back({*it, working, mark ? mark->name : std::string(),
                      mark ? mark->source : EntrySource::kDataFile});
    }
  }
  // By date; of two entries of a day the working one, then the built-in one.
  std::stable_sort(days.begin(), days.end(), [](const ArrangedDay& a, const ArrangedDay& b) {
    // The erase below keeps the first entry of a day, so this order picks the winner. Working goes
    // first to agree with Note.
    if (a.day != b.day) return a.day < b.day;
    if (a.working != b.working) return a.working;
    return a.source == EntrySource::kBuiltIn && b.source != EntrySource::kBuiltIn;
  });
  days.erase(std::unique(days.begin(), days.end(),
                         [](const ArrangedDay& a, const ArrangedDay& b) { return a.day == b.day; }),
             days.end());
  return days;
}

std::vector<int> HolidayCalendar::ArrangedYears() const {
  std::vector<int> years;
  for (const auto& serials : {std::span<const DaySerial>(kDaysOff), std::span<const DaySerial>(kWorkingDays),
                              std::span<const DaySerial>(listed_days_off_),
                              std::span<const DaySerial>(listed_working_days_)}) {
    for (const DaySerial day : serials) {
      const int year = ArrangementYear(day);
      // Drops just consecutive repeats to keep the vector short; the same year can return from
      // another list, hence the sort and unique below.
      if (years.empty() || years.back() != year) years.push_back(year);
    }
  }
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  // A year whose built-in days a notice replaced with none is no year.
  std::erase_if(years, [this](int year) { return Arrangement(year).empty(); });
  return years;
}

// Due from 1 November of the year before: for 2027, 1 November 2026 is due and 31 October 2026 is
// not.
bool ArrangementDue(int year, DaySerial today) { return today >= ToSerial(year - 1, 11, 1); }

EndDateNotes DescribeEndDate(const HolidayCalendar& calendar, DaySerial end,
                             std::optional<DaySerial> today) {
  EndDateNotes notes;
  notes.weekday = ChineseWeekdayName(end);
  notes.note = calendar.Note(end);
  if (calendar.IsDayOff(end)) {
    notes.rolled_to = calendar.NextWorkingDay(end);
    const int weekday = WeekdayOf(*notes.rolled_to);
    // The weekday test sets a make-up day apart from a normal weekday that happens to be listed as
    // working.
    notes.rolled_to_make_up_day = (weekday == 0 || weekday == 6) &&
                                  calendar.Note(*notes.rolled_to) == kWorkingDayNote;
    // Walks the days passed over, from the end date up to the day before the working day. The
    // first holiday is recorded as its whole run: an end on 3 October in a run from 1 to 7 October
    // lists all seven days.
    for (DaySerial day = end; day < *notes.rolled_to; ++day) {
      std::optional<NamedHoliday> holiday = calendar.HolidayOf(day);
      if (!holiday) continue;
      // The run consists of days off, so its last day lies before rolled_to and the jump cannot
      // overshoot.
      day = holiday->last;  // the rest of the run is the same holiday
      if (notes.skipped_holidays.empty() || notes.skipped_holidays.back() != *holiday) {
        notes.skipped_holidays.push_back(std::move(*holiday));
      }
    }
  }
  // The day the period finally runs on to decides: an end late in the newest year that rolls into
  // January concerns the next year.
  const int year = FromSerial(notes.rolled_to.value_or(end)).year;
  if (year > calendar.newest_year()) {
    notes.uncovered_year = year;
    // Without a day of computation the arrangement is not called due.
    notes.arrangement_due = today && ArrangementDue(year, *today);
  }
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
    // A holiday of one day shows a single date; 1 to 7 October becomes 10月1日至10月7日.
    if (holiday.last != holiday.first) text += "至" + MonthDayText(holiday.last);
    text += " " + holiday.name + "放假";
  }
  return text;
}

// Empty when the end date does not roll, since DescribeEndDate records skipped holidays only along
// with rolled_to.
std::string RollOverText(const EndDateNotes& notes) {
  std::string text = RolledToText(notes);
  const std::string skipped = SkippedHolidaysText(notes);
  if (!skipped.empty()) text += "（" + skipped + "）";
  return text;
}

std::string UncoveredYearText(int year) { return std::to_string(year) + "年节假日安排未收录"; }

std::string UncoveredYearNote(const EndDateNotes& notes) {
  if (!notes.uncovered_year) return {};
  std::string note = UncoveredYearText(*notes.uncovered_year);
  if (notes.arrangement_due) note += "；如已公布，请在【数据】页导入通知";
  return note;
}

// The parts are independent: a weekend gives 休息日，顺延至 and the date, while a working day in an
// uncovered year gives just the bracketed note, and a plain covered weekday an empty line.
std::string RollOverLine(const EndDateNotes& notes) {
  std::string line(PlainNote(notes.note));
  if (notes.rolled_to) line += (line.empty() ? "" : "，") + ("顺延至" + RollOverText(notes));
  if (notes.uncovered_year) line += "（" + UncoveredYearNote(notes) + "）";
  return line;
}

}  // namespace tallivo
