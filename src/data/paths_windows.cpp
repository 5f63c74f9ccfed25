// Qt's paths on Windows: UTF-16, as the Win32 calls take them.
#include "data/paths.h"

namespace tallivo::data {

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(path.toStdWString());
}

}  // namespace tallivo::data
