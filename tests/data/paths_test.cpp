#include "data/paths.h"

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
