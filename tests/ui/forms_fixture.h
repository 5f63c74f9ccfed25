#pragma once
// What the widget tests share: the forms as start-up makes them, a record of
// the message boxes that would have been shown, and typing helpers.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <cstdlib>
#include <functional>
#include <memory>

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "ui/dialogs/fee_base_dialog.h"
#include "ui/dialogs/fee_split_dialog.h"
#include "ui/messages.h"
#include "ui/pages/acceptance_fee_page.h"
#include "ui/pages/damages_page.h"
#include "ui/pages/deadline_page.h"
#include "ui/pages/delay_interest_page.h"
#include "ui/widgets.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/clipboard_carrier.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/report_memo.h"
#include "ui/widgets/result_button.h"
#include "ui/window/banner_strip.h"
#include "ui/window/main_window.h"
#include "ui/window/rotating_link.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& lines, std::ostream* os) {
  *os << "{";
  for (const QString& line : lines) *os << "\n  \"" << line.toStdString() << '"';
  *os << " }";
}

namespace tallivo::ui::testing {

// The site every window and update program of the tests asks unless a test
// names its own: a closed port on this machine, so that a run fails at once
// and no test looks up or reaches the default site (test_main.cpp sets it).
inline constexpr const char* kClosedSite = "http://127.0.0.1:9";

// A child of a form found by its object name; the test fails at once where
// there is none.
template <typename T>
T* Child(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    ADD_FAILURE() << "no child " << name;
    std::abort();
  }
  return child;
}

// The main window's parts as the tests reach them: found by object name or
// type, never through members of the window.
struct WindowParts {
  explicit WindowParts(MainWindow& window);
  MainWindow& window;

  QWidget* bannerStrip;
  QWidget* bannerBrowserPanel;
  QWidget* bannerPicturePanel;
  QWidget* bannerPicture;
  BannerStrip* banner;
  QLineEdit* clipboard;
  QWidget* amountBand;
  QLineEdit* amountEdit;
  QLabel* amountWords;
  QTabWidget* pages;
  QWidget* statusBar;
  RotatingLink* link;

  // 受理费
  AcceptanceFeePage* acceptance;
  QWidget* acceptancePage;
  QRadioButton* fullFeeOption;
  QRadioButton* halfFeeOption;
  QRadioButton* figuresOption;
  QRadioButton* wordsOption;
  ResultButton* feeBasesButton;
  ResultButton* propertyTitle;
  ResultButton* divorceTitle;
  ResultButton* personalityTitle;
  ResultButton* propertyFeeButton;
  ResultButton* divorceFeeButton;
  ResultButton* personalityFeeButton;
  QLabel* halfWatermark;
  // 申请费
  QWidget* applicationPage;
  QRadioButton* applicationFiguresOption;
  QRadioButton* applicationWordsOption;
  QLabel* enforcementTitle;
  QLabel* preservationTitle;
  QLabel* paymentOrderTitle;
  ResultButton* enforcementFeeButton;
  ResultButton* preservationFeeButton;
  ResultButton* paymentOrderFeeButton;
  // 迟延利息
  DelayInterestPage* delayInterest;
  QWidget* delayInterestPage;
  DatePicker* interestStart;
  DatePicker* interestEnd;
  QLabel* interestInterval;
  QLabel* latestRate;
  ReportMemo* interestReport;
  // 违约金
  QWidget* damagesPage;
  QRadioButton* dailyRateOption;
  QRadioButton* monthlyRateOption;
  QRadioButton* annualRateOption;
  QRadioButton* benchmarkOption;
  QLineEdit* rateEdit;
  DatePicker* damagesStart;
  DatePicker* damagesEnd;
  QLabel* damagesInterval;
  ReportMemo* damagesReport;
  // 日期计算
  DeadlinePage* deadline;
  QWidget* deadlinePage;
  QLabel* startCaption;
  QLabel* dayCountCaption;
  QLabel* endCaption;
  DatePicker* deadlineStart;
  QLineEdit* dayCountEdit;
  QSpinBox* dayCountSpinner;
  DatePicker* deadlineEnd;
  QLabel* weekday;
  QLabel* dayNote;
  QLabel* span;
  QCalendarWidget* calendar;
  QPlainTextEdit* commonDeadlines;
  // 执行款
  QWidget* ledgerPage;
  // 新办法, 关于
  QWidget* regulationPage;
  QPlainTextEdit* regulationText;
  QWidget* aboutPage;
};

// Records messages instead of showing them.
class RecordedMessages : public Messages {
 public:
  void ShowMessage(QWidget*, const QString& text) override {
    messages.append(text);
    Shown(text);
  }
  void ShowError(QWidget*, const QString& text) override {
    errors.append(text);
    Shown("error: " + text);
  }
  QStringList messages;
  QStringList errors;
  // Messages and errors in the order shown, errors marked "error: ".
  QStringList shown;
  // Runs at each message or error, at the moment it would be shown.
  std::function<void()> whileShown;

 private:
  void Shown(const QString& text) {
    shown.append(text);
    if (whileShown) whileShown();
  }
};

// The three forms, created in start-up order, with messages recorded and the
// data directory emptied first.
class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the forms by new ones, as a restart of the program would.
  void Restart();

  // The text typed into a line edit one character at a time, as a user would
  // (each keystroke runs the change handler).
  static void Type(QLineEdit* edit, const QString& text);
  // The data directory's file of that name.
  static QString DataFile(const char* name);
  static void WriteDataFile(const char* name, const QByteArray& content);

  RecordedMessages recorded;
  std::unique_ptr<Messages::Scope> scope;
  std::unique_ptr<MainWindow> form1;
  std::unique_ptr<FeeBaseDialog> form2;
  std::unique_ptr<FeeSplitDialog> frmfen;
  std::unique_ptr<WindowParts> parts;
};

}  // namespace tallivo::ui::testing
