// The floor of the desktop benchmark: the least a Qt Widgets program costs
// on this machine — one window with one label, built with the same compiler
// flags and started the same way as Tallivo. Tallivo's start-up and idle
// memory are set against it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Tallivo"));
  label.resize(625, 449);
  label.show();
  return QApplication::exec();
}
