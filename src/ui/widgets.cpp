#include "ui/widgets.h"

#include <QCalendarWidget>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "data/site.h"

namespace tallivo::ui {
namespace {

QFont Face(const QStringList& families, int pixel_size, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont SongFont(int pixel_size, bool bold) {
  return Face({"SimSun", "宋体", "AR PL UMing CN", "Noto Serif CJK SC"}, pixel_size, bold);
}

QFont HeiFont(int pixel_size, bool bold) {
  return Face({"SimHei", "黑体", "WenQuanYi Zen Hei", "Noto Sans CJK SC"}, pixel_size, bold);
}

QFont TahomaFont(int pixel_size, bool bold) {
  return Face({"Tahoma", "DejaVu Sans", "WenQuanYi Zen Hei"}, pixel_size, bold);
}

QLocale ChineseLocale() { return QLocale(QLocale::Chinese, QLocale::China); }

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::ButtonText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

void SetBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Base, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

SpeedButton::SpeedButton(QWidget* parent, const QString& caption, bool flat) : QToolButton(parent) {
  setText(caption);
  setAutoRaise(flat);
  setCursor(Qt::PointingHandCursor);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::enterEvent(QEnterEvent* event) {
  QToolButton::enterEvent(event);
  emit mouseEntered();
}

void SpeedButton::leaveEvent(QEvent* event) {
  QToolButton::leaveEvent(event);
  emit mouseLeft();
}

Label::Label(QWidget* parent, const QString& caption) : QLabel(caption, parent) {}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

void Label::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  emit mouseEntered();
}

void Label::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit mouseLeft();
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setLocale(ChineseLocale());
  setCalendarPopup(true);
  setDisplayFormat("yyyy-MM-dd");
  setDateRange(QDate(1752, 9, 14), QDate(9999, 12, 31));
  connect(this, &QDateEdit::dateChanged, this, [this] { emit userChanged(); });
}

void DatePicker::PrepareCalendar() {
  if (calendarPrepared_) return;
  calendarPrepared_ = true;
  // The calendar takes the picker's locale for its names, but the first day
  // of its weeks from the default (the system's) locale.
  QCalendarWidget* calendar = calendarWidget();
  calendar->setLocale(locale());
  calendar->setFirstDayOfWeek(locale().firstDayOfWeek());
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
  PrepareCalendar();
  QDateEdit::mousePressEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
  PrepareCalendar();
  QDateEdit::keyPressEvent(event);
}

void DatePicker::SetDate(const QDate& date) {
  const QSignalBlocker blocker(this);
  setDate(date);
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void Memo::SetLines(const QStringList& lines) {
  lines_ = lines;
  setPlainText(lines_.join('\n'));
}

void Memo::AddLine(const QString& line) {
  lines_.append(line);
  appendPlainText(line);
}

void Memo::Clear() {
  lines_.clear();
  clear();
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

DaySerial ToDaySerial(const QDate& date) { return ToSerial(date.year(), date.month(), date.day()); }

ClipboardCarrier::ClipboardCarrier(QWidget* parent) : QLineEdit(parent) {
  hide();
  connect(this, &QObject::objectNameChanged, this, &QLineEdit::setText);
}

void ClipboardCarrier::Copy(const QString& text) {
  setText(text);
  selectAll();
  copy();
}

}  // namespace tallivo::ui
