/*
 * Lets the user change the two fee bases, one for divorce cases and one for personality-rights
 * cases. The main window fills both edits before each showing, and the dialog checks them as a
 * pair before anything is stored. Accepted values go into the main window's Set2Ini and onto its
 * base button. Returning without confirming writes nothing.
 */
#include "ui/Unit2.h"

#include <optional>

#include "core/amount.h"
#include "core/texts.h"
#include "ui/Unit1.h"
#include "ui/messages.h"
#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// A decimal integer with an optional sign; blanks around it do no harm.
std::optional<int> ToInteger(const QString& text) {
  return ParseInteger(text.trimmed().toStdString());
}

}  // namespace

// The main window is both Qt parent, which owns the dialog, and the object whose settings are
// written. The texts 50 and 100 set here are the lower limits and are replaced by the caller
// before showing.
TForm2::TForm2(TForm1* form1) : QDialog(form1), form1_(form1) {
  setObjectName("Form2");
  setWindowTitle("起算基数设定");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(318, 219);
  setModal(true);
  setFont(SongFont(15));

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setGeometry(12, 8, 294, 150);
  Label1 = new QLabel("离婚案件", GroupBox1);
  Label1->setGeometry(24, 22, 100, 20);
  Label3 = new QLabel("(50-300)", GroupBox1);
  Label3->setGeometry(24, 44, 100, 20);
  Edit1 = new QLineEdit("50", GroupBox1);
  Edit1->setGeometry(140, 28, 120, 28);
  Label2 = new QLabel("人格权侵权", GroupBox1);
  Label2->setGeometry(24, 86, 110, 20);
  Label4 = new QLabel("(100-500)", GroupBox1);
  Label4->setGeometry(24, 108, 110, 20);
  Edit2 = new QLineEdit("100", GroupBox1);
  Edit2->setGeometry(140, 92, 120, 28);
  SpeedButton1 = new QPushButton("确定修改", this);
  SpeedButton1->setGeometry(24, 172, 110, 32);
  // Push buttons in a dialog are auto-default unless told otherwise, and Return in an edit would
  // then press one. With this off, Return confirms nothing.
  SpeedButton1->setAutoDefault(false);
  SpeedButton2 = new QPushButton("返回", this);
  SpeedButton2->setGeometry(184, 172, 110, 32);
  SpeedButton2->setAutoDefault(false);

  // The personality-rights edit comes first in the tab order.
  setTabOrder(Edit2, Edit1);
  setTabOrder(Edit1, SpeedButton1);
  setTabOrder(SpeedButton1, SpeedButton2);

  connect(SpeedButton1, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { SpeedButton1Click(); }); });
  connect(SpeedButton2, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { SpeedButton2Click(); }); });
}

// The same dialog object is shown repeatedly, so the focus is set at each showing; otherwise it
// could stay on the button pressed last.
void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Edit2->setFocus();
}

// Both values must pass before either is written. A blank edit is ignored without a message.
void TForm2::SpeedButton1Click() {
  if (Edit1->text().trimmed().isEmpty() || Edit2->text().trimmed().isEmpty()) return;
  const auto divorce = ToInteger(Edit1->text());
  const auto personality = ToInteger(Edit2->text());
  if (!divorce || !personality) {
    Messages::Current().ShowMessage(this, "出错，请确认输入的是小写数字。操作被退回。");
    return;
  }
  // The limits themselves are allowed: 50 and 300 pass, 49 and 301 are refused with the dialog
  // left open.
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
  form1_->Set2Ini->WriteInteger("tlv", "lihun", *divorce);
  form1_->Set2Ini->WriteInteger("tlv", "renge", *personality);
  form1_->SpeedButtonjishu->setText(
      QString::fromStdString(texts::FeeBasesCaption(*divorce, *personality)));
  // Closing comes last, so an exception from a write skips it.
  accept();
}

void TForm2::SpeedButton2Click() { reject(); }

}  // namespace tallivo::ui
