#pragma once
// The enforcement ledger (执行款计算) in a resizable window of its own: the
// case's inputs, the payments (typed, or pasted as two spreadsheet columns),
// the periods left out of the doubled part, and the result — the eight
// totals, the crediting table and the accrual pieces — computed on every
// change. Bad input shows its Chinese message in the result area. The menus
// open and save a case file and give the 执行款计算书.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/ledger.h"
#include "core/sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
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
  // empty when cancelled.
  using FileQuestion = std::function<QString(QWidget* parent)>;
  void SetFileQuestions(FileQuestion open, FileQuestion save);
  void OpenCase();
  void SaveCase();

 private:
  // A table of pairs that holds at most `max_rows` rows, `too_many` the
  // refusal of a paste beyond.
  QTableWidget* MakePairTable(const char* object_name, const QString& first, const QString& second,
                              std::size_t max_rows, std::string_view too_many);
  void UpdateInterestFields();
  void ShowValue(const LedgerValue& value);
  void ShowMessage(const QString& message);

  const std::unique_ptr<data::IniFile>& dataFile_;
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
  QTableWidget* exclusions_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  QTableWidget* credits_ = nullptr;
  SheetActions* sheetActions_ = nullptr;
  FileQuestion openQuestion_;
  FileQuestion saveQuestion_;
  std::optional<LedgerValue> value_;
  bool showing_ = false;  // ShowCase is setting the fields
};

}  // namespace tallivo::ui
