/*
 * Asks for the four optional case fields in a small form and hands back what was typed. The
 * constructor fills the edits from the given values and wires three buttons, two of which accept
 * the dialog. A flag, set by the button that declines the fields, tells those two acceptances
 * apart, so fields() is worth reading only after the dialog was accepted.
 */
#include "ui/dialogs/case_fields_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

std::string Typed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

}  // namespace

CaseFieldsDialog::CaseFieldsDialog(QWidget* parent, const CaseFields& given) : QDialog(parent) {
  setObjectName("caseFieldsDialog");
  setWindowTitle("案件信息");
  setFont(SongFont(13));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel("以下各项均可不填；填写的项显示在计算书标题下。", this);
  layout->addWidget(hint);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  auto add = [&](const char* name, int row, const char* label, const std::string& text) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    edit->setObjectName(name);
    // Also cuts a given text that is longer, since QLineEdit truncates its content when the limit
    // is set.
    edit->setMaxLength(static_cast<int>(kCaseFieldMaxChars));
    edit->setMinimumWidth(320);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  caseNumberEdit_ = add("caseNumberEdit", 0, "案号：", given.case_number);
  plaintiffEdit_ = add("plaintiffEdit", 1, "原告/申请人：", given.plaintiff);
  defendantEdit_ = add("defendantEdit", 2, "被告/被申请人：", given.defendant);
  courtEdit_ = add("courtEdit", 3, "法院：", given.court);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("确定", QDialogButtonBox::AcceptRole);
  ok->setObjectName("caseFieldsOk");
  ok->setDefault(true);
  QPushButton* skip = buttons->addButton("不填写", QDialogButtonBox::ActionRole);
  skip->setObjectName("caseFieldsSkip");
  QPushButton* cancel = buttons->addButton("取消", QDialogButtonBox::RejectRole);
  cancel->setObjectName("caseFieldsCancel");
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(skip, &QPushButton::clicked, this, [this] {
    // Set before accept(), which emits its signals at once: a slot reading fields() there must
    // already find the flag. Nothing clears it again.
    skipped_ = true;
    accept();
  });
}

CaseFields CaseFieldsDialog::fields() const {
  if (skipped_) return {};
  // The values are matched to CaseFields by position, so this order must follow its members.
  return {Typed(caseNumberEdit_), Typed(plaintiffEdit_), Typed(defendantEdit_), Typed(courtEdit_)};
}

}  // namespace tallivo::ui
