/*
 * Draws a year as twelve month grids and answers which days are marked off, working or framed.
 * Show takes the year with both lists, sorts them and asks for a repaint; painting and the query
 * methods then look days up by binary search in those same lists. The whole layout derives from
 * one cell size.
 */
#include "ui/widgets/year_calendar.h"

#include <QPainter>
#include <algorithm>

#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// A month's box: its name, the weekday heads and six rows of days.
constexpr int kCell = 18;
constexpr int kMonthWidth = 7 * kCell;
constexpr int kMonthHeight = 8 * kCell;
constexpr int kGap = 10;
constexpr int kColumns = 4;

const QColor kDayOff{204, 32, 32};
const QColor kWorkingDay{32, 80, 196};
const QColor kFrame{255, 160, 0};

}  // namespace

YearCalendar::YearCalendar(QWidget* parent) : QWidget(parent) {
  setFont(SongFont(11));
  // Qt no longer clears the background, so paintEvent has to cover the whole widget itself, which
  // its white fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void YearCalendar::Show(int year, std::vector<ArrangedDay> days, std::vector<DaySerial> framed) {
  year_ = year;
  // The lists may come in any order, but DayOf and Frames search by halving and would miss days in
  // an unsorted list.
  std::sort(days.begin(), days.end(),
            [](const ArrangedDay& a, const ArrangedDay& b) { return a.day < b.day; });
  days_ = std::move(days);
  std::sort(framed.begin(), framed.end());
  framed_ = std::move(framed);
  update();
}

// The pointer leads into days_ and holds only until the next Show. With days 10 and 12 listed, a
// search for 11 stops at 12, and the equality test turns that into null.
const ArrangedDay* YearCalendar::DayOf(DaySerial day) const {
  const auto found = std::lower_bound(days_.begin(), days_.end(), day,
                                      [](const ArrangedDay& d, DaySerial s) { return d.day < s; });
  return found != days_.end() && found->day == day ? &*found : nullptr;
}

// False for a day the arrangement does not list, so an ordinary weekend is neither off nor working
// here.
bool YearCalendar::ShowsOff(DaySerial day) const {
  const ArrangedDay* found = DayOf(day);
  return found != nullptr && !found->working;
}

bool YearCalendar::ShowsWorking(DaySerial day) const {
  const ArrangedDay* found = DayOf(day);
  return found != nullptr && found->working;
}

bool YearCalendar::Frames(DaySerial day) const {
  return std::binary_search(framed_.begin(), framed_.end(), day);
}

QSize YearCalendar::sizeHint() const {
  return {kColumns * (kMonthWidth + kGap) + kGap, 3 * (kMonthHeight + kGap) + kGap};
}

void YearCalendar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  static const char* const kHeads[] = {"日", "一", "二", "三", "四", "五", "六"};
  // The year's own twelve months: the December days before it that belong
  // to its arrangement (元旦) show in the lists beside the calendar.
  for (int month = 1; month <= 12; ++month) {
    // June, for example, is in column 1 of row 1: left 10 + 136 = 146, top 10 + 154 = 164.
    const int left = kGap + ((month - 1) % kColumns) * (kMonthWidth + kGap);
    const int top = kGap + ((month - 1) / kColumns) * (kMonthHeight + kGap);
    painter.setPen(kNavy);
    painter.drawText(QRect(left, top, kMonthWidth, kCell), Qt::AlignCenter,
                     QString::number(month) + "月");
    for (int column = 0; column < 7; ++column) {
      painter.setPen(column == 0 || column == 6 ? kGray : Qt::black);
      painter.drawText(QRect(left + column * kCell, top + kCell, kCell, kCell), Qt::AlignCenter,
                       kHeads[column]);
    }
    const DaySerial first = ToSerial(year_, month, 1);
    const int offset = WeekdayOf(first);
    for (int d = 1; d <= DaysInMonth(year_, month); ++d) {
      const DaySerial day = first + d - 1;
      // Counts cells from the Sunday of the first week. In a month starting on Saturday (offset 6)
      // the 2nd has place 7, the Sunday of the second week; its 31st has place 36, still in the
      // sixth and last row.
      const int place = offset + d - 1;
      const QRect cell(left + (place % 7) * kCell, top + (2 + place / 7) * kCell, kCell, kCell);
      const ArrangedDay* arranged = DayOf(day);
      const bool weekend = WeekdayOf(day) == 0 || WeekdayOf(day) == 6;
      if (arranged != nullptr) {
        painter.fillRect(cell.adjusted(1, 1, -1, -1), arranged->working ? kWorkingDay : kDayOff);
        painter.setPen(Qt::white);
      } else {
        painter.setPen(weekend ? kGray : Qt::black);
      }
      painter.drawText(cell, Qt::AlignCenter, QString::number(d));
      if (Frames(day)) {
        painter.setPen(QPen(kFrame, 2));
        // The outline is 15 pixels wide and the pen adds 2, so the frame stays inside its 18-pixel
        // cell.
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
      }
    }
  }
}

}  // namespace tallivo::ui
