#include "data/paths.h"
#include "data/user_data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace tallivo::data {
namespace {

// An installed program never looks into its build tree; one run from inside
// the build tree does, last.
TEST(ModuleDirectoriesTest, BuildTreeOnlyForAProgramInsideIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QDir build(root.path() + "/build");
  ASSERT_TRUE(QDir().mkpath(build.filePath("src/ui/banner")));
  ASSERT_TRUE(QDir().mkpath(root.path() + "/build-other/src/ui"));
  ASSERT_TRUE(QDir().mkpath(root.path() + "/usr/bin"));
  const QString module_dir = build.filePath("src/ui/banner");
  const QString relative = "../lib/x86_64-linux-gnu/tallivo";
  const struct {
    QString program_dir;
    bool build_tree;
  } cases[] = {
      {build.filePath("src/ui"), true},
      {build.filePath("src/ui/banner/.."), true},
      {build.path(), true},
      {root.path() + "/usr/bin", false},
      {root.path() + "/build-other/src/ui", false},  // a sibling whose name starts alike
      {"/usr/bin", false},
      {root.path() + "/missing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program_dir.toStdString());
    QStringList expected = {c.program_dir, QDir(c.program_dir).filePath(relative)};
    if (c.build_tree) expected.append(module_dir);
    EXPECT_EQ(ModuleDirectories(c.program_dir, relative, build.path(), module_dir).join('\n').toStdString(),
              expected.join('\n').toStdString());
  }
}

}  // namespace
}  // namespace tallivo::data

namespace tallivo::data {
namespace {

// tallivo-calc, without Qt, finds the data file where the window keeps it:
// under XDG_DATA_HOME (taken as it is, also a relative one), else under the
// home directory's .local/share.
TEST(UserDataFilePathTest, IsTheWindowsDataFile) {
  const QByteArray xdg = qgetenv("XDG_DATA_HOME");
  const bool xdg_set = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  const QByteArray home = qgetenv("HOME");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qputenv("HOME", (dir.path() + "/home").toUtf8());
  // Whatever a relative directory is taken to be, it is made in here.
  const QString working_dir = QDir::currentPath();
  QDir::setCurrent(dir.path());
  const struct {
    const char* xdg;  // nullptr: not set
  } cases[] = {{"/xdg data"}, {nullptr}, {"relative/data"}, {""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(not set)");
    if (c.xdg == nullptr) {
      qunsetenv("XDG_DATA_HOME");
    } else if (c.xdg[0] == '/') {
      qputenv("XDG_DATA_HOME", (dir.path() + c.xdg).toUtf8());
    } else {
      qputenv("XDG_DATA_HOME", c.xdg);
    }
    for (const char* name : {kDataFileName, kFeeBaseFileName}) {
      EXPECT_EQ(UserDataFilePath(name), DataFilePath(name));
    }
  }
  if (xdg_set) {
    qputenv("XDG_DATA_HOME", xdg);
  } else {
    qunsetenv("XDG_DATA_HOME");
  }
  qputenv("HOME", home);
  QDir::setCurrent(working_dir);
}

}  // namespace
}  // namespace tallivo::data
