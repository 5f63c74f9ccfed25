/*
 * Shows the calculation tables in effect and writes the user's additions and removals into the
 * per-user data file. The constructor builds three tabs and then calls Refresh, which reads the
 * tables and refills the widgets; a save, a removal or a finished import ends in Refresh followed
 * by dataChanged. CheckEntry runs as the LPR form is edited and leaves a valid entry in entry_,
 * which is what SaveEntry writes. Edits made here go through data::EditDataFile, which is given a
 * function from the file's old content to its new content.
 */
#include "ui/dialogs/data_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <set>
#include <stdexcept>

#include "core/money.h"
#include "core/texts.h"
#include "data/calculation_data.h"
#include "data/data_file_edits.h"
#include "data/ini_file.h"
#include "data/paths.h"
#include "data/read_file.h"
#include "data/site.h"
#include "data/utf8_path.h"
#include "ui/dialogs/notice_import_dialog.h"
#include "ui/messages.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/year_calendar.h"

namespace tallivo::ui {
namespace {

QString DateText(DaySerial day) {
  const CivilDate d = FromSerial(day);
  return FromUtf8(texts::ChineseDate(d.year, d.month, d.day));
}

QString DateText(const QDate& date) { return DateText(ToDaySerial(date)); }

// "内置88期、用户录入1期": how many entries came from where, in the order of
// the sources.
QString SourcesText(const std::map<EntrySource, int>& counts, const QString& unit) {
  QStringList parts;
  // The map iterates in key order, so the order of the EntrySource enumerators is the order of the
  // words. A source that was never counted has no key and is not mentioned.
  for (const auto& [source, count] : counts) {
    parts << FromUtf8(EntrySourceText(source)) + QString::number(count) + unit;
  }
  return parts.join("、");
}

QTableWidgetItem* Cell(const QString& text, bool right = false) {
  auto* item = new QTableWidgetItem(text);
  // Leaving out Qt::ItemIsEditable keeps a double click from opening an editor, while the cell can
  // still be selected, which the handlers reading selectedItems() rely on.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTableWidget* MakeTable(const char* object_name, const QStringList& headings) {
  auto* table = new QTableWidget(0, static_cast<int>(headings.size()));
  table->setObjectName(object_name);
  table->setHorizontalHeaderLabels(headings);
  table->verticalHeader()->setVisible(false);
  // Whole rows, one at a time: the handlers take the row of the first selected item as the row the
  // user means.
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->setDefaultSectionSize(20);
  return table;
}

// The sources of the days of an arrangement.
std::map<EntrySource, int> SourceCounts(const std::vector<ArrangedDay>& days) {
  std::map<EntrySource, int> counts;
  // operator[] starts a source not met before at zero, so the map holds just the sources that
  // occur.
  for (const ArrangedDay& day : days) ++counts[day.source];
  return counts;
}

// The dialog that shows what a data file would add or change, and saves it
// on 确定.
class ImportPreview : public QDialog {
 public:
  // `save` is kept until 确定 is clicked, possibly long after the caller has returned, so whatever
  // it captures must still be valid then.
  ImportPreview(QWidget* parent, const QString& path, const std::vector<std::string>& changes,
                std::function<void()> save)
      : QDialog(parent), save_(std::move(save)) {
    setObjectName("dataImportPreview");
    setWindowTitle("导入数据文件");
    setFont(SongFont(12));
    auto* text = new QPlainTextEdit;
    text->setObjectName("dataImportChanges");
    text->setReadOnly(true);
    QStringList lines{"导入 " + path + " 将新增或更正：", ""};
    for (const std::string& change : changes) lines << FromUtf8(change);
    text->setPlainText(lines.join('\n'));
    auto* ok = new QPushButton("确定");
    ok->setObjectName("dataImportSave");
    auto* cancel = new QPushButton("取消");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Setting the layout on the dialog makes the dialog the parent of the widgets created above
    // without one, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    resize(520, 360);
    ConnectGuarded(this, ok, &QPushButton::clicked, [this] {
      // Saving comes before accept(): a save that throws skips the accept, so the preview is not
      // closed as if the data had been taken.
      save_();
      accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  }

 private:
  std::function<void()> save_;
};

}  // namespace

// The check file's existence stands for the site having answered, and its modification date for
// the day of that answer. Both files are opened here by path, so the function needs no dialog.
QString UpdateCheckText(const QString& session) {
  QStringList lines;
  if (!session.isEmpty()) lines << "本次启动后的检查：" + session;
  const QString check_path = data::DataDirectory() + "/" + data::kCheckFileName;
  const QFileInfo check(check_path);
  if (!check.isFile()) {
    const QUrl site = data::SiteBase();
    lines << "尚无网站答复过的更新检查（更新网站：" + site.authority() + site.path() + "）。";
    return lines.join('\n');
  }
  const data::IniFile check_file(data::ToPath(check_path));
  const data::IniFile data_file(data::ToPath(data::DataDirectory() + "/" + data::kDataFileName));
  QString result;
  if (!check_file.ReadBool("a1", "chk", false)) {
    result = "网站未在服务";
  } else {
    // The differing defaults keep two missing version numbers from passing for an up-to-date file.
    // Only equality counts as up to date: offered 7 against local 8 is worded as an offer of
    // version 7 too.
    const int offered = check_file.ReadInteger("ad", "num", 1);
    const int local = data_file.ReadInteger("ad", "num", 0);
    result = offered == local ? QString("网站在服务，数据文件为最新（第%1版）").arg(local)
                              : QString("网站在服务，提供第%1版数据文件（本机第%2版）").arg(offered).arg(local);
  }
  lines << "上次网站答复的更新检查：" + DateText(check.lastModified().date()) + "，" + result + "。";
  return lines.join('\n');
}

// dataFile_ is a reference to the caller's unique_ptr, not a copy, so that unique_ptr must outlive
// the dialog. If it is later given another file or null, the next use here sees that.
DataDialog::DataDialog(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file,
                       std::function<QString()> update_check)
    : QDialog(parent), dataFile_(data_file), updateCheck_(std::move(update_check)) {
  setObjectName("dataDialog");
  setWindowTitle("数据");
  setFont(SongFont(12));
  // The default way to ask for a file, replaceable through SetFileQuestion. A cancelled file
  // dialog returns an empty string, which ImportDataFile takes as nothing chosen.
  fileQuestion_ = [](QWidget* owner) {
    return QFileDialog::getOpenFileName(owner, "导入数据文件", QString(), "数据文件 (set *.ini *.txt);;所有文件 (*)");
  };
  tabs_ = new QTabWidget;
  tabs_->setObjectName("dataTabs");
  tabs_->addTab(MakeOverview(), "概况");
  tabs_->addTab(MakeLprPage(), "LPR");
  tabs_->addTab(MakeHolidayPage(), "节假日");
  auto* close = new QPushButton("关闭");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  resize(640, 560);
  // This must follow the three Make calls, since Refresh uses their widgets without testing for
  // null.
  Refresh();
}

// Builds the page with its fixed texts only; the rows of tables_ and the words of due_ and
// updateCheckLabel_ come from Refresh.
QWidget* DataDialog::MakeOverview() {
  auto* page = new QWidget;
  tables_ = new QTreeWidget;
  tables_->setObjectName("dataTables");
  tables_->setHeaderLabels({"数据", "收录范围", "来源"});
  tables_->setRootIsDecorated(false);
  tables_->setColumnWidth(0, 110);
  tables_->setColumnWidth(1, 440);
  tables_->setFixedHeight(100);
  due_ = new QLabel;
  due_->setObjectName("dataDue");
  due_->setWordWrap(true);
  updateCheckLabel_ = new QLabel;
  updateCheckLabel_->setObjectName("dataUpdateCheck");
  updateCheckLabel_->setWordWrap(true);
  auto* import = new QPushButton("导入数据文件…");
  import->setObjectName("dataImport");
  ConnectGuarded(this, import, &QPushButton::clicked, [this] { ImportDataFile(); });
  auto* sources = new QLabel(
      "内置数据的来源：贷款基准利率和LPR为中国人民银行及全国银行间同业拆借中心公布的数值；"
      "节假日安排为国务院办公厅各年《关于部分节假日安排的通知》，均经多份公开文本核对。");
  sources->setWordWrap(true);
  SetTextColor(sources, kGray);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(tables_);
  layout->addWidget(due_);
  layout->addWidget(updateCheckLabel_);
  layout->addWidget(sources);
  layout->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(import);
  layout->addLayout(row);
  return page;
}

QWidget* DataDialog::MakeLprPage() {
  auto* page = new QWidget;
  lprTable_ = MakeTable("lprTable", {"公布日", "一年期(%)", "五年期以上(%)", "来源"});
  lprTable_->setColumnWidth(0, 120);
  lprDate_ = new DatePicker(page);
  lprDate_->setObjectName("lprDate");
  lprOneYear_ = new QLineEdit;
  lprOneYear_->setObjectName("lprOneYear");
  lprOneYear_->setMaximumWidth(70);
  lprFiveYears_ = new QLineEdit;
  lprFiveYears_->setObjectName("lprFiveYears");
  lprFiveYears_->setMaximumWidth(70);
  lprCheck_ = new QLabel;
  lprCheck_->setObjectName("lprCheck");
  lprCheck_->setWordWrap(true);
  lprSave_ = new QPushButton("保存");
  lprSave_->setObjectName("lprSave");
  lprRemove_ = new QPushButton("删除所选");
  lprRemove_->setObjectName("lprRemove");
  auto* form = new QHBoxLayout;
  form->addWidget(new QLabel("公布日"));
  form->addWidget(lprDate_);
  form->addWidget(new QLabel("一年期"));
  form->addWidget(lprOneYear_);
  form->addWidget(new QLabel("% 五年期以上"));
  form->addWidget(lprFiveYears_);
  form->addWidget(new QLabel("%"));
  form->addStretch(1);
  form->addWidget(lprSave_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(lprTable_, 1);
  auto* remove_row = new QHBoxLayout;
  remove_row->addWidget(new QLabel("手工录入已公布的LPR（存入数据文件，标为“用户录入”）："));
  remove_row->addStretch(1);
  remove_row->addWidget(lprRemove_);
  layout->addLayout(remove_row);
  layout->addLayout(form);
  layout->addWidget(lprCheck_);

  ConnectGuarded(this, lprDate_, &DatePicker::userChanged, &DataDialog::CheckEntry);
  // textChanged is emitted for changes made by code as well as by typing, so the clearing in
  // SaveEntry also leads to CheckEntry.
  ConnectGuarded(this, lprOneYear_, &QLineEdit::textChanged, &DataDialog::CheckEntry);
  ConnectGuarded(this, lprFiveYears_, &QLineEdit::textChanged, &DataDialog::CheckEntry);
  ConnectGuarded(this, lprSave_, &QPushButton::clicked, &DataDialog::SaveEntry);
  ConnectGuarded(this, lprRemove_, &QPushButton::clicked, &DataDialog::RemoveEntry);
  // RemoveEntry can only take out entries of the data file, so 删除所选 stays off for built-in rows.
  // The test compares the words shown in column 3, so it depends on the column order and on the
  // wording EntrySourceText gives for built-in entries.
  connect(lprTable_, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem*> selected = lprTable_->selectedItems();
    lprRemove_->setEnabled(!selected.isEmpty() &&
                           lprTable_->item(selected.front()->row(), 3)->text() != "内置");
  });
  return page;
}

QWidget* DataDialog::MakeHolidayPage() {
  auto* page = new QWidget;
  yearTable_ = MakeTable("holidayYears", {"年份", "放假", "上班", "来源"});
  yearTable_->setFixedWidth(300);
  yearTable_->setColumnWidth(0, 64);
  yearTable_->setColumnWidth(1, 44);
  yearTable_->setColumnWidth(2, 44);
  yearCalendar_ = new YearCalendar;
  yearCalendar_->setObjectName("holidayCalendar");
  yearCalendar_->setFixedSize(yearCalendar_->sizeHint());
  auto* import = new QPushButton("导入通知…");
  import->setObjectName("holidayImport");
  ConnectGuarded(this, import, &QPushButton::clicked, [this] { ImportNotice(); });
  connect(yearTable_, &QTableWidget::itemSelectionChanged, this, [this] {
    Guarded(this, [this] { ShowSelectedYear(); });
  });
  auto* tables = new QHBoxLayout;
  tables->addWidget(yearTable_);
  tables->addWidget(yearCalendar_);
  auto* row = new QHBoxLayout;
  row->addWidget(MakeLabel(nullptr, "红：放假　蓝：调休上班", SongFont(12), kGray, {}));
  row->addStretch(1);
  row->addWidget(import);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(tables, 1);
  layout->addLayout(row);
  return page;
}

void DataDialog::Refresh() {
  // One reading serves all three pages, so their figures agree with each other. CheckEntry and
  // ShowSelectedYear, called further down, read the tables again for themselves.
  const CalculationData tables = data::ReadCalculationDataOrBuiltIn(dataFile_.get());
  const DaySerial today = *tables.today();

  // 概况.
  tables_->clear();
  const BenchmarkTable& rates = tables.rates();
  // Passing the tree as parent both adds the row and hands its ownership to the tree, so the
  // pointer is not kept. Rate periods are numbered from 1, which makes kRatePeriodCount the
  // newest.
  new QTreeWidgetItem(tables_, {"贷款基准利率",
                                "收录至" + DateText(rates.PeriodStart(kRatePeriodCount)) + "（自" +
                                    DateText(rates.PeriodStart(1)) +
                                    QString("，共%1期；此后未再调整）").arg(kRatePeriodCount),
                                "内置"});
  std::map<EntrySource, int> lpr_sources;
  for (const LprPublication& p : tables.lpr()) ++lpr_sources[tables.LprSourceOf(p.date)];
  // The publications are taken as sorted by date, oldest first, and front() and back() need at
  // least one of them.
  const QString lpr_range = "收录至" + DateText(tables.lpr().back().date) + "（自" +
                            DateText(tables.lpr().front().date) + QString("，共%1期）").arg(tables.lpr().size());
  // Each publication carries both terms, so the two rows share one range and one count of sources.
  for (const char* name : {"一年期LPR", "五年期以上LPR"}) {
    new QTreeWidgetItem(tables_, {name, lpr_range, SourcesText(lpr_sources, "期")});
  }
  const std::vector<int> years = tables.holidays().ArrangedYears();
  std::map<EntrySource, int> year_sources;
  for (const int year : years) {
    // A year counts for the source of most of its days.
    const std::map<EntrySource, int> counts = SourceCounts(tables.holidays().Arrangement(year));
    // On a tie max_element keeps the first: 14 days from each of two sources count for the one
    // earlier in the enumeration. The dereference below needs a listed year to have at least one
    // day.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    ++year_sources[most->first];
  }
  new QTreeWidgetItem(tables_, {"节假日安排",
                                QString("收录至%1年（自%2年，共%3年）")
                                    .arg(years.back())
                                    .arg(years.front())
                                    .arg(years.size()),
                                SourcesText(year_sources, "年")});

  QStringList due;
  // The end lies one day past today so that a publication due today is looked for as well.
  const auto missing = MissingLprPublication(tables, FirstLprDate(), today + 1);
  if (missing) due << FromUtf8(MissingLprText(*missing));
  // With 2025 as the newest arranged year, this asks about 2026, and the reminder names November
  // 2025.
  const int next_year = years.back() + 1;
  if (ArrangementDue(next_year, today)) {
    due << QString("%1年节假日安排通常于%2年11月公布，尚未收录；如已公布，请在“节假日”页导入通知。")
               .arg(next_year)
               .arg(next_year - 1);
  }
  if (due.isEmpty()) {
    due_->setText("截至" + DateText(today) + "，应公布的LPR与节假日安排均已收录。");
    SetTextColor(due_, kNavy);
  } else {
    due_->setText(due.join('\n'));
    SetTextColor(due_, Qt::red);
  }
  // The callback is optional, and calling an empty std::function would throw, so without one the
  // session text is empty.
  updateCheckLabel_->setText(UpdateCheckText(updateCheck_ ? updateCheck_() : QString()));

  // LPR.
  lprTable_->setRowCount(0);
  // Walking backwards puts the newest publication in the first row.
  for (auto p = tables.lpr().rbegin(); p != tables.lpr().rend(); ++p) {
    const int row = lprTable_->rowCount();
    lprTable_->insertRow(row);
    // RemoveEntry parses this cell back into a date to find the entry, so it must stay in the ISO
    // form and in column 0.
    lprTable_->setItem(row, 0, Cell(QString::fromStdString(FormatIsoDate(p->date))));
    lprTable_->setItem(row, 1, Cell(FromUtf8(FormatMoney(p->one_year)), true));
    lprTable_->setItem(row, 2, Cell(FromUtf8(FormatMoney(p->over_five_years)), true));
    lprTable_->setItem(row, 3, Cell(FromUtf8(EntrySourceText(tables.LprSourceOf(p->date)))));
  }
  // Nothing is selected in the refilled table; the selection handler enables the button again.
  lprRemove_->setEnabled(false);
  // The form offers the next publication due.
  const CivilDate newest = FromSerial(tables.lpr().back().date);
  // December 2025 gives 2025 * 12 + 12 = 24312, then 24312 / 12 = 2026 and 24312 % 12 + 1 = 1,
  // which is January 2026. June 2025 gives 24306, hence 2025 and month 7.
  const int month = newest.year * 12 + newest.month;  // the month after the newest, 0-based
  const DaySerial next = LprPublicationDay(month / 12, month % 12 + 1, tables.holidays());
  // The offered date is never later than today, even when the next publication day is still ahead.
  lprDate_->SetDate(ToQDate(std::min(next, today)));
  // Text still in the form is checked against the new tables, since a result from before the
  // change may no longer hold.
  CheckEntry();

  // 节假日.
  const int shown = yearCalendar_->year();
  yearTable_->setRowCount(0);
  // The row of the year the calendar showed before the refill, so a refresh keeps the user's
  // place. It stays -1 when that year is not listed, and row 0, the newest, is selected instead.
  int select = -1;
  for (auto year = years.rbegin(); year != years.rend(); ++year) {
    const std::vector<ArrangedDay> days = tables.holidays().Arrangement(*year);
    // An arranged day is either a working day or a day off, so the days off are the rest: 33 days
    // with 5 working show as 28天 and 5天.
    const auto working = std::count_if(days.begin(), days.end(), [](const ArrangedDay& d) { return d.working; });
    const int row = yearTable_->rowCount();
    yearTable_->insertRow(row);
    yearTable_->setItem(row, 0, Cell(QString("%1年").arg(*year)));
    yearTable_->setItem(row, 1, Cell(QString("%1天").arg(days.size() - static_cast<std::size_t>(working)), true));
    yearTable_->setItem(row, 2, Cell(QString("%1天").arg(working), true));
    yearTable_->setItem(row, 3, Cell(SourcesText(SourceCounts(days), "天")));
    if (*year == shown) select = row;
  }
  yearTable_->selectRow(select >= 0 ? select : 0);
  // Called directly so that the calendar is drawn from the new data whether or not selectRow
  // reported a change of selection.
  ShowSelectedYear();
}

void DataDialog::ShowSelectedYear() {
  const QList<QTableWidgetItem*> selected = yearTable_->selectedItems();
  // Without a selection the calendar keeps the year it shows.
  if (selected.isEmpty()) return;
  // The year is read back from the cell text: chopped(1) turns 2025年 into 2025, so column 0 must
  // remain the number followed by a single character.
  const int year = yearTable_->item(selected.front()->row(), 0)->text().chopped(1).toInt();
  const CalculationData tables = data::ReadCalculationDataOrBuiltIn(dataFile_.get());
  yearCalendar_->Show(year, tables.holidays().Arrangement(year));
}

void DataDialog::CheckEntry() {
  // Cleared before anything else, so that neither early return below leaves an older entry for
  // SaveEntry to write.
  entry_.reset();
  const CalculationData tables = data::ReadCalculationDataOrBuiltIn(dataFile_.get());
  // Two empty rates mean a form not yet filled in and get a grey hint. With only one of them empty
  // the form goes on to CheckLprEntry.
  if (lprOneYear_->text().isEmpty() && lprFiveYears_->text().isEmpty()) {
    lprCheck_->setText("填写公布日与两个期限的利率后保存。");
    SetTextColor(lprCheck_, kGray);
    lprSave_->setEnabled(false);
    return;
  }
  const LprEntryCheck check =
      CheckLprEntry(tables, FormatIsoDate(ToDaySerial(lprDate_->date())),
                    lprOneYear_->text().toStdString(), lprFiveYears_->text().toStdString());
  if (!check.error.empty()) {
    lprCheck_->setText(FromUtf8(check.error));
    SetTextColor(lprCheck_, Qt::red);
    lprSave_->setEnabled(false);
    return;
  }
  QStringList lines{"保存后将" + FromUtf8(LprEntrySummary(check))};
  // Warnings are shown and turn the text maroon, but unlike an error they do not stop the entry
  // from being saved.
  for (const std::string& warning : check.warnings) lines << "提示：" + FromUtf8(warning);
  lprCheck_->setText(lines.join('\n'));
  SetTextColor(lprCheck_, check.warnings.empty() ? kNavy : kMaroon);
  // With no data file the entry is still checked and described, but the button stays off.
  lprSave_->setEnabled(dataFile_ != nullptr);
  entry_ = check;
}

void DataDialog::SaveEntry() {
  if (!entry_ || !dataFile_) return;
  const LprPublication entry = entry_->entry;
  // The entry is merged into the content that EditDataFile hands over, not into the tables
  // CheckEntry compared it with.
  data::EditDataFile(*dataFile_, [&entry](std::string_view content) {
    return data::WithLprEntry(content, entry, EntrySource::kManual);
  });
  // Clearing comes after the write, because a field that changes runs CheckEntry, which resets
  // entry_.
  lprOneYear_->clear();
  lprFiveYears_->clear();
  // The dialog is refreshed before dataChanged goes out, so receivers of the signal find both the
  // file and this dialog up to date.
  Refresh();
  emit dataChanged();
}

void DataDialog::RemoveEntry() {
  const QList<QTableWidgetItem*> selected = lprTable_->selectedItems();
  if (selected.isEmpty() || !dataFile_) return;
  const std::optional<DaySerial> date =
      ParseIsoDate(lprTable_->item(selected.front()->row(), 0)->text().toStdString());
  if (!date) return;
  bool removed = false;
  data::EditDataFile(*dataFile_, [&](std::string_view content) {
    // An empty result means the file has no entry for that date. The content is then returned as
    // it was, and `removed` carries the outcome out of the callback.
    std::optional<std::string> without = data::WithoutLprEntry(content, *date);
    removed = without.has_value();
    return without.value_or(std::string(content));
  });
  // Thrown after EditDataFile has returned, not inside the callback; Refresh and dataChanged are
  // skipped because no entry was taken out.
  if (!removed) throw std::runtime_error(FormatIsoDate(*date) + "的LPR不在数据文件中，无法删除");
  Refresh();
  emit dataChanged();
}

NoticeImportDialog* DataDialog::ImportNotice() {
  const QList<QTableWidgetItem*> selected = yearTable_->selectedItems();
  const CalculationData tables = data::ReadCalculationDataOrBuiltIn(dataFile_.get());
  // With 2025 the newest and 2023 selected, the dialog opens for 2026 if that arrangement is due,
  // otherwise for 2023; with nothing selected it opens for 2026 either way.
  const int newest = tables.holidays().ArrangedYears().back();
  // The year after the newest once its arrangement is due, else the one selected.
  int year = ArrangementDue(newest + 1, *tables.today()) || selected.isEmpty()
                 ? newest + 1
                 : yearTable_->item(selected.front()->row(), 0)->text().chopped(1).toInt();
  auto* dialog = new NoticeImportDialog(this, dataFile_, year);
  // The dialog deletes itself when closed, so the pointer returned below is valid only until then.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // This handler writes nothing itself; it only reads the tables again and passes the news on.
  connect(dialog, &NoticeImportDialog::saved, this, [this] {
    Guarded(this, [this] {
      Refresh();
      emit dataChanged();
    });
  });
  dialog->open();
  return dialog;
}

QDialog* DataDialog::ImportDataFile() {
  const QString path = fileQuestion_(this);
  // Null tells the caller that no preview was opened: the question was cancelled or there is no
  // data file to save into.
  if (path.isEmpty() || !dataFile_) return nullptr;
  const data::FileContent file = data::ReadWholeFile(data::PathFromUtf8(path.toStdString()));
  if (file.refusal != data::ReadRefusal::kNone) {
    throw std::runtime_error("无法读取数据文件 " + path.toStdString() + "：" + data::ReadProblemText(file));
  }
  // A trial run on the present content: it yields the list of changes or a problem, and nothing is
  // written yet.
  const data::DataFileImport preview = data::ImportDataFile(dataFile_->ReadContent(), file.text);
  if (!preview.problem.empty()) throw std::runtime_error(path.toStdString() + "：" + preview.problem);
  if (preview.changes.empty()) {
    Messages::Current().ShowMessage(this, path + " 中的数据均已收录，无需导入。");
    return nullptr;
  }
  // The preview outlives this call, so its save function captures the text by value; a reference
  // to `file` would dangle by the time 确定 is clicked.
  const std::string imported = file.text;
  auto* dialog = new ImportPreview(this, path, preview.changes, [this, imported] {
    data::EditDataFile(*dataFile_, [&imported](std::string_view content) {
      // The import is worked out again on the content found at saving time, which may have changed
      // while the preview was open. A problem found now throws before any new content is returned.
      data::DataFileImport now = data::ImportDataFile(content, imported);
      if (!now.problem.empty()) throw std::runtime_error(now.problem);
      // A member of a local object is not moved implicitly on return, so std::move avoids copying
      // the whole file.
      return std::move(now.content);
    });
    Refresh();
    emit dataChanged();
  });
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so saving happens later, from the preview's 确定.
  dialog->open();
  return dialog;
}

}  // namespace tallivo::ui
