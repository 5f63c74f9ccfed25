// The floor of the desktop benchmark: the least a Qt Widgets program costs
// on this machine — one window with one label, built with the same compiler
// flags and started the same way as Tallivo. Tallivo's start-up and idle
// memory are set against it.
//
// With TALLIVO_FLOOR_EXIT_AT_PAINT set, the process ends right after the
// label's first paint, as Tallivo's with TALLIVO_STARTUP_PROBE=trace-exit,
// so that bench/startup_trace.sh can count the instructions up to it.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <cstdlib>

namespace {

class ExitAtFirstPaint : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      QMetaObject::invokeMethod(
          this, [] { std::_Exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Tallivo"));
  label.resize(625, 449);
  ExitAtFirstPaint exit_at_paint;
  if (qEnvironmentVariableIsSet("TALLIVO_FLOOR_EXIT_AT_PAINT"))
    label.installEventFilter(&exit_at_paint);
  label.show();
  return QApplication::exec();
}
