// The test programs' main: an offscreen application, a private data
// directory, so the user's own files are never touched, and a site on a
// closed port of this machine (kClosedSite).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "data/site.h"
#include "forms_fixture.h"
#include "test_today.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The banner's web engine (Chromium) refuses to start as root with its
  // sandbox on; CI runs as root. The program itself never sets this.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QTemporaryDir data_home;
  QTemporaryDir runtime_dir;  // private (0700), as Qt wants it
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime_dir.path().toUtf8());
  qputenv("XDG_DATA_HOME", data_home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", data_home.path().toUtf8());
  tallivo::testing::UseTestToday();
  if (qEnvironmentVariableIsEmpty(tallivo::data::kSiteEnvironmentVariable)) {
    qputenv(tallivo::data::kSiteEnvironmentVariable, tallivo::ui::testing::kClosedSite);
  }
  ::testing::InitGoogleTest(&argc, argv);
  // The banner's web engine shares OpenGL contexts with the widgets.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  tallivo::ui::SetUpApplication(app);
  return RUN_ALL_TESTS();
}
