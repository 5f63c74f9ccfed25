// The calculation sheets of the pages and the split dialog, saved, printed
// and copied through their actions; the file and print dialogs answered by
// the test, the PDFs read back with pdftotext.
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <sys/stat.h>

#include "data/today.h"
#include "forms_fixture.h"
#include "ui/dialogs/case_fields_dialog.h"
#include "ui/sheet_actions.h"
#include "worked_example.h"

namespace tallivo::ui::testing {
namespace {

// Answers the file dialog with a set path and sets the printer up to print
// into a PDF file; records what the program proposed.
class AnsweredDialogs : public SheetDialogs {
 public:
  QString SaveFileName(QWidget*, const QString& proposed) override {
    proposals.append(proposed);
    return save_path;
  }
  bool SetUpPrinter(QWidget*, QPrinter& printer) override {
    ++printer_setups;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(print_path);
    return true;
  }
  // The answers queued, in turn; the fields offered when none is left.
  std::optional<CaseFieldsAnswer> AskCaseFields(QWidget*, const CaseFields& offered) override {
    offered_fields.push_back(offered);
    if (case_answers.empty()) return CaseFieldsAnswer{offered, false};
    const std::optional<CaseFieldsAnswer> answer = case_answers.front();
    case_answers.erase(case_answers.begin());
    return answer;
  }
  std::vector<CaseFields> offered_fields;
  std::vector<std::optional<CaseFieldsAnswer>> case_answers;
  QString save_path;
  QString print_path;
  QStringList proposals;
  int printer_setups = 0;
};

// The text of a PDF as pdftotext reads it, with all white space taken out
// (table cells and wrapped lines break where the layout puts them).
QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-enc", "UTF-8", path, "-"});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                  << pdftotext.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression("\\s"));
}

// Each text found in `haystack` after the one before it.
void ExpectInOrder(const QString& haystack, const QStringList& texts) {
  qsizetype from = 0;
  for (const QString& text : texts) {
    const QString needle = QString(text).remove(QRegularExpression("\\s"));
    const qsizetype at = haystack.indexOf(needle, from);
    ASSERT_GE(at, 0) << "missing, or out of order: " << text.toStdString();
    from = at + needle.size();
  }
}

// The worked example of the 迟延利息 page (tests/worked_example.h), in the
// order of its sheet: title, inputs, the three results, the report with its
// segment table, the remark.
QStringList DelaySheetTexts() {
  namespace example = ::tallivo::testing::worked_example;
  QStringList texts = {"迟延履行期间债务利息计算书",
                       "一、计算条件",
                       "债务金额(元)",
                       "10000",
                       "大写",
                       "人民币壹万元整",
                       "起算日",
                       "2012年1月8日",
                       "截止日",
                       "2012年12月8日",
                       "迟延期间",
                       "0年11个月0天",
                       "二、计算结果"};
  for (const auto& [label, value] : example::Results()) {
    texts << QString::fromStdString(label) << QString::fromStdString(value) << "大写";
  }
  texts << "三、计算过程";
  // The amount, the tier, the date of the rates, result 3 and its segments.
  for (const std::size_t line : {0, 2, 3, 9, 10}) texts << example::kReportLines[line];
  for (std::size_t i = 0; i < 3; ++i) texts << QString::fromStdString(example::Segment(i).second);
  texts << "四、计算依据" << "第二百六十四条" << "计算结果仅供参考";
  return texts;
}
const QStringList kDelaySheet = DelaySheetTexts();

class SheetTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    dialogs.save_path = folder.filePath("sheet.pdf");
    dialogs.print_path = folder.filePath("printed.pdf");
  }

  static SheetActions* ActionsOf(QObject* owner) {
    return owner->findChild<SheetActions*>(QString(), Qt::FindDirectChildrenOnly);
  }
  void ShowPage(QWidget* page) { parts->pages->setCurrentWidget(page); }
  // Each shortcut, without a sheet, reaches its action, which says `message`
  // (the only messages so far) and opens no dialog.
  void ExpectShortcutsSay(SheetActions* actions, const QString& message) {
    for (QAction* action : {actions->saveAction(), actions->printAction(), actions->copyAction()}) {
      action->setEnabled(true);
      action->trigger();
    }
    EXPECT_EQ(recorded.messages, QStringList({message, message, message}));
    EXPECT_TRUE(dialogs.proposals.isEmpty());
    EXPECT_EQ(dialogs.printer_setups, 0);
  }
  static void Pick(DatePicker* picker, const char* iso) {
    picker->setDate(QDate::fromString(iso, Qt::ISODate));
  }
  void DelayExample() {
    ShowPage(parts->delayInterestPage);
    Pick(parts->interestStart, "2012-01-08");
    Pick(parts->interestEnd, "2012-12-08");
    Type(parts->amountEdit, "10000");
  }

  QTemporaryDir folder;
  AnsweredDialogs dialogs;
  SheetDialogs::Scope dialogs_scope{&dialogs};
};

TEST_F(SheetTest, DelayInterestSavedPrintedAndCopied) {
  DelayExample();
  SheetActions* actions = ActionsOf(parts->delayInterestPage);
  ASSERT_NE(actions, nullptr);

  actions->saveAction()->trigger();
  ASSERT_EQ(dialogs.proposals.size(), 1);
  // The documents folder where there is one, else the home folder: never a
  // folder that does not exist.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const bool has_documents = !documents.isEmpty() && QDir(documents).exists();
  EXPECT_EQ(dialogs.proposals[0],
            QDir(has_documents ? documents : QDir::homePath())
                .filePath("迟延履行期间债务利息计算书" +
                          ToQDate(data::Today()).toString("yyyy-MM-dd") + ".pdf"));
  const QString saved = PdfText(dialogs.save_path);
  ExpectInOrder(saved, kDelaySheet);
  EXPECT_TRUE(saved.contains("制作日期：" + ToQDate(data::Today()).toString("yyyy年M月d日")));

  actions->printAction()->trigger();
  EXPECT_EQ(dialogs.printer_setups, 1);
  EXPECT_EQ(PdfText(dialogs.print_path), saved);

  QGuiApplication::clipboard()->setText("before");
  actions->copyAction()->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  ExpectInOrder(copied.simplified().remove(' '), kDelaySheet);
  // Line by line: label and value, the report lines with their blanks.
  const QStringList copied_lines = copied.split('\n');
  EXPECT_EQ(copied_lines[0], "迟延履行期间债务利息计算书");
  for (const char* line : {"债务金额(元)：10000", "起算日：2012年1月8日", "截止日：2012年12月8日",
                           "【计算结果2】指定给付时基准利率方法：1202.67",
                           "计算结果仅供参考"}) {
    EXPECT_TRUE(copied_lines.contains(QString::fromUtf8(line))) << line;
  }
  EXPECT_TRUE(copied_lines.contains("大写：人民币壹仟贰佰零贰元陆角柒分"));
  EXPECT_TRUE(copied_lines.contains(
      "     基准利率 6.56%  2012年1月8日  2012年6月8日   0年5个月0天     546.67"));
  EXPECT_TRUE(recorded.errors.isEmpty());
  EXPECT_TRUE(recorded.messages.isEmpty());
}

TEST_F(SheetTest, FailedSaveShowsTheErrorAndLeavesNoFile) {
  DelayExample();
  SheetActions* actions = ActionsOf(parts->delayInterestPage);
  struct Case {
    const char* name;
    QString path;
  };
  QDir(folder.path()).mkdir("locked");
  std::vector<Case> cases = {{"missing folder", folder.filePath("missing/sheet.pdf")}};
  // Refused for root too, whom the system would let write there.
  QFile::setPermissions(folder.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  cases.push_back({"read-only folder", folder.filePath("locked/sheet.pdf")});
  // A pipe stays a pipe (mkfifo: the PDF would be written into it).
  const QString pipe = folder.filePath("locked/pipe");
  QFile::setPermissions(folder.filePath("locked"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  QFile::setPermissions(folder.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  cases.push_back({"pipe", pipe});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorded.errors.clear();
    dialogs.save_path = c.path;
    actions->saveAction()->trigger();
    ASSERT_EQ(recorded.errors.size(), 1);
    EXPECT_TRUE(recorded.errors[0].startsWith("无法保存 " + c.path + "："));
    EXPECT_FALSE(QFileInfo(c.path).isFile());  // no file made, the pipe not replaced
  }
  QFile::setPermissions(folder.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner);
  EXPECT_EQ(QDir(folder.filePath("locked"))
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"pipe"});
  struct stat pipe_status {};
  ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &pipe_status), 0);
  EXPECT_TRUE(S_ISFIFO(pipe_status.st_mode));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// The case fields are asked at each save and print, offered as given last
// in this run (on any page), never required: 不填写 gives a sheet without
// them and keeps them for the next one, 取消 stops.
TEST_F(SheetTest, CaseFieldsAskedRememberedAndNeverRequired) {
  SheetActions::RememberedCaseFields() = {};
  const CaseFields given{"（2026）京0105执123号", "甲银行", "张某", "北京市朝阳区人民法院"};
  DelayExample();
  SheetActions* delay = ActionsOf(parts->delayInterestPage);
  ASSERT_NE(delay, nullptr);
  dialogs.case_answers = {CaseFieldsAnswer{given, false}};
  delay->saveAction()->trigger();
  ExpectInOrder(PdfText(dialogs.save_path),
                {"迟延履行期间债务利息计算书", "案号：（2026）京0105执123号", "原告/申请人：甲银行",
                 "被告/被申请人：张某", "法院：北京市朝阳区人民法院", "制作日期", "一、计算条件"});

  // Another page: offered what was given; 不填写.
  ShowPage(parts->acceptancePage);
  SheetActions* fees = ActionsOf(parts->acceptancePage);
  ASSERT_NE(fees, nullptr);
  dialogs.case_answers = {CaseFieldsAnswer{{}, true}};
  fees->saveAction()->trigger();
  EXPECT_FALSE(PdfText(dialogs.save_path).contains("案号"));
  // 取消: no printer, no file.
  dialogs.case_answers = {std::nullopt};
  fees->printAction()->trigger();
  EXPECT_EQ(dialogs.printer_setups, 0);
  EXPECT_FALSE(QFile::exists(dialogs.print_path));
  // Still the fields given first: 不填写 and 取消 left them.
  fees->printAction()->trigger();
  EXPECT_TRUE(PdfText(dialogs.print_path).contains("原告/申请人：甲银行"));
  EXPECT_EQ(dialogs.offered_fields, (std::vector<CaseFields>{{}, given, given, given}));
  // A field of two lines is refused with its reason, and nothing is saved.
  QFile::remove(dialogs.save_path);
  dialogs.case_answers = {CaseFieldsAnswer{{"", "", "李\n某", ""}, false}};
  fees->saveAction()->trigger();
  EXPECT_EQ(recorded.errors, QStringList{"被告含有换行或控制字符。"});
  EXPECT_FALSE(QFile::exists(dialogs.save_path));
  SheetActions::RememberedCaseFields() = {};
}

// The dialog itself: prefilled, trimmed, 不填写 gives none, 取消 rejects.
TEST_F(SheetTest, CaseFieldsDialog) {
  const CaseFields given{"（2026）京0105执123号", "甲银行", "", ""};
  auto edit = [](QDialog& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(name);
    EXPECT_NE(field, nullptr) << name;
    return field;
  };
  auto button = [](QDialog& dialog, const char* name) {
    auto* found = dialog.findChild<QPushButton*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  };
  {
    CaseFieldsDialog dialog(nullptr, given);
    EXPECT_EQ(edit(dialog, "caseNumberEdit")->text(), "（2026）京0105执123号");
    EXPECT_EQ(edit(dialog, "plaintiffEdit")->text(), "甲银行");
    EXPECT_EQ(edit(dialog, "defendantEdit")->maxLength(), 200);
    edit(dialog, "defendantEdit")->setText("  张某 ");
    button(dialog, "caseFieldsOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.skipped());
    EXPECT_EQ(dialog.fields(), (CaseFields{"（2026）京0105执123号", "甲银行", "张某", ""}));
  }
  {
    CaseFieldsDialog dialog(nullptr, given);
    button(dialog, "caseFieldsSkip")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.skipped());
    EXPECT_EQ(dialog.fields(), CaseFields{});
  }
  {
    CaseFieldsDialog dialog(nullptr, given);
    button(dialog, "caseFieldsCancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

TEST_F(SheetTest, WithoutAResultTheActionsSaySo) {
  // A fresh window: no page has computed anything yet.
  for (QWidget* page : {parts->acceptancePage, parts->applicationPage, parts->delayInterestPage,
                        parts->damagesPage, parts->deadlinePage}) {
    ShowPage(page);
    SheetActions* actions = ActionsOf(page);
    ASSERT_NE(actions, nullptr);
    EXPECT_FALSE(actions->CurrentSheet().has_value());
    const auto menu = actions->ContextMenu(page);
    for (QAction* action : {actions->saveAction(), actions->printAction(), actions->copyAction()}) {
      EXPECT_TRUE(menu->actions().contains(action));
      EXPECT_FALSE(action->isEnabled());
    }
  }
  // The shortcut reaches the action, which says there is no result.
  SheetActions* actions = ActionsOf(parts->delayInterestPage);
  ExpectShortcutsSay(actions, kNoSheet);

  // A date change clears the report: no sheet until a new one is shown.
  DelayExample();
  EXPECT_TRUE(actions->CurrentSheet().has_value());
  parts->amountEdit->clear();
  Pick(parts->interestEnd, "2012-12-09");
  EXPECT_FALSE(actions->CurrentSheet().has_value());

  // The report memo's own menu keeps its entries and gets the actions.
  DelayExample();
  const auto menu = actions->ContextMenu(parts->interestReport);
  EXPECT_GT(menu->actions().size(), 4);
  EXPECT_EQ(menu->actions().mid(menu->actions().size() - 3),
            QList<QAction*>({actions->saveAction(), actions->printAction(), actions->copyAction()}));
  EXPECT_TRUE(actions->saveAction()->isEnabled());
}

// The result lines of a sheet as "label：value".
QStringList Results(const Sheet& sheet) {
  QStringList out;
  for (const SheetItem& item : sheet.results) {
    out.append(QString::fromStdString(item.label + "：" + item.value));
  }
  return out;
}

// A result of an amount no longer in the field makes no sheet: the fee
// pages keep their captions when input that is no amount empties the field,
// the report pages their memo when the field is emptied.
TEST_F(SheetTest, AResultOfAnotherAmountMakesNoSheet) {
  DelayExample();
  Pick(parts->damagesStart, "2012-01-08");
  Pick(parts->damagesEnd, "2012-12-08");
  Type(parts->rateEdit, "0.05");
  const struct {
    QWidget* page;
    bool typed_a;  // "12a" empties a fee page's field; a report page's is cleared
  } cases[] = {{parts->acceptancePage, true},
               {parts->applicationPage, true},
               {parts->delayInterestPage, false},
               {parts->damagesPage, false}};
  for (const auto& [page, typed_a] : cases) {
    ShowPage(page);
    SheetActions* actions = ActionsOf(page);
    parts->amountEdit->clear();
    Type(parts->amountEdit, "12");
    EXPECT_TRUE(actions->CurrentSheet().has_value()) << page->objectName().toStdString();
    if (typed_a) {
      Type(parts->amountEdit, "a");
    } else {
      parts->amountEdit->clear();
    }
    EXPECT_EQ(parts->amountEdit->text(), "");
    EXPECT_FALSE(actions->CurrentSheet().has_value()) << page->objectName().toStdString();
    const auto menu = actions->ContextMenu(page);
    EXPECT_FALSE(actions->copyAction()->isEnabled());
  }
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// A split left with a negative row or share (the amount overdrawn) is no
// result: the actions are disabled and a shortcut says why.
TEST_F(SheetTest, AWrongSplitMakesNoSheet) {
  SheetActions* split = ActionsOf(frmfen.get());
  Child<QLabel>(*frmfen, "splitFee")->setText("5050.00");
  Child<QLabel>(*frmfen, "splitAmount")->setText("250000");
  frmfen->Activate();
  QLineEdit* first_row = Child<QLineEdit>(*frmfen, "Edit1");
  first_row->selectAll();
  Type(first_row, "300000");
  // 300000 / 250000 × 5050 and the overdraw of −50000: the shares add up.
  EXPECT_EQ(Child<ResultButton>(*frmfen, "L1")->text(), "6060.00");
  EXPECT_EQ(Child<ResultButton>(*frmfen, "L2")->text(), "-1010.00");
  EXPECT_EQ(recorded.messages, QStringList({"数值输入有误！"}));
  recorded.messages.clear();

  EXPECT_FALSE(split->CurrentSheet().has_value());
  const auto menu = split->ContextMenu(frmfen.get());
  for (QAction* action : {split->saveAction(), split->printAction(), split->copyAction()}) {
    EXPECT_FALSE(action->isEnabled());
  }
  ExpectShortcutsSay(split, kWrongSplit);

  // Within the amount again, the split is a result.
  first_row->selectAll();
  Type(first_row, "200000");
  const std::optional<Sheet> sheet = split->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(Results(*sheet).mid(0, 2),
            QStringList({"分项1负担诉讼费(元)：4040.00", "分项2负担诉讼费(元)：1010.00"}));
}

TEST_F(SheetTest, EachPageAndTheSplitDialogMakeTheirSheet) {
  Type(parts->amountEdit, "300000");
  ShowPage(parts->acceptancePage);
  // 50 + 90000 × 2.5% + 100000 × 2% + 100000 × 1.5%
  std::optional<Sheet> sheet = ActionsOf(parts->acceptancePage)->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->title, "诉讼费计算书");
  EXPECT_EQ(Results(*sheet)[0], "财产案件：5800.00");

  ShowPage(parts->applicationPage);
  // 50 + 290000 × 1.5%; 30 + 99000 × 1% + 200000 × 0.5%
  sheet = ActionsOf(parts->applicationPage)->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->title, "申请费计算书");
  EXPECT_EQ(Results(*sheet).mid(0, 2), QStringList({"执行案件：4400.00", "财产保全：2020.00"}));

  ShowPage(parts->damagesPage);
  Pick(parts->damagesStart, "2012-01-08");
  Pick(parts->damagesEnd, "2012-12-08");
  Type(parts->rateEdit, "0.05");
  // 300000 × 0.05% × 335 days
  sheet = ActionsOf(parts->damagesPage)->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->title, "违约金计算书");
  EXPECT_EQ(Results(*sheet), QStringList({"【计算结果】逾期违约金(元)：50250.00"}));
  EXPECT_EQ(QString::fromStdString(sheet->inputs.back().value), "0.05%");

  // Forward: 2012-01-08 + 15 days is the first day of the Spring Festival.
  ShowPage(parts->deadlinePage);
  Pick(parts->deadlineStart, "2012-01-08");
  parts->dayCountEdit->selectAll();
  Type(parts->dayCountEdit, "15");
  sheet = ActionsOf(parts->deadlinePage)->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->title, "期间计算书");
  EXPECT_EQ(QString::fromStdString(sheet->inputs[1].label + "：" + sheet->inputs[1].value),
            "间隔总天数：15");
  EXPECT_EQ(Results(*sheet).mid(0, 3),
            QStringList({"截止日：2012年1月23日", "星期：星期一", "备注：放假公休调休（法定节假日）"}));
  // The period runs on past the holiday to the make-up working Sunday.
  EXPECT_TRUE(
      Results(*sheet).contains("顺延至：2012年1月29日 星期日 调休上班日（1月22日至1月28日 春节放假）"))
      << Results(*sheet).join('|').toStdString();
  // In months: 2012-01-08 + 15 months is Monday 2013-04-08, a working day.
  auto* unit = parts->deadlinePage->findChild<QComboBox*>("periodUnit");
  ASSERT_NE(unit, nullptr);
  unit->setCurrentIndex(1);
  sheet = ActionsOf(parts->deadlinePage)->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(QString::fromStdString(sheet->inputs[1].label + "：" + sheet->inputs[1].value),
            "期间：15个月");
  EXPECT_TRUE(Results(*sheet).contains("截止日：2013年4月8日"));
  // No roll-over: the row is left out.
  EXPECT_FALSE(Results(*sheet).join('|').contains("顺延至"));
  unit->setCurrentIndex(0);
  // Backward: an end date picked gives the day count as the result.
  Pick(parts->deadlineEnd, "2012-02-08");
  sheet = ActionsOf(parts->deadlinePage)->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(QString::fromStdString(sheet->inputs[1].label + "：" + sheet->inputs[1].value),
            "截止日：2012年2月8日");
  EXPECT_EQ(Results(*sheet)[0], "间隔总天数：31");

  // The split of 5800.00 over 100000 and the rest of 300000.
  SheetActions* split = ActionsOf(frmfen.get());
  ASSERT_NE(split, nullptr);
  EXPECT_FALSE(split->CurrentSheet().has_value());
  Child<QLabel>(*frmfen, "splitFee")->setText("5800.00");
  Child<QLabel>(*frmfen, "splitAmount")->setText("300000");
  frmfen->Activate();
  QLineEdit* first_row = Child<QLineEdit>(*frmfen, "Edit1");
  first_row->selectAll();
  Type(first_row, "100000");
  sheet = split->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->title, "诉讼费负担计算书");
  EXPECT_EQ(Results(*sheet).mid(0, 2),
            QStringList({"分项1负担诉讼费(元)：1933.33", "分项2负担诉讼费(元)：3866.67"}));
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// The shortcuts answer on the visible page only, and in the dialog.
// An end picked before the start leaves no deadline to write out; picking
// the end the day count already names brings the sheet back, read backward.
TEST_F(SheetTest, DeadlineSheetAfterAnEndBeforeTheStart) {
  ShowPage(parts->deadlinePage);
  Pick(parts->deadlineStart, "2012-01-08");
  parts->dayCountEdit->selectAll();
  Type(parts->dayCountEdit, "15");
  SheetActions* actions = ActionsOf(parts->deadlinePage);
  ASSERT_TRUE(actions->CurrentSheet().has_value());
  Pick(parts->deadlineEnd, "2012-01-01");
  EXPECT_FALSE(actions->CurrentSheet().has_value());
  Pick(parts->deadlineEnd, "2012-01-23");
  const std::optional<Sheet> sheet = actions->CurrentSheet();
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(Results(*sheet).mid(0, 3),
            QStringList({"间隔总天数：15", "星期：星期一", "备注：放假公休调休（法定节假日）"}));
}

TEST_F(SheetTest, ShortcutsBelongToTheVisiblePage) {
  form1->show();
  form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
  DelayExample();
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(parts->amountEdit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("迟延履行期间债务利息计算书\n"));

  QTest::keyClick(parts->amountEdit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.proposals.size(), 1);
  EXPECT_TRUE(QFile::exists(dialogs.save_path));
  QTest::keyClick(parts->amountEdit, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs.printer_setups, 1);

  // The 日期计算 page has computed nothing: its own action answers.
  ShowPage(parts->deadlinePage);
  QTest::keyClick(parts->dayCountEdit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(recorded.messages, QStringList({kNoSheet}));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("迟延履行期间债务利息计算书\n"));
  form1->hide();
}

}  // namespace
}  // namespace tallivo::ui::testing
