#pragma once
// A date picker in the Chinese locale, its pop-up calendar too. userChanged
// fires when the user changes the date, never for SetDate from the program.
#include <QDateEdit>

namespace tallivo::ui {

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

}  // namespace tallivo::ui
