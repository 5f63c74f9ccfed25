#include "ui/application.h"

#include <QApplication>
#include <QIcon>

#include "ui/widgets.h"

namespace tallivo::ui {

void SetUpApplication(QApplication& app) {
  // The data directory is named after the application: ~/.local/share/tallivo.
  QApplication::setApplicationName("tallivo");
  QApplication::setOrganizationName(QString());
  QApplication::setApplicationVersion(TALLIVO_VERSION);
  QApplication::setWindowIcon(QIcon(":/icons/hicolor/64x64/apps/tallivo.png"));
  app.setFont(SongFont(11));
}

}  // namespace tallivo::ui
