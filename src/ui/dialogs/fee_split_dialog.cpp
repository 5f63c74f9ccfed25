#include "ui/dialogs/fee_split_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>

#include "ui/messages.h"
#include "ui/sheet_actions.h"
#include "ui/widgets/clipboard_carrier.h"
#include "ui/widgets/result_button.h"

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

FeeSplitDialog::FeeSplitDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmfen");
  setWindowTitle("诉讼费负担");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(471, 329);
  setModal(true);
  setFont(TahomaFont(13));

  MakeLabel(this, "标的金额", TahomaFont(14), {20, 14, 66, 22});
  amountLabel_ = MakeLabel(this, QString(), TahomaFont(15, true), {90, 13, 150, 24});
  amountLabel_->setObjectName("splitAmount");
  SetTextColor(amountLabel_, kNavy);
  MakeLabel(this, "诉讼费", TahomaFont(14), {256, 14, 52, 22});
  feeLabel_ = MakeLabel(this, QString(), TahomaFont(15, true), {312, 13, 146, 24});
  feeLabel_->setObjectName("splitFee");
  SetTextColor(feeLabel_, kMaroon);

  auto* group = new QGroupBox("拆分", this);
  group->setGeometry(12, 44, 447, 178);
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    const int y = 24 + 38 * i;
    rows_[i] = new QLineEdit("0", group);
    rows_[i]->setObjectName(QString("Edit%1").arg(i + 1));
    rows_[i]->setFont(TahomaFont(14));
    rows_[i]->setGeometry(16, y, 200, 28);
    shares_[i] = new ResultButton(group);
    shares_[i]->setObjectName(QString("L%1").arg(i + 1));
    shares_[i]->setFont(TahomaFont(15, true));
    shares_[i]->setGeometry(232, y - 1, 200, 30);
    shares_[i]->setToolTip(kCopyHint);
  }
  QLineEdit* last_row = rows_[FeeSplit::kRows - 1];
  SetOpen(rows_[0], true);
  for (int i = 1; i < FeeSplit::kRows; ++i) SetOpen(rows_[i], false);
  // The last row keeps its hint text, but no tooltip is shown for it.
  last_row->setToolTip(kLastRowHint);
  last_row->installEventFilter(this);

  balanceNote_ = new QLabel(this);
  balanceNote_->setObjectName("balanceNote");
  balanceNote_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  balanceNote_->setGeometry(25, 232, 421, 52);
  balanceNote_->setFont(TahomaFont(14));
  balanceNote_->setWordWrap(true);
  balanceNote_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  balanceNote_->setMargin(4);

  resetButton_ = new QPushButton("分项清零重算", this);
  resetButton_->setObjectName("resetButton");
  resetButton_->setGeometry(70, 292, 140, 30);
  resetButton_->setAutoDefault(false);
  backButton_ = new QPushButton("返回", this);
  backButton_->setObjectName("backButton");
  backButton_->setGeometry(261, 292, 140, 30);
  backButton_->setAutoDefault(false);

  clipboard_ = new ClipboardCarrier(this);
  clipboard_->setObjectName("Edit");

  // A row's change handler runs whenever its text changes, from the user or
  // from the program; ShowModel writes the texts with the signals blocked.
  // The last row is never typed into: the model fills it.
  for (int i = 0; i + 1 < FeeSplit::kRows; ++i) {
    connect(rows_[i], &QLineEdit::textChanged, this, [this, i] { RowChange(i); });
  }
  model_.SetMessageSink([this](const std::string& message) { ShowMessageNow(message); });
  connect(resetButton_, &QPushButton::clicked, this, &FeeSplitDialog::ResetRows);
  connect(backButton_, &QPushButton::clicked, this, &QDialog::reject);
  for (ResultButton* share : shares_) {
    connect(share, &QToolButton::clicked, this, [this, share] { clipboard_->Copy(share->text()); });
  }
  auto* actions = new SheetActions(this, [this] { return CurrentSheet(); }, this, {408, 294, 56, 26});
  actions->SetNoSheetMessage(
      [this] { return model_.HasNegative() ? QString(kWrongSplit) : QString(); });
}

void FeeSplitDialog::Open(const QString& fee_text, const QString& amount_text) {
  feeLabel_->setText(fee_text);
  amountLabel_->setText(amount_text);
  // Centred on the desktop at every showing, wherever the main window stands.
  const QWidget* owner = parentWidget();
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
  exec();
}

void FeeSplitDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Activate();
}

bool FeeSplitDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rows_[FeeSplit::kRows - 1] && event->type() == QEvent::ToolTip) return true;
  return QDialog::eventFilter(watched, event);
}

void FeeSplitDialog::Activate() {
  Run([this] {
    model_.Activate(feeLabel_->text().toStdString(), amountLabel_->text().toStdString());
  });
}

void FeeSplitDialog::ResetRows() {
  Run([this] { model_.Reset(); });
}

void FeeSplitDialog::RowChange(int row) {
  Run([this, row] { model_.SetRowText(row, rows_[row]->text().toStdString()); });
}

void FeeSplitDialog::Run(const std::function<void()>& step) {
  // A row that is not a number ends the step, nested handlers and all, with
  // the error box; what the handlers changed before that point shows behind it.
  Guarded(this, [this, &step] {
    try {
      step();
    } catch (...) {
      ShowModel();
      throw;
    }
  });
  ShowModel();
}

void FeeSplitDialog::ShowMessageNow(const std::string& message) {
  // The handler that met the overdraw shows its message at once, over the
  // rows as they stand, before the handlers it is nested in go on.
  ShowModel();
  Messages::Current().ShowMessage(this, QString::fromStdString(message));
}

void FeeSplitDialog::ShowModel() {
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
  balanceNote_->setText(QString::fromStdString(model_.note()));
}

std::optional<Sheet> FeeSplitDialog::CurrentSheet() const {
  if (model_.HasNegative()) return std::nullopt;
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    if (!model_.share(i).empty()) {
      return SplitSheet(model_, feeLabel_->text().toStdString(), amountLabel_->text().toStdString(),
                        SheetToday());
    }
  }
  return std::nullopt;
}

}  // namespace tallivo::ui
