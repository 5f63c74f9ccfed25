/*
 * Builds and tears down the real main window and its two dialogs around each widget test, and
 * collects pointers to the controls the tests drive. SetUp empties the data directory, redirects
 * message boxes into a recorder and then calls Restart, which a test may call again to get new
 * forms over the files now on disk. The lookups come last because they need every page to exist.
 * Two small helpers feed the forms, one through key events and one through files in the data
 * directory.
 */
#include "forms_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "data/paths.h"
#include "ui/pages/about_page.h"
#include "ui/pages/application_fee_page.h"
#include "ui/pages/ledger_page.h"
#include "ui/pages/regulation_page.h"

namespace tallivo::ui::testing {

// Names go through Child, which aborts the whole test program on a missing one, while pages looked
// up by type with findChild are left null if absent. Members initialise in declaration order, so
// acceptance, delayInterest and deadline must stay declared before the QWidget pointers copied
// from them.
WindowParts::WindowParts(MainWindow& w)
    : window(w),
      bannerStrip(Child<QWidget>(w, "bannerStrip")),
      bannerBrowserPanel(Child<QWidget>(w, "bannerBrowserPanel")),
      bannerPicturePanel(Child<QWidget>(w, "bannerPicturePanel")),
      bannerPicture(Child<QWidget>(w, "bannerPicture")),
      banner(Child<BannerStrip>(w, "bannerStrip")),
      clipboard(Child<QLineEdit>(w, "Edit1")),
      amountBand(Child<QWidget>(w, "amountBand")),
      amountEdit(Child<QLineEdit>(w, "edtBd")),
      amountWords(Child<QLabel>(w, "amountWords")),
      pages(Child<QTabWidget>(w, "pages")),
      statusBar(Child<QWidget>(w, "statusBar")),
      link(Child<RotatingLink>(w, "rotatingLink")),
      acceptance(w.findChild<AcceptanceFeePage*>()),
      acceptancePage(acceptance),
      fullFeeOption(Child<QRadioButton>(w, "fullFeeOption")),
      halfFeeOption(Child<QRadioButton>(w, "halfFeeOption")),
      figuresOption(Child<QRadioButton>(w, "figuresOption")),
      wordsOption(Child<QRadioButton>(w, "wordsOption")),
      feeBasesButton(Child<ResultButton>(w, "feeBasesButton")),
      propertyTitle(Child<ResultButton>(w, "propertyTitle")),
      divorceTitle(Child<ResultButton>(w, "divorceTitle")),
      personalityTitle(Child<ResultButton>(w, "personalityTitle")),
      propertyFeeButton(Child<ResultButton>(w, "propertyFee")),
      divorceFeeButton(Child<ResultButton>(w, "divorceFee")),
      personalityFeeButton(Child<ResultButton>(w, "personalityFee")),
      halfWatermark(Child<QLabel>(w, "halfWatermark")),
      applicationPage(w.findChild<ApplicationFeePage*>()),
      applicationFiguresOption(Child<QRadioButton>(w, "applicationFiguresOption")),
      applicationWordsOption(Child<QRadioButton>(w, "applicationWordsOption")),
      enforcementTitle(Child<QLabel>(w, "enforcementTitle")),
      preservationTitle(Child<QLabel>(w, "preservationTitle")),
      paymentOrderTitle(Child<QLabel>(w, "paymentOrderTitle")),
      enforcementFeeButton(Child<ResultButton>(w, "enforcementFee")),
      preservationFeeButton(Child<ResultButton>(w, "preservationFee")),
      paymentOrderFeeButton(Child<ResultButton>(w, "paymentOrderFee")),
      delayInterest(w.findChild<DelayInterestPage*>()),
      delayInterestPage(delayInterest),
      interestStart(Child<DatePicker>(w, "interestStart")),
      interestEnd(Child<DatePicker>(w, "interestEnd")),
      interestInterval(Child<QLabel>(w, "interestInterval")),
      latestRate(Child<QLabel>(w, "latestRate")),
      interestReport(Child<ReportMemo>(w, "interestReport")),
      damagesPage(w.findChild<DamagesPage*>()),
      dailyRateOption(Child<QRadioButton>(w, "dailyRateOption")),
      monthlyRateOption(Child<QRadioButton>(w, "monthlyRateOption")),
      annualRateOption(Child<QRadioButton>(w, "annualRateOption")),
      benchmarkOption(Child<QRadioButton>(w, "benchmarkOption")),
      rateEdit(Child<QLineEdit>(w, "rateEdit")),
      damagesStart(Child<DatePicker>(w, "damagesStart")),
      damagesEnd(Child<DatePicker>(w, "damagesEnd")),
      damagesInterval(Child<QLabel>(w, "damagesInterval")),
      damagesReport(Child<ReportMemo>(w, "damagesReport")),
      deadline(w.findChild<DeadlinePage*>()),
      deadlinePage(deadline),
      startCaption(Child<QLabel>(w, "startCaption")),
      dayCountCaption(Child<QLabel>(w, "dayCountCaption")),
      endCaption(Child<QLabel>(w, "endCaption")),
      deadlineStart(Child<DatePicker>(w, "deadlineStart")),
      dayCountEdit(Child<QLineEdit>(w, "dayCountEdit")),
      dayCountSpinner(Child<QSpinBox>(w, "dayCountSpinner")),
      deadlineEnd(Child<DatePicker>(w, "deadlineEnd")),
      weekday(Child<QLabel>(w, "weekday")),
      dayNote(Child<QLabel>(w, "dayNote")),
      span(Child<QLabel>(w, "span")),
      calendar(Child<QCalendarWidget>(w, "calendar")),
      commonDeadlines(Child<QPlainTextEdit>(w, "commonDeadlines")),
      ledgerPage(w.findChild<LedgerPage*>()),
      regulationPage(w.findChild<RegulationPage*>()),
      regulationText(Child<QPlainTextEdit>(w, "regulationText")),
      aboutPage(w.findChild<AboutPage*>()) {}

void FormsTest::SetUp() {
  // Deletes everything under the path DataDirectory() returns, so that no file from an earlier
  // test reaches the new forms.
  QDir(data::DataDirectory()).removeRecursively();
  // Set before Restart so that messages raised while the forms are being built are recorded too.
  scope = std::make_unique<Messages::Scope>(&recorded);
  Restart();
}

// Runs in reverse order of creation: parts holds a reference and raw pointers into form1, and both
// dialogs were given form1 when built. The message scope goes last, so anything reported during
// destruction is still recorded.
void FormsTest::TearDown() {
  parts.reset();
  frmfen.reset();
  form2.reset();
  form1.reset();
  scope.reset();
}

// Keeps the data directory and the recorded messages, so a test can write a file or set the
// environment first and see the new forms pick it up. Pointers taken earlier from parts or the
// forms dangle afterwards. On the call from SetUp the resets find null pointers and do nothing.
void FormsTest::Restart() {
  parts.reset();
  frmfen.reset();
  form2.reset();
  // The new window is constructed before the assignment destroys the old one, so for a moment both
  // exist.
  form1 = std::make_unique<MainWindow>();
  form2 = std::make_unique<FeeBaseDialog>(form1.get(), form1->feeBaseFile());
  frmfen = std::make_unique<FeeSplitDialog>(form1.get());
  // Passes raw pointers; the fixture's unique_ptrs remain the owners.
  form1->SetDialogs(form2.get(), frmfen.get());
  // The parts of every page at hand: the pages not shown at start are built
  // as showing each would build them.
  form1->BuildAllPages();
  // Must follow BuildAllPages, since a control on a page not yet built would make Child abort.
  parts = std::make_unique<WindowParts>(*form1);
}

void FormsTest::Type(QWidget* edit, const QString& text) {
  for (const QChar ch : text) {
    // The char form of keyClick maps only ASCII to key codes: "5" is 53 and goes that way, while
    // "万" is 19975 and has no Latin-1 form.
    if (ch.unicode() < 128) {
      QTest::keyClick(edit, ch.toLatin1());
    } else {
      // Carries the character as the event's text, with no real key behind it.
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

QString FormsTest::DataFile(const char* name) {
  return QDir(data::DataDirectory()).filePath(QString::fromLatin1(name));
}

void FormsTest::WriteDataFile(const char* name, const QByteArray& content) {
  QFile file(DataFile(name));
  // A failed assertion returns from this helper only, and the calling test runs on. QFile does not
  // create missing folders, so the data directory must already exist.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Bytes go out unchanged, without newline translation; the file is flushed and closed when it
  // leaves scope, so the content can be read once the helper returns.
  file.write(content);
}

}  // namespace tallivo::ui::testing
