/*
 * Joins DataHome(), the program's folder and a file name; an empty DataHome() gives a relative
 * path.
 */
#include "data/user_data.h"

namespace tallivo::data {
namespace {

constexpr std::string_view kApplicationName = "tallivo";

}  // namespace

std::filesystem::path UserDataFilePath(std::string_view name) {
  return DataHome() / kApplicationName / name;
}

}  // namespace tallivo::data
