// The Qt data tests run under an application object named as the program's,
// so that the data directory is <XDG_DATA_HOME>/tallivo.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName("tallivo");
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
