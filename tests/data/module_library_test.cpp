// The program's modules without Qt (data/module_library.h): where one is
// looked for, and loading it by its full path, from a folder whose name is
// not ASCII (on Windows through UTF-16: the tree for Windows runs this under
// Wine).
#include "data/module_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>
#ifdef _WIN32
#include <process.h>  // getpid
#else
#include <unistd.h>
#endif

#include "data/utf8_path.h"

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

class ModuleLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::absolute(fs::path(::testing::TempDir())) /
           PathFromUtf8("tallivo_模块 " + std::to_string(getpid()) + " " +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Windows keeps a loaded library's file (a module stays loaded) until
    // the process ends: one of an earlier run may be left, under a process
    // number Wine gives again.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
};

// An installed program never looks into its build tree; one run from
// inside the build tree does, last; one whose place is unknown looks
// nowhere (a relative directory would be the current one's).
TEST_F(ModuleLibrary, BuildTreeOnlyForAProgramInsideIt) {
  const fs::path build = dir_ / "build";
  const fs::path module_dir = build / "src" / "sheet";
  fs::create_directories(module_dir);
  fs::create_directories(dir_ / "build-other" / "src");
  fs::create_directories(dir_ / "usr" / "bin");
  const fs::path relative = PathFromUtf8("../lib/tallivo");
  const struct {
    fs::path program_dir;
    bool build_tree;
  } cases[] = {
      {build / "src" / "cli", false},  // not there: nothing is below it
      {module_dir, true},
      {module_dir / "..", true},
      {build, true},
      {dir_ / "usr" / "bin", false},
      {dir_ / "build-other" / "src", false},  // a sibling whose name starts alike
      {dir_ / "missing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8Text(c.program_dir));
    std::vector<fs::path> expected = {c.program_dir, c.program_dir / relative};
    if (c.build_tree) expected.push_back(module_dir);
    EXPECT_EQ(ModuleDirectories(c.program_dir, relative, build, module_dir), expected);
  }
  EXPECT_TRUE(ModuleDirectories(PathFromUtf8("bin"), relative, build, module_dir).empty());
  EXPECT_TRUE(ModuleDirectories({}, relative, build, module_dir).empty());
}

TEST_F(ModuleLibrary, ProgramDirectoryHoldsTheProgram) {
  const fs::path dir = ProgramDirectory();
  EXPECT_TRUE(dir.is_absolute()) << Utf8Text(dir);
  EXPECT_TRUE(fs::is_regular_file(dir / TALLIVO_TEST_PROGRAM)) << Utf8Text(dir);
}

TEST_F(ModuleLibrary, LoadsByFullPathOnly) {
  const fs::path module = dir_ / PathFromUtf8(ModuleFileName("计算书"));
  fs::copy_file(TALLIVO_ANSWER_MODULE, module);
  std::string error;
  void* library = LoadModuleFile(Utf8Text(module), &error);
  ASSERT_NE(library, nullptr) << error;
  const auto answer = reinterpret_cast<int (*)()>(ModuleSymbol(library, "tallivo_test_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(ModuleSymbol(library, "tallivo_no_such_function"), nullptr);

  std::ofstream(dir_ / "cut-off", std::ios::binary) << "\x7f" "ELF MZ";
  const struct {
    const char* what;
    std::string file;
  } refused[] = {
      {"missing", Utf8Text(dir_ / "missing")},
      {"no library", Utf8Text(dir_ / "cut-off")},
      {"relative", Utf8Text(PathFromUtf8(ModuleFileName("计算书")))},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_EQ(LoadModuleFile(c.file, &why), nullptr);
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace tallivo::data
