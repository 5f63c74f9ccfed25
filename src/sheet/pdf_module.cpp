// tallivo-calc's sheet writer (pdf_module.h).
#include "sheet/pdf_module.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "sheet/pdf_platform.h"
#include "sheet/sheet_document.h"

namespace {

// Qt's notes (a missing runtime directory and the like) would mix with the
// command's own messages; a failure to write reaches the user as an error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Text layout and fonts need a QGuiApplication; it is made the first time a
// sheet is written. tallivo-calc shows no window: it takes the platform of
// the sheets (pdf_platform.h: offscreen on Linux, no display needed; the
// system's own on Windows, for its fonts) unless QT_QPA_PLATFORM names
// another, and the system shows no box of its own meanwhile.
void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  tallivo::sheet::QuietSystemDialogs();
  qInstallMessageHandler(QuietMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", tallivo::sheet::SheetPlatform());
  }
  static int argc = 1;
  static char name[] = "tallivo-calc";
  static char* argv[] = {name, nullptr};
  // Never destroyed: it lives until the process ends (the module is never
  // unloaded).
  new QGuiApplication(argc, argv);
}

}  // namespace

extern "C" Q_DECL_EXPORT bool tallivo_pdf_write(const std::vector<tallivo::Sheet>& sheets,
                                                const char* path, std::string* error) {
  EnsureGuiApplication();
  QString why;
  if (tallivo::sheet::SavePdf(sheets, QString::fromUtf8(path), &why)) return true;
  *error = why.toStdString();
  return false;
}
