/*
 * Converts between the text of the fee-base section and FeeBases. Both ways of reading, the
 * program's own file and one the user names, end in FeeBasesIn, so the same defaults and range
 * checks apply; only the named file reports why it could not be read. Writing runs WithFeeBases
 * inside a single Update. The local figures share one table, so reading and writing cover the same
 * keys.
 */
#include "data/fee_bases.h"

#include <optional>

#include "data/ini_file.h"

namespace tallivo::data {
namespace {

struct LocalKey {
  LocalStandard standard;
  std::string_view key;
  // The member of LocalFeeFigures that the key fills, which lets one loop serve every row of the
  // table.
  std::optional<int> LocalFeeFigures::*figure;
};
constexpr LocalKey kLocalKeys[] = {
    {LocalStandard::kNonProperty, kNonPropertyFigureKey, &LocalFeeFigures::non_property},
    {LocalStandard::kIp, kIpFigureKey, &LocalFeeFigures::ip},
    {LocalStandard::kJurisdiction, kJurisdictionFigureKey, &LocalFeeFigures::jurisdiction},
};

}  // namespace

FeeBases ReadFeeBases(const IniFile& fee_base_file) {
  return FeeBasesIn(fee_base_file.ReadContent());
}

std::optional<FeeBases> ReadNamedFeeBaseFile(const std::filesystem::path& path,
                                             std::string* problem) {
  const FileContent file = ReadWholeFile(path);
  if (file.refusal != ReadRefusal::kNone) {
    if (problem) *problem = ReadProblemText(file);
    return std::nullopt;
  }
  return FeeBasesIn(file.text);
}

FeeBases FeeBasesIn(std::string_view content) {
  const auto integer = [&](std::string_view key) {
    return detail::IntegerIn(content, kFeeBaseSection, key);
  };
  FeeBases bases;
  bases.divorce = integer(kDivorceBaseKey).value_or(kDefaultDivorceBase);
  bases.personality = integer(kPersonalityBaseKey).value_or(kDefaultPersonalityBase);
  for (const LocalKey& local : kLocalKeys) {
    const std::optional<int> figure = integer(local.key);
    // A figure outside its range is dropped without a message and stays unset; the other figures
    // are still taken.
    if (figure && LocalFigureError(local.standard, *figure).empty()) {
      bases.local.*local.figure = figure;
    }
  }
  return bases;
}

std::string WithFeeBases(std::string_view content, const FeeBases& bases) {
  std::string text = detail::WithInteger(content, kFeeBaseSection, kDivorceBaseKey, bases.divorce);
  // Works on the text the step before returned; starting again from `content` would lose the
  // divorce base.
  text = detail::WithInteger(text, kFeeBaseSection, kPersonalityBaseKey, bases.personality);
  for (const LocalKey& local : kLocalKeys) {
    const std::optional<int>& figure = bases.local.*local.figure;
    // A key already in the text must be overwritten even when the figure is unset, or the old
    // figure would come back at the next read.
    if (figure || detail::ValueIn(text, kFeeBaseSection, local.key)) {
      text = detail::WithInteger(text, kFeeBaseSection, local.key, figure.value_or(0));
    }
  }
  return text;
}

void WriteFeeBases(IniFile& fee_base_file, const FeeBases& bases) {
  fee_base_file.Update([&](std::string_view content) { return WithFeeBases(content, bases); });
}

}  // namespace tallivo::data
