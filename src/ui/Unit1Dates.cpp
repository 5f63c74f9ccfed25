// The 日期计算 page: a start date plus a number of days gives the end date,
// its weekday, the note for weekends and listed days, and the span; picking
// an end date works backwards to the number of days.
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <functional>
#include <optional>
#include <utility>

#include "core/amount.h"
#include "core/dates.h"
#include "core/texts.h"
#include "data/holidays.h"
#include "ui/Unit1.h"
#include "ui/messages.h"

namespace tallivo::ui {
namespace {

constexpr const char* kBadDayCount = "填写有误，系统恢复默认值";

// The month the calendar shows until the first computation.
const QDate kCalendarDesignDate{2012, 1, 9};
const QDate kSerialEpoch{1899, 12, 30};

const QStringList kCommonDeadlines = {
    " ",
    " 常用计算：",
    "1、一般公告开庭日。",
    " 60日（公告期）+30日（举证期限）+3",
    "（第三日）=93日;",
    "2、一般民事判决上诉期限内最后一日。",
    " 15日（上诉期）=15日;",
    "3、一般民事判决书生效日首日。",
    " 15日(上诉期)+1日（期满后首日）=16日",
    "",
};

// The spinner beside the day count. Only a step by the user (an arrow, the
// wheel) is a click; setting its position from the program is not.
class UpDown : public QSpinBox {
 public:
  UpDown(QWidget* parent, std::function<void()> on_click)
      : QSpinBox(parent), on_click_(std::move(on_click)) {}

  void stepBy(int steps) override {
    QSpinBox::stepBy(steps);
    on_click_();
  }

 private:
  std::function<void()> on_click_;
};

DaySerial SerialOf(const QDate& date) { return static_cast<DaySerial>(kSerialEpoch.daysTo(date)); }

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The day count as typed: decimal digits with an optional sign, 32 bits.
std::optional<std::int32_t> ParseDayCount(const QString& text) {
  return ParseInteger(text.toStdString());
}

}  // namespace

void TForm1::BuildDatePage() {
  QWidget* page = TabSheet2;
  const QFont caption_font = SongFont(13);

  Label7 = MakeLabel(page, "起始日(从第二日起计)", caption_font, kNavy, {16, 12, 176, 18});
  fromCalendar = new DatePicker(page);
  fromCalendar->setFont(TahomaFont(13));
  fromCalendar->setGeometry(16, 32, 150, 26);

  Label5 = MakeLabel(page, "间隔总天数", caption_font, kNavy, {16, 70, 176, 18});
  Edit2 = new QLineEdit("0", page);
  Edit2->setFont(SongFont(21, true));
  Edit2->setGeometry(16, 90, 130, 32);
  UpDown1 = new UpDown(page, [this] { Guarded(this, [this] { UpDown1Click(); }); });
  UpDown1->setGeometry(146, 90, 20, 32);
  UpDown1->setRange(0, 10000);
  UpDown1->setSingleStep(1);
  UpDown1->setValue(0);
  UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  UpDown1->setFocusPolicy(Qt::NoFocus);
  UpDown1->setToolTip("调整间隔天数");

  Label9 = MakeLabel(page, "截止日", caption_font, kNavy, {16, 134, 176, 18});
  GGdate = new DatePicker(page);
  GGdate->setFont(TahomaFont(13));
  GGdate->setGeometry(16, 154, 150, 26);

  Label13 = MakeLabel(page, "", SongFont(13, true), kMaroon, {16, 192, 52, 24});
  Label14 = MakeLabel(page, "", SongFont(19, true), Qt::red, {68, 189, 124, 28});
  Label2 = MakeLabel(page, "0年0个月0天", SongFont(15, true), Qt::black, {16, 236, 370, 22});

  // Display only: it follows the end date and takes no input.
  MonthCalendar1 = new QCalendarWidget(page);
  MonthCalendar1->setGeometry(196, 12, 196, 200);
  MonthCalendar1->setDateRange(GGdate->minimumDate(), GGdate->maximumDate());
  MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthCalendar1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  MonthCalendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
  MonthCalendar1->setFont(SongFont(12));
  MonthCalendar1->setStyleSheet(
      "#qt_calendar_navigationbar { background-color: rgb(128, 128, 0); }"
      "#qt_calendar_navigationbar QToolButton { color: white; font-weight: bold; }");
  MonthCalendar1->setEnabled(false);
  {
    // Disabled, yet drawn like an enabled one: the days of the month in black
    // (weekends in red) on white, the end date highlighted, the days of the
    // neighbouring months grey, the olive frame behind.
    QPalette palette = MonthCalendar1->palette();
    for (const QPalette::ColorRole role :
         {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight,
          QPalette::HighlightedText}) {
      palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    palette.setColor(QPalette::Window, kOlive);
    MonthCalendar1->setPalette(palette);
    MonthCalendar1->setAutoFillBackground(true);
    MonthCalendar1->setContentsMargins(3, 0, 3, 3);
    for (QAbstractItemView* view : MonthCalendar1->findChildren<QAbstractItemView*>()) {
      view->setPalette(palette);
    }
    QTextCharFormat workday;
    workday.setForeground(QColor(Qt::black));
    for (const Qt::DayOfWeek day : {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday,
                                    Qt::Friday}) {
      MonthCalendar1->setWeekdayTextFormat(day, workday);
    }
  }
  {
    const QSignalBlocker blocker(MonthCalendar1);
    MonthCalendar1->setSelectedDate(kCalendarDesignDate);
    MonthCalendar1->setCurrentPage(kCalendarDesignDate.year(), kCalendarDesignDate.month());
  }

  Memo2 = new QPlainTextEdit(page);
  Memo2->setGeometry(400, 12, 212, 200);
  Memo2->setReadOnly(true);
  Memo2->setFont(SongFont(11));
  Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetBackground(Memo2, palette().color(QPalette::Button));
  Memo2->setPlainText(kCommonDeadlines.join('\n'));

  connect(fromCalendar, &DatePicker::userChanged, this,
          [this] { Guarded(this, [this] { SpeedButton1Click(); }); });
  connect(Edit2, &QLineEdit::textChanged, this,
          [this] { Guarded(this, [this] { SpeedButton1Click(); }); });
  connect(Edit2, &QLineEdit::returnPressed, this,
          [this] { Guarded(this, [this] { Edit2KeyPress(Qt::Key_Return); }); });
  connect(GGdate, &DatePicker::userChanged, this,
          [this] { Guarded(this, [this] { SpeedButton14Click(); }); });
}

// Forward: from the start date and the day count to the end date.
void TForm1::SpeedButton1Click() {
  if (Edit2->text().isEmpty()) {
    Label2->setText(QString());
    return;
  }
  Label14->setText(QString());

  const std::optional<std::int32_t> days = ParseDayCount(Edit2->text());
  const QDate start = fromCalendar->date();
  const QDate end = days ? start.addDays(*days) : QDate();
  const bool fits = end.isValid() && end >= GGdate->minimumDate() &&
                    end <= GGdate->maximumDate() && end >= MonthCalendar1->minimumDate() &&
                    end <= MonthCalendar1->maximumDate();
  if (!fits) {
    Messages::Current().ShowMessage(this, kBadDayCount);
    Edit2->setText("0");  // computes again with no days: the end is the start
    UpDown1->setValue(0);
    return;
  }

  GGdate->SetDate(end);
  const DaySerial s = SerialOf(start);
  const DaySerial e = SerialOf(end);
  const std::string_view weekday = ChineseWeekdayName(e);
  Label13->setText(Text(weekday));
  Label14->setText(Text(data::DayNote(SetIni.get(), weekday, FormatCompactDate(e))));
  Label2->setText(Text(SpanText(SpanYMD(s, e))));
  {
    const QSignalBlocker blocker(MonthCalendar1);
    MonthCalendar1->setSelectedDate(end);
  }
  // Beyond 0 … 10000 the spinner rests at its nearer end.
  UpDown1->setValue(ParseDayCount(Edit2->text()).value_or(*days));
}

// Backward: from the start and end dates to the day count.
void TForm1::SpeedButton14Click() {
  const QDate start = fromCalendar->date();
  const QDate end = GGdate->date();
  if (end < start) {
    Label2->setText(QString::fromUtf8(texts::kEndBeforeStart.data(),
                                      static_cast<qsizetype>(texts::kEndBeforeStart.size())));
    return;
  }
  const DaySerial s = SerialOf(start);
  const DaySerial e = SerialOf(end);
  const DaySerial days = e - s;
  Label2->setText(Text(SpanText(SpanYMD(s, e))));
  // A new count runs the forward computation at once, which brings the
  // weekday, the note and the calendar up to date.
  Edit2->setText(QString::number(days));
  UpDown1->setValue(days);
  const QSignalBlocker blocker(MonthCalendar1);
  MonthCalendar1->setSelectedDate(end);
}

void TForm1::Edit2KeyPress(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == '\r') {
    Edit2->setText(QString());
    Edit2->setFocus();
  }
}

void TForm1::UpDown1Click() { Edit2->setText(QString::number(UpDown1->value())); }

}  // namespace tallivo::ui
