#pragma once
// Which days are days off, as a court counts a deadline: weekends, the days
// off of the State Council's yearly holiday arrangements, and the weekend
// days those arrangements make working days (调休上班). The arrangements of
// 2008 to 2027 are built in with the names of their holidays
// (resources/cn-holidays-2008-2026.csv and cn-holidays-2027.csv, turned into
// holiday_table.inc by scripts/make-holidays.py); the data file `set` adds
// its own lists of days, which may bring later years (data/holidays.h reads
// them). The days a notice brought into the data file (导入通知) carry their
// holidays' names, and a year whose arrangement came so replaces the
// built-in one of that year: a later notice that changes a year (2019's
// 劳动节, 2020's 春节) changes it in the data file.
//
// The arrangement of a year is that of its notice, which names the last days
// of December before the year's 元旦 (2018-12-29 … 2018-12-31 belong to the
// arrangement of 2019): a December day from the 25th on belongs to the next
// year's arrangement (ArrangementYear).
//
// A period whose last day is a day off ends on the first working day after
// it (民事诉讼法: 期间届满的最后一日是法定休假日的，以法定休假日后的第一日为期间
// 届满的日期).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/entry_source.h"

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

// Days off of one holiday of the arrangements, in a row.
struct NamedHoliday {
  std::string name;  // "春节", "国庆节、中秋节"
  DaySerial first = 0;
  DaySerial last = 0;

  bool operator==(const NamedHoliday&) const = default;
};

// The year whose arrangement a day belongs to: its own, or the next one for
// a December day from the 25th on.
int ArrangementYear(DaySerial day);

// A day of a year's arrangement: a day off (放假) or a weekend day made a
// working day (上班), the holiday it belongs to and where it came from.
struct ArrangedDay {
  DaySerial day = 0;
  bool working = false;
  std::string name;  // empty for a day a data file lists without one
  EntrySource source = EntrySource::kBuiltIn;
  friend bool operator==(const ArrangedDay&, const ArrangedDay&) = default;
};

// What the data file says of one of its listed days beyond the day itself:
// where it came from and, for a day a notice brought, its holiday.
struct ListedDayMark {
  DaySerial day = 0;
  EntrySource source = EntrySource::kDataFile;
  std::string name;
  friend bool operator==(const ListedDayMark&, const ListedDayMark&) = default;
};

class HolidayCalendar {
 public:
  // The built-in lists alone.
  HolidayCalendar();
  // The built-in lists together with further ones (a data file's), in any
  // order, repeats allowed, and the marks of the listed days. The years of
  // days marked kNotice are arranged by the lists alone: the built-in days of
  // their arrangements no longer count.
  HolidayCalendar(std::vector<DaySerial> listed_days_off, std::vector<DaySerial> listed_working_days,
                  std::vector<ListedDayMark> marks = {});

  // The note of a day, later rules overriding earlier ones: empty; "假日 "
  // on a Saturday or Sunday; "放假公休调休" for a day off in any list;
  // "调为工作日" for a working day in any list.
  std::string_view Note(DaySerial day) const;
  // The note is "假日 " or "放假公休调休".
  bool IsDayOff(DaySerial day) const;
  // The first day after `day` that is not a day off.
  DaySerial NextWorkingDay(DaySerial day) const;
  // The holiday a day off belongs to: its name ("国庆节") and the run of
  // consecutive days off of that name around it (2026-10-01 … 2026-10-07),
  // from the built-in lists or the days a notice brought. None for a day
  // that is not a day off, a day off a data file lists without a name, and a
  // weekend day outside the lists.
  std::optional<NamedHoliday> HolidayOf(DaySerial day) const;
  // The newest year that any list holds a day of (2027 for the built-in ones).
  int newest_year() const { return newest_year_; }

  // The arrangement of a year as it counts: its days in date order, each
  // with its holiday and source (a working day in either list wins, and a
  // day both the built-in and the data file's lists hold the same way is
  // built in). Empty for a year no list arranges.
  std::vector<ArrangedDay> Arrangement(int year) const;
  // The years some list arranges, in order.
  std::vector<int> ArrangedYears() const;

  // The newest year of the built-in lists.
  static int BuiltInNewestYear();

 private:
  // Whether the built-in working days (or days off) hold `day` and the year
  // of its arrangement is not one a notice of the data file arranges.
  bool BuiltInHolds(bool working, DaySerial day) const;
  const ListedDayMark* MarkOf(DaySerial day) const;

  std::vector<DaySerial> listed_days_off_;  // sorted
  std::vector<DaySerial> listed_working_days_;
  std::vector<ListedDayMark> marks_;  // sorted by day, one a day
  std::vector<int> noticed_years_;    // sorted: arranged by a notice the data file holds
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
  // The arrangement of that year is due by today (ArrangementDue): it may
  // have been published and wants adding.
  bool arrangement_due = false;
};

// Whether the arrangement of `year` is due on `today`: the State Council
// publishes it in the autumn before, so from 1 November of the year before.
bool ArrangementDue(int year, DaySerial today);

// `today`, when given, is the day the computation is made, which decides
// whether an uncovered year's arrangement is due.
EndDateNotes DescribeEndDate(const HolidayCalendar& calendar, DaySerial end,
                             std::optional<DaySerial> today = std::nullopt);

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
// The uncovered year's note: UncoveredYearText, followed where its
// arrangement is due by "；如已公布，请在【数据】页导入通知"; empty without an
// uncovered year.
std::string UncoveredYearNote(const EndDateNotes& notes);
// The date page's line under the day note: the note's plain words, then
// "顺延至" and RollOverText when there is a roll-over ("法定节假日，顺延至…"),
// followed by UncoveredYearNote in brackets, "（2028年节假日安排未收录）", when
// a year is not covered (also without a roll-over); the empty text for a
// working day of a year covered.
std::string RollOverLine(const EndDateNotes& notes);

}  // namespace tallivo
