#include "ui/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QSignalBlocker>

#include "ui/widgets.h"

namespace tallivo::ui {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setLocale(ChineseLocale());
  setCalendarPopup(true);
  setDisplayFormat("yyyy-MM-dd");
  setDateRange(ToQDate(kFirstPickableDay), ToQDate(kLastPickableDay));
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

}  // namespace tallivo::ui
