#pragma once
// 导入节假日通知: the text of a State Council holiday notice, pasted or opened
// from a text file (UTF-8 or GBK), read for a year (core/notice.h) as it is
// typed. The year's calendar shows the arrangement it would give, the days
// it changes framed; beside it what was read, the text it could not read
// (never guessed), what it passed over and what it changes. 确定 saves the
// arrangement into the data file (data/data_file_edits.h: WithArrangement)
// only when the notice has no fault and no unread text and changes
// something; nothing is written before.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/notice.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class YearCalendar;

class NoticeImportDialog : public QDialog {
  Q_OBJECT
 public:
  // `data_file`: the per-user data file the arrangement goes into (may hold
  // null: nothing can be saved).
  NoticeImportDialog(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file, int year);

  // The file dialog of 打开文件… (tests answer it): the path, or empty.
  using FileQuestion = std::function<QString(QWidget* parent)>;
  void SetFileQuestion(FileQuestion question) { fileQuestion_ = std::move(question); }

  // Reads the text for the year and shows what it gives.
  void ReadNoticeText();
  // Puts the text of a file in the text field (an error box when it is no
  // notice's text).
  void OpenFile();
  // 确定: the arrangement saved, the dialog accepted.
  void Save();
  bool CanSave() const;

 signals:
  void saved(int year);

 private:
  const std::unique_ptr<data::IniFile>& dataFile_;
  QSpinBox* year_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* title_ = nullptr;
  YearCalendar* calendar_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  FileQuestion fileQuestion_;
  // What 确定 would save: the arrangement of the year as read.
  std::optional<std::vector<ArrangedDay>> arrangement_;
};

}  // namespace tallivo::ui
