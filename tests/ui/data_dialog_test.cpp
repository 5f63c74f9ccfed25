// The 数据 dialog of the 关于 page driven through its widgets: the tables
// with their ranges and sources, the December LPR missing on 2027-01-04 on
// the 违约金 page and in the dialog until it is entered by hand, a notice
// imported (the year's calendar, saved only on 确定), another data file
// shown before it is taken; and the date page once the arrangement of the
// next year is due.
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "data/calculation_data.h"
#include "forms_fixture.h"
#include "test_today.h"
#include "ui/dialogs/data_dialog.h"
#include "ui/dialogs/notice_import_dialog.h"
#include "ui/pages/about_page.h"
#include "ui/widgets/year_calendar.h"

namespace tallivo::ui::testing {
namespace {

using tallivo::testing::TestToday;

const QString kMissing =
    "2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；如已公布，请在【数据】页添加。";

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

QString Notice(const char* name) {
  QFile file(QString(TALLIVO_FIXTURES "/notices/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(file.readAll());
}

class DataDialogTest : public FormsTest {
 protected:
  DataDialog& OpenDialog() {
    parts->pages->setCurrentWidget(parts->aboutPage);
    QTest::mouseClick(Child<QPushButton>(*parts->aboutPage, "dataButton"), Qt::LeftButton);
    auto* dialog = form1->findChild<DataDialog*>();
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    return *dialog;
  }
  // The 违约金 page at the LPR, once, for 100000 from 2026-06-01 to 2027-01-04.
  QStringList Damages() {
    parts->pages->setCurrentWidget(parts->damagesPage);
    QTest::mouseClick(Child<QRadioButton>(*parts->damagesPage, "lprOption"), Qt::LeftButton);
    parts->damagesStart->setDate(QDate(2026, 6, 1));
    parts->damagesEnd->setDate(QDate(2027, 1, 4));
    parts->amountEdit->setText("100000");
    parts->rateEdit->clear();
    Type(parts->rateEdit, "1");
    return parts->damagesReport->lines();
  }
  static QString Cell(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }
  static QString Data() {
    QFile file(DataFile("set"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
};

TEST_F(DataDialogTest, TheOverviewNamesEachTableWithItsRangeAndSources) {
  DataDialog& dialog = OpenDialog();
  auto* tables = Child<QTreeWidget>(dialog, "dataTables");
  ASSERT_EQ(tables->topLevelItemCount(), 4);
  const QStringList rows[] = {
      {"贷款基准利率", "收录至2015年10月24日（自1991年4月21日，共40期；此后未再调整）", "内置"},
      {"一年期LPR", "收录至2026年11月20日（自2019年8月20日，共88期）", "内置88期"},
      {"五年期以上LPR", "收录至2026年11月20日（自2019年8月20日，共88期）", "内置88期"},
      {"节假日安排", "收录至2027年（自2008年，共20年）", "内置20年"},
  };
  for (int i = 0; i < 4; ++i) {
    const QTreeWidgetItem* item = tables->topLevelItem(i);
    EXPECT_EQ((QStringList{item->text(0), item->text(1), item->text(2)}), rows[i]);
  }
  // On the tests' day (2026-12-16) nothing is due yet.
  EXPECT_EQ(Child<QLabel>(dialog, "dataDue")->text(), "截至2026年12月16日，应公布的LPR与节假日安排均已收录。");
  EXPECT_TRUE(Child<QLabel>(dialog, "dataUpdateCheck")->text().startsWith("尚无网站答复过的更新检查"));

  // A check file the site answered: its day and what it said.
  WriteDataFile("chk1.ini", "[a1]\r\nchk=1\r\n[ad]\r\nnum=5\r\n");
  dialog.Refresh();
  const QString day = QFileInfo(DataFile("chk1.ini")).lastModified().date().toString("yyyy年M月d日");
  EXPECT_EQ(Child<QLabel>(dialog, "dataUpdateCheck")->text(),
            "上次网站答复的更新检查：" + day + "，网站在服务，提供第5版数据文件（本机第0版）。");
}

// On 2027-01-04: the page and the dialog say December is missing; entered by
// hand in the dialog, it is saved, named so, and the page computes with it;
// taken out, it is missing again.
TEST_F(DataDialogTest, AMissingPublicationIsSaidUntilItIsEnteredByHand) {
  const TestToday today("2027-01-04");
  const QStringList missing = Damages();
  const auto at = missing.indexOf(" 倍数：1 最新收录LPR：2026年11月20日");
  ASSERT_GE(at, 0) << missing.join('\n').toStdString();
  EXPECT_EQ(missing.mid(at + 1, 2),
            (QStringList{" 提示：2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；",
                         "       如已公布，请在【数据】页添加。"}));

  DataDialog& dialog = OpenDialog();
  EXPECT_EQ(Child<QLabel>(dialog, "dataDue")->text(), kMissing);
  auto* date = Child<DatePicker>(dialog, "lprDate");
  EXPECT_EQ(date->date(), QDate(2026, 12, 21));  // the publication due
  auto* save = Child<QPushButton>(dialog, "lprSave");
  auto* check = Child<QLabel>(dialog, "lprCheck");
  Type(Child<QLineEdit>(dialog, "lprOneYear"), "3.00");
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(check->text(), "五年期以上LPR：“”不是有效的数值。");
  Type(Child<QLineEdit>(dialog, "lprFiveYears"), "3.50");
  EXPECT_EQ(check->text(), "保存后将新增 2026年12月21日：一年期3.00%，五年期以上3.50%");
  ASSERT_TRUE(save->isEnabled());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_TRUE(Data().contains("[lpr]\r\nnum=1\r\n1=20261221,3.00,3.50\r\n")) << Data().toStdString();
  EXPECT_TRUE(Data().contains("[lpr_source]\r\n20261221=manual\r\n"));
  auto* table = Child<QTableWidget>(dialog, "lprTable");
  EXPECT_EQ((QStringList{Cell(table, 0, 0), Cell(table, 0, 1), Cell(table, 0, 2), Cell(table, 0, 3)}),
            (QStringList{"2026-12-21", "3.00", "3.50", "用户录入"}));
  EXPECT_EQ(Child<QLabel>(dialog, "dataDue")->text(), "截至2027年1月4日，应公布的LPR与节假日安排均已收录。");
  EXPECT_EQ(Child<QTreeWidget>(dialog, "dataTables")->topLevelItem(1)->text(2), "内置88期、用户录入1期");
  dialog.close();

  const QStringList entered = Damages();
  EXPECT_FALSE(entered.join('\n').contains("提示")) << entered.join('\n').toStdString();
  EXPECT_TRUE(entered.contains(" 计算结果：1775.00"));

  // A correction shows the rates before and after; a built-in row cannot
  // be taken out, the entry by hand can.
  OpenDialog();
  date->SetDate(QDate(2026, 11, 20));
  Child<QLineEdit>(dialog, "lprOneYear")->setText("2.90");
  Child<QLineEdit>(dialog, "lprFiveYears")->setText("3.40");
  EXPECT_EQ(check->text(), "保存后将更正 2026年11月20日：一年期3.00%→2.90%，五年期以上3.50%→3.40%");
  auto* remove = Child<QPushButton>(dialog, "lprRemove");
  table->selectRow(1);
  EXPECT_FALSE(remove->isEnabled());
  table->selectRow(0);
  ASSERT_TRUE(remove->isEnabled());
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(Cell(table, 0, 0), "2026-11-20");
  EXPECT_FALSE(Data().contains("20261221"));
  EXPECT_EQ(Child<QLabel>(dialog, "dataDue")->text(), kMissing);
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// The notice of 2027 gives the built-in days: nothing to save. The first
// notice of 2019 changes its 劳动节 (framed on the calendar, nothing written
// before 确定); its change, imported after it, brings the built-in days back,
// now from the data file. Text it cannot read keeps 确定 disabled.
TEST_F(DataDialogTest, ANoticeShowsItsYearAndIsSavedOnlyOnOk) {
  DataDialog& dialog = OpenDialog();
  NoticeImportDialog* import = dialog.ImportNotice();
  ASSERT_NE(import, nullptr);
  auto* year = Child<QSpinBox>(*import, "noticeYear");
  auto* text = Child<QPlainTextEdit>(*import, "noticeText");
  auto* calendar = Child<YearCalendar>(*import, "noticeCalendar");
  auto* result = Child<QPlainTextEdit>(*import, "noticeResult");
  auto* save = Child<QPushButton>(*import, "noticeSave");
  EXPECT_EQ(year->value(), 2027);
  text->setPlainText(Notice("2027.txt"));
  EXPECT_TRUE(result->toPlainText().endsWith("与现有的2027年安排相同，无需保存。")) << result->toPlainText().toStdString();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(calendar->year(), 2027);
  EXPECT_TRUE(calendar->ShowsOff(D("2027-02-05")));
  EXPECT_TRUE(calendar->ShowsWorking(D("2027-01-31")));
  EXPECT_FALSE(calendar->Frames(D("2027-02-05")));

  year->setValue(2019);
  text->setPlainText(Notice("2019.txt"));
  ASSERT_TRUE(save->isEnabled()) << result->toPlainText().toStdString();
  EXPECT_TRUE(result->toPlainText().contains("  5月2日 星期四：放假（劳动节） → 工作日"));
  EXPECT_FALSE(calendar->ShowsOff(D("2019-05-02")));
  EXPECT_TRUE(calendar->Frames(D("2019-05-02")));
  EXPECT_TRUE(calendar->ShowsOff(D("2019-05-01")));
  EXPECT_FALSE(Data().contains("holiday"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_TRUE(Data().contains("[holiday_source]\r\n20181229=notice,元旦\r\n")) << Data().toStdString();

  import = dialog.ImportNotice();
  Child<QSpinBox>(*import, "noticeYear")->setValue(2019);
  Child<QPlainTextEdit>(*import, "noticeText")->setPlainText(Notice("2019-amended.txt"));
  QTest::mouseClick(Child<QPushButton>(*import, "noticeSave"), Qt::LeftButton);
  const HolidayCalendar from_file = data::CalculationDataIn(Data().toStdString()).holidays();
  const HolidayCalendar built_in;
  ASSERT_EQ(from_file.Arrangement(2019).size(), built_in.Arrangement(2019).size());
  for (std::size_t i = 0; i < built_in.Arrangement(2019).size(); ++i) {
    const ArrangedDay imported = from_file.Arrangement(2019)[i];
    EXPECT_EQ(imported.source, EntrySource::kNotice);
    EXPECT_EQ(imported, (ArrangedDay{built_in.Arrangement(2019)[i].day, built_in.Arrangement(2019)[i].working,
                                     built_in.Arrangement(2019)[i].name, EntrySource::kNotice}));
  }
  auto* years = Child<QTableWidget>(dialog, "holidayYears");
  const QList<QTableWidgetItem*> row = years->findItems("2019年", Qt::MatchExactly);
  ASSERT_EQ(row.size(), 1);
  EXPECT_EQ(Cell(years, row[0]->row(), 3), "导入通知31天");

  import = dialog.ImportNotice();
  Child<QPlainTextEdit>(*import, "noticeText")
      ->setPlainText("二、春节：2月5日（农历除夕、周五）至13日放假调休，共9天。2月14日至15日调休上班。");
  EXPECT_TRUE(Child<QPlainTextEdit>(*import, "noticeResult")->toPlainText().contains("未能读取（请核对后改正或删去，再保存）："));
  EXPECT_FALSE(Child<QPushButton>(*import, "noticeSave")->isEnabled());
  EXPECT_TRUE(recorded.errors.isEmpty());
}

// A notice opened from a file saved in GBK reads as the one pasted.
TEST_F(DataDialogTest, ANoticeFileInGbkIsRead) {
  const QString path = DataFile("notice-gbk.txt");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    file.write(gbk(Notice("2027.txt")));
  }
  DataDialog& dialog = OpenDialog();
  NoticeImportDialog* import = dialog.ImportNotice();
  import->SetFileQuestion([path](QWidget*) { return path; });
  QTest::mouseClick(Child<QPushButton>(*import, "noticeOpen"), Qt::LeftButton);
  EXPECT_EQ(Child<QPlainTextEdit>(*import, "noticeText")->toPlainText(), Notice("2027.txt"));
  EXPECT_EQ(Child<QLabel>(*import, "noticeTitle")->text(),
            "国务院办公厅关于2027年部分节假日安排的通知 国办发明电〔2026〕10号 2026年11月5日");
}

TEST_F(DataDialogTest, ADataFileIsShownBeforeItIsImported) {
  const QString path = DataFile("colleague.ini");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[lpr]\nnum=1\n1=20261221,3.00,3.50\n[holiday]\nnum=1\n1=20280101\n");
  }
  DataDialog& dialog = OpenDialog();
  dialog.SetFileQuestion([path](QWidget*) { return path; });
  QDialog* preview = dialog.ImportDataFile();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(Child<QPlainTextEdit>(*preview, "dataImportChanges")->toPlainText(),
            "导入 " + path + " 将新增或更正：\n\n新增 LPR 2026年12月21日：一年期3.00%，五年期以上3.50%\n"
                             "放假 2028年1月1日 星期六");
  EXPECT_EQ(Data(), "");
  QTest::mouseClick(Child<QPushButton>(*preview, "dataImportSave"), Qt::LeftButton);
  EXPECT_TRUE(Data().contains("20261221=imported")) << Data().toStdString();
  EXPECT_EQ(Cell(Child<QTableWidget>(dialog, "lprTable"), 0, 3), "导入文件");
  // Taken again, it brings nothing; a file without data is named in the error box.
  EXPECT_EQ(dialog.ImportDataFile(), nullptr);
  EXPECT_EQ(recorded.messages, QStringList{path + " 中的数据均已收录，无需导入。"});
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[links]\nnum=0\n");
  }
  QTest::mouseClick(Child<QPushButton>(dialog, "dataImport"), Qt::LeftButton);
  EXPECT_EQ(recorded.errors,
            QStringList{path + "：文件中没有可读的LPR或节假日数据（[lpr]、[holiday]、[notholiday]）。"});
}

// From 1 November 2027 a deadline into 2028 says how to add its arrangement.
TEST_F(DataDialogTest, TheDatePageSaysHowToAddADueArrangement) {
  const TestToday today("2027-11-01");
  parts->pages->setCurrentWidget(parts->deadlinePage);
  parts->deadlineStart->setDate(QDate(2027, 12, 20));
  parts->dayCountEdit->setText("15");
  EXPECT_EQ(Child<QLabel>(parts->window, "rollOver")->text(),
            "（2028年节假日安排未收录；如已公布，请在【数据】页导入通知）");
  DataDialog& dialog = OpenDialog();
  EXPECT_EQ(Child<QLabel>(dialog, "dataDue")->text(),
            kMissing + "\n2028年节假日安排通常于2027年11月公布，尚未收录；如已公布，请在“节假日”页导入通知。");
  // The import offers the year due.
  EXPECT_EQ(Child<QSpinBox>(*dialog.ImportNotice(), "noticeYear")->value(), 2028);
}

}  // namespace
}  // namespace tallivo::ui::testing
