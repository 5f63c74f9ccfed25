#include "data/calculation_data.h"

#include <system_error>

#include "data/holidays.h"
#include "data/lpr_list.h"

namespace tallivo::data {
namespace {

std::string ProblemText(const FileContent& file) {
  std::string text = ReadRefusalText(file.refusal);
  if (file.refusal == ReadRefusal::kUnreadable) {
    text += "：" + std::generic_category().message(file.error);
  }
  return text;
}

}  // namespace

CalculationData CalculationDataIn(std::string_view content) {
  return CalculationData(
      LprPublicationsWith(LprEntriesIn(content)),
      HolidayCalendar(ListedDaysIn(content, kHolidaySection), ListedDaysIn(content, kWorkingDaySection)));
}

CalculationData ReadCalculationData(const IniFile* data_file, std::string* problem) {
  if (data_file == nullptr) return CalculationData::BuiltIn();
  const FileContent file = ReadWholeFile(data_file->path());
  if (file.refusal != ReadRefusal::kNone && file.refusal != ReadRefusal::kMissing && problem) {
    *problem = ProblemText(file);
  }
  return CalculationDataIn(file.text);
}

std::optional<CalculationData> ReadNamedDataFile(const std::filesystem::path& path,
                                                 std::string* problem) {
  const FileContent file = ReadWholeFile(path);
  if (file.refusal != ReadRefusal::kNone) {
    if (problem) *problem = ProblemText(file);
    return std::nullopt;
  }
  return CalculationDataIn(file.text);
}

}  // namespace tallivo::data
