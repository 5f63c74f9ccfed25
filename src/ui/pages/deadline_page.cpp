#include "ui/pages/deadline_page.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "core/readers.h"
#include "core/dates.h"
#include "core/holidays.h"
#include "core/periods.h"
#include "core/texts.h"
#include "data/calculation_data.h"
#include "data/ini_file.h"
#include "data/paths.h"
#include "data/today.h"
#include "ui/messages.h"
#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"

namespace tallivo::ui {
namespace {

constexpr const char* kBadDayCount = "填写有误，系统恢复默认值";

// How the calendar marks the days of the holiday lists: the days off, and
// the weekend days made working days.
QTextCharFormat ListedDayOffFormat() {
  QTextCharFormat format;
  format.setForeground(QColor(Qt::red));
  format.setBackground(QColor(255, 205, 205));
  format.setFontWeight(QFont::Bold);
  return format;
}
QTextCharFormat ListedWorkingDayFormat() {
  QTextCharFormat format;
  format.setForeground(kNavy);
  format.setBackground(QColor(200, 222, 255));
  format.setFontWeight(QFont::Bold);
  return format;
}

// 公告送达 is 30 days since the revision of 2021 (民诉法第九十五条), and the
// time limit for evidence of the ordinary procedure at least 15 days
// (民诉法解释第九十九条); articles of 民事诉讼法 as revised in 2023.
const QStringList kCommonDeadlines = {
    " ",
    " 常用计算：",
    "1、一般公告开庭日。",
    " 30日（公告期）+15日（举证期限）+3",
    "（第三日）=48日;",
    "（民诉法第95条、民诉法解释第99条）",
    "2、一般民事判决上诉期限内最后一日。",
    " 15日（上诉期）=15日;",
    "（民诉法第171条）",
    "3、一般民事判决书生效日首日。",
    " 15日(上诉期)+1日（期满后首日）=16日",
    "（民诉法第171条）",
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

// The day count as typed: decimal digits with an optional sign, 32 bits.
std::optional<std::int32_t> ParseDayCount(const QString& text) {
  return ParseInteger(text.toStdString()).optional();
}

}  // namespace

DeadlinePage::DeadlinePage(const std::unique_ptr<data::IniFile>& data_file)
    : dataFile_(data_file) {
  QWidget* page = this;
  const QFont caption_font = SongFont(13);

  MakeLabel(page, "起始日(从第二日起计)", caption_font, kNavy, {16, 12, 176, 18})
      ->setObjectName("startCaption");
  startPicker_ = new DatePicker(page);
  startPicker_->setObjectName("deadlineStart");
  startPicker_->setFont(TahomaFont(13));
  startPicker_->setGeometry(16, 32, 150, 26);

  countCaption_ = MakeLabel(page, "间隔总天数", caption_font, kNavy, {16, 70, 176, 18});
  countCaption_->setObjectName("dayCountCaption");
  dayCountEdit_ = new QLineEdit("0", page);
  dayCountEdit_->setObjectName("dayCountEdit");
  dayCountEdit_->setFont(SongFont(21, true));
  dayCountEdit_->setGeometry(16, 90, 100, 32);
  dayCountSpinner_ = new UpDown(page, [this] { Guarded(this, [this] { StepDayCount(); }); });
  dayCountSpinner_->setObjectName("dayCountSpinner");
  dayCountSpinner_->setGeometry(116, 90, 20, 32);
  dayCountSpinner_->setRange(0, 10000);
  dayCountSpinner_->setSingleStep(1);
  dayCountSpinner_->setValue(0);
  dayCountSpinner_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  dayCountSpinner_->setFocusPolicy(Qt::NoFocus);
  dayCountSpinner_->setToolTip("调整间隔天数");
  // The count is of days (the default), months or years.
  periodUnit_ = new QComboBox(page);
  periodUnit_->setObjectName("periodUnit");
  periodUnit_->setFont(SongFont(15, true));
  periodUnit_->setGeometry(140, 90, 52, 32);
  for (const std::string_view unit : kPeriodUnitNames) periodUnit_->addItem(FromUtf8(unit));
  periodUnit_->setCurrentIndex(static_cast<int>(PeriodUnit::kDays));
  // The statutory periods, on the caption's line beside the count.
  periods_ = new QToolButton(page);
  periods_->setObjectName("statutoryPeriods");
  periods_->setText("法定期间");
  periods_->setFont(SongFont(12));
  periods_->setGeometry(120, 68, 72, 20);
  periods_->setPopupMode(QToolButton::InstantPopup);
  periods_->setToolTip("选择法定期间，填入间隔和单位");
  auto* period_menu = new QMenu(periods_);
  period_menu->setObjectName("statutoryPeriodMenu");
  period_menu->setFont(SongFont(12));
  for (const StatutoryPeriod& period : StatutoryPeriods()) {
    // The article in the shortcut column, right of the name.
    QAction* action =
        period_menu->addAction(FromUtf8(PeriodTitle(period)) + '\t' + FromUtf8(period.article));
    action->setObjectName(FromUtf8(period.key));
    ConnectGuarded(this, action, &QAction::triggered, [this, period] { PickPeriod(period); });
  }
  periods_->setMenu(period_menu);

  MakeLabel(page, "截止日", caption_font, kNavy, {16, 134, 176, 18})->setObjectName("endCaption");
  endPicker_ = new DatePicker(page);
  endPicker_->setObjectName("deadlineEnd");
  endPicker_->setFont(TahomaFont(13));
  endPicker_->setGeometry(16, 154, 150, 26);

  weekday_ = MakeLabel(page, "", SongFont(13, true), kMaroon, {16, 192, 52, 24});
  weekday_->setObjectName("weekday");
  dayNote_ = MakeLabel(page, "", SongFont(19, true), Qt::red, {68, 189, 124, 28});
  dayNote_->setObjectName("dayNote");
  // The working day a period that ends on a day off runs on to, and the year
  // whose holidays no list holds yet.
  rollOver_ = MakeLabel(page, "", SongFont(13, true), Qt::red, {16, 214, 596, 20});
  rollOver_->setObjectName("rollOver");
  span_ = MakeLabel(page, "0年0个月0天", SongFont(15, true), Qt::black, {16, 236, 370, 22});
  span_->setObjectName("span");
  periodBasis_ = MakeLabel(page, "", SongFont(13, true), kNavy, {16, 260, 596, 20});
  periodBasis_->setObjectName("periodBasis");
  // The name of a count of one's own goes on the sheet, one line of at most
  // 200 characters without control characters, as the case fields.
  QLabel* name_caption = MakeLabel(page, "期间名称", SongFont(12), kNavy, {392, 240, 50, 18});
  periodName_ = new QLineEdit(page);
  periodName_->setObjectName("periodName");
  periodName_->setFont(SongFont(12));
  periodName_->setGeometry(442, 237, 102, 22);
  periodName_->setPlaceholderText("如：举证期限");
  periodName_->setToolTip("自定间隔的期间名称，写入计算书");
  periodName_->setMaxLength(static_cast<int>(kCaseFieldMaxChars));
  periodName_->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[^\\x00-\\x1f\\x7f]*"), periodName_));

  // Display only: it follows the end date and takes no input.
  calendar_ = new QCalendarWidget(page);
  calendar_->setObjectName("calendar");
  calendar_->setGeometry(196, 12, 196, 200);
  calendar_->setDateRange(endPicker_->minimumDate(), endPicker_->maximumDate());
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // A month the user pages to gets its marks too (a computation's month is
  // marked by ShowOnCalendar).
  connect(calendar_, &QCalendarWidget::currentPageChanged, this, &DeadlinePage::MarkListedDays);
  calendar_->setLocale(ChineseLocale());
  calendar_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  calendar_->setFirstDayOfWeek(Qt::Sunday);
  calendar_->setFont(SongFont(12));
  calendar_->setStyleSheet(
      "#qt_calendar_navigationbar { background-color: rgb(128, 128, 0); }"
      "#qt_calendar_navigationbar QToolButton { color: white; font-weight: bold; }");
  calendar_->setEnabled(false);
  {
    // Disabled, yet drawn like an enabled one: the days of the month in black
    // (weekends in red) on white, the end date highlighted, the days of the
    // neighbouring months grey, the olive frame behind.
    QPalette palette = calendar_->palette();
    for (const QPalette::ColorRole role :
         {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight,
          QPalette::HighlightedText}) {
      palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    palette.setColor(QPalette::Window, kOlive);
    calendar_->setPalette(palette);
    calendar_->setAutoFillBackground(true);
    calendar_->setContentsMargins(3, 0, 3, 3);
    for (QAbstractItemView* view : calendar_->findChildren<QAbstractItemView*>()) {
      view->setPalette(palette);
    }
    QTextCharFormat workday;
    workday.setForeground(QColor(Qt::black));
    for (const Qt::DayOfWeek day : {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday,
                                    Qt::Friday}) {
      calendar_->setWeekdayTextFormat(day, workday);
    }
  }

  auto* common_deadlines = new QPlainTextEdit(page);
  common_deadlines->setObjectName("commonDeadlines");
  common_deadlines->setGeometry(400, 12, 212, 200);
  common_deadlines->setReadOnly(true);
  common_deadlines->setFont(SongFont(11));
  common_deadlines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  common_deadlines->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  common_deadlines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetBackground(common_deadlines, palette().color(QPalette::Button));
  common_deadlines->setPlainText(kCommonDeadlines.join('\n'));

  ConnectGuarded(this, startPicker_, &DatePicker::userChanged, &DeadlinePage::ComputeForward);
  ConnectGuarded(this, dayCountEdit_, &QLineEdit::textChanged, &DeadlinePage::ComputeForward);
  ConnectGuarded(this, dayCountEdit_, &QLineEdit::returnPressed, &DeadlinePage::ClearDayCount);
  ConnectGuarded(this, periodUnit_, &QComboBox::currentIndexChanged, &DeadlinePage::ComputeForward);
  ConnectGuarded(this, endPicker_, &DatePicker::userChanged, &DeadlinePage::ComputeBackward);
  // Which way the sheet reads: these run after the computations above (a new
  // day count from an end date runs the forward one inside the backward one).
  connect(startPicker_, &DatePicker::userChanged, this, [this] { endPicked_ = false; });
  connect(dayCountEdit_, &QLineEdit::textChanged, this, [this] { endPicked_ = false; });
  connect(endPicker_, &DatePicker::userChanged, this, [this] { endPicked_ = true; });
  QWidget* sheet_button = AddSheetActions(page, {548, 238, 62, 22});
  // A larger window: the lines under the result and the common periods get
  // the width, the sheet's button and the name stay at the right.
  for (QWidget* line : {static_cast<QWidget*>(rollOver_), static_cast<QWidget*>(periodBasis_),
                        static_cast<QWidget*>(common_deadlines)}) {
    stretch_.Add(line, Stretch::kWider);
  }
  for (QWidget* right : {sheet_button, static_cast<QWidget*>(name_caption),
                         static_cast<QWidget*>(periodName_)}) {
    stretch_.Add(right, Stretch::kRight);
  }

  const QDate today = ToQDate(data::Today());
  endPicker_->SetDate(today);
  startPicker_->SetDate(today);
  // Today's month, marked from the built-in lists until a computation reads
  // the data file's too.
  ShowOnCalendar(today);
}

// Forward: from the start date and the count to the end date.
void DeadlinePage::ComputeForward() {
  // A date being typed that is no date yet: the result stays as it is.
  if (AnyDatePending(*this)) return;
  const auto unit = static_cast<PeriodUnit>(periodUnit_->currentIndex());
  // A count of months or years is no number of days.
  countCaption_->setText(unit == PeriodUnit::kDays ? "间隔总天数" : "间隔");
  // A count or a unit of the user's own is no longer the period picked.
  if (period_ && (unit != period_->unit ||
                  dayCountEdit_->text() != QString::number(period_->count))) {
    period_.reset();
  }
  periodBasis_->setText(period_ ? FromUtf8(PeriodLine(*period_)) : QString());
  periodName_->setEnabled(!period_);  // a statutory period names itself
  if (dayCountEdit_->text().isEmpty()) {
    span_->setText(QString());
    shown_.reset();
    return;
  }
  dayNote_->setText(QString());

  const std::optional<std::int32_t> days = ParseDayCount(dayCountEdit_->text());
  const QDate start = startPicker_->date();
  const std::optional<DaySerial> end_serial =
      days ? AddPeriod(ToDaySerial(start), *days, unit) : std::nullopt;
  const QDate end = end_serial ? ToQDate(*end_serial) : QDate();
  const bool fits = end.isValid() && end >= endPicker_->minimumDate() &&
                    end <= endPicker_->maximumDate() && end >= calendar_->minimumDate() &&
                    end <= calendar_->maximumDate();
  if (!fits) {
    Messages::Current().ShowMessage(this, kBadDayCount);
    dayCountEdit_->setText("0");  // computes again with no days: the end is the start
    dayCountSpinner_->setValue(0);
    return;
  }

  endPicker_->SetDate(end);
  // The data file is read once, so both lists come from one state of it.
  const CalculationData tables = data::ReadCalculationDataOrBuiltIn(dataFile_.get());
  holidays_ = tables.holidays();
  shown_ = DescribeDeadline(ToDaySerial(start), *end_serial,
                            DeadlineCount{dayCountEdit_->text().toStdString(), unit, period_},
                            holidays_, tables.today());
  const EndDateNotes& notes = shown_->notes;
  weekday_->setText(FromUtf8(notes.weekday));
  dayNote_->setText(FromUtf8(notes.note));
  rollOver_->setText(FromUtf8(RollOverLine(notes)));
  span_->setText(FromUtf8(SpanText(shown_->span)));
  ShowOnCalendar(end);
  // Beyond 0 … 10000 the spinner rests at its nearer end.
  dayCountSpinner_->setValue(ParseDayCount(dayCountEdit_->text()).value_or(*days));
}

// Backward: from the start and end dates to the day count.
void DeadlinePage::ComputeBackward() {
  if (AnyDatePending(*this)) return;
  const QDate start = startPicker_->date();
  const QDate end = endPicker_->date();
  if (end < start) {
    // The count, its unit and the notes still describe the last end date.
    span_->setText(FromUtf8(texts::kEndBeforeStart));
    shown_.reset();
    return;
  }
  // A picked end date is a number of days.
  const bool was_in_days = periodUnit_->currentIndex() == static_cast<int>(PeriodUnit::kDays);
  {
    const QSignalBlocker blocker(periodUnit_);
    periodUnit_->setCurrentIndex(static_cast<int>(PeriodUnit::kDays));
  }
  countCaption_->setText("间隔总天数");
  const DaySerial s = ToDaySerial(start);
  const DaySerial e = ToDaySerial(end);
  const DaySerial days = e - s;
  span_->setText(FromUtf8(SpanText(SpanYMD(s, e))));
  // A new count runs the forward computation at once, which brings the
  // weekday, the note, the roll-over and the calendar up to date. The same
  // count read in days where it was months or years leaves the text as it
  // is, so that computation is run here; so it is when an end picked before
  // the start has left no deadline shown.
  const QString count = QString::number(days);
  const bool same_count = dayCountEdit_->text() == count;
  dayCountEdit_->setText(count);
  if (same_count && (!was_in_days || !shown_)) ComputeForward();
  dayCountSpinner_->setValue(days);
  ShowOnCalendar(end);
}

void DeadlinePage::ShowOnCalendar(const QDate& day) {
  {
    const QSignalBlocker blocker(calendar_);
    calendar_->setSelectedDate(day);
  }
  MarkListedDays(calendar_->yearShown(), calendar_->monthShown());
}

void DeadlinePage::MarkListedDays(int year, int month) {
  // The marks of the month shown and of the neighbouring days it shows; the
  // lists may have changed since another month was marked.
  calendar_->setDateTextFormat(QDate(), QTextCharFormat());
  const QDate first(year, month, 1);
  for (QDate shown = first.addDays(-7); shown < first.addDays(42); shown = shown.addDays(1)) {
    const std::string_view note = holidays_.Note(ToDaySerial(shown));
    if (note == kHolidayNote) {
      calendar_->setDateTextFormat(shown, ListedDayOffFormat());
    } else if (note == kWorkingDayNote) {
      calendar_->setDateTextFormat(shown, ListedWorkingDayFormat());
    }
  }
}

// Enter empties the day count for the next one.
void DeadlinePage::ClearDayCount() {
  dayCountEdit_->setText(QString());
  dayCountEdit_->setFocus();
}

void DeadlinePage::PickPeriod(const StatutoryPeriod& period) {
  period_ = period;
  {
    const QSignalBlocker blocker(periodUnit_);
    periodUnit_->setCurrentIndex(static_cast<int>(period.unit));
  }
  // A new count computes at once; the same count (of another unit) does not.
  const QString count = QString::number(period.count);
  const bool same_count = dayCountEdit_->text() == count;
  dayCountEdit_->setText(count);
  if (same_count) ComputeForward();
  endPicked_ = false;
}

void DeadlinePage::StepDayCount() { dayCountEdit_->setText(QString::number(dayCountSpinner_->value())); }

std::optional<Sheet> DeadlinePage::CurrentSheet() const {
  if (!shown_) return std::nullopt;
  if (!endPicked_) {
    Deadline forward = *shown_;
    if (forward.count) forward.count->period_name = periodName_->text().toStdString();
    return DeadlineSheet(forward, SheetToday());
  }
  // A picked end date: the days are the result.
  Deadline backward = *shown_;
  backward.count.reset();
  return DeadlineSheet(backward, SheetToday());
}

}  // namespace tallivo::ui
