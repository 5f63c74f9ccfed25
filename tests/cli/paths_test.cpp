// Paths tallivo-calc writes to and reads from that are not what they seem: a
// device, a pipe, a folder, a read-only file or folder, links; a data file
// that is no file or far too large.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/calc_process.h"
#include "data/utf8_path.h"

namespace {

namespace fs = std::filesystem;
using tallivo::testing::Calc;
using tallivo::testing::CalcResult;
using tallivo::testing::ReadFile;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("tallivo_paths_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Remove();
    fs::create_directories(dir_);
    input_ = (dir_ / "cases.csv").string();
    std::ofstream(input_, std::ios::binary) << "标的金额\n100\n";
  }
  void TearDown() override { Remove(); }
  // Also what a test left read-only (Windows removes no file marked so), or
  // an earlier run of the same number.
  void Remove() {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  std::string input_;
};

std::string Mode(const fs::path& p) {
#ifdef _WIN32
  // Windows has a read-only mark, no mode bits, no pipes or devices in a
  // folder, and links only for the privileged.
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (!fs::exists(st)) return "missing";
  if (fs::is_directory(st)) return "folder";
  const bool writable = (st.permissions() & fs::perms::owner_write) != fs::perms::none;
  return writable ? "file 438" : "file 292";
#else
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return "missing";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISCHR(st.st_mode)) return "char device";
  if (S_ISLNK(st.st_mode)) return "link";
  if (S_ISDIR(st.st_mode)) return "folder";
  return "file " + std::to_string(st.st_mode & 0777);
#endif
}

// Every way the program writes a file (a sheet, the batch's output) refuses
// what is not a plain file it may write, says why, and leaves the path as it
// was; no temporary file is left beside it.
TEST_F(PathsTest, WritingOntoWhatIsNotAWritableFileIsRefused) {
  struct Target {
    const char* what;
    fs::path path;
    std::string mode;  // what stays there
  };
  std::vector<Target> targets;
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
  targets.push_back({"pipe", dir_ / "pipe", "fifo"});
  // A device node of our own (the null device's numbers); only root may
  // make one.
  if (::mknod((dir_ / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    targets.push_back({"device", dir_ / "device", "char device"});
  }
#endif
  fs::create_directory(dir_ / "folder");
  targets.push_back({"folder", dir_ / "folder", "folder"});
  std::ofstream(dir_ / "read-only.pdf", std::ios::binary) << "old";
  fs::permissions(dir_ / "read-only.pdf",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  targets.push_back({"read-only file", dir_ / "read-only.pdf", "file 292"});
#ifndef _WIN32
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  targets.push_back({"link to nothing", dir_ / "dangling", "link"});
  fs::create_symlink(dir_ / "pipe", dir_ / "to-pipe");
  targets.push_back({"link to a pipe", dir_ / "to-pipe", "link"});
  fs::create_directory(dir_ / "locked");
  fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  targets.push_back({"read-only folder", dir_ / "locked" / "out.pdf", "missing"});
#endif

  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    const std::string path = t.path.string();
    const CalcResult sheet = Calc({"acceptance", "1", "--pdf", path});
    EXPECT_EQ(sheet.status, 2);
    EXPECT_EQ(sheet.out, "");
    EXPECT_EQ(sheet.err.rfind("tallivo-calc acceptance: 无法保存 " + path + "：", 0), 0u)
        << sheet.err;
    EXPECT_EQ(Mode(t.path), t.mode);

    const CalcResult batch = Calc({"batch", input_, "-o", path});
    EXPECT_EQ(batch.status, 2);
    EXPECT_EQ(batch.err.rfind("tallivo-calc batch: 无法写入 " + path + "：", 0), 0u) << batch.err;
    EXPECT_EQ(Mode(t.path), t.mode);
  }
  EXPECT_EQ(ReadFile((dir_ / "read-only.pdf").string()), "old");
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = [&] {
#ifdef _WIN32
    std::vector<std::string> v = {"cases.csv", "folder", "read-only.pdf"};
#else
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
    std::vector<std::string> v = {"cases.csv", "dangling",      "folder", "locked",
                                  "pipe",      "read-only.pdf", "to-pipe"};
#endif
    if (fs::exists(fs::symlink_status(dir_ / "device"))) v.push_back("device");
    std::sort(v.begin(), v.end());
    return v;
  }();
  EXPECT_EQ(names, expected);

  // The messages say why.
#ifdef _WIN32
  const CalcResult pipe = Calc({"batch", input_, "-o", (dir_ / "folder").string()});
#else
  const CalcResult pipe = Calc({"batch", input_, "-o", (dir_ / "pipe").string()});
#endif
  EXPECT_NE(pipe.err.find("不是普通文件"), std::string::npos) << pipe.err;
  const CalcResult read_only = Calc({"batch", input_, "-o", (dir_ / "read-only.pdf").string()});
  EXPECT_NE(read_only.err.find("只读"), std::string::npos) << read_only.err;
}

// A file name in Chinese is the file it names (UTF-8 arguments, UTF-16 on
// Windows): the batch's output is checked and written there, beside it
// nothing is made of its bytes taken one by one as characters.
TEST_F(PathsTest, ChineseNamesAreTheFilesTheyName) {
  const auto utf8 = [this](const char* name) {
    return tallivo::data::Utf8Text(dir_ / tallivo::data::PathFromUtf8(name));
  };
  fs::create_directory(tallivo::data::PathFromUtf8(utf8("执行款目录.csv")));
  const fs::path read_only = tallivo::data::PathFromUtf8(utf8("只读结果.csv"));
  std::ofstream(read_only, std::ios::binary) << "old";
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const struct {
    std::string path;
    const char* reason;
  } refused[] = {
      {utf8("执行款目录.csv"), "该位置已有的不是普通文件（设备、管道或文件夹），不予覆盖"},
      {utf8("只读结果.csv"), "文件为只读，不予覆盖"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    const CalcResult r = Calc({"batch", input_, "-o", c.path});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tallivo-calc batch: 无法写入 " + c.path + "：" + c.reason + "\n");
  }
  std::ifstream kept(read_only, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");

  const std::string written = utf8("批量结果.csv");
  const CalcResult r = Calc({"batch", input_, "-o", written});
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream out(tallivo::data::PathFromUtf8(written), std::ios::binary);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(out), {}).find("财产案件受理费"),
            std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    names.push_back(tallivo::data::Utf8Text(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"cases.csv", "执行款目录.csv", "只读结果.csv", "批量结果.csv"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

// A link to a plain file is written through: the file it leads to gets the
// new content and keeps its permissions, the link stays a link.
TEST_F(PathsTest, LinkToAFileIsWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows that a user does not have";
#endif
  fs::create_directory(dir_ / "real");
  for (const char* name : {"out.csv", "out.pdf"}) {
    std::ofstream(dir_ / "real" / name, std::ios::binary) << "old";
    fs::permissions(dir_ / "real" / name, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(fs::path("real") / name, dir_ / name);
  }
  const CalcResult batch = Calc({"batch", input_, "-o", (dir_ / "out.csv").string()});
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "out.csv"));
  EXPECT_NE(ReadFile((dir_ / "real" / "out.csv").string()).find("财产案件受理费"),
            std::string::npos);
  EXPECT_EQ(Mode(dir_ / "real" / "out.csv"), "file 384");

  if (tallivo::testing::kPdfOutput) {
    const CalcResult sheet = Calc({"acceptance", "1", "--pdf", (dir_ / "out.pdf").string()});
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "out.pdf"));
    EXPECT_EQ(ReadFile((dir_ / "real" / "out.pdf").string()).rfind("%PDF", 0), 0u);
    EXPECT_EQ(Mode(dir_ / "real" / "out.pdf"), "file 384");
  }
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_ / "real")) ++count;
  EXPECT_EQ(count, 2u);  // no temporary file left beside them
}

// tallivo-calc run with a time limit: a read that waits on a pipe would
// otherwise hold the test.
CalcResult CalcWithin([[maybe_unused]] int seconds, const std::vector<std::string>& args) {
#ifdef _WIN32
  return Calc(args);  // no pipe or device to wait on in a folder there
#else
  const std::string out = ::testing::TempDir() + "tallivo_limited_" + std::to_string(getpid());
  std::string command =
      "timeout " + std::to_string(seconds) + " " + tallivo::testing::ShellQuote(TALLIVO_CALC);
  for (const auto& a : args) command += " " + tallivo::testing::ShellQuote(a);
  command += " </dev/null >" + tallivo::testing::ShellQuote(out) + " 2>" +
             tallivo::testing::ShellQuote(out + ".err");
  const int status = std::system(command.c_str());
  CalcResult r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(out);
  r.err = ReadFile(out + ".err");
  std::remove(out.c_str());
  std::remove((out + ".err").c_str());
  return r;
#endif
}

// --data takes a regular file of at most 1 MiB, the largest data file the
// update run downloads; anything else stops the command with the reason,
// before a figure is shown.
TEST_F(PathsTest, DataFileOptionTakesOnlyAPlainFileOfAtMost1MiB) {
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
#endif
  fs::create_directory(dir_ / "folder");
  // 2031-01-06 a day off in the data file; the rest comment lines.
  const std::string lists = "[holiday]\nnum=1\n1=20310106\n";
  const std::string padding_line = ";" + std::string(1022, 'x') + "\n";
  std::string largest = lists;
  while (largest.size() + padding_line.size() <= 1024 * 1024) largest += padding_line;
  largest += std::string(1024 * 1024 - largest.size(), '\n');
  ASSERT_EQ(largest.size(), 1024u * 1024u);
  std::ofstream(dir_ / "largest", std::ios::binary) << largest;
  std::ofstream(dir_ / "too-large", std::ios::binary) << largest << ';';

  const struct {
    std::string path;
    const char* reason;
  } refused[] = {
#ifndef _WIN32
      {"/dev/zero", "不是普通文件"},
      {(dir_ / "pipe").string(), "不是普通文件"},
#endif
      {(dir_ / "folder").string(), "不是普通文件"},
      {(dir_ / "missing").string(), "文件不存在"},
      {(dir_ / "too-large").string(), "超过 1 MiB"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    const CalcResult deadline = CalcWithin(20, {"deadline", "2031-01-01", "5", "--data", c.path});
    EXPECT_EQ(deadline.status, 2);
    EXPECT_EQ(deadline.out, "");
    EXPECT_EQ(deadline.err.rfind("tallivo-calc deadline: 无法读取数据文件 " + c.path + "：", 0), 0u)
        << deadline.err;
    EXPECT_NE(deadline.err.find(c.reason), std::string::npos) << deadline.err;
    const CalcResult batch = CalcWithin(20, {"batch", input_, "--data", c.path});
    EXPECT_EQ(batch.status, 2);
    EXPECT_EQ(batch.out, "");
    EXPECT_EQ(batch.err.rfind("tallivo-calc batch: 无法读取数据文件 " + c.path + "：", 0), 0u)
        << batch.err;
  }
  // A file of exactly the limit is read: its day off is the end date's note.
  const CalcResult read =
      CalcWithin(20, {"deadline", "2031-01-01", "5", "--data", (dir_ / "largest").string()});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.out.find("备注\t放假公休调休\n"), std::string::npos) << read.out;
}

}  // namespace
