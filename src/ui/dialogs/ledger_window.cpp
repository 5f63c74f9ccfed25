/*
 * Computes what is still owed in an enforcement case from typed debts, dates, payments and
 * excluded periods, and keeps such cases in files. An edit leads to Recalculate, which turns the
 * fields into texts, the texts into a case and the case into a value, then shows either the value
 * or a message. The value last shown is kept for the printed sheet. Texts snapshotted at the last
 * open or save tell whether the case has changed, and closing or opening another case asks first.
 * While ShowCase fills the fields, showing_ holds the handlers back.
 */
#include "ui/dialogs/ledger_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger_sheet.h"
#include "core/ledger_texts.h"
#include "core/readers.h"
#include "data/calculation_data.h"
#include "data/case_file.h"
#include "data/file_names.h"
#include "data/ini_file.h"
#include "data/paths.h"
#include "data/recent_files.h"
#include "data/replace_file.h"
#include "data/today.h"
#include "ui/messages.h"
#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"

namespace tallivo::ui {
namespace {

// A table of two text columns that takes a paste of two spreadsheet columns
// (Ctrl+V: lines of tab-separated cells) from its current row on, adding
// rows as needed; a header line whose first cell is no date is skipped. A
// paste that would leave more rows than a case takes is refused whole, with
// the ledger's reason, and the table keeps what it had.
class PairTable : public QTableWidget {
 public:
  // `pasted` runs once after a paste has filled the rows; `max_rows` and
  // `too_many` are the bound of the rows and its refusal.
  PairTable(QWidget* parent, std::function<void()> pasted, std::size_t max_rows,
            std::string_view too_many)
      : QTableWidget(0, 2, parent),
        pasted_(std::move(pasted)),
        maxRows_(max_rows),
        tooMany_(too_many) {}

 protected:
  // Takes paste and delete for the whole table and leaves other keys to QTableWidget. Paste throws
  // when it refuses, so it runs under Guarded, which shows the reason in the error box.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Paste)) {
      Guarded(this, [this] { Paste(QApplication::clipboard()->text()); });
      return;
    }
    // Clears the selected cells but keeps their rows. While a cell is being edited the key is left
    // to the normal handling, so that it does not wipe the selection.
    if (event->matches(QKeySequence::Delete) && state() != EditingState) {
      for (QTableWidgetItem* item : selectedItems()) item->setText("");
      return;
    }
    QTableWidget::keyPressEvent(event);
  }

 private:
  // Works in three steps: read the clipboard into a list, count the rows the table would then
  // hold, and only then write. The refusal comes before the first write, so a refused paste leaves
  // the table untouched.
  void Paste(const QString& text) {
    // The rows the paste gives, read line by line up to one past the bound:
    // a longer paste is refused without reading the rest.
    std::vector<std::pair<QString, QString>> pasted;
    bool first = true;
    // A last line without a newline ends at text.size(), which puts start past the end and stops
    // the loop.
    for (qsizetype start = 0; start < text.size();) {
      qsizetype end = text.indexOf('\n', start);
      if (end < 0) end = text.size();
      QStringView line = QStringView(text).mid(start, end - start);
      start = end + 1;
      // Spreadsheets on Windows end lines with CR LF; the CR would otherwise stay in the last
      // cell.
      if (line.endsWith(u'\r')) line.chop(1);
      if (line.trimmed().isEmpty()) continue;
      const qsizetype tab = line.indexOf(u'\t');
      const QString cell = (tab < 0 ? line : line.left(tab)).trimmed().toString();
      QStringView rest = tab < 0 ? QStringView() : line.mid(tab + 1);
      // Further columns are ignored: a rest of "100", tab, "note" gives "100". Without another tab
      // indexOf returns -1, and left(-1) gives the whole view.
      const QString second = rest.left(rest.indexOf(u'\t')).trimmed().toString();
      // A first line that holds neither a date nor an amount is a header.
      const bool header =
          first && !ParseDay(cell.toStdString()) && !ParseCents(second.toStdString());
      // Only the first line that is not blank can be a header; a later unreadable line is pasted
      // as it is, for the reading of the case to report.
      first = false;
      if (header) continue;
      // Lets the list grow to one past the bound and no further. With a bound of 3 the fourth row
      // is stored, which is enough for the refusal below, and the fifth ends the loop.
      if (pasted.size() > maxRows_) break;
      pasted.emplace_back(cell, second);
    }
    // The rows of the table once pasted: those before the current row and
    // after the last one pasted over, and the pasted ones.
    const int from = currentRow() < 0 ? rowCount() : currentRow();
    // One past the last row pasted over, computed in size_t and capped so that it fits the int row
    // numbers.
    const auto to = static_cast<int>(std::min<std::size_t>(from + pasted.size(), INT_MAX));
    // Blank rows do not count. With ten filled rows and a paste of three at row index 4, rows 4 to
    // 6 are replaced: 3 pasted + 4 before + 3 after = 10. The loop stops once the bound is passed.
    std::size_t rows = pasted.size();
    for (int row = 0; row < rowCount() && rows <= maxRows_; ++row) {
      if ((row < from || row >= to) && !RowIsEmpty(row)) ++rows;
    }
    if (rows > maxRows_) throw std::runtime_error("未粘贴：" + tooMany_);
    {
      // One computation for the whole paste, not one per cell.
      const QSignalBlocker quiet(this);
      int row = from;
      for (const auto& [cell, second] : pasted) {
        if (row >= rowCount()) insertRow(rowCount());
        // The table owns its items and deletes the one that setItem replaces.
        setItem(row, 0, new QTableWidgetItem(cell));
        setItem(row, 1, new QTableWidgetItem(second));
        ++row;
      }
      if (row >= rowCount()) insertRow(rowCount());  // an empty row to type into
    }
    viewport()->update();
    // The blocker's scope has ended here. This call stands in for the itemChanged signals it held
    // back; without it the result would still show the old rows.
    pasted_();
  }

  // A cell that never got an item and a cell of blanks both count as empty.
  bool RowIsEmpty(int row) const {
    for (int column = 0; column < 2; ++column) {
      const QTableWidgetItem* cell = item(row, column);
      if (cell && !cell->text().trimmed().isEmpty()) return false;
    }
    return true;
  }

  std::function<void()> pasted_;
  std::size_t maxRows_;
  std::string tooMany_;
};

// A cell nobody has filled has no item, so a null item reads as an empty text.
QString CellText(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text().trimmed() : QString();
}

// Replaces all rows. Each setItem emits itemChanged, so the caller must hold the table's handler
// back, as ShowCase does with showing_.
void SetRows(QTableWidget* table, const std::vector<std::pair<QString, QString>>& rows) {
  table->setRowCount(0);
  for (const auto& [first, second] : rows) {
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(first));
    table->setItem(row, 1, new QTableWidgetItem(second));
  }
  table->insertRow(table->rowCount());  // an empty row to type into
}

QString IsoText(DaySerial date) { return QString::fromStdString(FormatIsoDate(date)); }
QString CentsText(Cents cents) { return QString::fromStdString(FormatCents(cents)); }

// The 合计 row under a table of two columns: two read-only cells in the
// table's columns, beside an empty header as wide as the table's.
class TotalRow : public QTableWidget {
 public:
  // Follows the widths of `table`, which it only reads and which must live as long as this row
  // does.
  TotalRow(QWidget* parent, const QTableWidget* table) : QTableWidget(1, 2, parent), table_(table) {
    horizontalHeader()->hide();
    setVerticalHeaderLabels({QString()});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < 2; ++column) {
      auto* cell = new QTableWidgetItem;
      cell->setFlags(Qt::ItemIsEnabled);  // shown, never edited nor selected
      QFont bold = font();
      bold.setBold(true);
      cell->setFont(bold);
      setItem(0, column, cell);
    }
    item(0, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // One row and the frame above and below it, so that nothing needs to scroll.
    setFixedHeight(rowHeight(0) + 2 * frameWidth());
    // After the table's layout is done: a stretched header reports a section
    // resized while the next still has its old width.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, &TotalRow::Align,
            Qt::QueuedConnection);
    // The row-number header widens when the numbers gain a digit, as at row 10, and shifts the
    // columns to the right.
    connect(table->verticalHeader(), &QHeaderView::geometriesChanged, this, &TotalRow::Align,
            Qt::QueuedConnection);
  }

  void Show(const QString& first, const QString& second) {
    item(0, 0)->setText(first);
    item(0, 1)->setText(second);
  }

 private:
  // Copies the header width as well as the column widths; with the columns alone the cells would
  // sit beside those of the table above.
  void Align() {
    verticalHeader()->setFixedWidth(table_->verticalHeader()->width());
    for (int column = 0; column < 2; ++column) setColumnWidth(column, table_->columnWidth(column));
  }

  const QTableWidget* table_;
};

// Tab stops for lines of tab-separated cells (the result's totals, payments
// and accrual pieces): each column as wide as its widest cell and a gap, so
// that the lines are only as wide as their text.
void SetColumnStops(QPlainTextEdit* edit, const QStringList& lines) {
  const QFontMetrics metrics(edit->font());
  std::vector<int> widths;
  for (const QString& line : lines) {
    const QStringList cells = line.split('\t');
    // A line of n cells needs n - 1 stops, since nothing follows its last cell. The list only
    // grows, so shorter lines keep the columns of longer ones; split gives at least one cell, so
    // the size never goes below zero.
    if (widths.size() + 1 < static_cast<std::size_t>(cells.size())) widths.resize(cells.size() - 1);
    for (qsizetype column = 0; column + 1 < cells.size(); ++column) {
      int& width = widths[static_cast<std::size_t>(column)];
      width = std::max(width, metrics.horizontalAdvance(cells[column]));
    }
  }
  const int gap = metrics.horizontalAdvance("  ");
  QList<QTextOption::Tab> tabs;
  qreal at = 0;
  for (const int width : widths) {
    // Stops are distances from the left edge, so they add up: widths of 60 and 40 with a gap of 8
    // give stops at 68 and 116.
    at += width + gap;
    tabs.append(QTextOption::Tab(at, QTextOption::LeftTab));
  }
  // Starts from the document's present option so that its other settings survive the change of
  // tabs.
  QTextOption option = edit->document()->defaultTextOption();
  option.setTabs(tabs);
  edit->document()->setDefaultTextOption(option);
}

// The longest name a case file takes from its 案号, in bytes of UTF-8.
constexpr std::size_t kMaxCaseFileStemBytes = 120;

}  // namespace

// Builds the widgets first, then connects them, then computes once and takes the first snapshot.
// The data file's unique_ptr is held by reference, so its owner must outlive the window, and each
// computation sees the pointer as it stands then.
LedgerWindow::LedgerWindow(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file)
    : QWidget(parent, Qt::Window), dataFile_(data_file) {
  setObjectName("ledgerWindow");
  setFont(SongFont(13));
  resize(1000, 760);
  // The standard file dialogs, which SetFileQuestions can replace. An empty path means that the
  // user cancelled.
  openQuestion_ = [this](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, "打开案件", LastFolder(), "执行款案件 (*.json)");
  };
  saveQuestion_ = [this](QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, "保存案件", ProposedSavePath(),
                                        "执行款案件 (*.json)");
  };

  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  layout->setMenuBar(menus);
  QMenu* caseMenu = menus->addMenu("案件");
  QAction* open = caseMenu->addAction("打开…");
  open->setObjectName("openCaseAction");
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  QAction* save = caseMenu->addAction("保存…");
  save->setObjectName("saveCaseAction");
  ConnectGuarded(this, open, &QAction::triggered, &LedgerWindow::OpenCase);
  ConnectGuarded(this, save, &QAction::triggered, &LedgerWindow::SaveCase);
  // The cases used last, after the two the menu has always had.
  caseMenu->addSeparator();
  recentMenu_ = caseMenu->addMenu("最近打开");
  recentMenu_->setObjectName("recentCasesMenu");
  // The list is rebuilt each time the submenu opens, so it shows the files as they are at that
  // moment.
  connect(recentMenu_, &QMenu::aboutToShow, this,
          [this] { Guarded(this, [this] { ShowRecentMenu(); }); });

  auto* top = new QHBoxLayout;
  layout->addLayout(top, 2);
  auto* form = new QFormLayout;
  top->addLayout(form, 0);
  auto amount_field = [this](const char* name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setPlaceholderText("0.00");
    return field;
  };
  auto date_field = [this](const char* name) {
    auto* picker = new DatePicker(this);
    picker->setObjectName(name);
    picker->SetDate(ToQDate(data::Today()));
    return picker;
  };
  caseNumber_ = new QLineEdit(this);
  caseNumber_->setObjectName("ledgerCaseNumber");
  caseNumber_->setPlaceholderText("如（2026）京0105执123号");
  caseNumber_->setMaxLength(static_cast<int>(kCaseFieldMaxChars));
  form->addRow("案号", caseNumber_);
  principal_ = amount_field("ledgerPrincipal");
  form->addRow("本金", principal_);
  other_ = amount_field("ledgerOther");
  form->addRow("其他金钱债务", other_);
  costs_ = amount_field("ledgerCosts");
  costsOutside_ = new QCheckBox("不计入加倍部分基数", this);
  costsOutside_->setObjectName("ledgerCostsOutside");
  auto* costsRow = new QHBoxLayout;
  costsRow->addWidget(costs_);
  costsRow->addWidget(costsOutside_);
  form->addRow("诉讼费用", costsRow);
  fixedInterest_ = amount_field("ledgerFixedInterest");
  form->addRow("已确定的一般债务利息", fixedInterest_);
  interestRule_ = new QComboBox(this);
  interestRule_->setObjectName("ledgerInterestRule");
  // The order matters: index 0 is no interest, 1 a fixed yearly rate and 2 a multiple of the LPR.
  // UpdateInterestFields, FieldTexts and ShowCase rely on these positions.
  interestRule_->addItems({"不计", "固定年利率（%）", "一年期LPR的倍数"});
  interestRate_ = new QLineEdit(this);
  interestRate_->setObjectName("ledgerInterestRate");
  auto* ruleRow = new QHBoxLayout;
  ruleRow->addWidget(interestRule_);
  ruleRow->addWidget(interestRate_);
  form->addRow("一般债务利息", ruleRow);
  interestFrom_ = date_field("ledgerInterestFrom");
  daysInYear_ = new QComboBox(this);
  daysInYear_->setObjectName("ledgerDaysInYear");
  // FieldTexts and ShowCase take index 0 as 360 days and index 1 as 365.
  daysInYear_->addItems({"一年360天", "一年365天"});
  auto* fromRow = new QHBoxLayout;
  fromRow->addWidget(interestFrom_);
  fromRow->addWidget(daysInYear_);
  form->addRow("起息日", fromRow);
  delayFrom_ = date_field("ledgerDelayFrom");
  auto* delayHint = new QLabel("迟延履行起算日 = 履行期间届满之次日", this);
  delayHint->setObjectName("ledgerDelayFromHint");
  SetTextColor(delayHint, kGray);
  delayHint->setWordWrap(true);
  auto* delayRow = new QHBoxLayout;
  delayRow->addWidget(delayFrom_);
  delayRow->addWidget(delayHint, 1);
  form->addRow("迟延履行起算日", delayRow);
  until_ = date_field("ledgerUntil");
  today_ = new QPushButton("今天", this);
  today_->setObjectName("ledgerToday");
  auto* untilRow = new QHBoxLayout;
  untilRow->addWidget(until_);
  untilRow->addWidget(today_);
  form->addRow("计算至", untilRow);
  order_ = new QComboBox(this);
  order_->setObjectName("ledgerOrder");
  // Index 0 is the legal order and index 1 principal first, as FieldTexts and ShowCase read them.
  order_->addItems({"法定顺序（费用、利息、其他、本金）", "本金优先"});
  form->addRow("清偿顺序", order_);
  countPaymentDay_ = new QCheckBox("计入清偿当日（清偿当日仍按原欠款计）", this);
  countPaymentDay_->setObjectName("ledgerCountPaymentDay");
  form->addRow("", countPaymentDay_);

  auto* tables = new QVBoxLayout;
  top->addLayout(tables, 1);
  tables->addWidget(new QLabel("付款（可从表格粘贴两列：日期、金额；同日付款按所列顺序）", this));
  payments_ =
      MakePairTable("ledgerPayments", "日期", "金额", kMaxLedgerPayments, kTooManyPaymentsText);
  tables->addWidget(payments_, 3);
  // The sum of the payments, under their table; no payment itself.
  paymentsTotal_ = new TotalRow(this, payments_);
  paymentsTotal_->setObjectName("ledgerPaymentsTotal");
  tables->addWidget(paymentsTotal_);
  tables->addWidget(new QLabel("不计加倍部分的期间（开始日、结束日，含首尾）", this));
  exclusions_ = MakePairTable("ledgerExclusions", "开始日", "结束日", kMaxLedgerExclusions,
                              kTooManyExclusionsText);
  tables->addWidget(exclusions_, 1);

  auto* results = new QSplitter(Qt::Vertical, this);
  layout->addWidget(results, 3);
  result_ = new QPlainTextEdit(results);
  result_->setObjectName("ledgerResult");
  result_->setReadOnly(true);
  result_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The figures of the totals in one column after their longest name.
  const int longest_name = result_->fontMetrics().horizontalAdvance("尚欠加倍部分债务利息");
  result_->setTabStopDistance(longest_name + 12);
  credits_ = new QTableWidget(0, 9, results);
  credits_->setObjectName("ledgerCredits");
  credits_->setHorizontalHeaderLabels({"日期", "付款", "诉讼费用", "一般债务利息", "其他金钱债务",
                                       "本金", "加倍部分债务利息", "多付", "尚欠合计"});
  credits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Each column as wide as its heading and figures (加倍部分债务利息 is wider
  // than a ninth of the window), the last one taking what is left.
  credits_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  credits_->horizontalHeader()->setStretchLastSection(true);

  // The sheet: the flat button under the results and the 计算书 menu.
  auto* buttonArea = new QWidget(this);
  buttonArea->setFixedSize(70, 24);
  layout->addWidget(buttonArea, 0, Qt::AlignRight);
  // A date typed and not taken yet (the menus take no focus from the field)
  // is taken first, and computed.
  sheetActions_ = new SheetActions(
      this,
      [this] {
        TakeTypedDates(*this);
        return CurrentSheet();
      },
      buttonArea, QRect(0, 0, 70, 24), result_);
  QMenu* sheetMenu = menus->addMenu("计算书");
  QMenu* ledgerSheet = sheetMenu->addMenu("执行款计算书");
  ledgerSheet->setObjectName("ledgerSheetMenu");
  ledgerSheet->addActions(
      {sheetActions_->saveAction(), sheetActions_->printAction(), sheetActions_->copyAction()});

  // Connected only now that all fields exist: Recalculate reads every one of them, and filling a
  // combo box above already changed its index from -1 to 0.
  for (QLineEdit* field : {principal_, other_, costs_, fixedInterest_, interestRate_}) {
    ConnectGuarded(this, field, &QLineEdit::textChanged, &LedgerWindow::Recalculate);
  }
  for (QComboBox* box : {interestRule_, daysInYear_, order_}) {
    ConnectGuarded(this, box, &QComboBox::currentIndexChanged, &LedgerWindow::Recalculate);
  }
  for (QCheckBox* box : {costsOutside_, countPaymentDay_}) {
    ConnectGuarded(this, box, &QCheckBox::toggled, &LedgerWindow::Recalculate);
  }
  for (DatePicker* picker : {interestFrom_, delayFrom_, until_}) {
    ConnectGuarded(this, picker, &DatePicker::userChanged, &LedgerWindow::Recalculate);
    // A date typed that is no date is read as typed: its message in the
    // result area, no result.
    ConnectGuarded(this, picker, &DatePicker::faultChanged, &LedgerWindow::Recalculate);
  }
  // The day is read at the click, so a window left open past midnight gets the new date.
  ConnectGuarded(this, today_, &QPushButton::clicked,
                 [this] { until_->setDate(ToQDate(data::Today())); });
  // The number plays no part in the computation, so only the title's modified mark is refreshed. A
  // blank one leaves the remembered number alone.
  ConnectGuarded(this, caseNumber_, &QLineEdit::textChanged, [this] {
    // The 案号 offered on the next sheet, as if given there.
    if (!caseNumber_->text().trimmed().isEmpty()) {
      SheetActions::RememberedCaseFields().case_number = caseNumber_->text().trimmed().toStdString();
    }
    ShowSavedState();
  });
  UpdateInterestFields();
  Recalculate();
  // A new case: its fields as they begin count as saved.
  savedTexts_ = FieldTexts();
  ShowSavedState();
}

// Makes one of the two input tables with a first empty row. A typed change reaches Recalculate
// through itemChanged, a paste through the callback, because Paste blocks the table's signals.
QTableWidget* LedgerWindow::MakePairTable(const char* object_name, const QString& first,
                                          const QString& second, std::size_t max_rows,
                                          std::string_view too_many) {
  auto* table = new PairTable(
      this, [this] { Guarded(this, [this] { Recalculate(); }); }, max_rows, too_many);
  table->setObjectName(object_name);
  table->setHorizontalHeaderLabels({first, second});
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->insertRow(0);
  ConnectGuarded(this, table, &QTableWidget::itemChanged, [this, table] {
    // ShowCase is filling the table; SetRows adds the empty row itself and one computation follows
    // at the end.
    if (showing_) return;
    // Keep one empty row at the end to type into.
    const int last = table->rowCount() - 1;
    // Adding a row creates no items, so it emits no itemChanged and this handler is not entered
    // again.
    if (last < 0 || !CellText(table, last, 0).isEmpty() || !CellText(table, last, 1).isEmpty()) {
      table->insertRow(table->rowCount());
    }
    Recalculate();
  });
  return table;
}

// The rate, the start date and the days in a year count only under an interest rule. They keep
// their contents while disabled, so switching back restores what was typed.
void LedgerWindow::UpdateInterestFields() {
  const bool rule = interestRule_->currentIndex() != 0;
  interestRate_->setEnabled(rule);
  interestFrom_->setEnabled(rule);
  daysInYear_->setEnabled(rule);
  interestRate_->setPlaceholderText(interestRule_->currentIndex() == 2 ? "倍数，如1.3"
                                                                       : "年利率，如4.35");
}

// Gives either a ledger or the reason why the fields do not make one; callers test the ledger
// before using the error.
LedgerWindow::ReadCase LedgerWindow::CaseFromFields() const {
  LedgerCaseReading read = LedgerCaseFromTexts(FieldTexts());
  return {std::move(read.ledger), QString::fromStdString(read.error)};
}

// Collects the inputs as texts without judging them. The same texts feed the computation and the
// comparison with the saved state, so an input left out here would neither count nor mark the case
// as modified. The case number is compared separately.
LedgerTexts LedgerWindow::FieldTexts() const {
  LedgerTexts t;
  t.principal = principal_->text().toStdString();
  t.other = other_->text().toStdString();
  t.costs = costs_->text().toStdString();
  t.fixed_interest = fixedInterest_->text().toStdString();
  t.costs_in_base = !costsOutside_->isChecked();
  // Without a rule these texts keep their defaults, so a leftover rate in the disabled field can
  // neither cause an error nor count as a change.
  if (interestRule_->currentIndex() != 0) {
    t.interest =
        interestRule_->currentIndex() == 1 ? GeneralInterest::kFixedRate : GeneralInterest::kLpr;
    t.interest_rate = interestRate_->text().toStdString();
    t.interest_from = interestFrom_->DayText().toStdString();
    t.days_in_year = daysInYear_->currentIndex() == 0 ? "360" : "365";
  }
  t.delay_from = delayFrom_->DayText().toStdString();
  t.until = until_->DayText().toStdString();
  t.order = order_->currentIndex() == 0 ? CreditOrder::kLegal : CreditOrder::kPrincipalFirst;
  t.count_payment_day = countPaymentDay_->isChecked();
  // The rows of a table as pairs of texts, each with its row for a message;
  // an empty row is none.
  auto rows = [](const QTableWidget* table, const QString& where) {
    std::vector<LedgerTexts::Pair> pairs;
    for (int row = 0; row < table->rowCount(); ++row) {
      const QString first = CellText(table, row, 0);
      const QString second = CellText(table, row, 1);
      if (first.isEmpty() && second.isEmpty()) continue;
      // The number in the message is the table's own, with blank rows counted: if rows 1 and 3 are
      // filled, the second pair is reported as row 3.
      pairs.push_back(
          {first.toStdString(), second.toStdString(), where.arg(row + 1).toStdString()});
    }
    return pairs;
  };
  t.payments = rows(payments_, "付款第%1行：");
  t.exclusions = rows(exclusions_, "不计期间第%1行：");
  return t;
}

// Puts a case into the fields, the reverse of reading them. showing_ keeps the handlers from
// computing on a mix of the old case and the new one.
void LedgerWindow::ShowCase(const LedgerCase& c) {
  showing_ = true;
  auto amount = [](QLineEdit* field, Cents cents) {
    // Zero is shown as a blank field, where the placeholder 0.00 appears.
    field->setText(cents == 0 ? QString() : CentsText(cents));
  };
  amount(principal_, c.principal);
  amount(other_, c.other);
  amount(costs_, c.costs);
  amount(fixedInterest_, c.fixed_interest);
  costsOutside_->setChecked(!c.costs_in_base);
  interestRule_->setCurrentIndex(c.interest == GeneralInterest::kNone        ? 0
                                 : c.interest == GeneralInterest::kFixedRate ? 1
                                                                             : 2);
  interestRate_->setText(c.interest == GeneralInterest::kNone
                             ? QString()
                             : QString::fromStdString(FormatDecimal(c.interest_rate)));
  // A case without a start date leaves the picker's date as it is; the field is then disabled or
  // must be set by the user.
  if (c.interest_from) interestFrom_->setDate(ToQDate(*c.interest_from));
  daysInYear_->setCurrentIndex(c.days_in_year == 365 ? 1 : 0);
  delayFrom_->setDate(ToQDate(c.delay_from));
  until_->setDate(ToQDate(c.until));
  order_->setCurrentIndex(c.order == CreditOrder::kLegal ? 0 : 1);
  countPaymentDay_->setChecked(c.count_payment_day);
  std::vector<std::pair<QString, QString>> rows;
  for (const LedgerPayment& p : c.payments) rows.emplace_back(IsoText(p.date), CentsText(p.amount));
  SetRows(payments_, rows);
  rows.clear();
  for (const LedgerExclusion& e : c.exclusions) rows.emplace_back(IsoText(e.from), IsoText(e.to));
  SetRows(exclusions_, rows);
  // Must be cleared before the call below, which would otherwise return at once and leave the old
  // result on show.
  showing_ = false;
  Recalculate();
}

// Brings everything derived from the fields up to date. The total and the title come first because
// they must follow the fields even when the case cannot be read; after that exactly one of
// ShowMessage and ShowValue runs, unless something throws.
void LedgerWindow::Recalculate() {
  if (showing_) return;
  UpdateInterestFields();
  ShowPaymentsTotal();
  ShowSavedState();
  const ReadCase read = CaseFromFields();
  if (!read.ledger) {
    ShowMessage(read.error);
    return;
  }
  // The data file is read only for the LPR rule, once per computation.
  const LedgerValue value =
      ComputeLedger(*read.ledger, read.ledger->interest == GeneralInterest::kLpr
                                      ? data::ReadCalculationDataOrBuiltIn(dataFile_.get())
                                      : CalculationData::BuiltIn());
  // The computation can also refuse a case that reads well; its reason then takes the place of the
  // result.
  if (!value.stop.empty()) {
    ShowMessage(QString::fromStdString(value.stop));
    return;
  }
  ShowValue(value);
}

// Shows the totals as tabbed lines and one table row per entry of value.rows. The stops are
// measured from the same lines that are then set as text.
void LedgerWindow::ShowValue(const LedgerValue& value) {
  QStringList lines;
  for (const std::string& line : LedgerLines(value)) lines << QString::fromStdString(line);
  SetColumnStops(result_, lines);
  result_->setPlainText(lines.join('\n'));
  credits_->setRowCount(0);
  for (const LedgerRow& r : value.rows) {
    const int row = credits_->rowCount();
    credits_->insertRow(row);
    // Nine cells in the order of the headings set in the constructor; a change to one needs the
    // same change to the other.
    const QString cells[] = {IsoText(r.date),           CentsText(r.amount),
                             CentsText(r.paid.costs),   CentsText(r.paid.interest),
                             CentsText(r.paid.other),   CentsText(r.paid.principal),
                             CentsText(r.paid.doubled), CentsText(r.overpaid),
                             CentsText(r.after.Total())};
    for (int column = 0; column < 9; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      credits_->setItem(row, column, item);
    }
  }
  // Kept for CurrentSheet, so the sheet is made from the figures on the screen.
  value_ = value;
}

// Drops the kept value along with the figures, so no sheet can be made from a result the fields no
// longer give.
void LedgerWindow::ShowMessage(const QString& message) {
  value_.reset();
  result_->setPlainText(message);
  credits_->setRowCount(0);
}

// Uses the kept value and does not read the fields again; while a message is shown there is none.
std::optional<Sheet> LedgerWindow::CurrentSheet() const {
  if (!value_) return std::nullopt;
  return LedgerSheet(*value_, SheetToday());
}

// Both are called without a check, so neither may be empty.
void LedgerWindow::SetFileQuestions(FileQuestion open, FileQuestion save) {
  openQuestion_ = std::move(open);
  saveQuestion_ = std::move(save);
}

// Asks about unsaved changes before the file dialog; either question can end the action with the
// case untouched.
void LedgerWindow::OpenCase() {
  if (!MayDiscard()) return;
  const QString path = openQuestion_(this);
  if (path.isEmpty()) return;
  OpenCaseFile(path);
}

// A missing file is dealt with before MayDiscard, so the user is not asked to save for a case that
// cannot be opened. Its entry is taken off the list and a message names the path.
void LedgerWindow::OpenRecentCase(const QString& path) {
  // Only a file that is there is read (and read as any case file is).
  if (!QFileInfo(path).isFile()) {
    try {
      data::SaveRecentFiles(data::DataFilePath(data::kRecentCasesFileName),
                            data::WithoutFile(data::ReadRecentFiles(data::DataFilePath(
                                                  data::kRecentCasesFileName)),
                                              path.toStdString()));
    } catch (const data::FileWriteError&) {
      // The list stays as it was; the entry shows as missing.
    }
    Messages::Current().ShowMessage(this, "案件文件已不存在：" + QDir::toNativeSeparators(path));
    return;
  }
  if (!MayDiscard()) return;
  OpenCaseFile(path);
}

// The file is read completely before any field changes, so a file that fails leaves the present
// case standing. The caller must have settled unsaved changes already.
void LedgerWindow::OpenCaseFile(const QString& path) {
  data::CaseFileContent content;
  try {
    content = data::ReadCaseFile(data::ToPath(path), SheetToday());
  } catch (const data::CaseFileError& e) {
    throw std::runtime_error(e.what());  // the error box
  }
  caseNumber_->setText(QString::fromStdString(content.case_number));
  // Must come before UseCaseFile, which takes the filled fields as the saved state.
  ShowCase(content.ledger);
  UseCaseFile(path);
}

// Returns true only once the file is written and false when the file dialog is cancelled. A case
// that does not pass the checks throws, which MayDiscard passes on to its own caller.
bool LedgerWindow::SaveCase() {
  TakeTypedDates(*this);
  const ReadCase read = CaseFromFields();
  // The checks run in turn and the first reason is kept: the fields must read, then the ledger
  // must hold, then the case number.
  std::string error = read.ledger ? LedgerCaseError(*read.ledger) : read.error.toStdString();
  CaseFields fields;
  fields.case_number = caseNumber_->text().trimmed().toStdString();
  if (error.empty()) error = CaseFieldsError(fields).value_or(std::string());
  if (!error.empty()) throw std::runtime_error("无法保存案件：" + error);
  // Asked only after the checks, so nobody picks a name for a case that is then refused.
  const QString path = saveQuestion_(this);
  if (path.isEmpty()) return false;
  data::SaveCaseFile(data::ToPath(path), *read.ledger, fields.case_number);
  UseCaseFile(path);
  return true;
}

// Makes the file the current one after an open or a save. The snapshot is taken before the recent
// list is touched, so trouble with the list cannot leave the case marked as modified.
void LedgerWindow::UseCaseFile(const QString& path) {
  caseFile_ = QFileInfo(path).absoluteFilePath();
  savedTexts_ = FieldTexts();
  savedCaseNumber_ = caseNumber_->text();
  ShowSavedState();
  const std::filesystem::path list = data::DataFilePath(data::kRecentCasesFileName);
  try {
    data::SaveRecentFiles(
        list, data::WithRecentFile(data::ReadRecentFiles(list), caseFile_.toStdString()));
  } catch (const data::FileWriteError& e) {
    // The case itself was read or saved: the list only misses it.
    qWarning("Tallivo: recent cases not saved: %s", e.what());
  }
}

QStringList LedgerWindow::RecentCases() const {
  QStringList files;
  for (const std::string& file :
       data::ReadRecentFiles(data::DataFilePath(data::kRecentCasesFileName))) {
    files << QString::fromStdString(file);
  }
  return files;
}

// Takes the first listed file whose folder still exists, even if the file itself is gone, and
// falls back to the documents folder.
QString LedgerWindow::LastFolder() const {
  for (const QString& file : RecentCases()) {
    const QFileInfo info(file);
    if (info.dir().exists()) return info.absolutePath();
  }
  return DocumentsFolder();
}

// The name comes from the case number, else from the current file, else from a fixed default: a
// stem of "A" gives "A.json" even if the case was opened from "B.json". The folder is the current
// file's while it exists.
QString LedgerWindow::ProposedSavePath() const {
  const QFileInfo current(caseFile_);
  const std::string stem =
      data::SafeFileStem(caseNumber_->text().trimmed().toStdString(), kMaxCaseFileStemBytes);
  const QString name = !stem.empty()           ? QString::fromStdString(stem) + ".json"
                       : !caseFile_.isEmpty() ? current.fileName()
                                              : QStringLiteral("执行款案件.json");
  const QString folder =
      !caseFile_.isEmpty() && current.dir().exists() ? current.absolutePath() : LastFolder();
  return QDir(folder).filePath(name);
}

void LedgerWindow::ShowRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentCases();
  if (files.isEmpty()) recentMenu_->addAction("（无）")->setEnabled(false);
  int number = 0;
  for (const QString& file : files) {
    const QFileInfo info(file);
    QString name = info.fileName();
    // Qt takes a single & in a menu text as the mark of an access key; doubled, it shows as
    // itself.
    name.replace('&', "&&");
    ++number;
    // The first nine entries get their digit as access key; the tenth reads "10" with 0 as its
    // key.
    QString text = (number < 10 ? QString("&%1 ").arg(number) : QString("1&0 ")) + name + "  " +
                   QDir::toNativeSeparators(info.absolutePath()).replace('&', "&&");
    // A file no longer there is shown, not offered.
    const bool there = info.isFile();
    if (!there) text += "（文件已不存在）";
    QAction* action = recentMenu_->addAction(text);
    action->setEnabled(there);
    action->setData(file);
    // The path is captured by value, since the list it comes from ends with this method.
    ConnectGuarded(this, action, &QAction::triggered, [this, file] { OpenRecentCase(file); });
  }
}

// Qt shows its modified mark where the title has [*], and only while the window is flagged as
// modified, so both titles must keep that placeholder.
void LedgerWindow::ShowSavedState() {
  setWindowTitle(caseFile_.isEmpty() ? QStringLiteral("执行款计算[*]")
                                     : QFileInfo(caseFile_).fileName() + "[*] - 执行款计算");
  setWindowModified(FieldTexts() != savedTexts_ || caseNumber_->text() != savedCaseNumber_);
}

// Tells whether the present case may be replaced or closed. Dates still being typed are taken
// first, so that they count as changes. Choosing to save gives true only if the save went through;
// a cancelled file dialog keeps the case.
bool LedgerWindow::MayDiscard() {
  TakeTypedDates(*this);
  ShowSavedState();
  if (!isWindowModified()) return true;
  const QString question = caseFile_.isEmpty()
                               ? QStringLiteral("执行款案件尚未保存，是否保存？")
                               : "案件“" + QFileInfo(caseFile_).fileName() + "”已修改，是否保存？";
  switch (Messages::Current().AskSaveChanges(this, question)) {
    case Messages::SaveChoice::kSave:
      return SaveCase();
    case Messages::SaveChoice::kDiscard:
      return true;
    case Messages::SaveChoice::kCancel:
      break;
  }
  return false;
}

void LedgerWindow::closeEvent(QCloseEvent* event) {
  // Stays false if MayDiscard throws, for instance because the case cannot be saved; the error box
  // appears and the window remains open.
  bool may_close = false;
  Guarded(this, [&] { may_close = MayDiscard(); });
  if (may_close) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Sums the payments straight from the table, apart from the ledger, so the total shows even while
// another field does not read.
void LedgerWindow::ShowPaymentsTotal() {
  // The amounts as typed, in exact cents; none while one does not read.
  Cents total = 0;
  int count = 0;
  bool read = true;
  for (int row = 0; row < payments_->rowCount(); ++row) {
    const QString date = CellText(payments_, row, 0);
    const QString amount = CellText(payments_, row, 1);
    if (date.isEmpty() && amount.isEmpty()) continue;
    // Counted before the amount is read: with 100.00 in one row and "abc" in the next, the label
    // says two payments and the sum shows as a dash.
    ++count;
    const Reading<Cents> cents = ParseCents(amount.toStdString());
    // An overflow is treated like an unreadable amount; the wrapped sum it leaves in total is
    // never shown.
    if (!cents || __builtin_add_overflow(total, *cents, &total)) read = false;
  }
  // The cast holds because the constructor stores a TotalRow in this member; the class is known
  // only inside this source file.
  static_cast<TotalRow*>(paymentsTotal_)
      ->Show(QString("合计（%1笔）").arg(count), read ? CentsText(total) : QStringLiteral("—"));
}

}  // namespace tallivo::ui
