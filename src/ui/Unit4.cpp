#include "ui/Unit4.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>

#include "ui/Unit1.h"
#include "ui/messages.h"

namespace tallivo::ui {
namespace {

constexpr const char* kCopyHint = "点击复制结果";
constexpr const char* kLastRowHint = "最后一行，不能编辑";

// Open: editable on the system's window colour; locked: read-only on money green.
void SetOpen(QLineEdit* edit, bool open) {
  edit->setReadOnly(!open);
  SetBackground(edit, open ? QApplication::palette().color(QPalette::Base) : kMoneyGreen);
}

}  // namespace

Tfrmfen::Tfrmfen(TForm1* form1) : QDialog(form1) {
  setObjectName("frmfen");
  setWindowTitle("诉讼费负担");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(471, 329);
  setModal(true);
  setFont(TahomaFont(13));

  Label3 = MakeLabel(this, "标的金额", TahomaFont(14), {20, 14, 66, 22});
  LBD = MakeLabel(this, QString(), TahomaFont(15, true), {90, 13, 150, 24});
  SetTextColor(LBD, kNavy);
  Label1 = MakeLabel(this, "诉讼费", TahomaFont(14), {256, 14, 52, 22});
  LTLV = MakeLabel(this, QString(), TahomaFont(15, true), {312, 13, 146, 24});
  SetTextColor(LTLV, kMaroon);

  GroupBox1 = new QGroupBox("拆分", this);
  GroupBox1->setGeometry(12, 44, 447, 178);
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    const int y = 24 + 38 * i;
    rows_[i] = new QLineEdit("0", GroupBox1);
    rows_[i]->setObjectName(QString("Edit%1").arg(i + 1));
    rows_[i]->setFont(TahomaFont(14));
    rows_[i]->setGeometry(16, y, 200, 28);
    shares_[i] = new SpeedButton(GroupBox1);
    shares_[i]->setObjectName(QString("L%1").arg(i + 1));
    shares_[i]->setFont(TahomaFont(15, true));
    shares_[i]->setGeometry(232, y - 1, 200, 30);
    shares_[i]->setToolTip(kCopyHint);
  }
  Edit1 = rows_[0];
  Edit2 = rows_[1];
  Edit3 = rows_[2];
  Edit4 = rows_[3];
  L1 = shares_[0];
  L2 = shares_[1];
  L3 = shares_[2];
  L4 = shares_[3];
  SetOpen(Edit1, true);
  for (QLineEdit* edit : {Edit2, Edit3, Edit4}) SetOpen(edit, false);
  // The last row keeps its hint text, but no tooltip is shown for it.
  Edit4->setToolTip(kLastRowHint);
  Edit4->installEventFilter(this);

  StaticText1 = new QLabel(this);
  StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StaticText1->setGeometry(25, 232, 421, 52);
  StaticText1->setFont(TahomaFont(14));
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StaticText1->setMargin(4);

  BitBtn1 = new QPushButton("分项清零重算", this);
  BitBtn1->setGeometry(70, 292, 140, 30);
  BitBtn1->setAutoDefault(false);
  BitBtn2 = new QPushButton("返回", this);
  BitBtn2->setGeometry(261, 292, 140, 30);
  BitBtn2->setAutoDefault(false);

  Edit = new QLineEdit("Edit", this);
  Edit->setObjectName("Edit");
  Edit->hide();

  // A row's change handler runs whenever its text changes, from the user or
  // from the program; ShowModel writes the texts with the signals blocked.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
  connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(L1, &QToolButton::clicked, this, [this] { L1Click(); });
  connect(L2, &QToolButton::clicked, this, [this] { L2Click(); });
  connect(L3, &QToolButton::clicked, this, [this] { L3Click(); });
  connect(L4, &QToolButton::clicked, this, [this] { L4Click(); });
}

void Tfrmfen::Open(const QString& fee_text, const QString& amount_text) {
  LTLV->setText(fee_text);
  LBD->setText(amount_text);
  // Centred on the desktop at every showing, wherever the main window stands.
  const QWidget* owner = parentWidget();
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
  exec();
}

void Tfrmfen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

bool Tfrmfen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit4 && event->type() == QEvent::ToolTip) return true;
  return QDialog::eventFilter(watched, event);
}

void Tfrmfen::FormActivate() {
  Run([this] { model_.Activate(LTLV->text().toStdString(), LBD->text().toStdString()); });
}

void Tfrmfen::BitBtn1Click() {
  Run([this] { model_.Reset(); });
}

void Tfrmfen::Edit1Change() { RowChange(0); }
void Tfrmfen::Edit2Change() { RowChange(1); }
void Tfrmfen::Edit3Change() { RowChange(2); }

void Tfrmfen::RowChange(int row) {
  Run([this, row] { model_.SetRowText(row, rows_[row]->text().toStdString()); });
}

void Tfrmfen::Run(const std::function<void()>& step) {
  // A row that is not a number ends the step with the error box; whatever the
  // handlers changed before that point is shown all the same.
  Guarded(this, step);
  ShowModel();
  for (const std::string& message : model_.TakeMessages()) {
    Messages::Current().ShowMessage(this, QString::fromStdString(message));
  }
}

void Tfrmfen::ShowModel() {
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    const QString text = QString::fromStdString(model_.row(i));
    // Rewriting the text the user is typing would move the cursor.
    if (rows_[i]->text() != text) {
      const QSignalBlocker blocker(rows_[i]);
      rows_[i]->setText(text);
    }
    if (i > 0 && rows_[i]->isReadOnly() == model_.open(i)) SetOpen(rows_[i], model_.open(i));
    shares_[i]->setText(QString::fromStdString(model_.share(i)));
  }
  StaticText1->setText(QString::fromStdString(model_.note()));
}

void Tfrmfen::CopyResultText(SpeedButton* share) {
  Edit->setText(share->text());
  Edit->selectAll();
  Edit->copy();  // an empty share copies nothing and leaves the clipboard as it was
}

void Tfrmfen::L1Click() { CopyResultText(L1); }
void Tfrmfen::L2Click() { CopyResultText(L2); }
void Tfrmfen::L3Click() { CopyResultText(L3); }
void Tfrmfen::L4Click() { CopyResultText(L4); }

}  // namespace tallivo::ui
