#include "ui/widgets.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QImageReader>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <utility>

#include "data/site.h"
#include "sheet/faces.h"
#include "ui/startup_prefetch.h"

namespace tallivo::ui {
namespace {

// Of a list of faces, the first that is installed, alone; the whole list
// where none is. Qt draws with the first face of a list that it finds, so
// the text looks the same; but given more than one face, it also asks the
// system (fontconfig) at once to sort every installed face as a fallback,
// for each face, style and script the window uses (a fifth of the work
// before the first paint), where with one it asks only for a character the
// face lacks.
QStringList FirstInstalled(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : families) {
    if (installed.contains(family, Qt::CaseInsensitive)) return {family};
  }
  return families;
}

// The size is in pixels, not points, so that text keeps fitting the fixed geometries whatever the
// screen's DPI.
QFont Face(const QStringList& families, int pixel_size, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

}  // namespace

QImage ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QPixmap PngPixmap(const QString& path) {
  if (std::optional<QImage> image = StartupPrefetch::Take(path)) {
    return QPixmap::fromImage(std::move(*image));
  }
  return QPixmap::fromImage(ReadPng(path));
}

QFont SongFont(int pixel_size, bool bold) {
  static const QStringList families = FirstInstalled(sheet::SongFamilies());
  return Face(families, pixel_size, bold);
}

QFont HeiFont(int pixel_size, bool bold) {
  static const QStringList families = FirstInstalled(sheet::HeiFamilies());
  return Face(families, pixel_size, bold);
}

QFont TahomaFont(int pixel_size, bool bold) {
  static const QStringList families = FirstInstalled(sheet::TahomaFamilies());
  return Face(families, pixel_size, bold);
}

QLocale ChineseLocale() { return QLocale(QLocale::Chinese, QLocale::China); }

// Three roles are set because widgets draw their text with different ones: a label with
// WindowText, a button with ButtonText, an input field with Text.
void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::ButtonText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

// Auto-fill paints the Window colour, while text fields use Base; without auto-fill a plain child
// widget would show its parent through.
void SetBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Base, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  return label;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QRect& geometry) {
  QLabel* label = MakeLabel(parent, text, geometry);
  label->setFont(font);
  return label;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color,
                  const QRect& geometry) {
  QLabel* label = MakeLabel(parent, text, font, geometry);
  SetTextColor(label, color);
  return label;
}

QRadioButton* MakeRadio(QWidget* parent, const QString& caption, const char* object_name,
                        const QRect& geometry) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(object_name);
  radio->setGeometry(geometry);
  return radio;
}

// Mouse events pass through the frame, so it can lie over other widgets without taking their
// clicks.
QFrame* MakeBevel(QWidget* parent, const QRect& geometry, QFrame::Shadow shadow) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(shadow);
  frame->setGeometry(geometry);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  return frame;
}

}  // namespace tallivo::ui

namespace tallivo::ui {

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void OpenOutside(const QUrl& url) {
  if (data::UrlOpener* opener = data::UrlOpener::Installed()) {
    opener->Open(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

namespace {

// The frame around a window's client area, as the window system draws it.
QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

void PlaceOnOwnersScreen(QWidget* window, const QWidget* owner, bool centre) {
  const QScreen* screen = owner != nullptr ? owner->screen() : window->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame =
      window->testAttribute(Qt::WA_WState_Created) || owner == nullptr ? FrameOf(*window)
                                                                       : FrameOf(*owner);
  const QSize size = window->size().boundedTo(area.size().shrunkBy(frame));
  QRect outer(window->frameGeometry().topLeft(), size.grownBy(frame));
  if (centre && owner != nullptr) outer.moveCenter(owner->frameGeometry().center());
  outer.moveLeft(std::clamp(outer.left(), area.left(), area.left() + area.width() - outer.width()));
  outer.moveTop(std::clamp(outer.top(), area.top(), area.top() + area.height() - outer.height()));
  window->setGeometry(outer.marginsRemoved(frame));
}

DaySerial ToDaySerial(const QDate& date) { return ToSerial(date.year(), date.month(), date.day()); }

QDate ToQDate(DaySerial serial) {
  const CivilDate date = FromSerial(serial);
  return QDate(date.year, date.month, date.day);
}

}  // namespace tallivo::ui
