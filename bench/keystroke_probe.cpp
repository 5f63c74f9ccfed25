// Keystroke latency of the main window, measured inside the program on the
// platform it runs on (xcb under Xvfb in bench/desktop_bench.sh).
//
// The forms are made as the program's start-up makes them. On each of the
// 受理费, 迟延利息 and 违约金 pages the amount field holds six digits; each
// keystroke is alternately a digit (seven digits) and Backspace (six again).
// A keystroke is a key press and release entered at the window-system
// interface of the main window (QTest::keyClick on its QWindow: the way the
// xcb plugin hands over a key read from the X server, through Qt's own
// delivery to the focus widget; it lets the event loop run after the press
// and after the release). Its latency runs from just before the press until
// the event that repaints the page's results has returned: the results are
// not repainted by force; their paint events are seen as they come, in the
// repaint the window schedules for itself, and the time is taken once that
// whole repaint, backing-store flush included, is over.
//
//   keystroke_probe [KEYSTROKES]     (default 1000 per page)
//
// One line per page on stdout:
//   keystroke <page> n=… median_ms=… p99_ms=… max_ms=… handler_median_ms=… lost=…
// handler_median_ms is the part until the amount field has handled the key
// press (its change handler, the calculation and the new captions, not yet
// painted); lost counts keystrokes whose repaint did not
// come within a second (none is expected). Nothing is asserted: the figures
// are for reading.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/application.h"
#include "ui/dialogs/fee_base_dialog.h"
#include "ui/dialogs/fee_split_dialog.h"
#include "ui/messages.h"
#include "ui/pages/acceptance_fee_page.h"
#include "ui/pages/damages_page.h"
#include "ui/pages/delay_interest_page.h"
#include "ui/widgets.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/report_memo.h"
#include "ui/window/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using tallivo::ui::Messages;
using tallivo::ui::MainWindow;

// Counts what the window would have shown in a message box: a measured run
// must show none.
class CountedMessages : public Messages {
 public:
  void ShowMessage(QWidget*, const QString& text) override { texts.append(text); }
  void ShowError(QWidget*, const QString& text) override { texts.append(text); }
  SaveChoice AskSaveChanges(QWidget*, const QString& question) override {
    texts.append(question);
    return SaveChoice::kCancel;
  }
  QStringList texts;
};

// Sees every event the program delivers. While a keystroke is measured, it
// notes the paint events of the watched result widgets and takes the time
// when the outermost event during which they were painted has returned.
class ProbeApplication : public QApplication {
 public:
  using QApplication::QApplication;

  void Watch(QObject* key_target, const QList<QWidget*>& widgets) {
    key_target_ = key_target;
    watched_ = QSet<QObject*>(widgets.begin(), widgets.end());
  }
  void Arm() {
    painted_.clear();
    armed_ = true;
  }
  void Disarm() { armed_ = false; }
  bool armed() const { return armed_; }
  Clock::time_point painted_at() const { return painted_at_; }
  Clock::time_point handled_at() const { return handled_at_; }

  bool notify(QObject* receiver, QEvent* event) override {
    if (armed_ && event->type() == QEvent::Paint && watched_.contains(receiver)) {
      painted_.insert(receiver);
    }
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    if (armed_ && receiver == key_target_ && event->type() == QEvent::KeyPress) {
      handled_at_ = Clock::now();
    }
    if (armed_ && depth_ == 0 && painted_.size() == watched_.size()) {
      painted_at_ = Clock::now();
      armed_ = false;
    }
    return result;
  }

 private:
  QObject* key_target_ = nullptr;
  QSet<QObject*> watched_;
  QSet<QObject*> painted_;
  bool armed_ = false;
  int depth_ = 0;
  Clock::time_point painted_at_;
  Clock::time_point handled_at_;
};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Nearest-rank percentile of sorted figures.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Runs the event loop for a while, so that whatever a page switch or a
// setting scheduled has happened before measuring.
void Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

struct PageRun {
  const char* key;    // for the benchmark script
  const char* title;  // the tab's caption
  QWidget* page;
  QList<QWidget*> results;
};

struct Figures {
  std::vector<double> latency_ms;
  std::vector<double> handler_ms;
  int lost = 0;
};

// One keystroke: alternately a digit and Backspace.
Figures Measure(ProbeApplication& app, MainWindow& form, int keystrokes, bool record) {
  Figures figures;
  QWindow* window = form.windowHandle();
  QTimer wake;  // ends a wait for a repaint that does not come
  wake.setSingleShot(true);
  for (int i = 0; i < keystrokes; ++i) {
    const bool digit = i % 2 == 0;
    const Qt::Key key = digit ? static_cast<Qt::Key>(Qt::Key_0 + (i / 2) % 10) : Qt::Key_Backspace;
    app.Arm();
    const Clock::time_point start = Clock::now();
    QTest::keyClick(window, key);
    wake.start(1000);
    while (app.armed() && wake.isActive()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    wake.stop();
    if (app.armed()) {
      ++figures.lost;
      app.Disarm();
    } else if (record) {
      figures.latency_ms.push_back(Milliseconds(app.painted_at() - start));
      figures.handler_ms.push_back(Milliseconds(app.handled_at() - start));
    }
    QCoreApplication::processEvents();  // what else the keystroke left queued
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const int keystrokes = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (keystrokes <= 0) {
    std::fprintf(stderr, "usage: keystroke_probe [KEYSTROKES]\n");
    return 2;
  }
  // No update run may reach a site while measuring.
  if (qEnvironmentVariableIsEmpty("TALLIVO_SITE")) qputenv("TALLIVO_SITE", "http://127.0.0.1:9");

  ProbeApplication app(argc, argv);
  tallivo::ui::SetUpApplication(app);
  CountedMessages messages;
  Messages::Scope scope(&messages);

  MainWindow window;
  tallivo::ui::FeeBaseDialog fee_base_dialog(&window, window.feeBaseFile());
  tallivo::ui::FeeSplitDialog fee_split_dialog(&window);
  window.SetDialogs(&fee_base_dialog, &fee_split_dialog);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, 10000)) {
    std::fprintf(stderr, "keystroke_probe: the window was never exposed\n");
    return 1;
  }
  Settle(500);  // the activation and its update run
  // The pages not shown at start, built as showing each would build them.
  window.BuildAllPages();

  // Every rate period: from the first day of the table until today.
  const QDate first(1991, 4, 21);
  const QDate today = QDate::currentDate();
  using tallivo::ui::DatePicker;
  using tallivo::ui::ReportMemo;
  auto* amount = window.findChild<QLineEdit*>("edtBd");
  auto* words = window.findChild<QLabel*>("amountWords");
  auto* pages_widget = window.findChild<QTabWidget*>("pages");
  auto* damages_report = window.findChild<ReportMemo*>("damagesReport");
  auto* property_fee = window.findChild<QWidget*>("propertyFee");
  window.findChild<DatePicker*>("interestStart")->SetDate(first);
  window.findChild<DatePicker*>("interestEnd")->SetDate(today);
  window.findChild<DatePicker*>("damagesStart")->SetDate(first);
  window.findChild<DatePicker*>("damagesEnd")->SetDate(today);
  // 违约金 at the benchmark rate, period by period.
  window.findChild<QRadioButton*>("benchmarkOption")->setChecked(true);

  const PageRun pages[] = {
      {"fees", "受理费", window.findChild<tallivo::ui::AcceptanceFeePage*>(),
       {property_fee, window.findChild<QWidget*>("divorceFee"),
        window.findChild<QWidget*>("personalityFee"), words}},
      {"delay", "迟延利息", window.findChild<tallivo::ui::DelayInterestPage*>(),
       {window.findChild<ReportMemo*>("interestReport")->viewport(), words}},
      {"damages", "违约金", window.findChild<tallivo::ui::DamagesPage*>(),
       {damages_report->viewport(), words}},
  };
  for (const PageRun& run : pages) {
    amount->setText(QString());
    pages_widget->setCurrentWidget(run.page);
    amount->setFocus();
    amount->setText("123456");
    amount->end(false);
    Settle(200);
    if (QApplication::focusWidget() != amount && window.focusWidget() != amount) {
      std::fprintf(stderr, "keystroke_probe: the amount field has no focus\n");
      return 1;
    }
    app.Watch(amount, run.results);
    Measure(app, window, 20, false);  // warm-up
    const Figures figures = Measure(app, window, keystrokes, true);
    std::vector<double> latency = figures.latency_ms;
    std::vector<double> handler = figures.handler_ms;
    std::sort(latency.begin(), latency.end());
    std::sort(handler.begin(), handler.end());
    std::printf(
        "keystroke %s n=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f handler_median_ms=%.3f lost=%d "
        "amount=%s page=%s\n",
        run.key, latency.size(), Percentile(latency, 0.5), Percentile(latency, 0.99),
        latency.empty() ? 0.0 : latency.back(), Percentile(handler, 0.5), figures.lost,
        qPrintable(amount->text()), run.title);
    std::fflush(stdout);
  }
  // What the last page showed, as a check that the runs computed something.
  std::fprintf(stderr, "keystroke_probe: 违约金 report of %lld lines; 受理费 %s\n",
               static_cast<long long>(damages_report->lines().size()),
               qPrintable(qobject_cast<QAbstractButton*>(property_fee)->text()));
  if (!messages.texts.isEmpty()) {
    std::fprintf(stderr, "keystroke_probe: the window showed %lld message(s), first: %s\n",
                 static_cast<long long>(messages.texts.size()), qPrintable(messages.texts.first()));
    return 1;
  }
  return 0;
}
