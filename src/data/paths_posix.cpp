// Qt's paths on POSIX: the bytes of the file system's encoding.
#include <QFile>

#include "data/paths.h"

namespace tallivo::data {

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace tallivo::data
