// The 受理费 and 申请费 pages: the fee schedules behind the amount field, the
// result buttons that copy their caption, and the doors to the fee-base and
// split dialogs.
#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "core/amount.h"
#include "core/fees.h"
#include "core/money.h"
#include "core/texts.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/messages.h"

namespace tallivo::ui {
namespace {

constexpr const char* kCopyHint = "点击此处，自动复制计算结果";

// The panel fills the whole page through a layout without margins, while its own children are
// placed by fixed geometry. The page owns the panel and the layout. Children that set no font of
// their own inherit the one given here.
QFrame* MakeLoweredPanel(QWidget* page) {
  auto* panel = new QFrame(page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setFont(SongFont(16));
  return panel;
}

// Radios exclude one another within the same parent, so the parent passed here decides the group:
// 全额/减半 and 小写/大写 sit in separate boxes and can be chosen independently.
QRadioButton* MakeRadio(QWidget* parent, const QString& caption, const QRect& geometry) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setGeometry(geometry);
  return radio;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// Builds both pages first and wires the result buttons last, because the closing table copies
// button and label pointers that the two loops create. No radio is checked in this method.
void TForm1::BuildFeePages() {
  // ---- 受理费 ----
  QFrame* panel = MakeLoweredPanel(TabSheet1);
  GroupBox1 = new QGroupBox(panel);
  GroupBox1->setGeometry(14, 4, 150, 42);
  RBall = MakeRadio(GroupBox1, "全额", {10, 12, 66, 24});
  RBhalf = MakeRadio(GroupBox1, "减半", {78, 12, 66, 24});
  GroupBox2 = new QGroupBox(panel);
  GroupBox2->setGeometry(176, 4, 150, 42);
  RBxiao = MakeRadio(GroupBox2, "小写", {10, 12, 66, 24});
  RBda = MakeRadio(GroupBox2, "大写", {78, 12, 66, 24});

  Label29 = new QLabel("基数设置", panel);
  Label29->setFont(SongFont(13));
  SetTextColor(Label29, kNavy);
  Label29->setGeometry(344, 6, 120, 16);
  SpeedButtonjishu = new SpeedButton(panel, "离婚案件、人格权案");
  SpeedButtonjishu->setFont(SongFont(13));
  SpeedButtonjishu->setGeometry(340, 22, 260, 24);
  SpeedButtonjishu->setToolTip("点击此处，设置起算基数");

  // The large 50% mark lies in the same area as the result buttons. It is created before them, so
  // they stack above it, and it lets mouse events through.
  Label26 = new QLabel("50%", panel);
  Label26->setFont(SongFont(133));
  SetTextColor(Label26, kInfoBackground);
  Label26->setAttribute(Qt::WA_TransparentForMouseEvents);
  Label26->setGeometry(236, 56, 372, 176);
  Label26->setAlignment(Qt::AlignCenter);
  Label26->hide();

  Bevel1 = MakeBevel(panel, {228, 56, 376, 176});
  // The table holds the addresses of the window's pointer fields, not the pointers themselves,
  // since the buttons do not exist yet; the loop fills the fields through them.
  const struct {
    SpeedButton** title;
    const char* caption;
    SpeedButton** result;
    int y;
  } rows[] = {{&SpeedButton11, "财产案件", &SpeedButton3, 66},
              {&SpeedButton12, "离婚案件(涉及财产)", &SpeedButton5, 122},
              {&SpeedButton13, "人格权侵权损害赔偿", &SpeedButton6, 178}};
  for (const auto& row : rows) {
    *row.title = new SpeedButton(panel, row.caption, false);
    (*row.title)->setGeometry(14, row.y, 204, 40);
    (*row.title)->setToolTip("点击进入分配窗口");
    *row.result = new SpeedButton(panel);
    (*row.result)->setGeometry(236, row.y, 360, 40);
    (*row.result)->setToolTip(kCopyHint);
  }
  Label6 = new QLabel("点击上列名称，分配诉讼费", panel);
  Label6->setFont(SongFont(13));
  SetTextColor(Label6, kGray);
  Label6->setGeometry(22, 232, 200, 18);

  // The clicked signal fires once for the button the user presses; toggled would fire for the
  // button losing its check as well and compute twice.
  for (QRadioButton* radio : {RBall, RBhalf, RBxiao, RBda}) {
    connect(radio, &QRadioButton::clicked, this, [this] { Guarded(this, [this] { Button1Click(); }); });
  }
  // With this policy a right click arrives as the customContextMenuRequested signal, so the button
  // needs no subclass to react to it.
  RBhalf->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RBhalf, &QWidget::customContextMenuRequested, this,
          [this] { Guarded(this, [this] { RBhalfContextPopup(); }); });
  connect(SpeedButtonjishu, &QToolButton::clicked, this,
          [this] { Guarded(this, [this] { SpeedButtonjishuClick(); }); });
  connect(SpeedButton11, &QToolButton::clicked, this,
          [this] { Guarded(this, [this] { SpeedButton11Click(); }); });
  connect(SpeedButton12, &QToolButton::clicked, this,
          [this] { Guarded(this, [this] { SpeedButton12Click(); }); });
  connect(SpeedButton13, &QToolButton::clicked, this,
          [this] { Guarded(this, [this] { SpeedButton13Click(); }); });

  // ---- 申请费 ----
  panel = MakeLoweredPanel(TabSheet5);
  GroupBox3 = new QGroupBox(panel);
  GroupBox3->setFont(SongFont(15));
  GroupBox3->setGeometry(14, 4, 160, 42);
  RadioButton4 = MakeRadio(GroupBox3, "小写", {10, 12, 70, 24});
  RadioButton5 = MakeRadio(GroupBox3, "大写", {84, 12, 70, 24});
  Bevel2 = MakeBevel(panel, {14, 56, 590, 176});
  const struct {
    QLabel** title;
    const char* caption;
    SpeedButton** result;
    int y;
  } application_rows[] = {{&Label18, "执行案件", &SpeedButton4, 66},
                          {&Label20, "财产保全", &SpeedButton7, 122},
                          {&Label21, "支付令", &SpeedButton8, 178}};
  for (const auto& row : application_rows) {
    *row.title = new QLabel(row.caption, panel);
    (*row.title)->setFont(SongFont(15));
    SetTextColor(*row.title, Qt::black);
    (*row.title)->setGeometry(40, row.y + 11, 120, 20);
    *row.result = new SpeedButton(panel);
    (*row.result)->setFont(SongFont(16));
    (*row.result)->setGeometry(200, row.y, 396, 40);
    (*row.result)->setToolTip(kCopyHint);
  }
  for (QRadioButton* radio : {RadioButton4, RadioButton5}) {
    connect(radio, &QRadioButton::clicked, this, [this] { Guarded(this, [this] { Button2Click(); }); });
  }

  // ---- result buttons: copy on click, the row title red while hovered ----
  const struct {
    // Pointers are taken by value here, so both row loops must have run. The titles are
    // SpeedButtons on one page and QLabels on the other, hence the common QWidget type.
    SpeedButton* result;
    QWidget* title;
  } results[] = {{SpeedButton3, SpeedButton11}, {SpeedButton5, SpeedButton12},
                 {SpeedButton6, SpeedButton13}, {SpeedButton4, Label18},
                 {SpeedButton7, Label20},       {SpeedButton8, Label21}};
  for (const auto& r : results) {
    SpeedButton* result = r.result;
    QWidget* title = r.title;
    // Each lambda captures its own copy of the pointer; a reference to the loop variable would
    // dangle once the loop moves on.
    connect(result, &QToolButton::clicked, this,
            [this, result] { Guarded(this, [this, result] { CopyResultText(result); }); });
    connect(result, &SpeedButton::mouseEntered, this, [title] { SetTextColor(title, Qt::red); });
    connect(result, &SpeedButton::mouseLeft, this, [title] { SetTextColor(title, Qt::black); });
  }
}

// The text goes to the clipboard by way of Edit1, whose copy() takes just the selected part, so
// the selection must be made after the text is set and before the copy.
void TForm1::CopyResultText(SpeedButton* result) {
  Edit1->setText(result->text());
  Edit1->selectAll();
  Edit1->copy();  // an empty caption copies nothing and leaves the clipboard as it was
}

// Gives both fee pages their amount and keeps the amount in words in Label24 in step with it. An
// empty result tells the caller to stop, which leaves the captions of the result buttons as they
// were.
std::optional<double> TForm1::FeePageAmount() {
  const QString amount_text = edtBd->text();
  if (amount_text.isEmpty()) {
    Label24->setText(QString());
    return std::nullopt;
  }
  const auto amount = ParseAmount(amount_text.toStdString());
  // Written as a negated comparison so that NaN is refused together with zero and negative
  // amounts.
  if (!amount || !(*amount > 0)) {
    edtBd->setText(QString());  // runs the page again, which stops above
    return std::nullopt;
  }
  Label24->setText(Text(AmountToChinese(*amount)));
  return amount;
}

// Recomputes the three court fees from the amount field and stores them for the split dialog. The
// fee bases are read and their caption refreshed before the amount is checked, so the caption is
// current even when the field is empty.
void TForm1::Button1Click() {
  edtBd->setFocus();
  int divorce_base = 0;
  int personality_base = 0;
  ReadFeeBases(divorce_base, personality_base);
  SpeedButtonjishu->setText(Text(texts::FeeBasesCaption(divorce_base, personality_base)));

  const auto amount = FeePageAmount();
  if (!amount) return;
  const double a = *amount;
  PropertyFee = PropertyCaseFee(a);
  DivorceFee = DivorceCaseFee(a, divorce_base);
  PersonalityFee = PersonalityCaseFee(a, personality_base);

  // Halving changes the stored fields, so the split dialog gets the halved fee too: 1000 becomes
  // 500. Repeated clicks do not halve again, because the fields were computed afresh from the
  // amount just above. With neither radio checked the full fees stand and the mark stays as it is.
  if (RBall->isChecked()) {
    Label26->hide();
  } else if (RBhalf->isChecked()) {
    Label26->show();
    PropertyFee *= 0.5;
    DivorceFee *= 0.5;
    PersonalityFee *= 0.5;
  }
  auto caption = [this](double fee) {
    return Text(RBxiao->isChecked() ? FormatMoney(fee) : AmountToChinese(fee));
  };
  SpeedButton3->setText(caption(PropertyFee));
  SpeedButton5->setText(caption(DivorceFee));
  SpeedButton6->setText(caption(PersonalityFee));
}

// The application fees live in locals: this page has no halving and no split dialog that would
// need them later.
void TForm1::Button2Click() {
  edtBd->setFocus();
  const auto amount = FeePageAmount();
  if (!amount) return;
  const double a = *amount;
  const Extended fees[3] = {EnforcementFee(a), PreservationFee(a), PaymentOrderFee(a)};
  const bool figures = RadioButton4->isChecked();
  SpeedButton* buttons[3] = {SpeedButton4, SpeedButton7, SpeedButton8};
  // The figures are formatted from the Extended value itself; the conversion to words gets it
  // narrowed to double.
  for (int i = 0; i < 3; ++i) {
    buttons[i]->setText(Text(figures ? FormatMoney(fees[i])
                                     : AmountToChinese(static_cast<double>(fees[i]))));
  }
}

// The dialog is filled with the stored bases before each showing, so edits abandoned last time do
// not reappear. exec() blocks until it closes, and the page is then recomputed however it was
// closed, with the bases read again.
void TForm1::SpeedButtonjishuClick() {
  int divorce_base = 0;
  int personality_base = 0;
  ReadFeeBases(divorce_base, personality_base);
  Form2_->Edit1->setText(QString::number(divorce_base));
  Form2_->Edit2->setText(QString::number(personality_base));
  Form2_->exec();
  Button1Click();
}

// The fee fields keep their last values after the amount is cleared, so the check on the amount
// field is what stops a split of an outdated fee. The fee is passed in figures even when the page
// shows it in words.
void TForm1::OpenSplit(double fee) {
  if (edtBd->text().trimmed().isEmpty()) return;
  frmfen_->Open(Text(FormatMoney(fee)), edtBd->text());
}

void TForm1::SpeedButton11Click() { OpenSplit(PropertyFee); }
void TForm1::SpeedButton12Click() { OpenSplit(DivorceFee); }
void TForm1::SpeedButton13Click() { OpenSplit(PersonalityFee); }

}  // namespace tallivo::ui
