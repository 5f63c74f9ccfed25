/*
 * Holds a fixed table of statutory periods and turns its entries into display text. Callers either
 * walk the whole table through a span or pick one entry by its command-line key. The text
 * functions nest: the full line contains the title, and the title contains the length, so a change
 * to the length wording shows up in all three.
 */
#include "core/periods.h"

#include <algorithm>

namespace tallivo {
namespace {

// The periods of first instance, appeal and service, then the foreign-related
// ones, then those of later stages and of other laws.
constexpr StatutoryPeriod kPeriods[] = {
    {"appeal-judgment", "上诉期（判决）", 15, PeriodUnit::kDays, false,
     "《民事诉讼法》第一百七十一条"},
    {"appeal-ruling", "上诉期（裁定）", 10, PeriodUnit::kDays, false,
     "《民事诉讼法》第一百七十一条"},
    {"defence", "答辩期", 15, PeriodUnit::kDays, false, "《民事诉讼法》第一百二十八条"},
    {"appeal-defence", "上诉答辩期", 15, PeriodUnit::kDays, false,
     "《民事诉讼法》第一百七十四条"},
    {"public-notice", "公告送达", 30, PeriodUnit::kDays, false, "《民事诉讼法》第九十五条"},
    {"evidence", "举证期限（普通程序）", 15, PeriodUnit::kDays, true, "《民诉法解释》第九十九条"},
    {"foreign-defence", "涉外：无住所当事人答辩期", 30, PeriodUnit::kDays, false,
     "《民事诉讼法》第二百八十五条"},
    {"foreign-appeal", "涉外：无住所当事人上诉期", 30, PeriodUnit::kDays, false,
     "《民事诉讼法》第二百八十六条"},
    {"foreign-public-notice", "涉外：公告送达", 60, PeriodUnit::kDays, false,
     "《民事诉讼法》第二百八十三条"},
    {"payment-order-objection", "支付令异议", 15, PeriodUnit::kDays, false,
     "《民事诉讼法》第二百二十七条"},
    {"retrial", "申请再审", 6, PeriodUnit::kMonths, false, "《民事诉讼法》第二百一十六条"},
    {"enforcement", "申请执行", 2, PeriodUnit::kYears, false, "《民事诉讼法》第二百五十条"},
    {"limitation", "诉讼时效", 3, PeriodUnit::kYears, false, "《民法典》第一百八十八条"},
    {"set-aside-award", "申请撤销仲裁裁决", 3, PeriodUnit::kMonths, false,
     "《仲裁法》（2025年修订）第七十二条"},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run, and its order is the
// order callers see.
std::span<const StatutoryPeriod> StatutoryPeriods() { return kPeriods; }

// Linear search on an exact, case-sensitive key; an unknown or empty key gives nullopt. The result
// is a copy whose text views point at string literals, so it can be kept freely.
std::optional<StatutoryPeriod> FindStatutoryPeriod(std::string_view key) {
  const auto found = std::find_if(std::begin(kPeriods), std::end(kPeriods),
                                  [&](const StatutoryPeriod& p) { return p.key == key; });
  if (found == std::end(kPeriods)) return std::nullopt;
  return *found;
}

std::string PeriodLengthText(const StatutoryPeriod& period) {
  std::string text = period.at_least ? "不少于" : "";
  text += std::to_string(period.count);
  // Months are spelled out here as 个月; other units take their name from kPeriodUnitNames, indexed
  // by enum value, so the two must stay in the same order.
  text += period.unit == PeriodUnit::kMonths ? "个月"
                                             : std::string(kPeriodUnitNames[static_cast<int>(period.unit)]);
  return text;
}

std::string PeriodTitle(const StatutoryPeriod& period) {
  return std::string(period.name) + PeriodLengthText(period);
}

std::string PeriodLine(const StatutoryPeriod& period) {
  return PeriodTitle(period) + "（" + std::string(period.article) + "）";
}

}  // namespace tallivo
