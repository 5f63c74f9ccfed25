#include "ui/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "core/readers.h"
#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// The longest text the field takes while typed; a longer change (a paste)
// is refused whole, so that no part of a text is read as a date.
constexpr qsizetype kMaxTypedLength = 40;

// A key that changes the text: a character, a deletion, a paste, a cut, an
// undo or a redo.
bool EditsText(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return true;
  for (const QKeySequence::StandardKey edit :
       {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo}) {
    if (event->matches(edit)) return true;
  }
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

bool IsMouseEvent(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setLocale(ChineseLocale());
  setCalendarPopup(true);
  setDisplayFormat("yyyy-MM-dd");
  setDateRange(ToQDate(kFirstPickableDay), ToQDate(kLastPickableDay));
  lineEdit()->installEventFilter(this);
  connect(this, &QDateEdit::dateChanged, this, [this] {
    // A date picked in the calendar or set from outside replaces the text
    // being typed.
    EndTyping();
    emit userChanged();
  });
}

void DatePicker::PrepareCalendar() {
  if (calendarPrepared_) return;
  calendarPrepared_ = true;
  // The calendar takes the picker's locale for its names, but the first day
  // of its weeks from the default (the system's) locale.
  QCalendarWidget* calendar = calendarWidget();
  calendar->setLocale(locale());
  calendar->setFirstDayOfWeek(locale().firstDayOfWeek());
  // A click on the date the field already has changes nothing, yet ends the
  // typing as well.
  connect(calendar, &QCalendarWidget::clicked, this, &DatePicker::EndTyping);
  connect(calendar, &QCalendarWidget::activated, this, &DatePicker::EndTyping);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
  PrepareCalendar();
  QDateEdit::mousePressEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
  if (editing_) {
    // A key the text did not take, passed up from it: on to the form.
    event->ignore();
    return;
  }
  PrepareCalendar();
  if (!typing_) {
    if (EditsText(event)) {
      typing_ = true;
      EditText(event);
      return;
    }
    QDateEdit::keyPressEvent(event);
    return;
  }
  const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
  switch (event->key()) {
    case Qt::Key_Escape:
      EndTyping();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A text that is no date stays, with its mark, until it is one.
      TakeTyped();
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      QDateEdit::keyPressEvent(event);  // a step (stepBy)
      return;
    default:
      if (plain && (event->key() < Qt::Key_F1 || event->key() > Qt::Key_F35)) {
        EditText(event);  // characters, the cursor, the selection, the clipboard
        return;
      }
      QDateEdit::keyPressEvent(event);
  }
}

void DatePicker::inputMethodEvent(QInputMethodEvent* event) {
  if (!typing_ && event->commitString().isEmpty() && event->preeditString().isEmpty()) {
    QDateEdit::inputMethodEvent(event);
    return;
  }
  typing_ = true;
  EditText(event);
}

void DatePicker::EditText(QEvent* event) {
  {
    const QSignalBlocker unseen(lineEdit());
    editing_ = true;
    QCoreApplication::sendEvent(lineEdit(), event);
    editing_ = false;
  }
  ReadTyped();
}

void DatePicker::Paste() {
  typing_ = true;
  {
    const QSignalBlocker unseen(lineEdit());
    lineEdit()->paste();
  }
  ReadTyped();
}

void DatePicker::ReadTyped() {
  const Reading<DaySerial> day = ParseDay(lineEdit()->text().toStdString());
  SetFault(day ? QString() : FromUtf8(day.message()));
}

bool DatePicker::TakeTyped() {
  if (!typing_) return true;
  const Reading<DaySerial> day = ParseDay(lineEdit()->text().toStdString());
  if (!day) return false;
  typing_ = false;
  SetFault(QString());
  const QDate read = ToQDate(*day);
  if (read != date()) {
    setDate(read);  // reported through dateChanged
  } else {
    setDateTime(dateTime());  // the same value, written as yyyy-mm-dd
    emit userChanged();
  }
  return true;
}

void DatePicker::EndTyping() {
  if (!typing_) return;
  typing_ = false;
  SetFault(QString());
  setDateTime(dateTime());  // the same value, written as yyyy-mm-dd
}

void DatePicker::SetFault(const QString& fault) {
  if (fault == fault_) return;
  const bool had_fault = !fault_.isEmpty();
  if (!had_fault) toolTip_ = toolTip();
  fault_ = fault;
  setToolTip(fault_.isEmpty() ? toolTip_ : fault_);
  // The style leaves the frame's outer corners unpainted: the form repaints
  // the field's place, so that no red is left of a mark taken away.
  if (QWidget* form = parentWidget()) {
    form->update(geometry());
  } else {
    update();
  }
  if (had_fault != !fault_.isEmpty()) emit faultChanged();
}

QString DatePicker::DayText() const {
  return fault_.isEmpty() ? FromUtf8(FormatIsoDate(ToDaySerial(date()))) : lineEdit()->text();
}

void DatePicker::focusInEvent(QFocusEvent* event) {
  {
    // The spin box selects one of its sections, which a typed text has not.
    const QSignalBlocker unseen(typing_ ? lineEdit() : nullptr);
    QDateEdit::focusInEvent(event);
  }
  // Reached otherwise than by a click (which puts the cursor where it
  // points) or a pop-up closing, the whole date is selected: typing replaces
  // it. A text being typed keeps its cursor when its window comes back.
  const Qt::FocusReason reason = event->reason();
  const bool selects = reason == Qt::ActiveWindowFocusReason
                           ? !typing_
                           : reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
  if (selects) {
    // Unseen by the spin box, which keeps the section it chose for the
    // arrow keys.
    const QSignalBlocker unseen(lineEdit());
    lineEdit()->selectAll();
  }
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
  // Leaving the field, or a pop-up opening (the calendar, a menu), takes
  // the date typed; a text that is no date stays as typed, with its mark.
  // Another window taking the focus ends nothing: the user comes back to
  // the text as it was.
  if (event->reason() != Qt::ActiveWindowFocusReason) TakeTyped();
  QDateEdit::focusOutEvent(event);
}

void DatePicker::contextMenuEvent(QContextMenuEvent* event) {
  // The text's own menu, without the spin box's steps: a paste is typing.
  QMenu menu(this);
  QAction* copy = menu.addAction("复制", lineEdit(), &QLineEdit::copy);
  copy->setEnabled(lineEdit()->hasSelectedText());
  menu.addAction("粘贴", this, &DatePicker::Paste);
  menu.addSeparator();
  menu.addAction("全选", this, [this] {
    const QSignalBlocker unseen(typing_ ? lineEdit() : nullptr);
    lineEdit()->selectAll();
  });
  menu.exec(event->globalPos());
  event->accept();
}

bool DatePicker::focusNextPrevChild(bool next) {
  if (!typing_) return QDateEdit::focusNextPrevChild(next);
  // The text typed has no sections: on to the next field, the text taken
  // on the way out (focusOutEvent) or left with its mark.
  return QWidget::focusNextPrevChild(next);
}

void DatePicker::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) EndTyping();
  QDateEdit::changeEvent(event);
}

void DatePicker::paintEvent(QPaintEvent* event) {
  QDateEdit::paintEvent(event);
  if (!fault_.isEmpty()) {
    QPainter painter(this);
    PaintFaultFrame(painter, rect());
  }
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
  // A click or a drag in the text being typed moves the cursor as in any
  // text, unseen by the spin box's sections.
  if (watched == lineEdit() && typing_ && IsMouseEvent(event->type()) && !forwarding_) {
    forwarding_ = true;
    {
      const QSignalBlocker unseen(lineEdit());
      QCoreApplication::sendEvent(lineEdit(), event);
    }
    forwarding_ = false;
    return true;
  }
  return QDateEdit::eventFilter(watched, event);
}

QValidator::State DatePicker::validate(QString& text, int& position) const {
  if (!typing_) return QDateEdit::validate(text, position);
  if (text.size() > kMaxTypedLength) return QValidator::Invalid;
  return ParseDay(text.toStdString()) ? QValidator::Acceptable : QValidator::Intermediate;
}

QDateTime DatePicker::dateTimeFromText(const QString& text) const {
  if (!typing_) return QDateEdit::dateTimeFromText(text);
  QDateTime read = dateTime();
  if (const Reading<DaySerial> day = ParseDay(text.toStdString())) read.setDate(ToQDate(*day));
  return read;
}

QString DatePicker::textFromDateTime(const QDateTime& date_time) const {
  return typing_ ? lineEdit()->text() : QDateEdit::textFromDateTime(date_time);
}

void DatePicker::fixup(QString& text) const {
  if (!typing_) QDateEdit::fixup(text);
}

void DatePicker::stepBy(int steps) {
  if (!TakeTyped()) return;
  QDateEdit::stepBy(steps);
}

void DatePicker::SetDate(const QDate& date) {
  const QSignalBlocker blocker(this);
  EndTyping();
  setDate(date);
}

bool AnyDatePending(const QWidget& form) {
  const QList<DatePicker*> pickers = form.findChildren<DatePicker*>();
  return std::any_of(pickers.begin(), pickers.end(),
                     [](const DatePicker* picker) { return picker->Pending(); });
}

QString PendingDateMessage(const QWidget& form) {
  for (const DatePicker* picker : form.findChildren<DatePicker*>()) {
    if (!picker->fault().isEmpty()) return picker->fault();
  }
  return {};
}

void TakeTypedDates(const QWidget& form) {
  for (DatePicker* picker : form.findChildren<DatePicker*>()) picker->TakeTyped();
}

}  // namespace tallivo::ui
