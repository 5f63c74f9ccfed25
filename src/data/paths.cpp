#include "data/paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace tallivo::data {

QString DataDirectory() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dir);
  return dir;
}

std::filesystem::path ToPath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

std::filesystem::path DataFilePath(const char* name) {
  return ToPath(QDir(DataDirectory()).filePath(QString::fromLatin1(name)));
}

QString DecodeGbk(std::string_view bytes) {
  QStringDecoder decoder("GBK");
  if (!decoder.isValid()) return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace tallivo::data
