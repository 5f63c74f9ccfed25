#pragma once
// Which days are days off, as a court counts a deadline: weekends, the days
// off of the State Council's yearly holiday arrangements, and the weekend
// days those arrangements make working days (调休上班). The arrangements of
// 2008 to 2027 are built in with the names of their holidays
// (resources/cn-holidays-2008-2026.csv and cn-holidays-2027.csv, turned into
// holiday_table.inc by scripts/make-holidays.py); the data file `set` adds
// its own lists of days without names, which may bring later years
// (data/holidays.h reads them).
//
// A period whose last day is a day off ends on the first working day after
// it (民事诉讼法: 期间届满的最后一日是法定休假日的，以法定休假日后的第一日为期间
// 届满的日期).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"

namespace tallivo {

// The day notes of the date calculator, in rising order of precedence.
inline constexpr std::string_view kWeekendNote = "假日 ";
inline constexpr std::string_view kHolidayNote = "放假公休调休";
inline constexpr std::string_view kWorkingDayNote = "调为工作日";

// The notes in words a reader knows: 休息日 for "假日 " (a Saturday or a
// Sunday), 法定节假日 for "放假公休调休" (a day off of the holiday
// arrangements), 调休上班日 for "调为工作日" (a weekend day made a working
// day); empty for no note.
std::string_view PlainNote(std::string_view note);
// A note with its plain words beside it, as tallivo-calc's 备注 and the sheet
// write it: "放假公休调休（法定节假日）", "假日（休息日）"; empty for no note.
std::string NoteText(std::string_view note);

// Days off of one holiday of the built-in arrangements, in a row.
struct NamedHoliday {
  std::string_view name;  // "春节", "国庆节、中秋节"
  DaySerial first = 0;
  DaySerial last = 0;

  bool operator==(const NamedHoliday&) const = default;
};

class HolidayCalendar {
 public:
  // The built-in lists alone.
  HolidayCalendar();
  // The built-in lists together with further ones (a data file's), in any
  // order, repeats allowed.
  HolidayCalendar(std::vector<DaySerial> listed_days_off, std::vector<DaySerial> listed_working_days);

  // The note of a day, later rules overriding earlier ones: empty; "假日 "
  // on a Saturday or Sunday; "放假公休调休" for a day off in any list;
  // "调为工作日" for a working day in any list.
  std::string_view Note(DaySerial day) const;
  // The note is "假日 " or "放假公休调休".
  bool IsDayOff(DaySerial day) const;
  // The first day after `day` that is not a day off.
  DaySerial NextWorkingDay(DaySerial day) const;
  // The built-in holiday a day off belongs to: its name ("国庆节") and the
  // run of consecutive built-in days off of that name around it
  // (2026-10-01 … 2026-10-07). None for a day that is not a day off, a day
  // off only a data file lists, and a weekend day outside the lists.
  std::optional<NamedHoliday> HolidayOf(DaySerial day) const;
  // The newest year that any list holds a day of (2027 for the built-in ones).
  int newest_year() const { return newest_year_; }

  // The newest year of the built-in lists.
  static int BuiltInNewestYear();

 private:
  std::vector<DaySerial> listed_days_off_;  // sorted
  std::vector<DaySerial> listed_working_days_;
  int newest_year_;
};

// What the date calculator says about an end date beside its span.
struct EndDateNotes {
  std::string_view weekday;  // 星期日 … 星期六
  std::string_view note;     // HolidayCalendar::Note
  // The first working day after the end date, when the end date is a day off.
  std::optional<DaySerial> rolled_to;
  // That day is a weekend day made a working day (调休上班日), which a
  // reader would otherwise take for a day off.
  bool rolled_to_make_up_day = false;
  // Why: the holidays of the built-in arrangements among the days skipped
  // (the end date to the day before rolled_to), each whole, in date order.
  // Empty for a plain weekend and for days off only a data file lists.
  std::vector<NamedHoliday> skipped_holidays;
  // The year of the day the period really ends (rolled_to, else the end
  // date) when it lies after every year of the lists: its days off may be
  // missing from them.
  std::optional<int> uncovered_year;
};

EndDateNotes DescribeEndDate(const HolidayCalendar& calendar, DaySerial end);

// The day rolled to, "2026-10-08 星期四", "2027-02-14 星期日 调休上班日" for a
// make-up working day, or the empty text when there is no roll-over.
std::string RolledToText(const EndDateNotes& notes);
// The holidays skipped, "10月1日至10月7日 国庆节放假" (several joined by "；"),
// or the empty text.
std::string SkippedHolidaysText(const EndDateNotes& notes);
// RolledToText followed by the holidays skipped in brackets,
// "2026-10-08 星期四（10月1日至10月7日 国庆节放假）"; the empty text when
// there is no roll-over.
std::string RollOverText(const EndDateNotes& notes);
// "2028年节假日安排未收录".
std::string UncoveredYearText(int year);
// The date page's line under the day note: the note's plain words, then
// "顺延至" and RollOverText when there is a roll-over ("法定节假日，顺延至…"),
// followed by "（2028年节假日安排未收录）" when a year is not covered (also
// without a roll-over); the empty text for a working day of a year covered.
std::string RollOverLine(const EndDateNotes& notes);

}  // namespace tallivo
