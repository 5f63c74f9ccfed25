// The paths' side of POSIX: a path is its bytes, and any open file may be
// replaced or removed.
#include <string>

#include "data/utf8_path.h"

namespace tallivo::data {

std::FILE* OpenSharedForReading(std::string_view path) {
  return std::fopen(std::string(path).c_str(), "rb");
}

}  // namespace tallivo::data
