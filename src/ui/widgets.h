#pragma once
// Helpers shared by the program's forms: the fonts and colours of the
// original design, labels, option buttons and bevels at their places, and the
// conversions between Qt and the core. The widget classes live in widgets/,
// one a file.
#include <QColor>
#include <QDate>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QRadioButton>
#include <QUrl>
#include <string_view>

#include "core/dates.h"

namespace tallivo::ui {

// 宋体 / 黑体 / Tahoma at a pixel size, with stand-ins where the face is absent.
QFont SongFont(int pixel_size, bool bold = false);
QFont HeiFont(int pixel_size, bool bold = false);
QFont TahomaFont(int pixel_size, bool bold = false);

// A PNG picture of the resources (":/banner.png"), read by Qt Gui's own PNG
// reader. Left to find the reader itself, Qt first loads every image-format
// plugin (and libjpeg behind one) to ask whether it reads PNG. The pixmap
// takes the image the start-up's prefetch decoded where it has it
// (startup_prefetch.h).
QPixmap PngPixmap(const QString& path);
// The image itself, read the same way; for any thread.
QImage ReadPng(const QString& path);

// The pictures the window shows at start.
inline constexpr char kWindowIconImage[] = ":/icons/hicolor/64x64/apps/tallivo.png";
inline constexpr char kBannerImage[] = ":/banner.png";
inline constexpr char kCalculatorImage[] = ":/calculator.png";

inline const QColor kNavy{0, 0, 128};
inline const QColor kMaroon{128, 0, 0};
inline const QColor kOlive{128, 128, 0};
inline const QColor kGray{128, 128, 128};
inline const QColor kMoneyGreen{192, 220, 192};
inline const QColor kCream{255, 251, 240};
inline const QColor kInfoBackground{255, 255, 225};  // tooltip pale yellow

// The locale of everything that shows dates (the pickers and their pop-up
// calendars, the calendar of the deadline page) and of Qt's own texts,
// whatever the system's locale is. Numbers are never read through a locale.
QLocale ChineseLocale();

void SetTextColor(QWidget* widget, const QColor& color);
void SetBackground(QWidget* widget, const QColor& color);

// Hands an address to the desktop's browser (or the opener a test
// installed); the outcome is not used.
void OpenOutside(const QUrl& url);

// Puts a window of its own (not a dialog: QDialog places itself) wholly on
// the available area of the screen that holds `owner`, its title bar and
// frame included, before it is shown: centred on the owner when `centre`,
// else where it stood, moved only as far as it must; made smaller where the
// screen is. The frame is the window's own once it has been shown, before
// that the owner's.
void PlaceOnOwnersScreen(QWidget* window, const QWidget* owner, bool centre);

// UTF-8 text of the core as a Qt string.
QString FromUtf8(std::string_view utf8);

// The day serial of a date shown in a picker or calendar, and back.
DaySerial ToDaySerial(const QDate& date);
QDate ToQDate(DaySerial serial);

// A label at a place, with a font and a text colour where given.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& geometry);
QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QRect& geometry);
QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color,
                  const QRect& geometry);

// An option button at a place, with the object name tests find it by.
QRadioButton* MakeRadio(QWidget* parent, const QString& caption, const char* object_name,
                        const QRect& geometry);

// A framed rectangle (bevels and the ornament lines).
QFrame* MakeBevel(QWidget* parent, const QRect& geometry, QFrame::Shadow shadow = QFrame::Sunken);

}  // namespace tallivo::ui
