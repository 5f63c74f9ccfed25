/*
 * Searches the candidate directories in order and returns the functions of the first library that
 * loads and has every symbol asked for.
 */
#include "ui/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "data/paths.h"

namespace tallivo::ui {

std::vector<QFunctionPointer> LoadModule(const char* name, const char* build_dir,
                                         std::initializer_list<const char*> symbols) {
  const QStringList dirs = data::ModuleDirectories(
      QCoreApplication::applicationDirPath(), QStringLiteral(TALLIVO_MODULE_RELATIVE_DIR),
      QStringLiteral(TALLIVO_BUILD_ROOT), QString::fromUtf8(build_dir));
  for (const QString& dir : dirs) {
    // Destroying a QLibrary does not unload its library, so the returned pointers outlive this
    // object.
    QLibrary library(QDir(dir).filePath(QString::fromLatin1(name)));
    if (!library.load()) continue;
    std::vector<QFunctionPointer> functions;
    for (const char* symbol : symbols) {
      const QFunctionPointer function = library.resolve(symbol);
      // The list stays shorter than `symbols`, so the size test below moves on to the next
      // directory.
      if (function == nullptr) break;
      functions.push_back(function);
    }
    if (functions.size() == symbols.size()) return functions;
  }
  return {};
}

}  // namespace tallivo::ui
