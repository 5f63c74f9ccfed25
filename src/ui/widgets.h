#pragma once
// Small widgets and helpers shared by the program's forms: the fonts and
// colours of the original design, flat result buttons and labels that report
// hover and clicks, date pickers that report user changes only, and read-only
// memos that keep their lines.
#include <QColor>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <string_view>

#include "core/dates.h"

namespace tallivo::ui {

// 宋体 / 黑体 / Tahoma at a pixel size, with stand-ins where the face is absent.
QFont SongFont(int pixel_size, bool bold = false);
QFont HeiFont(int pixel_size, bool bold = false);
QFont TahomaFont(int pixel_size, bool bold = false);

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

// A flat button whose caption is a result; hover and clicks are events.
class SpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit SpeedButton(QWidget* parent, const QString& caption = {}, bool flat = true);
  QString caption() const { return text(); }
  void setCaption(const QString& text) { setText(text); }

 signals:
  void mouseEntered();
  void mouseLeft();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// A label that reports clicks and hover (the status-bar link, the pictures).
class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent, const QString& caption = {});
  QString caption() const { return text(); }
  void setCaption(const QString& text) { setText(text); }

 signals:
  void clicked();
  void mouseEntered();
  void mouseLeft();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// A date picker in the Chinese locale, its pop-up calendar too. userChanged
// fires when the user changes the date, never for SetDate from the program.
class DatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* parent);
  void SetDate(const QDate& date);

 signals:
  void userChanged();

 protected:
  // A click or a key may open the pop-up calendar, which is made on first use.
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PrepareCalendar();
  bool calendarPrepared_ = false;
};

// A read-only memo. Its lines are kept as given: a line may hold line feeds
// of its own, which show as further lines.
class Memo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit Memo(QWidget* parent);
  const QStringList& lines() const { return lines_; }
  void SetLines(const QStringList& lines);
  void AddLine(const QString& line);
  void Clear();

 private:
  QStringList lines_;
};

// Hands an address to the desktop's browser (or the opener a test
// installed); the outcome is not used.
void OpenOutside(const QUrl& url);

// UTF-8 text of the core as a Qt string.
QString FromUtf8(std::string_view utf8);

// The day serial of a date shown in a picker or calendar.
DaySerial ToDaySerial(const QDate& date);

// A hidden line edit that carries a text to the clipboard; copying an empty
// text leaves the clipboard as it was. Until the first copy its text is its
// object name, as the form designer left it.
class ClipboardCarrier : public QLineEdit {
 public:
  explicit ClipboardCarrier(QWidget* parent);
  void Copy(const QString& text);
};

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
