#pragma once
// The case fields of a calculation sheet (案件信息): 案号, 原告/申请人,
// 被告/被申请人 and 法院, asked before a sheet is saved or printed. Every
// field is optional: 确定 takes what is typed (blank fields are left off the
// sheet), 不填写 gives a sheet without them, 取消 stops the save or print.
#include <QDialog>

#include "core/sheet.h"

class QLineEdit;
class QPushButton;

namespace tallivo::ui {

class CaseFieldsDialog : public QDialog {
  Q_OBJECT
 public:
  // The fields start with `given` (those of the last sheet of this run).
  CaseFieldsDialog(QWidget* parent, const CaseFields& given);

  // What the sheet gets: the fields typed after 确定, none after 不填写.
  CaseFields fields() const;
  // True when the user chose 不填写.
  bool skipped() const { return skipped_; }

 private:
  QLineEdit* caseNumberEdit_ = nullptr;
  QLineEdit* plaintiffEdit_ = nullptr;
  QLineEdit* defendantEdit_ = nullptr;
  QLineEdit* courtEdit_ = nullptr;
  bool skipped_ = false;
};

}  // namespace tallivo::ui
