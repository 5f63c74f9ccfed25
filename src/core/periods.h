#pragma once
// The statutory periods a civil lawyer counts, each with its length and the
// article that sets it. Articles are those of 民事诉讼法 as revised in 2023
// unless another law is named. The date page and tallivo-calc offer them;
// a period picked fills the count and the unit of the date calculator.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/dates.h"

namespace tallivo {

struct StatutoryPeriod {
  std::string_view key;   // the command line's name: "appeal-judgment"
  std::string_view name;  // "上诉期（判决）"
  int count = 0;
  PeriodUnit unit = PeriodUnit::kDays;
  bool at_least = false;     // the law sets a floor (不少于), the court the period
  std::string_view article;  // "《民事诉讼法》第一百七十一条"

  bool operator==(const StatutoryPeriod&) const = default;
};

// In the order the date page lists them.
std::span<const StatutoryPeriod> StatutoryPeriods();
// The period of that command-line name, or none.
std::optional<StatutoryPeriod> FindStatutoryPeriod(std::string_view key);

// "15日", "6个月", "2年", "不少于15日".
std::string PeriodLengthText(const StatutoryPeriod& period);
// The name with its length: "上诉期（判决）15日".
std::string PeriodTitle(const StatutoryPeriod& period);
// The date page's line under the result for a period picked, the title and
// the article: "上诉期（判决）15日（《民事诉讼法》第一百七十一条）".
std::string PeriodLine(const StatutoryPeriod& period);

}  // namespace tallivo
