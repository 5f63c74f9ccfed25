/*
 * Joins unpadded decimal numbers to fixed Chinese units, so ChineseDate(2026, 1, 8) gives
 * 2026年1月8日; neither function checks its arguments.
 */
#include "core/texts.h"

#include <string>

namespace tallivo::texts {

std::string ChineseDate(int year, int month, int day) {
  return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

std::string FeeBasesCaption(int divorce_base, int personality_base) {
  return "离婚" + std::to_string(divorce_base) + "元 人格权" + std::to_string(personality_base) +
         "元";
}

}  // namespace tallivo::texts
