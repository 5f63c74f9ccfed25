/*
 * Builds the tables of a computation from the text of one data file: the LPR entries, both day
 * lists and the marks of their sources are parsed from the same content, so they agree with each
 * other. The two file readers differ in failure: one still returns tables, the other returns
 * nothing.
 */
#include "data/calculation_data.h"

#include "data/entry_marks.h"
#include "data/holidays.h"
#include "data/lpr_list.h"

namespace tallivo::data {
namespace {

// A file too large is no data file at all.
std::string ProblemText(const FileContent& file) {
  std::string text = ReadProblemText(file);
  if (file.refusal == ReadRefusal::kTooLarge) text += "，不是数据文件";
  return text;
}

}  // namespace

CalculationData CalculationDataIn(std::string_view content) {
  // Parsed once and used twice, so the publications and their sources rest on the same entries.
  const std::vector<LprPublication> entries = LprEntriesIn(content);
  return CalculationData(LprPublicationsWith(entries),
                         HolidayCalendar(ListedDaysIn(content, kHolidaySection),
                                         ListedDaysIn(content, kWorkingDaySection),
                                         HolidayMarksIn(content)),
                         LprSourcesOf(entries, LprMarksIn(content)));
}

CalculationData ReadCalculationData(const IniFile* data_file, std::string* problem) {
  if (data_file == nullptr) return CalculationData::BuiltIn();
  const FileContent file = ReadWholeFile(data_file->path());
  // A missing file is an ordinary state and leaves `problem` untouched; other refusals are
  // explained there.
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
