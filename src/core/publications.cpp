/*
 * Holds the list of LPR publications against the monthly rule: finds the first one a period needs
 * and the list lacks, names those that did not come built in, and checks one typed by hand. The
 * list, the holidays and today come from the CalculationData passed in, which is left unchanged.
 * The binary searches rely on the list's ascending dates. CheckLprEntry comes before
 * LprEntrySummary, which words a check that found no error.
 */
#include "core/publications.h"

#include <algorithm>

#include "core/money.h"
#include "core/readers.h"
#include "core/texts.h"

namespace tallivo {
namespace {

std::string DateText(DaySerial day) {
  const CivilDate d = FromSerial(day);
  return texts::ChineseDate(d.year, d.month, d.day);
}

// Numbers months without a break across years, so the next month is plus one and the parts come
// back by division: December 2026 is 2026 * 12 + 11 = 24323, and 24323 / 12 = 2026, 24323 % 12 + 1
// = 12.
int MonthIndex(DaySerial day) {
  const CivilDate d = FromSerial(day);
  return d.year * 12 + (d.month - 1);
}

// The publication in effect on `day`: the last one not after it, or none.
const LprPublication* InEffectOn(std::span<const LprPublication> list, DaySerial day) {
  // The search finds the first publication later than `day`; the one before it governs, so a
  // publication takes effect on its own date. The result points into the caller's list.
  const auto after = std::upper_bound(list.begin(), list.end(), day,
                                      [](DaySerial d, const LprPublication& p) { return d < p.date; });
  return after == list.begin() ? nullptr : &*(after - 1);
}

// A rate as typed: at most two decimals, above 0 and below 20; its
// hundredths, or the error naming it.
struct RateReading {
  std::optional<std::int64_t> hundredths;
  std::string error;
};
RateReading ReadRate(std::string_view text, std::string_view name) {
  const Reading<Decimal> rate = ParseDecimal(text, Quantity::kRate);
  if (!rate) return {std::nullopt, std::string(name) + "：" + rate.message()};
  std::int64_t units = rate->units;
  int scale = rate->scale;
  // Brings the figure to hundredths in integers: 3.450 arrives as 3450 with scale 3 and becomes
  // 345, 3.455 is refused, and 3.5 arrives as 35 with scale 1 and becomes 350 in the second loop.
  for (; scale > 2; --scale) {
    if (units % 10 != 0) return {std::nullopt, std::string(name) + "最多两位小数。"};
    units /= 10;
  }
  for (; scale < 2; ++scale) units *= 10;
  if (units <= 0 || units >= 2000) return {std::nullopt, std::string(name) + "须大于0且小于20。"};
  return {units, {}};
}

}  // namespace

DaySerial LprPublicationDay(int year, int month, const HolidayCalendar& calendar) {
  const DaySerial twentieth = ToSerial(year, month, 20);
  return calendar.IsDayOff(twentieth) ? calendar.NextWorkingDay(twentieth) : twentieth;
}

std::optional<MissingLpr> MissingLprPublication(const CalculationData& data, DaySerial from,
                                                DaySerial end) {
  const std::optional<DaySerial> today = data.today();
  const std::span<const LprPublication> list = data.lpr();
  if (!today || list.empty() || from >= end) return std::nullopt;
  std::vector<int> published;  // the months of the list
  published.reserve(list.size());
  for (const LprPublication& p : list) published.push_back(MonthIndex(p.date));
  // The loop has no bound of its own: `due` moves a month later each turn until it passes today or
  // reaches `end`.
  for (int month = MonthIndex(FirstLprDate());; ++month) {
    const DaySerial due = LprPublicationDay(month / 12, month % 12 + 1, data.holidays());
    if (due > *today || due >= end) return std::nullopt;
    // Matching by month rather than by day keeps a publication off the rule, such as that of 22
    // February 2021, from counting as missing.
    if (std::binary_search(published.begin(), published.end(), month)) continue;
    // It would have governed the days from `due` to the next publication.
    const auto next = std::upper_bound(list.begin(), list.end(), due,
                                       [](DaySerial d, const LprPublication& p) { return d < p.date; });
    // With December's missing and the next one listed on 20 January, a period from 1 February does
    // not need it, so the search moves on.
    const bool governs_period = next == list.end() || next->date > from;
    const LprPublication* in_effect = InEffectOn(list, due);
    if (governs_period && in_effect != nullptr) return MissingLpr{due, in_effect->date};
  }
}

std::string MissingLprText(const MissingLpr& missing) {
  return DateText(missing.due) + "应公布的LPR未收录，此后期间按" + DateText(missing.in_effect) +
         "的LPR计算；如已公布，请在【数据】页添加。";
}

std::vector<LprSource> LprSourcesOfPeriod(const CalculationData& data, DaySerial from,
                                          DaySerial end) {
  std::vector<LprSource> sources;
  const std::span<const LprPublication> list = data.lpr();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DaySerial until = i + 1 < list.size() ? list[i + 1].date : kLastPickableDay + 1;
    // A publication older than `from` still counts if it was in force then; one dated on `end`, or
    // replaced on `from`, governs no day of the period.
    if (list[i].date >= end || until <= from) continue;
    const EntrySource source = data.LprSourceOf(list[i].date);
    if (source != EntrySource::kBuiltIn) sources.push_back({list[i].date, source});
  }
  return sources;
}

std::string LprSourceLine(const LprSource& source) {
  return "LPR " + DateText(source.date) + "：" + std::string(EntrySourceText(source.source));
}

// Tests the date, then the rates, then the list, and returns at the first failure with `error`
// set. The entry may then be only partly filled, so callers must look at `error` before using it.
LprEntryCheck CheckLprEntry(const CalculationData& data, std::string_view date_text,
                            std::string_view one_year_text, std::string_view over_five_years_text) {
  LprEntryCheck check;
  const Reading<DaySerial> date = ParseDay(date_text);
  if (!date) {
    check.error = "公布日：" + date.message();
    return check;
  }
  check.entry.date = *date;
  if (*date < FirstLprDate()) {
    check.error = "LPR自2019年8月20日起公布，" + DateText(*date) + "没有LPR。";
    return check;
  }
  if (data.today() && *date > *data.today()) {
    check.error = DateText(*date) + "晚于今天（" + DateText(*data.today()) + "），尚未公布。";
    return check;
  }
  const RateReading one = ReadRate(one_year_text, "一年期LPR");
  const RateReading five = ReadRate(over_five_years_text, "五年期以上LPR");
  if (!one.hundredths || !five.hundredths) {
    check.error = !one.hundredths ? one.error : five.error;
    return check;
  }
  // The nearest doubles to the two-decimal figures, as the data file's
  // entries read.
  check.entry.one_year = static_cast<double>(*one.hundredths) / 100;
  check.entry.over_five_years = static_cast<double>(*five.hundredths) / 100;

  const std::span<const LprPublication> list = data.lpr();
  const auto same_month = std::find_if(list.begin(), list.end(), [&](const LprPublication& p) {
    return MonthIndex(p.date) == MonthIndex(*date);
  });
  if (same_month != list.end() && same_month->date != *date) {
    check.error = "已收录" + DateText(same_month->date) + "的LPR；同月只公布一次，更正请用该日期。";
    return check;
  }
  if (same_month != list.end()) {
    if (*same_month == check.entry) {
      check.error = DateText(*date) + "的LPR已收录，利率相同，无需录入。";
      return check;
    }
    check.corrected = *same_month;
  }
  const CivilDate civil = FromSerial(*date);
  const DaySerial due = LprPublicationDay(civil.year, civil.month, data.holidays());
  // Only a warning, since real publications have strayed from the rule.
  if (due != *date) {
    check.warnings.push_back("按公布规则，" + std::to_string(civil.year) + "年" +
                             std::to_string(civil.month) + "月的LPR应于" + DateText(due) +
                             "公布，请核对公布日。");
  }
  return check;
}

std::string LprEntrySummary(const LprEntryCheck& check) {
  const auto rate = [](double value) { return FormatMoney(value) + "%"; };
  if (!check.corrected) {
    return "新增 " + DateText(check.entry.date) + "：一年期" + rate(check.entry.one_year) +
           "，五年期以上" + rate(check.entry.over_five_years);
  }
  return "更正 " + DateText(check.entry.date) + "：一年期" + rate(check.corrected->one_year) + "→" +
         rate(check.entry.one_year) + "，五年期以上" + rate(check.corrected->over_five_years) + "→" +
         rate(check.entry.over_five_years);
}

}  // namespace tallivo
