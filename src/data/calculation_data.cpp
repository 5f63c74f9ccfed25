#include "data/calculation_data.h"

#include "data/holidays.h"
#include "data/lpr_list.h"

namespace tallivo::data {

CalculationData ReadCalculationData(const IniFile* data_file) {
  if (data_file == nullptr) return CalculationData::BuiltIn();
  const std::string content = data_file->ReadContent();
  return CalculationData(
      LprPublicationsWith(LprEntriesIn(content)),
      HolidayCalendar(ListedDaysIn(content, kHolidaySection), ListedDaysIn(content, kWorkingDaySection)));
}

}  // namespace tallivo::data
