#pragma once
// The main window: banner strip, amount field, the seven pages and the status
// bar. Controls carry their designer names and are public, as on the form;
// each event handler is a method named after its control and event.
//
// The window's code is split by page: Unit1.cpp (frame, dispatch, activation,
// regulation and about pages), Unit1Fees.cpp (受理费, 申请费), Unit1Interest.cpp
// (迟延利息, 违约金), Unit1Dates.cpp (日期计算), Unit1Online.cpp (banner,
// update run, status-bar link).
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "data/ini_file.h"
#include "ui/widgets.h"

namespace tallivo::ui {

class TForm2;
class Tfrmfen;
class UpdateRun;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // The dialogs are created by the start-up code after the main window.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;
  void SetDialogs(TForm2* form2, Tfrmfen* frmfen);

  // ---- kept state --------------------------------------------------------
  std::unique_ptr<data::IniFile> SetIni;   // the data file "set"
  std::unique_ptr<data::IniFile> Set2Ini;  // the fee-base file "set2"
  double PropertyFee = 0;
  double DivorceFee = 0;
  double PersonalityFee = 0;
  int LinkIndex = 1;  // the status-bar link shown at the next tick

  // ---- frame ---------------------------------------------------------------
  QWidget* Panel3 = nullptr;    // banner strip, 57 px
  QWidget* Panel7 = nullptr;    // holds the banner browser
  QWidget* WebBrowser1 = nullptr;  // created the first time a run navigates it
  QWidget* Panel11 = nullptr;   // the built-in banner picture, in front
  Label* Image3 = nullptr;
  QLineEdit* Edit1 = nullptr;   // hidden clipboard carrier
  QWidget* Panel6 = nullptr;    // amount band, 40 px
  QLabel* Label33 = nullptr;
  QLineEdit* edtBd = nullptr;   // 标的金额
  QLabel* Label8 = nullptr;
  QLabel* Label24 = nullptr;    // the amount in words
  Label* Image4 = nullptr;      // calculator icon
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  // 受理费
  QWidget* TabSheet5 = nullptr;  // 申请费
  QWidget* TabSheet4 = nullptr;  // 迟延利息
  QWidget* TabSheet6 = nullptr;  // 违约金
  QWidget* TabSheet2 = nullptr;  // 日期计算
  QWidget* TabSheet8 = nullptr;  // 新办法
  QWidget* TabSheet3 = nullptr;  // 关于
  QWidget* Panel10 = nullptr;   // status bar, 27 px
  QLabel* Label35 = nullptr;
  QFrame* Bevel4 = nullptr;
  Label* Label32 = nullptr;     // the rotating link
  QLabel* Labelhttp = nullptr;  // hidden: the address the link opens
  QTimer* Timer1 = nullptr;
  QPlainTextEdit* RichEdit1 = nullptr;  // the regulation text, loaded when first shown
  QWidget* Panel4 = nullptr;
  QLabel* Image1 = nullptr;
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

  // ---- 受理费 ----------------------------------------------------------------
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RBall = nullptr;
  QRadioButton* RBhalf = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* RBxiao = nullptr;
  QRadioButton* RBda = nullptr;
  QLabel* Label29 = nullptr;
  SpeedButton* SpeedButtonjishu = nullptr;
  SpeedButton* SpeedButton11 = nullptr;
  SpeedButton* SpeedButton12 = nullptr;
  SpeedButton* SpeedButton13 = nullptr;
  QLabel* Label6 = nullptr;
  SpeedButton* SpeedButton3 = nullptr;
  SpeedButton* SpeedButton5 = nullptr;
  SpeedButton* SpeedButton6 = nullptr;
  QLabel* Label26 = nullptr;  // the "50%" watermark
  QFrame* Bevel1 = nullptr;

  // ---- 申请费 ----------------------------------------------------------------
  QGroupBox* GroupBox3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QLabel* Label18 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label21 = nullptr;
  SpeedButton* SpeedButton4 = nullptr;
  SpeedButton* SpeedButton7 = nullptr;
  SpeedButton* SpeedButton8 = nullptr;
  QFrame* Bevel2 = nullptr;

  // ---- 迟延利息 --------------------------------------------------------------
  QLabel* Label1 = nullptr;
  DatePicker* DateTimePickerstart = nullptr;
  QLabel* Label10 = nullptr;
  DatePicker* DateTimePickerend = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  Memo* Memo3 = nullptr;
  QStringList Memo5;  // scratch list of segment detail lines

  // ---- 违约金 ----------------------------------------------------------------
  QLabel* Label27 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label30 = nullptr;
  QLabel* Label15 = nullptr;
  DatePicker* DateTimePicker2 = nullptr;
  QLabel* Label16 = nullptr;
  DatePicker* DateTimePicker3 = nullptr;
  QLabel* jiange = nullptr;
  Memo* Memo4 = nullptr;

  // ---- 日期计算 --------------------------------------------------------------
  QLabel* Label7 = nullptr;
  DatePicker* fromCalendar = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QSpinBox* UpDown1 = nullptr;
  QLabel* Label9 = nullptr;
  DatePicker* GGdate = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QCalendarWidget* MonthCalendar1 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;

  // ---- handlers: frame (Unit1.cpp) ----------------------------------------
  void FormActivate();
  void FormClose();
  void FormCreate();
  void edtBdChange();
  void edtBdKeyPress(int key);
  void PageControl1Change();
  void Image4Click();
  void RBhalfContextPopup();
  // The visible calculator, as an amount change or a page switch runs it.
  void Recalculate();

  // ---- handlers: fee pages (Unit1Fees.cpp) --------------------------------
  void Button1Click();  // 受理费
  void Button2Click();  // 申请费
  void SpeedButtonjishuClick();
  void SpeedButton11Click();
  void SpeedButton12Click();
  void SpeedButton13Click();
  // One click on a result: its caption on the clipboard, through Edit1.
  void CopyResultText(SpeedButton* result);

  // ---- handlers: interest and damages (Unit1Interest.cpp) -----------------
  void Button4Click();  // 迟延利息
  void Button3Click();  // 违约金
  void DateTimePickerstartChange();
  void DateTimePickerendChange();

  // ---- handlers: date calculator (Unit1Dates.cpp) -------------------------
  void SpeedButton1Click();   // forward: start + days
  void SpeedButton14Click();  // backward: start and end
  void Edit2KeyPress(int key);
  void UpDown1Click();

  // ---- handlers: banner and link (Unit1Online.cpp) ------------------------
  void Timer1Timer();
  void Label32Click();
  void Label32MouseEnter();
  void Label32MouseLeave();
  void Image3Click();
  void WebBrowser1DocumentComplete();
  void WebBrowser1NavigateError();
  // Starts an update run unless one is under way.
  void StartUpdateRun();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildFrame();
  void BuildFeePages();       // Unit1Fees.cpp
  void BuildInterestPages();  // Unit1Interest.cpp
  void BuildDatePage();       // Unit1Dates.cpp
  void BuildOnline();         // Unit1Online.cpp
  void BuildRegulationPage();
  void BuildAboutPage();
  void LoadRegulationText();
  void ReadFeeBases(int& divorce_base, int& personality_base) const;
  // The amount of the fee pages, or nothing: an empty field clears the words
  // beside it, a text that is not a positive number is removed.
  std::optional<double> FeePageAmount();
  void OpenSplit(double fee);

  TForm2* Form2_ = nullptr;
  Tfrmfen* frmfen_ = nullptr;
  bool activated_once_ = false;
  QPointer<QWindow> last_focus_window_;

  // ---- state of the update run (Unit1Online.cpp) --------------------------
  UpdateRun* update_run_ = nullptr;  // a child object of the window
};

}  // namespace tallivo::ui
