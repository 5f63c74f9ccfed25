#include "sheet_output.h"

#include <cstdio>

#include <QGuiApplication>

#include "data/today.h"
#include "sheet/sheet_document.h"

namespace tallivo::cli {
namespace {

// Text layout and fonts need a QGuiApplication; it is made the first time a
// sheet is written. tallivo-calc shows no window, so it takes the offscreen
// platform unless QT_QPA_PLATFORM names another: no display is needed, and a
// display that cannot be reached does not matter.
// Qt's notes (a missing runtime directory and the like) would mix with the
// command's own messages; a failure to write reaches the user as an error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  qInstallMessageHandler(QuietMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tallivo-calc";
  static char* argv[] = {name, nullptr};
  // Never destroyed: it lives until the process ends.
  new QGuiApplication(argc, argv);
}

}  // namespace

DaySerial SheetDate() { return data::Today(); }

std::string WriteSheetPdf(const std::vector<Sheet>& sheets, const std::string& path) {
  EnsureGuiApplication();
  QString error;
  if (sheet::SavePdf(sheets, QString::fromStdString(path), &error)) return {};
  return error.toStdString();
}

}  // namespace tallivo::cli
