#pragma once
// The fee-base file (`set2`, kFeeBaseFileName): what the user set in the
// fee-base dialog, as integers of section [tlv]:
//   `lihun`, `renge`     the divorce and personality-rights bases; a base the
//                        file does not hold is the default of core/fees.h
//                        (50 and 100 yuan);
//   `qita`, `zhichan`,   the local figures of 其他非财产案件, 知识产权
//   `guanxia`            (without an amount) and 管辖权异议, in whole yuan; a
//                        figure that is missing, 0 or outside its range is
//                        not set, and the fee shows the range.
// The ranges and the messages of the check are the core's (FeeBasesError,
// LocalFigureError). The window and tallivo-calc read the file the same way
// into one FeeSettings (core/fee_settings.h) per computation.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/fee_settings.h"

namespace tallivo::data {

class IniFile;

inline constexpr std::string_view kFeeBaseSection = "tlv";
inline constexpr std::string_view kDivorceBaseKey = "lihun";
inline constexpr std::string_view kPersonalityBaseKey = "renge";
inline constexpr std::string_view kNonPropertyFigureKey = "qita";
inline constexpr std::string_view kIpFigureKey = "zhichan";
inline constexpr std::string_view kJurisdictionFigureKey = "guanxia";

// The settings as the fee-base file holds them.
using FeeBases = FeeSettings;

// The settings as the file holds them now (one read of the disk); a file
// that is not there or cannot be read holds none (the defaults).
FeeBases ReadFeeBases(const IniFile& fee_base_file);

// The settings of a fee-base file's content.
FeeBases FeeBasesIn(std::string_view content);

// A fee-base file the user named: its settings, or nothing and why not (a
// missing file included: ReadWholeFile's refusals) in `problem`.
std::optional<FeeBases> ReadNamedFeeBaseFile(const std::filesystem::path& path,
                                             std::string* problem);

// The settings written into the file's content: both bases, and each local
// figure that is set; an unset figure the content holds becomes 0, one it
// does not hold stays out. Every other byte stays as it was.
std::string WithFeeBases(std::string_view content, const FeeBases& bases);

// Writes all the settings in one replacement of the file, so that a reader,
// or a writer killed on the way, leaves the old settings or the new ones
// whole; throws IniWriteError when the system refuses.
void WriteFeeBases(IniFile& fee_base_file, const FeeBases& bases);

}  // namespace tallivo::data
