// tallivo-calc writes its sheets through its sheet writer, the module
// tallivo_pdf, which it loads at the first sheet from where the program
// lies (beside it, its installed library directory, the build tree for a
// program inside it): never from the current directory or a directory the
// environment names. A missing or broken module stops the command before
// anything is written, as a build without PDF output does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calc_process.h"
#include "data/module_library.h"

#if TALLIVO_PDF_OUTPUT && !defined(_WIN32)

namespace {

namespace fs = std::filesystem;
using tallivo::testing::CalcResult;
using tallivo::testing::ProgramProcess;
using tallivo::testing::ShellQuote;

class PdfModule : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("tallivo_pdf_module_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    program_ = dir_ / "bin" / "tallivo-calc";
    pdf_ = dir_ / "out.pdf";
    // A copy of the program outside the build tree, as installed by hand.
    fs::create_directories(dir_ / "bin");
    fs::copy_file(TALLIVO_CALC, program_);
    // A working module where the program must not look.
    fs::create_directories(dir_ / "elsewhere");
    fs::copy_file(TALLIVO_PDF_MODULE, dir_ / "elsewhere" / module_name_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The acceptance fees' sheet of 250000, run from `working_dir` with
  // LD_LIBRARY_PATH naming it too.
  CalcResult Sheet(const fs::path& working_dir) const {
    const std::string dir = ShellQuote(working_dir.string());
    return ProgramProcess(program_.string(), {"acceptance", "250000", "--pdf", pdf_.string()}, "",
                          "cd " + dir + " && LD_LIBRARY_PATH=" + dir + " ");
  }

  void ExpectStopped(const CalcResult& r, const std::string& reason) const {
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("tallivo-calc acceptance: 无法保存 " + pdf_.string() + "：" + reason, 0), 0u)
        << r.err;
    EXPECT_FALSE(fs::exists(pdf_));
  }

  fs::path dir_;
  fs::path program_;
  fs::path pdf_;
  const std::string module_name_ = tallivo::data::ModuleFileName("tallivo_pdf");
};

TEST_F(PdfModule, MissingOneIsNotTakenFromTheCurrentOrALibraryDirectory) {
  const CalcResult r = Sheet(dir_ / "elsewhere");
  ExpectStopped(r, "找不到计算书模块 " + module_name_ + "（查找了 " + (dir_ / "bin").string() + "、" +
                       (dir_ / "bin" / TALLIVO_MODULE_RELATIVE_DIR).string() + "），无法输出 PDF");
  // Figures go on working without it.
  const CalcResult plain = ProgramProcess(program_.string(), {"acceptance", "250000"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("财产案件\t5050.00"), std::string::npos) << plain.out;
}

TEST_F(PdfModule, BrokenOneStopsTheCommand) {
  const fs::path module = dir_ / "bin" / module_name_;
  const struct {
    const char* what;
    fs::path copied_from;  // else a file that is no library
    std::string reason;
  } cases[] = {
      {"no library", {}, "计算书模块 " + module.string() + " 无法载入：不是可载入的库"},
      {"another module", TALLIVO_PRINT_MODULE,
       "计算书模块 " + module.string() + " 无法载入：缺少 tallivo_pdf_write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(module);
    if (c.copied_from.empty()) {
      std::ofstream(module, std::ios::binary) << "\x7f" "ELF but cut off";
    } else {
      fs::copy_file(c.copied_from, module);
    }
    ExpectStopped(Sheet(dir_), c.reason);
  }
}

// Beside the program (a copied or relocated installation) and in the
// library directory the package installs it in.
TEST_F(PdfModule, FoundBesideTheProgramOrInItsLibraryDirectory) {
  const fs::path library_dir = dir_ / "bin" / TALLIVO_MODULE_RELATIVE_DIR;
  fs::create_directories(library_dir);
  for (const fs::path& dir : {dir_ / "bin", library_dir}) {
    SCOPED_TRACE(dir.string());
    fs::copy_file(TALLIVO_PDF_MODULE, dir / module_name_);
    const CalcResult r = Sheet(dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(tallivo::testing::ReadFile(pdf_.string()).rfind("%PDF-", 0), 0u);
    fs::remove(pdf_);
    fs::remove(dir / module_name_);
  }
}

}  // namespace

#endif
