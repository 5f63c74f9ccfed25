#pragma once
// The State Council's holiday notices (国务院办公厅关于YYYY年部分节假日安排的通知,
// and the notices that change a year already arranged) read into days:
// every holiday range and every make-up working day of their fixed form,
//
//   二、春节：2月5日（农历除夕、周五）至13日（农历正月初八、周六）放假调休，共9天。
//       1月31日（周日）、2月14日（周日）上班。
//
// with the text it could not read handed back, never guessed. Pure: the
// text in (UTF-8), the days out; the window and `tallivo-calc holidays
// --import-notice` show them and save them.
//
// What is read, item by item (一、二、… at the start of a line; an item takes
// the lines after it up to the next item or the signature, so a copied text
// broken anywhere reads alike), sentence by sentence (。；), clause by clause
// (，), brackets after a date being its note:
//   * days off: "M月D日至D日放假" (also 至M月D日, YYYY年M月D日, the 2008 form
//     "M月D日—D日", 放假调休 / 放假公休, "放假N天"), "M月D日放假", "M月D日补休";
//   * make-up working days: "M月D日（周X）、M月D日（周X）上班";
//   * the 2008 form "X、Y两个公休日调至Z、W" (and "X公休日调至Z"): the weekend
//     rest of X and Y moves to Z and W, so Z and W are days off and X and Y,
//     where they lie outside the holiday's days off, are working days (2008:
//     9月27日、28日 before 国庆; 6月8日 of 端午 lies inside it and stays a day off);
//   * an extension "延长YYYY年春节假期至M月D日" (and its "M月D日起正常上班");
//   * what only explains the days already read: "共N天" and "放假N天" (the
//     days off counted), "为法定节假日", "为公休日" (days of the holiday),
//     "照常公休" (weekend days), "与周末连休", "不调休", "其中".
// A date without a year is of the notice's year, or of the year before for
// a December date of 元旦; "D日" takes the month of the date before it in the
// clause. The note of a date naming a weekday (周五, 星期日) must be that
// date's weekday, and a count the number of days off; a day that does not
// exist, a range that runs backwards or over a month, a day in two holidays
// or both off and working, a date outside the year's arrangement
// (ArrangementYear) are faults: a notice with a fault is not taken. Text
// with a date that fits no form is handed back as unread; a sentence that
// starts with 鼓励 or 提倡 (鼓励…安排职工在除夕（2月9日）休息) arranges nothing
// and is handed back as passed over. The title (the first line naming a
// 通知 before the items) says what the notice does: 关于YYYY年部分节假日安排 a
// whole year, 关于调整YYYY年劳动节假期安排 a change of one holiday (its
// unnamed items are of that holiday), 关于延长YYYY年春节假期 an extension;
// another title is a change of the holiday it names. Without a title the
// notice is a year's arrangement.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/holidays.h"

namespace tallivo {

// A notice is a few kilobytes; anything longer is none.
inline constexpr std::size_t kMaxNoticeBytes = 64 * 1024;

enum class NoticeKind {
  kArrangement,  // the arrangement of a year: it replaces what was there
  kChange,       // a change of the holidays it names: their days are replaced
  kExtension,    // an extension of one holiday to a later day
};

// One holiday of a notice.
struct NoticeHoliday {
  std::string name;  // CanonicalHolidayName of the item's name
  std::vector<DaySerial> days_off;      // sorted
  std::vector<DaySerial> working_days;  // sorted: 上班, and the rest days moved away (调至)
  // Those of working_days that only a 调至 clause makes working (2008).
  std::vector<DaySerial> moved_working_days;
  std::optional<DaySerial> extended_to;  // 延长…假期至
  int line = 0;                          // where the item starts (1-based)
  friend bool operator==(const NoticeHoliday&, const NoticeHoliday&) = default;
};

// A piece of the notice's text the reader did not take, with the line it is
// on (1-based; 0 for the notice as a whole) and why.
struct NoticeText {
  int line = 0;
  std::string text;
  std::string reason;
};

struct NoticeReading {
  int year = 0;
  NoticeKind kind = NoticeKind::kArrangement;
  std::string title;    // as written, or empty
  std::string subject;  // the holiday a change or an extension is of, from the title
  std::vector<NoticeHoliday> holidays;  // in the notice's order
  std::vector<NoticeText> faults;       // the notice is not taken while there is one
  std::vector<NoticeText> unread;       // text with a date that fits no form
  std::vector<NoticeText> passed_over;  // sentences with a date that arrange nothing
  // Nothing stands in the way of taking it: no fault and some day read.
  bool Readable() const { return faults.empty() && !holidays.empty(); }
};

// The notice's text (UTF-8, at most kMaxNoticeBytes) for the arrangement of
// `year`.
NoticeReading ReadNotice(std::string_view text, int year);

// "春节", "劳动节", "国庆节、中秋节": the holidays a name names, in its order
// (“五一”国际劳动节 is 劳动节), or the name as written when it names none.
std::string CanonicalHolidayName(std::string_view name);

// The arrangement of the year after the notice: an arrangement is the
// notice's days; a change replaces every day of `base` of its holidays'
// names (and any day it names) with its days; an extension runs the latest
// days off of its holiday on to the day given and drops the working days
// from their first day to it. Every day the notice brings is marked
// kNotice; the days come in date order. `problems` says why an extension
// could not be applied (no such holiday in `base`, a day before its end; to
// its last day it changes nothing).
struct NoticeOutcome {
  std::vector<ArrangedDay> days;
  std::vector<std::string> problems;
};
NoticeOutcome ArrangementAfterNotice(std::vector<ArrangedDay> base, const NoticeReading& notice);

// A day whose place in the arrangement differs between two of them (off or
// working, or its holiday; the source is not compared).
struct ArrangementChange {
  DaySerial day = 0;
  std::optional<ArrangedDay> before;
  std::optional<ArrangedDay> after;
};
std::vector<ArrangementChange> ArrangementChanges(const std::vector<ArrangedDay>& before,
                                                  const std::vector<ArrangedDay>& after);
// "工作日 → 放假（劳动节）", "上班（春节） → 周末": what a day was and becomes
// (放假, 上班, or without a place 工作日 or 周末).
std::string ArrangementChangeText(const ArrangementChange& change);

}  // namespace tallivo
