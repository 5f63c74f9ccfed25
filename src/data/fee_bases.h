#pragma once
// The fee-base file (`set2`, kFeeBaseFileName): the divorce and
// personality-rights bases the user set in the fee-base dialog, as integers
// `lihun` and `renge` of section [tlv]. A base the file does not hold is the
// default of core/fees.h (50 and 100 yuan). The ranges and the messages of
// the check are the core's (FeeBasesError).
#include <string_view>

#include "core/fees.h"

namespace tallivo::data {

class IniFile;

inline constexpr std::string_view kFeeBaseSection = "tlv";
inline constexpr std::string_view kDivorceBaseKey = "lihun";
inline constexpr std::string_view kPersonalityBaseKey = "renge";

struct FeeBases {
  int divorce = kDefaultDivorceBase;
  int personality = kDefaultPersonalityBase;
};

// The bases as the file holds them now (every call reads the disk).
FeeBases ReadFeeBases(const IniFile& fee_base_file);

// Writes both bases, the divorce base first; throws IniWriteError when the
// system refuses.
void WriteFeeBases(IniFile& fee_base_file, const FeeBases& bases);

}  // namespace tallivo::data
