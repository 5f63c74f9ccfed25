#include "ui/dialogs/fee_base_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/amount.h"
#include "ui/messages.h"
#include "ui/widgets.h"
#include "ui/window/main_window.h"

namespace tallivo::ui {
namespace {

// A decimal integer with an optional sign; blanks around it do no harm.
std::optional<int> ToInteger(const QString& text) {
  return ParseInteger(text.trimmed().toStdString());
}

QPushButton* MakeButton(QWidget* parent, const char* caption, const char* name,
                        const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FeeBaseDialog::FeeBaseDialog(MainWindow* window) : QDialog(window), window_(window) {
  setObjectName("Form2");
  setWindowTitle("起算基数设定");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(318, 219);
  setModal(true);
  setFont(SongFont(15));

  auto* group = new QGroupBox(this);
  group->setGeometry(12, 8, 294, 150);
  MakeLabel(group, "离婚案件", {24, 22, 100, 20});
  MakeLabel(group, "(50-300)", {24, 44, 100, 20});
  divorceBaseEdit_ = new QLineEdit("50", group);
  divorceBaseEdit_->setObjectName("divorceBaseEdit");
  divorceBaseEdit_->setGeometry(140, 28, 120, 28);
  MakeLabel(group, "人格权侵权", {24, 86, 110, 20});
  MakeLabel(group, "(100-500)", {24, 108, 110, 20});
  personalityBaseEdit_ = new QLineEdit("100", group);
  personalityBaseEdit_->setObjectName("personalityBaseEdit");
  personalityBaseEdit_->setGeometry(140, 92, 120, 28);
  saveButton_ = MakeButton(this, "确定修改", "saveButton", {24, 172, 110, 32});
  backButton_ = MakeButton(this, "返回", "backButton", {184, 172, 110, 32});

  // The personality-rights edit comes first in the tab order.
  setTabOrder(personalityBaseEdit_, divorceBaseEdit_);
  setTabOrder(divorceBaseEdit_, saveButton_);
  setTabOrder(saveButton_, backButton_);

  ConnectGuarded(this, saveButton_, &QPushButton::clicked, &FeeBaseDialog::SaveFeeBases);
  ConnectGuarded(this, backButton_, &QPushButton::clicked, &QDialog::reject);
}

void FeeBaseDialog::Open(int divorce_base, int personality_base) {
  divorceBaseEdit_->setText(QString::number(divorce_base));
  personalityBaseEdit_->setText(QString::number(personality_base));
  exec();
}

void FeeBaseDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  personalityBaseEdit_->setFocus();
}

void FeeBaseDialog::SaveFeeBases() {
  if (divorceBaseEdit_->text().trimmed().isEmpty() ||
      personalityBaseEdit_->text().trimmed().isEmpty()) {
    return;
  }
  const auto divorce = ToInteger(divorceBaseEdit_->text());
  const auto personality = ToInteger(personalityBaseEdit_->text());
  if (!divorce || !personality) {
    Messages::Current().ShowMessage(this, "出错，请确认输入的是小写数字。操作被退回。");
    return;
  }
  if (*divorce > 300 || *divorce < 50) {
    Messages::Current().ShowMessage(this, "离婚案件收费基数设定高于或低于法定数，操作被退回。");
    return;
  }
  if (*personality > 500 || *personality < 100) {
    Messages::Current().ShowMessage(this,
                                    "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。");
    return;
  }
  // A refused write raises IniWriteError: the error box shows it and the
  // dialog stays open.
  window_->feeBaseFile().WriteInteger("tlv", "lihun", *divorce);
  window_->feeBaseFile().WriteInteger("tlv", "renge", *personality);
  emit feeBasesSaved(*divorce, *personality);
  accept();
}

}  // namespace tallivo::ui
