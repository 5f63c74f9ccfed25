#include "ui/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/widgets.h"

namespace tallivo::ui {

void SetUpApplication(QApplication& app) {
  // The data directory is named after the application: ~/.local/share/tallivo.
  QApplication::setApplicationName("tallivo");
  QApplication::setOrganizationName(QString());
  QApplication::setApplicationVersion(TALLIVO_VERSION);
  // The font first: Qt sets up its font database for it while the start-up's
  // prefetch decodes the icon.
  app.setFont(SongFont(11));
  QApplication::setWindowIcon(QIcon(PngPixmap(kWindowIconImage)));
  // Qt's own texts (the buttons of message boxes: 确定, 取消; the edit
  // menus) in Chinese, whatever the system's language. Without the catalogue
  // (qt6-translations-l10n) they stay English.
  auto* translator = new QTranslator(&app);
  if (translator->load(ChineseLocale(), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace tallivo::ui
