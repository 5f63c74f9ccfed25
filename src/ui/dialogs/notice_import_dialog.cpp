/*
 * Turns the text of a holiday notice and a year into a preview and, on 确定, into an edit of the
 * data file. An edit of the text, an opened file or a change of year all lead to ReadNoticeText,
 * which compares the notice with the arrangement in force and refills the title, calendar and
 * report. It leaves its result in arrangement_, which CanSave and Save rely on. That field is
 * filled only when the whole reading succeeded and changes something, so Save never has to judge
 * the notice again.
 */
#include "ui/dialogs/notice_import_dialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <stdexcept>

#include "data/calculation_data.h"
#include "data/data_file_edits.h"
#include "data/ini_file.h"
#include "data/paths.h"
#include "data/read_file.h"
#include "data/utf8_path.h"
#include "ui/messages.h"
#include "ui/widgets.h"
#include "ui/widgets/year_calendar.h"

namespace tallivo::ui {
namespace {

// The year is written only where it differs from the notice's: for 2025, 30 December 2024 gives
// "2024年12月30日" and 1 January 2025 gives "1月1日".
QString DayText(DaySerial day, int year) {
  const CivilDate d = FromSerial(day);
  const QString month_day = QString("%1月%2日").arg(d.month).arg(d.day);
  return d.year == year ? month_day : QString("%1年").arg(d.year) + month_day;
}

// "2月5日至2月13日、2月15日": the days as runs of consecutive days.
QString DaysText(const std::vector<DaySerial>& days, int year) {
  QStringList runs;
  // Each pass takes one run, i its first day and j its last. For the 5th, 6th, 7th and 9th, j
  // stops at index 2, then i restarts at 3 for a run of one. Days join only when each is exactly
  // one after the last, so the list has to be ascending; a repeated day would begin a new run.
  for (std::size_t i = 0; i < days.size();) {
    std::size_t j = i;
    while (j + 1 < days.size() && days[j + 1] == days[j] + 1) ++j;
    runs << (j == i ? DayText(days[i], year) : DayText(days[i], year) + "至" + DayText(days[j], year));
    i = j + 1;
  }
  return runs.join("、");
}

// A line number of 0 or less means the place is not known, and the prefix is left out.
QString Where(const NoticeText& piece) {
  return piece.line > 0 ? QString("第%1行：").arg(piece.line) : QString();
}

// A notice's file as text: UTF-8, or GBK where it is not.
QString NoticeFileText(const QString& path) {
  const data::FileContent file = data::ReadWholeFile(data::PathFromUtf8(path.toStdString()));
  if (file.refusal != data::ReadRefusal::kNone) {
    throw std::runtime_error("无法读取通知 " + path.toStdString() + "：" + data::ReadProblemText(file));
  }
  // The size is checked in bytes and before decoding, so an oversized file never reaches the text
  // field; a file of exactly kMaxNoticeBytes still passes.
  if (file.text.size() > kMaxNoticeBytes) {
    throw std::runtime_error("无法读取通知 " + path.toStdString() + "：文件过大，不是一份通知");
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoder does its work when its result is converted to QString, so hasError() can be asked
  // only after this line. The GBK attempt starts again from the raw bytes, because the failed text
  // already has replacement characters in it.
  const QString text = utf8(QByteArrayView(file.text.data(), static_cast<qsizetype>(file.text.size())));
  return utf8.hasError() ? data::DecodeGbk(file.text) : text;
}

}  // namespace

// The dialog keeps a reference to the caller's pointer, not a copy, so that pointer has to outlive
// the dialog.
NoticeImportDialog::NoticeImportDialog(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file,
                                       int year)
    : QDialog(parent), dataFile_(data_file) {
  setObjectName("noticeImportDialog");
  setWindowTitle("导入节假日安排通知");
  setFont(SongFont(12));
  fileQuestion_ = [](QWidget* owner) {
    return QFileDialog::getOpenFileName(owner, "打开通知", QString(), "文本文件 (*.txt);;所有文件 (*)");
  };

  year_ = new QSpinBox;
  year_->setObjectName("noticeYear");
  year_->setRange(1900, 9998);
  year_->setValue(year);
  year_->setSuffix("年");
  auto* open = new QPushButton("打开文件…");
  open->setObjectName("noticeOpen");
  title_ = new QLabel;
  title_->setObjectName("noticeTitle");
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("安排年份"));
  top->addWidget(year_);
  top->addWidget(open);
  top->addWidget(title_, 1);

  text_ = new QPlainTextEdit;
  text_->setObjectName("noticeText");
  text_->setPlaceholderText("将国务院办公厅通知的全文粘贴在此处，或打开保存通知的文本文件。");
  text_->setMinimumWidth(340);
  calendar_ = new YearCalendar;
  calendar_->setObjectName("noticeCalendar");
  calendar_->setFixedSize(calendar_->sizeHint());
  result_ = new QPlainTextEdit;
  result_->setObjectName("noticeResult");
  result_->setReadOnly(true);
  auto* legend = MakeLabel(nullptr, "红：放假　蓝：调休上班　橙框：与现有安排不同", SongFont(12), kGray,
                           {});
  // The text and what it gives on the left, the year on the right.
  auto* left = new QVBoxLayout;
  left->addWidget(text_, 1);
  left->addWidget(result_, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(calendar_);
  right->addWidget(legend);
  right->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 1);
  middle->addLayout(right);

  saveButton_ = new QPushButton("确定");
  saveButton_->setObjectName("noticeSave");
  auto* cancel = new QPushButton("取消");
  cancel->setObjectName("noticeCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveButton_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  resize(880, 640);

  // Connected only now, when all the widgets exist: ReadNoticeText writes to the title, calendar,
  // report and button, and setting the year above would already have called it. The call at the
  // end gives the first display.
  ConnectGuarded(this, text_, &QPlainTextEdit::textChanged, &NoticeImportDialog::ReadNoticeText);
  ConnectGuarded(this, year_, &QSpinBox::valueChanged, &NoticeImportDialog::ReadNoticeText);
  ConnectGuarded(this, open, &QPushButton::clicked, &NoticeImportDialog::OpenFile);
  ConnectGuarded(this, saveButton_, &QPushButton::clicked, &NoticeImportDialog::Save);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  ReadNoticeText();
}

void NoticeImportDialog::ReadNoticeText() {
  const int year = year_->value();
  // Dropped before anything else, so that leaving early, by the return for blank text or by an
  // exception, cannot keep an arrangement from an earlier text or year.
  arrangement_.reset();
  const CalculationData tables = data::ReadCalculationDataOrBuiltIn(dataFile_.get());
  const std::vector<ArrangedDay> current = tables.holidays().Arrangement(year);
  const std::string text = text_->toPlainText().toStdString();
  QStringList lines;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    title_->clear();
    calendar_->Show(year, current);
    lines << QString("现有的%1年安排：%2。").arg(year).arg(current.empty() ? "未收录" : "如日历所示");
    result_->setPlainText(lines.join('\n'));
    saveButton_->setEnabled(false);
    return;
  }
  const NoticeReading notice = ReadNotice(text, year);
  title_->setText(FromUtf8(notice.title));
  const NoticeOutcome outcome = ArrangementAfterNotice(current, notice);
  const std::vector<ArrangementChange> changes = ArrangementChanges(current, outcome.days);
  std::vector<DaySerial> changed;
  for (const ArrangementChange& change : changes) changed.push_back(change.day);
  // A notice that is not readable leaves the calendar on the existing arrangement with nothing
  // framed, though the outcome has been worked out for the report.
  calendar_->Show(year, notice.Readable() ? outcome.days : current, notice.Readable() ? changed : std::vector<DaySerial>{});

  for (const NoticeText& fault : notice.faults) {
    lines << "有误：" + Where(fault) + FromUtf8(fault.reason);
  }
  if (!notice.unread.empty()) lines << "未能读取（请核对后改正或删去，再保存）：";
  for (const NoticeText& unread : notice.unread) {
    lines << "  " + Where(unread) + FromUtf8(unread.text) + "（" + FromUtf8(unread.reason) + "）";
  }
  for (const NoticeText& passed : notice.passed_over) {
    lines << "未计入：" + FromUtf8(passed.text) + "（" + FromUtf8(passed.reason) + "）";
  }
  for (const std::string& problem : outcome.problems) lines << "无法应用：" + FromUtf8(problem);
  for (const NoticeHoliday& holiday : notice.holidays) {
    QString line = FromUtf8(holiday.name) + "：";
    if (!holiday.days_off.empty()) line += DaysText(holiday.days_off, year) + "放假";
    if (holiday.extended_to) line += "假期延长至" + DayText(*holiday.extended_to, year);
    if (!holiday.working_days.empty()) line += "；" + DaysText(holiday.working_days, year) + "上班";
    if (!holiday.moved_working_days.empty()) {
      line += "（" + DaysText(holiday.moved_working_days, year) + "的公休日调至假期之内，按上班计）";
    }
    lines << line;
  }
  if (!notice.holidays.empty()) {
    // Put in front of the lines already gathered, so the count heads the report even when faults
    // or unread text follow.
    lines.insert(0, QString("读到%1个节日。").arg(notice.holidays.size()));
  }
  // Saving asks for more than the preview does: unread text or a problem in applying the notice
  // also rules it out.
  const bool readable = notice.Readable() && notice.unread.empty() && outcome.problems.empty();
  if (readable && changes.empty()) {
    lines << QString("与现有的%1年安排相同，无需保存。").arg(year);
  } else if (readable) {
    lines << QString("保存后%1年的安排如日历所示，与现有安排相比：").arg(year);
    for (const ArrangementChange& change : changes) {
      lines << "  " + DayText(change.day, year) + " " + FromUtf8(ChineseWeekdayName(change.day)) + "：" +
                   FromUtf8(ArrangementChangeText(change));
    }
    // The only place the field is filled, so a value here means a clean reading with at least one
    // change.
    arrangement_ = outcome.days;
  }
  result_->setPlainText(lines.join('\n'));
  saveButton_->setEnabled(CanSave());
}

bool NoticeImportDialog::CanSave() const { return arrangement_.has_value() && dataFile_ != nullptr; }

void NoticeImportDialog::OpenFile() {
  const QString path = fileQuestion_(this);
  if (path.isEmpty()) return;
  // Setting the text emits textChanged, which runs ReadNoticeText. A file that cannot be read
  // throws before this, and the text field keeps what it had.
  text_->setPlainText(NoticeFileText(path));
}

void NoticeImportDialog::Save() {
  if (!CanSave()) return;
  // The year still belongs to arrangement_, since changing it reads the notice again.
  const int year = year_->value();
  const std::vector<ArrangedDay> days = *arrangement_;
  // If the edit throws, neither the signal nor accept() is reached, and the dialog stays open with
  // its text.
  data::EditDataFile(*dataFile_,
                     [&](std::string_view content) { return data::WithArrangement(content, year, days); });
  emit saved(year);
  accept();
}

}  // namespace tallivo::ui
