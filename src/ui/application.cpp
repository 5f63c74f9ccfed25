#include "ui/application.h"

#include <cstddef>

#include <QApplication>
#include <QIcon>
#include <QDateTime>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QTranslator>

#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// A number as Qt's pixmap cache writes it into a key: each byte in memory
// order, its low hex digit first.
template <typename T>
QString CacheKeyHex(T value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  QString text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof value; ++i) {
    text += QLatin1Char(kDigits[bytes[i] & 0xf]);
    text += QLatin1Char(kDigits[bytes[i] >> 4]);
  }
  return text;
}

// Qt's Fusion style draws the frame of a group box from a picture of its
// own, which it reads without naming the format; Qt then loads every
// image-format plugin (gif, ico, jpeg with libjpeg) to ask whether one reads
// PNG files. Read here as the PNG it is, the picture waits in Qt's pixmap
// cache under the key such a read files it under, and the style takes it
// from there. Should a Qt make the key otherwise, the style reads the
// picture as before.
void CacheGroupBoxFrame() {
  const QFileInfo info(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
  if (!info.exists()) return;
  const QPixmap frame = PngPixmap(info.filePath());
  if (frame.isNull()) return;
  const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                      CacheKeyHex(static_cast<quint32>(info.lastModified().toSecsSinceEpoch())) +
                      CacheKeyHex(static_cast<quint64>(info.size())) +
                      CacheKeyHex(quint32{0});  // a pixmap, not a bitmap
  QPixmapCache::insert(key, frame);
}

}  // namespace

void SetUpApplication(QApplication& app) {
  // The data directory is named after the application: ~/.local/share/tallivo.
  QApplication::setApplicationName("tallivo");
  QApplication::setOrganizationName(QString());
  QApplication::setApplicationVersion(TALLIVO_VERSION);
  QApplication::setWindowIcon(QIcon(PngPixmap(":/icons/hicolor/64x64/apps/tallivo.png")));
  app.setFont(SongFont(11));
  CacheGroupBoxFrame();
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
