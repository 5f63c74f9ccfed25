#pragma once
// What the tables know, and what they ought to know by the day of the
// computation (CalculationData::today):
//   * the LPR is published monthly on the 20th, or on the next working day
//     when the 20th is a day off (a weekend or holiday of the calendar; a
//     make-up working day counts as a working day). Two publications of the
//     published list keep off the rule: February 2021 (the 20th was a
//     make-up Saturday, the publication came on the 22nd) and September 2026
//     (a make-up Sunday; the 21st).
//   * a publication whose day has passed and that the list lacks is missing;
//     a computation over a period it would have reached says so (a damages
//     value's warnings, the ledger's, a line of tallivo-calc).
//   * the publications of a period that did not come built in are named on a
//     sheet's basis ("LPR 2026年12月21日：用户录入").
//   * a publication entered by hand is checked (CheckLprEntry) the same way
//     by the 数据 page and `tallivo-calc rates --add-lpr`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation_data.h"

namespace tallivo {

// The day the LPR of a month is due: the 20th, or the first working day
// after it.
DaySerial LprPublicationDay(int year, int month, const HolidayCalendar& calendar);

// A publication that was due and is not in the list.
struct MissingLpr {
  DaySerial due = 0;        // the day it was due
  DaySerial in_effect = 0;  // the publication the period takes in its place
  friend bool operator==(const MissingLpr&, const MissingLpr&) = default;
};

// The first publication that was due by the data's day (none without one)
// and is missing, where the days it would have governed (from its due day
// to the next publication in the list) meet the period [from, end).
std::optional<MissingLpr> MissingLprPublication(const CalculationData& data, DaySerial from,
                                                DaySerial end);

// "2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；如已公布，请在【数据】页添加。"
std::string MissingLprText(const MissingLpr& missing);

// The publications that govern some day of [from, end) and did not come
// built in, in date order.
std::vector<LprSource> LprSourcesOfPeriod(const CalculationData& data, DaySerial from,
                                          DaySerial end);
// "LPR 2026年12月21日：用户录入".
std::string LprSourceLine(const LprSource& source);

// The check of a publication typed by hand (date, one-year and
// over-five-year rate in percent): the date a day from 2019-08-20 to today,
// each rate above 0 and below 20 with at most two decimals; a publication of
// a month the list lacks, or a correction of one it holds (the same date).
struct LprEntryCheck {
  std::string error;  // why it cannot be taken (Chinese, with its full stop); empty: it can
  LprPublication entry;
  std::optional<LprPublication> corrected;  // the publication it replaces
  // Said but no bar: a date other than the month's publication day by the rule.
  std::vector<std::string> warnings;
};
LprEntryCheck CheckLprEntry(const CalculationData& data, std::string_view date_text,
                            std::string_view one_year_text, std::string_view over_five_years_text);

// "新增 2026年12月21日：一年期3.00%，五年期以上3.50%" or
// "更正 2026年11月20日：一年期3.00%→2.90%，五年期以上3.50%→3.40%".
std::string LprEntrySummary(const LprEntryCheck& check);

}  // namespace tallivo
