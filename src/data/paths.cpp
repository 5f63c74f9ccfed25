/*
 * Serves the window with Qt strings and paths, handing containment checks and the reading of the
 * tables to the parts of the data layer that work on std::filesystem.
 */
#include "data/paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>

#include "data/calculation_data.h"
#include "data/module_library.h"
#include "data/today.h"

namespace tallivo::data {

QString DataDirectory() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dir);
  return dir;
}

std::filesystem::path DataFilePath(const char* name) {
  return ToPath(QDir(DataDirectory()).filePath(QString::fromLatin1(name)));
}

QStringList ModuleDirectories(const QString& program_dir, const QString& installed_relative_dir,
                              const QString& build_root, const QString& build_module_dir) {
  QStringList dirs = {program_dir, QDir(program_dir).filePath(installed_relative_dir)};
  if (InsideDirectory(ToPath(program_dir), ToPath(build_root))) dirs.append(build_module_dir);
  return dirs;
}

QString DecodeGbk(std::string_view bytes) {
  QStringDecoder decoder("GBK");
  // GBK is not one of QStringDecoder's built-in encodings; where Qt has no codec for it the bytes
  // are read in the system's local encoding.
  if (!decoder.isValid()) return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

CalculationData ReadCalculationDataOrBuiltIn(const IniFile* data_file) {
  std::string problem;
  // The tables are used whether or not a problem is reported; the problem only decides on the log
  // line.
  CalculationData tables = ReadCalculationData(data_file, &problem);
  if (!problem.empty()) {
    qWarning("Tallivo: data file %s not read, built-in lists used: %s",
             qUtf8Printable(QString::fromStdU16String(data_file->path().u16string())),
             problem.c_str());
  }
  // Set after the read, so the built-in lists get the current day as well.
  tables.set_today(Today());
  return tables;
}

}  // namespace tallivo::data
