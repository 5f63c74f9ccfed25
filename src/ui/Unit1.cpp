/*
 * Builds the main window in code and passes its events on to the calculators. The constructor
 * creates the frame and the pages, then sets the starting dates and options and opens the two ini
 * files, and only then listens for focus changes. Typing in the shared amount field or switching
 * tabs ends in Recalculate, which runs the calculator of the visible page. Activation runs once
 * after the first showing and again when another window of the program hands the focus back; it
 * refreshes the fee-base caption and asks for an update run.
 */
#include "ui/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QWindow>

#include "core/texts.h"
#include "data/paths.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/messages.h"

namespace tallivo::ui {
namespace {

// The parent owns the panel, so callers keep a plain pointer and do not delete it. The geometry is
// relative to the parent, not to the window.
QWidget* MakePanel(QWidget* parent, const QRect& geometry) {
  auto* panel = new QWidget(parent);
  panel->setGeometry(geometry);
  return panel;
}

// The desktop's calculator: the first program of the list that is installed.
QStringList CalculatorPrograms() {
#ifdef _WIN32
  return {"calc.exe"};
#else
  // The order is the preference: Image4Click starts the first entry that is found and launches.
  return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "speedcrunch",
          "xcalc"};
#endif
}

// Memo1 shows this text without wrapping, so the line breaks here are the ones on screen.
constexpr const char* kAboutText =
    "Tallivo 诉讼费用计算\n"
    "\n"
    "按《诉讼费用交纳办法》计算案件受理费、申请费，\n"
    "按中国人民银行同期贷款基准利率计算迟延履行期间\n"
    "的债务利息与逾期违约金，推算诉讼期间，分担诉讼费。\n"
    "\n"
    "Kestrin原创法律软件\n"
    "网站：www.tallivo.example\n"
    "计算结果仅供参考，请以法律文书为准。";

}  // namespace

// The Build calls must come first, because the code after them dereferences the pickers and radio
// buttons they create. Set2Ini must exist before the first activation, which reads the fee bases
// through it.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("TallivoV14.1   计算结果仅供参考 "));
  // This replaces the whole flag set, so no minimise or maximise button is requested, in keeping
  // with the fixed size below.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(625, 449);
  move(293, 55);
  setFont(SongFont(11));

  BuildFrame();
  BuildFeePages();
  BuildInterestPages();
  BuildDatePage();
  BuildRegulationPage();
  BuildAboutPage();
  BuildOnline();

  // Creation: today in every date picker, the default options, the data file,
  // the kept fees and the link index.
  const QDate today = QDate::currentDate();
  for (DatePicker* picker : {GGdate, fromCalendar, DateTimePicker2, DateTimePicker3,
                             DateTimePickerstart, DateTimePickerend}) {
    picker->SetDate(today);
  }
  RBall->setChecked(true);
  RBxiao->setChecked(true);
  RadioButton4->setChecked(true);
  SetIni = std::make_unique<data::IniFile>(data::DataFilePath(data::kDataFileName));
  Set2Ini = std::make_unique<data::IniFile>(data::DataFilePath(data::kFeeBaseFileName));
  LinkIndex = 1;
  PropertyFee = DivorceFee = PersonalityFee = 0;

  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    // The window becomes the active form of the program when it is first
    // shown and when one of the program's dialogs or message boxes hands the
    // focus back; coming back from another program is no activation.
    if (window == nullptr) return;
    // The previous window is read before it is overwritten. Null focus changes return earlier and
    // leave the record alone, so a trip to another program comes back with previous equal to
    // window and does not activate, while a return from a dialog finds the dialog's window here
    // and does.
    const QWindow* previous = last_focus_window_;
    last_focus_window_ = window;
    if (window != windowHandle()) return;
    if (!activated_once_ || (previous != nullptr && previous != window)) {
      Guarded(this, [this] { FormActivate(); });
    }
  });
  FormCreate();
}


// Both pointers are null until this call, so it has to come before any use of the dialogs.
void TForm1::SetDialogs(TForm2* form2, Tfrmfen* frmfen) {
  Form2_ = form2;
  frmfen_ = frmfen;
}

void TForm1::BuildFrame() {
  // Banner strip: the browser panel behind, the picture panel in front.
  Panel3 = MakePanel(this, {0, 0, 625, 57});
  // Panel7 and Panel11 cover the same area. Qt stacks later siblings on top, so the creation order
  // is what puts the picture in front.
  Panel7 = MakePanel(Panel3, {0, 0, 625, 57});
  Panel11 = MakePanel(Panel3, {0, 0, 625, 57});
  Image3 = new Label(Panel11);
  Image3->setGeometry(0, 0, 625, 57);
  Image3->setPixmap(QPixmap(":/banner.jpg"));
  Image3->setScaledContents(true);
  Image3->setCursor(Qt::PointingHandCursor);
  Edit1 = new QLineEdit("Edit1", Panel3);
  Edit1->hide();

  // Amount band.
  Panel6 = MakePanel(this, {0, 57, 625, 40});
  Label33 = MakeLabel(Panel6, "标的金额", SongFont(15, true), kNavy, {8, 10, 70, 20});
  edtBd = new QLineEdit(Panel6);
  edtBd->setObjectName("edtBd");
  edtBd->setFont(SongFont(17, true));
  // The limit counts characters, the decimal point included: 99999999.99 just fits.
  edtBd->setMaxLength(11);
  edtBd->setGeometry(80, 6, 150, 28);
  edtBd->installEventFilter(this);
  Label8 = MakeLabel(Panel6, "元", HeiFont(16), kNavy, {234, 10, 20, 20});
  Label24 = MakeLabel(Panel6, "", SongFont(15), Qt::black, {258, 10, 332, 20});
  Image4 = new Label(Panel6);
  Image4->setGeometry(592, 8, 24, 23);
  Image4->setPixmap(QPixmap(":/calculator.png"));
  Image4->setCursor(Qt::PointingHandCursor);
  Image4->setToolTip("打开计算器");
  connect(Image4, &Label::clicked, this, [this] { Guarded(this, [this] { Image4Click(); }); });
  // textChanged also fires for setText, so clearing the field from code recalculates just as
  // typing does.
  connect(edtBd, &QLineEdit::textChanged, this, [this] { Guarded(this, [this] { edtBdChange(); }); });

  // Pages.
  PageControl1 = new QTabWidget(this);
  // The bands stack without gaps: 57 + 40 = 97 is the top here, 97 + 325 = 422 is the top of the
  // status bar, and 422 + 27 = 449 is the window height. Changing one height means moving those
  // below it.
  PageControl1->setGeometry(0, 97, 625, 325);
  // Tabs of 70 x 25 px, captions 宋体 13 px bold. The style sheet stays on
  // the tab bar, so the pages keep their fonts.
  PageControl1->tabBar()->setStyleSheet("QTabBar::tab { width: 70px; height: 25px; padding: 0px; }");
  PageControl1->tabBar()->setFont(SongFont(13, true));
  // Seven tabs of 70 px take 490 of the 625 px, so scroll buttons are not needed.
  PageControl1->tabBar()->setUsesScrollButtons(false);
  PageControl1->tabBar()->setExpanding(false);
  // The table order is the tab order. Each row holds the address of a member pointer, which the
  // loop fills. Handlers compare page pointers rather than indexes, so reordering rows does not
  // change which calculator runs.
  const struct {
    QWidget** page;
    const char* caption;
  } pages[] = {{&TabSheet1, "受理费"},  {&TabSheet5, "申请费"},   {&TabSheet4, "迟延利息"},
               {&TabSheet6, "违约金"},  {&TabSheet2, "日期计算"}, {&TabSheet8, "新办法"},
               {&TabSheet3, "关于"}};
  for (const auto& p : pages) {
    *p.page = new QWidget;
    (*p.page)->setFont(SongFont(11));
    PageControl1->addTab(*p.page, p.caption);
  }
  PageControl1->setCurrentIndex(0);
  // Connected only after the tabs are added, because adding the first tab already emits
  // currentChanged, and the handler would then run before the pages have their controls.
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this] { Guarded(this, [this] { PageControl1Change(); }); });

  // Status bar.
  Panel10 = MakePanel(this, {0, 422, 625, 27});
  Label35 = MakeLabel(Panel10, "Kestrin原创法律软件 · 计算结果仅供参考", SongFont(12), kGray,
                      {6, 6, 230, 16});
  Bevel4 = MakeBevel(Panel10, {250, 2, 240, 23});
  Label32 = new Label(Panel10, "Kestrin原创法律软件网站");
  Label32->setGeometry(252, 4, 236, 19);
  Label32->setAlignment(Qt::AlignCenter);
  QFont link = SongFont(13);
  link.setUnderline(true);
  Label32->setFont(link);
  SetTextColor(Label32, kNavy);
  Label32->setCursor(Qt::PointingHandCursor);
  Labelhttp = new QLabel("http://www.tallivo.example", Panel10);
  Labelhttp->hide();
  Timer1 = new QTimer(this);
  // Only the interval, 5 seconds, is set here; the timer is not started.
  Timer1->setInterval(5000);
}

void TForm1::BuildRegulationPage() {
  RichEdit1 = new QPlainTextEdit(TabSheet8);
  RichEdit1->setGeometry(0, 0, 619, 296);
  RichEdit1->setReadOnly(true);
  RichEdit1->setFont(SongFont(13));
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  SetBackground(RichEdit1, kCream);
  SetTextColor(RichEdit1, Qt::black);
}

void TForm1::LoadRegulationText() {
  // The empty document serves as the "not loaded yet" mark. If the resource cannot be opened the
  // viewer stays empty, and the next visit to the page tries again.
  if (!RichEdit1->document()->isEmpty()) return;
  QFile file(":/regulation.txt");
  if (file.open(QIODevice::ReadOnly)) {
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith('\n')) text.chop(1);  // the last article is the last line
    RichEdit1->setPlainText(text);
    RichEdit1->moveCursor(QTextCursor::Start);
  }
}

void TForm1::BuildAboutPage() {
  Panel4 = MakePanel(TabSheet3, {8, 8, 603, 280});
  auto* frame = MakeBevel(Panel4, {0, 0, 603, 280});
  frame->lower();
  Image1 = new QLabel(Panel4);
  Image1->setGeometry(16, 16, 93, 123);
  Image1->setPixmap(QPixmap(":/about.jpg"));
  Image1->setScaledContents(true);
  Shape1 = new QFrame(Panel4);
  Shape1->setGeometry(124, 16, 4, 248);
  SetBackground(Shape1, kNavy);
  Shape2 = new QFrame(Panel4);
  Shape2->setGeometry(140, 150, 440, 1);
  SetBackground(Shape2, kGray);
  Memo1 = new QPlainTextEdit(Panel4);
  Memo1->setGeometry(140, 16, 450, 130);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFont(SongFont(13));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetBackground(Memo1, palette().color(QPalette::Button));
  Memo1->setPlainText(kAboutText);
  auto* version = MakeLabel(Panel4, QString("版本 %1").arg(TALLIVO_VERSION), SongFont(12), kGray,
                            {140, 160, 300, 18});
  version->setObjectName("versionLabel");
}

// ---- handlers -------------------------------------------------------------

void TForm1::FormCreate() {}

// The flag is set first so that the focus handler and the deferred check in event() do not both
// perform the first activation. Later activations read the fee bases again, so the button caption
// follows the values then returned.
void TForm1::FormActivate() {
  activated_once_ = true;
  StartUpdateRun();
  edtBd->setFocus();
  int divorce_base = 0;
  int personality_base = 0;
  ReadFeeBases(divorce_base, personality_base);
  SpeedButtonjishu->setText(
      QString::fromStdString(texts::FeeBasesCaption(divorce_base, personality_base)));
}

// SetIni is null from here on. Set2Ini is kept, so ReadFeeBases still has its file.
void TForm1::FormClose() { SetIni.reset(); }

void TForm1::closeEvent(QCloseEvent* event) {
  Guarded(this, [this] { FormClose(); });
  QWidget::closeEvent(event);
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::Show && !activated_once_) {
    // The first showing activates the window even where the platform
    // reports no focus change (offscreen, some window managers).
    QTimer::singleShot(0, this, [this] {
      // Runs once control is back in the event loop. By then the focus signal may have activated
      // the window, or it may have been hidden again, so both conditions are tested anew.
      if (!activated_once_ && isVisible()) Guarded(this, [this] { FormActivate(); });
    });
  }
  return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtBd) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Guarded(this, [this, key] { edtBdKeyPress(key); });
        // Returning true consumes the key, so the line edit itself never handles Enter.
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      // No select-all when the field gets the focus.
      QTimer::singleShot(0, edtBd, [this] { edtBd->deselect(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Enter empties the field for the next amount. With 5000 in it, setText emits textChanged and the
// visible calculator runs on the empty field; if it was already empty, no signal follows.
void TForm1::edtBdKeyPress(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    edtBd->setText(QString());
    edtBd->setFocus();
  }
}

void TForm1::edtBdChange() { Recalculate(); }

void TForm1::PageControl1Change() {
  if (PageControl1->currentWidget() == TabSheet8) LoadRegulationText();
  Recalculate();
}

// The date, regulation and about pages match no branch, so nothing is computed there. An amount
// changed on one of them takes effect when a calculator page is opened, since PageControl1Change
// calls this too.
void TForm1::Recalculate() {
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheet5) {
    Button2Click();
  } else if (page == TabSheet4) {
    Button4Click();
  } else if (page == TabSheet1) {
    Button1Click();
  } else if (page == TabSheet6) {
    Button3Click();
  }
}

void TForm1::Image4Click() {
  for (const QString& program : CalculatorPrograms()) {
    const QString path = QStandardPaths::findExecutable(program);
    // A program that is found but fails to start does not end the search. With only kcalc and
    // xcalc installed, gnome-calculator yields an empty path, kcalc is started and xcalc is
    // reached only if that fails.
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
  }
  // No calculator could be started: nothing is reported.
}

void TForm1::RBhalfContextPopup() { Messages::Current().ShowMessage(this, "ok"); }

void TForm1::ReadFeeBases(int& divorce_base, int& personality_base) const {
  divorce_base = Set2Ini->ReadInteger("tlv", "lihun", 50);
  personality_base = Set2Ini->ReadInteger("tlv", "renge", 100);
}

}  // namespace tallivo::ui
