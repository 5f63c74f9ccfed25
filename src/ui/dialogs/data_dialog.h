#pragma once
// The 数据 page, a dialog opened from 关于: what the tables hold and where
// each entry came from, what is due and missing, and the user's additions.
//   概况: each table (benchmark rates, one-year and five-year LPR, holiday
//         arrangements) with its range and sources; an LPR publication or a
//         year's arrangement due by today and missing, in red; the last
//         update check and its result; 导入数据文件… (another data file's
//         entries, shown before they are saved).
//   LPR:  every publication in effect with its source; a publication entered
//         by hand (checked as CheckLprEntry checks it, shown with the rates
//         before and after where it corrects one) and 保存; 删除 of an entry
//         of the data file.
//   节假日: every arranged year with its days and sources, the selected
//         year's calendar, 导入通知… (NoticeImportDialog).
// Everything is saved into the per-user data file in one replacement of it
// (data/data_file_edits.h), and every table is read again after.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "core/publications.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class DatePicker;
class NoticeImportDialog;
class YearCalendar;

class DataDialog : public QDialog {
  Q_OBJECT
 public:
  // `data_file`: the per-user data file (may hold null: nothing can be
  // saved); `update_check`: the window's words on the update checks of this
  // run, or none.
  DataDialog(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file,
             std::function<QString()> update_check = {});

  // Reads the data file again and fills every table.
  void Refresh();

  // The LPR form checked, its line shown; 保存 enabled when it can be saved.
  void CheckEntry();
  void SaveEntry();
  // The selected publication of the data file taken out.
  void RemoveEntry();

  // 导入通知… for the selected year (the year after the newest without one):
  // the import dialog, opened (not waited for).
  NoticeImportDialog* ImportNotice();
  // 导入数据文件…: the file asked for, its changes shown in a dialog, opened
  // (not waited for), whose 确定 saves them; none when nothing is taken.
  QDialog* ImportDataFile();
  using FileQuestion = std::function<QString(QWidget* parent)>;
  void SetFileQuestion(FileQuestion question) { fileQuestion_ = std::move(question); }

 signals:
  // The data file was written.
  void dataChanged();

 private:
  QWidget* MakeOverview();
  QWidget* MakeLprPage();
  QWidget* MakeHolidayPage();
  void ShowSelectedYear();

  const std::unique_ptr<data::IniFile>& dataFile_;
  std::function<QString()> updateCheck_;
  FileQuestion fileQuestion_;
  QTabWidget* tabs_ = nullptr;
  QTreeWidget* tables_ = nullptr;
  QLabel* due_ = nullptr;
  QLabel* updateCheckLabel_ = nullptr;
  QTableWidget* lprTable_ = nullptr;
  DatePicker* lprDate_ = nullptr;
  QLineEdit* lprOneYear_ = nullptr;
  QLineEdit* lprFiveYears_ = nullptr;
  QLabel* lprCheck_ = nullptr;
  QPushButton* lprSave_ = nullptr;
  QPushButton* lprRemove_ = nullptr;
  QTableWidget* yearTable_ = nullptr;
  YearCalendar* yearCalendar_ = nullptr;
  std::optional<LprEntryCheck> entry_;  // the form, when it can be saved
};

// The words on the update checks: `session` (the last of this run of the
// program, or empty), then
// the last check the site answered (the check file's date and what it said,
// against the data file's version), or that there was none.
QString UpdateCheckText(const QString& session);

}  // namespace tallivo::ui
