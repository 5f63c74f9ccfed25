/*
 * Holds the amount field and hands its text to the calculator pages. Each change of the field
 * passes through AcceptOrRefuse, which either emits textChanged, on which the window recalculates
 * the page shown, or puts the previous text back. FeeAmount turns the text into a number for a
 * page and keeps the words label in step, emptying the field when no positive amount can be read.
 */
#include "ui/window/amount_band.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>

#include "core/readers.h"
#include "core/money.h"
#include "ui/desktop_programs.h"
#include "ui/messages.h"
#include "ui/widgets.h"
#include "ui/widgets/clickable_label.h"

namespace tallivo::ui {
namespace {

// The longest amount the field takes. A longer text (typed, pasted or set)
// is refused whole: cutting it would leave another amount in the field.
constexpr qsizetype kAmountMaxLength = 15;
constexpr char kAmountTooLong[] = "金额过长，未输入";

}  // namespace

AmountBand::AmountBand(QWidget* parent) : QWidget(parent) {
  MakeLabel(this, "标的金额", SongFont(15, true), kNavy, {8, 10, 70, 20});
  amountEdit_ = new QLineEdit(this);
  amountEdit_->setObjectName("edtBd");
  amountEdit_->setFont(SongFont(17, true));
  amountEdit_->setGeometry(80, 6, 150, 28);
  amountEdit_->installEventFilter(this);
  MakeLabel(this, "元", HeiFont(16), kNavy, {234, 10, 20, 20});
  amountWords_ = MakeLabel(this, "", SongFont(15), Qt::black, {258, 10, 332, 20});
  amountWords_->setObjectName("amountWords");
  calculatorIcon_ = new ClickableLabel(this);
  calculatorIcon_->setGeometry(592, 8, 24, 23);
  calculatorIcon_->setPixmap(PngPixmap(kCalculatorImage));
  calculatorIcon_->setCursor(Qt::PointingHandCursor);
  calculatorIcon_->setToolTip("打开计算器");
  ConnectGuarded(this, calculatorIcon_, &ClickableLabel::clicked, &AmountBand::OpenCalculator);
  // Unlike textEdited, this signal also fires for setText, so a Clear from the program
  // recalculates too.
  connect(amountEdit_, &QLineEdit::textChanged, this, &AmountBand::AcceptOrRefuse);
}

void AmountBand::AcceptOrRefuse(const QString& text) {
  // Counts characters, not digits, so a decimal point takes a place too: 15 pass, 16 are refused.
  if (text.size() > kAmountMaxLength) {
    // Unblocked, putting the old text back would come in here again and report a change of an
    // amount that stayed the same.
    const QSignalBlocker blocker(amountEdit_);
    amountEdit_->setText(acceptedText_);
    amountWords_->setText(kAmountTooLong);
    return;
  }
  // Stored before the signal, since a handler may clear the field and so run this method again
  // inside the emit; stored afterwards, the old text would overwrite the empty one.
  acceptedText_ = text;
  emit textChanged();
}

QString AmountBand::text() const { return amountEdit_->text(); }

void AmountBand::Clear() { amountEdit_->setText(QString()); }

void AmountBand::FocusField() { amountEdit_->setFocus(); }

void AmountBand::SetWords(const QString& words) { amountWords_->setText(words); }

std::optional<double> AmountBand::FeeAmount() {
  const QString amount_text = amountEdit_->text();
  if (amount_text.isEmpty()) {
    amountWords_->setText(QString());
    return std::nullopt;
  }
  const std::optional<double> amount = ParseAmount(amount_text.toStdString()).optional();
  // Written as a negation so that a NaN is turned away too, which a test for <= 0 would let
  // through.
  if (!amount || !(*amount > 0)) {
    Clear();  // runs the page again, which stops above
    return std::nullopt;
  }
  amountWords_->setText(FromUtf8(AmountToChinese(*amount)));
  return amount;
}

bool AmountBand::eventFilter(QObject* watched, QEvent* event) {
  if (watched == amountEdit_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter empties the field for the next amount.
        Guarded(this, [this] {
          Clear();
          FocusField();
        });
        // The key ends here and does not reach the line edit.
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      // No select-all when the field gets the focus.
      QTimer::singleShot(0, amountEdit_, [this] { amountEdit_->deselect(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AmountBand::OpenCalculator() {
  for (const QString& program : CalculatorPrograms()) {
    const QString path = QStandardPaths::findExecutable(program);
    // A program that is found but does not start gives way to the next in the list. The one
    // started is detached, so it keeps running after this program ends.
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
  }
  // No calculator could be started: nothing is reported.
}

}  // namespace tallivo::ui
