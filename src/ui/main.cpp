// Start-up: the application, then the main window (its dialogs are made
// when first opened); the message loop runs until the main window closes.
// A second thread reads the font configuration and decodes the first
// pictures meanwhile (startup_prefetch.h).
#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "core/readers.h"
#include "ui/application.h"
#include "ui/messages.h"
#include "ui/process_stats.h"
#include "ui/startup_prefetch.h"
#include "ui/widgets.h"
#include "ui/window/main_window.h"

namespace {

// How long after it is shown the window is taken as settled.
constexpr int kSettleMs = 1000;

// Asked for by the environment variable TALLIVO_STARTUP_PROBE (the desktop
// benchmark and bench/startup_trace.sh set it); without it nothing here runs.
// Lines on stderr with the time from process start to the points of the
// start-up: main entered, the main window made, the window's first paint
// event, and that first paint painted and flushed to
// the screen. The paint event of the window itself comes first in a repaint;
// the queued report runs once that whole repaint, children and flush
// included, has returned to the event loop. With the value "trace" the
// shared libraries mapped at that moment follow; with "trace-exit" the
// process then ends at once (for counting instructions up to the first
// paint under valgrind).
class StartupProbe : public QObject {
 public:
  StartupProbe(QWidget* window, std::string marks)
      : QObject(window), window_(window), marks_(std::move(marks)) {
    const QByteArray value = qgetenv("TALLIVO_STARTUP_PROBE");
    list_libraries_ = value.startsWith("trace");
    exit_ = value == "trace-exit";
    window_->installEventFilter(this);
  }

  // A line "<what> at <ms> ms" for the report.
  static std::string Mark(const char* what) {
    char line[160];
    std::snprintf(line, sizeof line, "tallivo startup probe: %s at %.1f ms\n", what,
                  tallivo::ui::MillisecondsSinceProcessStart());
    return line;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      marks_ += Mark("first paint event");
      QMetaObject::invokeMethod(this, &StartupProbe::Report, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  // The shared libraries mapped into this process now, one line each.
  static std::string LibraryLines() {
    std::string list;
    for (const std::string& path : tallivo::ui::MappedLibraries()) {
      list += "tallivo startup probe: mapped " + path + "\n";
    }
    return list;
  }

  void Report() {
    window_->removeEventFilter(this);
    const double done_ms = tallivo::ui::MillisecondsSinceProcessStart();
    std::fputs(marks_.c_str(), stderr);
    std::fprintf(stderr, "tallivo startup probe: first paint done %.1f ms after process start\n",
                 done_ms);
    if (list_libraries_) std::fputs(LibraryLines().c_str(), stderr);
    std::fflush(stderr);
    if (exit_) std::_Exit(0);
  }

  QWidget* window_;
  std::string marks_;
  bool list_libraries_ = false;
  bool exit_ = false;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool startup_probe = qEnvironmentVariableIsSet("TALLIVO_STARTUP_PROBE");
  std::string marks = startup_probe ? StartupProbe::Mark("main entered") : std::string();
  tallivo::ui::StartupPrefetch prefetch(
      {tallivo::ui::kWindowIconImage, tallivo::ui::kBannerImage, tallivo::ui::kCalculatorImage});
  QApplication app(argc, argv);
  prefetch.ApplicationMade();
  // The prefetch's thread uses Qt: it ends before the application does.
  const auto finish_prefetch = qScopeGuard([&prefetch] { prefetch.Finish(); });
  try {
    tallivo::ui::SetUpApplication(app);
    QCommandLineParser parser;
    parser.setApplicationDescription("诉讼费用计算 — court fees, interest, damages and deadlines");
    parser.addHelpOption();
    parser.addVersionOption();
    // The window takes no option but these, which print and end the program
    // (and so may an unknown one): the prefetch ends first.
    if (!parser.parse(QCoreApplication::arguments()) || !parser.optionNames().isEmpty()) {
      prefetch.Finish();
    }
    parser.process(app);
    tallivo::ui::MainWindow window;
    if (startup_probe) marks += StartupProbe::Mark("main window made");
    if (startup_probe) new StartupProbe(&window, marks);
    window.show();
    // The start-up frees much of what it allocates (the window's building,
    // the fonts, the first paint), and the C library keeps freed memory
    // within its heap for later. Once the window has settled it goes back to
    // the system.
    tallivo::ui::ReturnFreedHeapAfter(kSettleMs);
    return QApplication::exec();
  } catch (const std::exception& e) {
    tallivo::ui::Messages::Current().ShowError(
        nullptr, QString::fromStdString(tallivo::WithFullStop(e.what())));
    return 1;
  }
}
