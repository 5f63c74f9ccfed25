#pragma once
// The enforcement ledger (执行款计算) in a resizable window of its own: the
// case's inputs, the payments (typed, or pasted as two spreadsheet columns),
// the periods left out of the doubled part, and the result — the eight
// totals, the crediting table and the accrual pieces — computed on every
// change. Bad input shows its Chinese message in the result area. The menus
// open and save a case file (the recent ones listed, the title naming the
// file and marking changes not saved) and give the 执行款计算书.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/ledger.h"
#include "core/ledger_texts.h"
#include "core/sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class DatePicker;
class SheetActions;

class LedgerWindow : public QWidget {
  Q_OBJECT
 public:
  // `data_file`: the per-user data file whose LPR publications add to the
  // built-in ones (may hold null: the built-in lists alone).
  LedgerWindow(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file);

  // The case as the fields state it, or the message of the first bad field.
  struct ReadCase {
    std::optional<LedgerCase> ledger;
    QString error;
  };
  ReadCase CaseFromFields() const;
  // The fields set from a case.
  void ShowCase(const LedgerCase& ledger);

  // Computes the ledger of the fields and shows it (or the message).
  void Recalculate();
  // The last complete ledger, while it is the one shown.
  const std::optional<LedgerValue>& value() const { return value_; }
  std::optional<Sheet> CurrentSheet() const;

  // The file dialogs of 打开 and 保存 (tests answer them): the path chosen, or
  // empty when cancelled. The system's start in LastFolder(), the one of 保存
  // with ProposedSavePath().
  using FileQuestion = std::function<QString(QWidget* parent)>;
  void SetFileQuestions(FileQuestion open, FileQuestion save);
  // 打开 and the 最近打开 entries: after the question about changes not
  // saved; a file that is no longer there is said so and leaves the list.
  void OpenCase();
  void OpenRecentCase(const QString& path);
  // 保存; true when the case was saved.
  bool SaveCase();

  // The case file shown (opened or saved last), empty for a new case.
  const QString& caseFile() const { return caseFile_; }
  // The folder of the case file used last that is still there, else the
  // documents folder.
  QString LastFolder() const;
  // Where 保存 proposes to save: the 案号 made a file name where the case
  // has one, else the case file's name, else 执行款案件.json; in the case
  // file's folder, else in LastFolder().
  QString ProposedSavePath() const;
  // The case files used last, newest first (the 最近打开 menu).
  QStringList RecentCases() const;
  // When the fields differ from the case as opened or saved last, the
  // question 保存 / 不保存 / 取消 (Messages): true when the case may go.
  bool MayDiscard();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // A table of pairs that holds at most `max_rows` rows, `too_many` the
  // refusal of a paste beyond.
  QTableWidget* MakePairTable(const char* object_name, const QString& first, const QString& second,
                              std::size_t max_rows, std::string_view too_many);
  void UpdateInterestFields();
  void ShowValue(const LedgerValue& value);
  void ShowMessage(const QString& message);
  // The fields as the core reads them.
  LedgerTexts FieldTexts() const;
  void OpenCaseFile(const QString& path);
  // The case file from now on: the title, the state counted as saved, the
  // recent list.
  void UseCaseFile(const QString& path);
  // The title with the file's name, marked while the fields differ from it.
  void ShowSavedState();
  void ShowRecentMenu();
  void ShowPaymentsTotal();

  const std::unique_ptr<data::IniFile>& dataFile_;
  QLineEdit* caseNumber_ = nullptr;
  QLineEdit* principal_ = nullptr;
  QLineEdit* other_ = nullptr;
  QLineEdit* costs_ = nullptr;
  QCheckBox* costsOutside_ = nullptr;
  QLineEdit* fixedInterest_ = nullptr;
  QComboBox* interestRule_ = nullptr;
  QLineEdit* interestRate_ = nullptr;
  DatePicker* interestFrom_ = nullptr;
  QComboBox* daysInYear_ = nullptr;
  DatePicker* delayFrom_ = nullptr;
  DatePicker* until_ = nullptr;
  QPushButton* today_ = nullptr;
  QComboBox* order_ = nullptr;
  QCheckBox* countPaymentDay_ = nullptr;
  QTableWidget* payments_ = nullptr;
  QTableWidget* paymentsTotal_ = nullptr;  // the 合计 row under the payments
  QTableWidget* exclusions_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  QTableWidget* credits_ = nullptr;
  SheetActions* sheetActions_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  FileQuestion openQuestion_;
  FileQuestion saveQuestion_;
  QString caseFile_;
  // The fields as opened or saved last (a new case: as the window began).
  LedgerTexts savedTexts_;
  QString savedCaseNumber_;
  std::optional<LedgerValue> value_;
  bool showing_ = false;  // ShowCase is setting the fields
};

}  // namespace tallivo::ui
