#pragma once
// A year on one page: twelve months of days, Sunday first, the days off of
// an arrangement in red, its make-up working days in blue, the days that a
// change would alter framed. Display only; the notice import and the 数据
// page's holiday table show a year's arrangement in it.
#include <QWidget>
#include <vector>

#include "core/holidays.h"

namespace tallivo::ui {

class YearCalendar : public QWidget {
  Q_OBJECT
 public:
  explicit YearCalendar(QWidget* parent = nullptr);

  // The year shown with its arrangement, and the days to frame.
  void Show(int year, std::vector<ArrangedDay> days, std::vector<DaySerial> framed = {});

  int year() const { return year_; }
  // Whether a day is shown off (red), working (blue), framed.
  bool ShowsOff(DaySerial day) const;
  bool ShowsWorking(DaySerial day) const;
  bool Frames(DaySerial day) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ArrangedDay* DayOf(DaySerial day) const;

  int year_ = 2027;
  std::vector<ArrangedDay> days_;  // sorted by day
  std::vector<DaySerial> framed_;  // sorted
};

}  // namespace tallivo::ui
