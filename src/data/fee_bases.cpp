#include "data/fee_bases.h"

#include "data/ini_file.h"

namespace tallivo::data {

FeeBases ReadFeeBases(const IniFile& fee_base_file) {
  return {fee_base_file.ReadInteger(kFeeBaseSection, kDivorceBaseKey, kDefaultDivorceBase),
          fee_base_file.ReadInteger(kFeeBaseSection, kPersonalityBaseKey, kDefaultPersonalityBase)};
}

void WriteFeeBases(IniFile& fee_base_file, const FeeBases& bases) {
  fee_base_file.WriteInteger(kFeeBaseSection, kDivorceBaseKey, bases.divorce);
  fee_base_file.WriteInteger(kFeeBaseSection, kPersonalityBaseKey, bases.personality);
}

}  // namespace tallivo::data
