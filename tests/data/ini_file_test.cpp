/*
 * Runs IniFile on real files in a temporary directory and compares the values read, the exact
 * bytes written and the names left on disk. The fixture makes a new directory for each test; Put
 * lays down bytes, Bytes fetches them back, and Listing shows what a save has added or removed.
 * Where a stored value is expected, the default passed in differs from it, so a missed key cannot
 * pass for a found one. Writing tests compare whole files, because a save must leave the other
 * lines alone. The tests of file limits, links and locks differ by platform.
 */
#include "data/ini_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#undef ReplaceFile  // the program's own
#endif
#if defined(__unix__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh directory under the system temp directory, removed afterwards.
class IniFileTest : public ::testing::Test {
 protected:
  // Two random numbers in the name keep test processes that run at the same time apart.
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() /
           ("tallivo-ini-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    // create_directory returns false for a directory that is already there, so a clash of names
    // fails the test instead of mixing its files with those of another.
    ASSERT_TRUE(fs::create_directory(dir_));
  }
  void TearDown() override {
    // Errors are collected here and not looked at: a failed clean-up should not decide the result
    // of a test.
    std::error_code ec;
    // Windows removes no file marked read-only.
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec)) {
      // Adds the owner's write permission to what is set; the read-only test leaves a file without
      // it.
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  // Creates the file or replaces its contents. Binary mode keeps LF and CRLF as the test wrote
  // them, and the stream is closed at the end of its statement, so the bytes are on hand for the
  // next reader. A folder in the name must already exist.
  fs::path Put(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  // A file that cannot be opened gives an empty string, so a missing file and an empty one look
  // the same here.
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Every path below the directory, to catch stray temporary files.
  std::set<std::string> Listing() const {
    // A set, because the order in which a directory is walked is not fixed. Folders and links are
    // listed along with files.
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      names.insert(e.path().lexically_relative(dir_).string());
    return names;
  }

  fs::path dir_;
};

// Blanks are ignored on both sides: around the names in the file, inside the brackets too, and
// around the names the caller passes.
TEST_F(IniFileTest, NamesIgnoreAsciiCaseAndSurroundingBlanks) {
  const IniFile ini(Put("set", "  [ Holiday ]  \r\n \tNum\t = 2\r\n"));
  struct Case { const char* section; const char* key; };
  for (const Case& c : {Case{"holiday", "num"}, Case{"HOLIDAY", "NUM"},
                        Case{"HoLiDaY", "nUm"}, Case{" holiday ", "\tnum "}}) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), "2");
    EXPECT_EQ(ini.ReadInteger(c.section, c.key, -1), 2);
  }
  // A name has to match in full; one letter more is another section.
  EXPECT_EQ(ini.ReadString("holidays", "num", "def"), "def");
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesDefault) {
  const IniFile missing(dir_ / "no-such-file");
  EXPECT_EQ(missing.ReadString("a", "k", "def"), "def");
  EXPECT_EQ(missing.ReadInteger("a", "k", 42), 42);
  EXPECT_TRUE(missing.ReadBool("a", "k", true));
  // Here the folder is missing as well, which reads just like a missing file.
  EXPECT_EQ(IniFile(dir_ / "no-dir" / "set").ReadInteger("a", "k", 7), 7);
  EXPECT_EQ(IniFile(dir_).ReadInteger("a", "k", 7), 7);  // a directory

  // Lines that yield no entry for section a: one before any header, comments with and without
  // leading blanks, text without "=", a header that is not closed, and an entry without a key. The
  // header [b] then ends the section, so k is not found in a either.
  const IniFile ini(Put("set",
                        "early=1\n"
                        "[a]\n"
                        ";hidden=2\n"
                        "  ; spaced=3\n"
                        "no equals sign\n"
                        "[unclosed=4\n"
                        "=5\n"
                        "[b]\n"
                        "k=6\n"));
  // Asks for each of these lines by the key it might be mistaken to have, including the empty key
  // for "=5" and the comment with its semicolon.
  for (const char* key : {"early", "hidden", "spaced", ";hidden", "no equals sign",
                          "[unclosed", "", "k", "absent"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(ini.ReadString("a", key, "def"), "def");
  }
  EXPECT_EQ(ini.ReadString("c", "k", "def"), "def");
  // Entries ahead of the first header do not form a section with an empty name.
  EXPECT_EQ(ini.ReadString("", "early", "def"), "def");
  EXPECT_EQ(ini.ReadString("b", "k", "def"), "6");
}

TEST_F(IniFileTest, FirstSectionAndFirstKeyWin) {
  // K repeats k, and [A] repeats [a], since names ignore case; the first of each counts.
  const IniFile ini(Put("set", "[a]\nk=1\nK=2\n[b]\nm=3\n[A]\nk=4\nonly=5\n"));
  EXPECT_EQ(ini.ReadInteger("a", "k", 0), 1);
  EXPECT_EQ(ini.ReadInteger("a", "only", 0), 0);  // a repeated section is not searched
  // The repeated section after it does not hide an ordinary one in between.
  EXPECT_EQ(ini.ReadInteger("b", "m", 0), 3);
}

TEST_F(IniFileTest, LineEndsBomAndFinalNewline) {
  // The same entry with LF, with CRLF, without a final line end, after a UTF-8 byte order mark,
  // among blank lines and with a lone CR at the end. If the mark were kept as text, the first line
  // would not start with "[" and the section would be lost.
  const std::vector<std::string> files = {
      "[a]\nk=v\n",          "[a]\r\nk=v\r\n",        "[a]\r\nk=v",
      "[a]\nk=v",            "\xEF\xBB\xBF[a]\nk=v\n", "\xEF\xBB\xBF[a]\r\nk=v\r\n",
      "\n\n[a]\n\nk=v\n\n",  "[a]\r\n\r\nk=v\r",
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    const IniFile ini(Put("f" + std::to_string(i), files[i]));
    EXPECT_EQ(ini.ReadString("a", "k", "def"), "v");
  }
}

TEST_F(IniFileTest, ValuesAreTrimmedAndKeepQuotesAndInnerText) {
  // A semicolon starts a comment only at the beginning of a line, and only the first "=" divides
  // key from value. A key with nothing behind it exists: it reads as the empty string, not as the
  // default.
  const IniFile ini(Put("set",
                        "[a]\r\n"
                        "blanks= \t a  b \t \r\n"
                        "dq=\"quoted\"\r\n"
                        "sq= 'quoted' \r\n"
                        "semi=x ; not a comment\r\n"
                        "eq=a=b\r\n"
                        "empty=\r\n"
                        "spaces=   \r\n"));
  struct Case { const char* key; std::string want; };
  for (const Case& c : {Case{"blanks", "a  b"}, Case{"dq", "\"quoted\""},
                        Case{"sq", "'quoted'"}, Case{"semi", "x ; not a comment"},
                        Case{"eq", "a=b"}, Case{"empty", ""}, Case{"spaces", ""}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.ReadString("a", c.key, "def"), c.want);
  }
}

TEST_F(IniFileTest, LongValuesAreCutTo2047Bytes) {
  // A value of just the permitted length, which must come back whole.
  std::string exact(2047, 'e');
  std::string longer;
  // Changing letters show where the cut was made; a run of one letter would hide a value cut at
  // the wrong end.
  for (int i = 0; i < 3000; ++i) longer += static_cast<char>('a' + i % 26);
  // The blanks in front of the long value are removed before the cut. Counted in, they would cost
  // three of the 2047 letters.
  const IniFile ini(Put("set", "[a]\nexact=" + exact + "\nlonger=  \t" + longer + " \n"));
  EXPECT_EQ(ini.ReadString("a", "exact", ""), exact);
  EXPECT_EQ(ini.ReadString("a", "longer", ""), longer.substr(0, 2047));
}

TEST_F(IniFileTest, ReadIntegerAcceptsDecimalAndHexOnly) {
  // None of the texts below stands for 777, so this result always means that the text was refused.
  constexpr std::int32_t kDef = 777;
  struct Case { std::string text; std::optional<std::int32_t> want; };
  // Hexadecimal is marked by "$" or "0x", takes no sign, and fills 32 bits: 0xFFFFFFFF reads as -1
  // and 0x80000000 as the smallest integer. Leading zeros do not count towards the width. A
  // decimal outside the 32-bit range, or text with anything left over, gives the default and is
  // not clipped.
  const std::vector<Case> cases = {
      {"0", 0},           {"42", 42},           {"+42", 42},
      {"-42", -42},       {" \t17 ", 17},       {"007", 7},
      {"2147483647", INT32_MAX},                {"-2147483648", INT32_MIN},
      {"$64", 100},       {"0x64", 100},        {"0X1f", 31},
      {"$fF", 255},       {"0x0", 0},           {"0xFFFFFFFF", -1},
      {"0x80000000", INT32_MIN},                {"$000000000000FF", 255},
      {"2147483648", {}}, {"-2147483649", {}},  {"99999999999999999999", {}},
      {"0x100000000", {}}, {"0x", {}},          {"$", {}},
      {"0x1g", {}},       {"-0x10", {}},        {"0x-1", {}},
      {"12a", {}},        {"1.5", {}},          {"1 2", {}},
      {"", {}},           {" ", {}},            {"-", {}},
      {"+-1", {}},        {"- 1", {}},          {"x10", {}},
  };
  std::string file = "[n]\n";
  // One file holds the whole table; the row number makes the key, so row 3 is read back as k3.
  for (std::size_t i = 0; i < cases.size(); ++i)
    file += "k" + std::to_string(i) + "=" + cases[i].text + "\n";
  const IniFile ini(Put("set", file));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("'" + cases[i].text + "'");
    EXPECT_EQ(ini.ReadInteger("n", "k" + std::to_string(i), kDef),
              cases[i].want.value_or(kDef));
  }
}

TEST_F(IniFileTest, ReadBoolIsNonZeroInteger) {
  const IniFile ini(Put("set", "[b]\nzero=0\none=1\nneg=-1\nhex=$10\nword=yes\nempty=\n"));
  struct Case { const char* key; bool def; bool want; };
  // Words and empty values are not numbers and therefore give the default; "word" is asked with
  // both defaults to show that "yes" is not taken as true.
  for (const Case& c : {Case{"zero", true, false}, Case{"one", false, true},
                        Case{"neg", false, true}, Case{"hex", false, true},
                        Case{"word", true, true}, Case{"word", false, false},
                        Case{"empty", true, true}, Case{"missing", false, false},
                        Case{"missing", true, true}}) {
    SCOPED_TRACE(std::string(c.key) + (c.def ? " def=true" : " def=false"));
    EXPECT_EQ(ini.ReadBool("b", c.key, c.def), c.want);
  }
}

TEST_F(IniFileTest, WriteIntegerChangesOnlyWhatItMust) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file yet
    const char* section;
    const char* key;
    std::int32_t value;
    std::string after;
  };
  // A replacement touches the value alone and keeps the blanks around it, the spelling of the key
  // and the line ends. A new key goes directly after the last entry of the first matching section,
  // ahead of blank lines and comments that lead to the next one. New lines take the file's own
  // line ends; a file created from nothing gets CRLF and the caller's spelling.
  const std::vector<Case> cases = {
      {"replace keeps spelling, blanks, comments and CRLF",
       "; fee base\r\n[Base]\r\nCaseFee = 50 \r\n; keep me\r\nOther=1\r\n[Next]\r\ncasefee=9\r\n",
       "base", "casefee", 1234,
       "; fee base\r\n[Base]\r\nCaseFee = 1234 \r\n; keep me\r\nOther=1\r\n[Next]\r\ncasefee=9\r\n"},
      {"replace the first of duplicates", "[a]\nk=1\nk=2\n", "a", "k", -5,
       "[a]\nk=-5\nk=2\n"},
      {"replace an empty value, no final newline", "[a]\nk=  \nz=1", "a", "k", 5,
       "[a]\nk=5\nz=1"},
      {"add after the last entry, before the next section's comment",
       "[a]\r\nx=1\r\n\r\n; about b\r\n[b]\r\ny=2\r\n", "A", "k", 7,
       "[a]\r\nx=1\r\nk=7\r\n\r\n; about b\r\n[b]\r\ny=2\r\n"},
      {"add to the last section without a final newline", "[a]\nx=1", "a", "k", 7,
       "[a]\nx=1\nk=7\n"},
      {"add to an empty section", "[a]\n[b]\n", "a", "k", 7, "[a]\nk=7\n[b]\n"},
      {"add to the first of repeated sections", "[a]\nx=1\n[b]\n[a]\nk=1\n", "a", "k", 7,
       "[a]\nx=1\nk=7\n[b]\n[a]\nk=1\n"},
      {"add a section to an LF file", "[a]\nx=1", "b", "k", 7, "[a]\nx=1\n[b]\nk=7\n"},
      {"add a section to a CRLF file", "[a]\r\nx=1\r\n", "b", "k", 7,
       "[a]\r\nx=1\r\n[b]\r\nk=7\r\n"},
      {"create the file", std::nullopt, "Base", "fee", 3, "[Base]\r\nfee=3\r\n"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Each row has a file of its own, which lets the last check count files against rows.
    const fs::path p = dir_ / ("set2-" + std::to_string(i));
    if (c.before) Put(p.filename().string(), *c.before);
    IniFile ini(p);
    ini.WriteInteger(c.section, c.key, c.value);
    EXPECT_EQ(Bytes(p), c.after);
    // The default is one more than the value written, so a read that fell back to it would be
    // noticed.
    EXPECT_EQ(ini.ReadInteger(c.section, c.key, c.value + 1), c.value);
  }
  EXPECT_EQ(Listing().size(), cases.size());  // no temporary files left
}

// A file cut after the CR of its last line end: a write completes that line
// end, and the last value reads as before.
TEST_F(IniFileTest, LastLineEndingInABareCrKeepsItsValue) {
  struct Case { const char* section; const char* key; const char* expected; };
  // The first row adds a new section behind the cut line, the second a new key to the same
  // section. Both have to complete the line end first.
  for (const Case& c : {Case{"tlv", "lihun", "[holiday]\r\n1=20120101\r\n[tlv]\r\nlihun=7\r\n"},
                        Case{"holiday", "num", "[holiday]\r\n1=20120101\r\nnum=7\r\n"}}) {
    SCOPED_TRACE(c.key);
    const fs::path p = Put("set", "[holiday]\r\n1=20120101\r");
    IniFile ini(p);
    ini.WriteInteger(c.section, c.key, 7);
    // The lone CR becomes one CRLF. Adding a full CRLF behind it would leave a stray CR in the
    // file.
    EXPECT_EQ(Bytes(p), c.expected);
    EXPECT_EQ(ini.ReadString("holiday", "1", ""), "20120101");
  }
}

TEST_F(IniFileTest, WrittenValuesReadBack) {
  // The file does not exist yet; the first write creates it.
  IniFile ini(dir_ / "set2");
  // Goes from short to long texts and includes both ends of the range, so the value in the file
  // grows and shrinks in place.
  for (std::int32_t v : {0, 1, -1, 100, INT32_MAX, INT32_MIN}) {
    ini.WriteInteger("fee", "base", v);
    // A second key behind the first shows that a change of length there does not damage what
    // follows.
    ini.WriteInteger("fee", "other", v / 2);
    EXPECT_EQ(ini.ReadInteger("fee", "base", 12345), v);
    EXPECT_EQ(ini.ReadString("fee", "base", ""), std::to_string(v));
    EXPECT_EQ(ini.ReadInteger("fee", "other", 12345), v / 2);
  }
  // After six rounds each key still stands once, with the values of the last round: INT32_MIN and
  // its half.
  EXPECT_EQ(Bytes(dir_ / "set2"), "[fee]\r\nbase=-2147483648\r\nother=-1073741824\r\n");
}

TEST_F(IniFileTest, UnwritableNamesAreRejected) {
  IniFile ini(dir_ / "set2");
  struct Case { const char* section; const char* key; };
  // Names that would read back as something else: "a]" closes its header early, "k=v" splits at
  // the "=", ";k" becomes a comment, "[k" looks like a header, and a line end would break the line
  // in two. Empty and blank names are refused as well.
  for (const Case& c : {Case{"", "k"}, Case{" ", "k"}, Case{"a]", "k"}, Case{"a\nb", "k"},
                        Case{"a", ""}, Case{"a", "k=v"}, Case{"a", ";k"},
                        Case{"a", "[k"}, Case{"a", "k\r"}}) {
    EXPECT_THROW(ini.WriteInteger(c.section, c.key, 1), std::invalid_argument);
  }
  // The names are refused before anything is written, so no file has been created.
  EXPECT_FALSE(fs::exists(dir_ / "set2"));
}

// A write the system refuses names the file and says why in Chinese.
TEST_F(IniFileTest, RefusedWriteThrowsAndLeavesEverythingAsItWas) {
  Put("plain", "not a directory");
  // A folder stands where the file should be, with a file inside it that must survive.
  fs::create_directory(dir_ / "isdir");
  Put("isdir/inside", "keep");
  struct Case { fs::path path; std::string reason; };
#ifdef _WIN32
  const std::string under_a_file = "文件或文件夹不存在";  // Windows: the path is not found
#else
  const std::string under_a_file = "路径中有一项不是文件夹";
#endif
  // The three rows are a path that leads through a file, a path in a folder that does not exist,
  // and a path that is itself a folder.
  for (const Case& c : {Case{dir_ / "plain" / "set2", under_a_file},
                        Case{dir_ / "missing" / "set2", "文件或文件夹不存在"},
                        Case{dir_ / "isdir", "无法读取原文件：不是普通文件（设备、管道或文件夹）"}}) {
    SCOPED_TRACE(c.path.string());
    // Taken before the write, so that a temporary file or a folder made on the way would show up
    // as a difference.
    const std::set<std::string> before = Listing();
    IniFile ini(c.path);
    try {
      ini.WriteInteger("fee", "base", 5);
      // Reached only if the write reports success, which would otherwise let the test pass
      // unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const IniWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "无法保存 " + c.path.string() + "：" + c.reason);
    }
    EXPECT_EQ(Listing(), before);
  }
  EXPECT_EQ(Bytes(dir_ / "plain"), "not a directory");
  EXPECT_EQ(Bytes(dir_ / "isdir" / "inside"), "keep");
}

// A write that fails halfway (file size limit) must leave the old file and no
// partial temporary file behind.
TEST_F(IniFileTest, FailedWriteKeepsOldFileAndRemovesTemporary) {
#ifndef __unix__
  GTEST_SKIP() << "a limit on the size of the files a process writes (RLIMIT_FSIZE) is POSIX";
#else
  const std::string old = "[a]\nk=1\n";
  const fs::path p = Put("set2", old);
  const std::set<std::string> before = Listing();

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Copied from the saved limits so that only the soft limit changes; the hard one stays, and the
  // soft one can be raised again without privileges.
  rlimit small = saved;
  // The old file has 8 bytes and fits; with the new line of 33 bytes it would have 41, so the
  // write breaks off partway.
  small.rlim_cur = 16;
  // Going past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
  // the write fails with an error that the program can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  IniFile ini(p);
  // Stays empty if nothing is thrown, and then fails the comparison of the message below.
  std::string what;
  try {
    ini.WriteInteger("a", "a_rather_long_key_name", 123456789);
  } catch (const IniWriteError& e) {
    what = e.what();
  }
  // Restored before the checks, since the limit holds for the whole process and would also hit
  // other files the test run writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(what, "无法保存 " + p.string() + "：文件过大");
  EXPECT_EQ(Bytes(p), old);
  EXPECT_EQ(Listing(), before);
#endif
}

// A read-only fee-base file stays as it is, bytes and permissions, and the
// write is refused, also for the administrator, who could write it.
TEST_F(IniFileTest, ReadOnlyFileIsRefusedAndKept) {
  const std::string old = "[tlv]\nlihun=50\n";
  const fs::path p = Put("set2", old);
  fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Listed after the permissions are set and before the write, to show that a refused save leaves
  // no temporary file.
  const std::set<std::string> before = Listing();
  std::string what;
  try {
    IniFile(p).WriteInteger("tlv", "lihun", 60);
  } catch (const IniWriteError& e) {
    what = e.what();
  }
  EXPECT_EQ(what, "无法保存 " + p.string() + "：文件为只读，不予覆盖");
  EXPECT_EQ(Bytes(p), old);
  // Neither the bytes nor the mode may change: the file must not be made writable for the sake of
  // the save.
  EXPECT_EQ(fs::status(p).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Listing(), before);
}

// A symbolic link (or a chain of them, relative or absolute) is written
// through to its target and stays a link.
TEST_F(IniFileTest, SymbolicLinksAreWrittenThrough) {
#ifndef __unix__
  GTEST_SKIP() << "symbolic links need a privilege on Windows that a user does not have";
#else
  fs::create_directory(dir_ / "real");
  const fs::path target = Put("real/fees.ini", "[tlv]\nlihun=50\n");
  // Set explicitly so that the later check does not depend on the umask, and narrow enough that a
  // file newly made with ordinary permissions would be noticed.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  // A relative link counts from the folder the link is in, not from the working directory of the
  // process. The second link is absolute, so one save goes through both kinds.
  fs::create_symlink("real/fees.ini", dir_ / "middle");
  fs::create_symlink(dir_ / "middle", dir_ / "set2");
  IniFile ini(dir_ / "set2");
  ini.WriteInteger("tlv", "lihun", 70);
  EXPECT_TRUE(fs::is_symlink(dir_ / "set2"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "middle"));
  EXPECT_EQ(Bytes(target), "[tlv]\nlihun=70\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Looks in both folders, beside the link and beside the target, as a temporary file could be
  // left in either.
  EXPECT_EQ(Listing(), (std::set<std::string>{"middle", "real", "real/fees.ini", "set2"}));

  // A loop of links is refused.
  fs::create_symlink(dir_ / "loop-b", dir_ / "loop-a");
  // Now each link leads to the other. The first could be made before its target existed, because
  // creating a link does not check where it points.
  fs::create_symlink(dir_ / "loop-a", dir_ / "loop-b");
  EXPECT_THROW(IniFile(dir_ / "loop-a").WriteInteger("tlv", "lihun", 1), IniWriteError);
#endif
}

// Temporary files left by a save that was killed go at the next save; one
// that a live writer holds, and files that only look alike, stay.
TEST_F(IniFileTest, StaleTemporaryFilesGoAtTheNextSave) {
  const fs::path p = Put("set2", "[tlv]\nlihun=50\n");
  // A name of this kind is a dot, the name of the file being saved, ".tmp-" and sixteen
  // hexadecimal digits. This one and the empty one after it belong to no running writer and have
  // to go.
  Put(".set2.tmp-0123456789abcdef", "[tlv]\nlihun=");
  Put(".set2.tmp-fedcba9876543210", "");
  Put(".set2.tmp-00000000000000aa", "held");
  // Belongs to a file named "set", not to "set2"; the next one does not end in hexadecimal digits.
  // Neither may be removed by a save of set2.
  Put(".set.tmp-0123456789abcdef", "another file's");
  Put(".set2.tmp-notatempfile", "user's");
#ifdef _WIN32
  // A writer there holds the first byte of its file locked (LockFileEx).
  const HANDLE held = CreateFileW((dir_ / ".set2.tmp-00000000000000aa").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The handle is opened with delete sharing, so its mere being open does not stop a removal; the
  // lock has to.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  OVERLAPPED first_byte{};
  // The zeroed OVERLAPPED gives offset 0 and the length is 1, which locks exactly the first byte.
  ASSERT_TRUE(LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &first_byte));

  IniFile(p).WriteInteger("tlv", "lihun", 55);
  CloseHandle(held);
#else
  // flock belongs to the open file, not to the process, so a second open of the same file by the
  // save meets this lock although both happen in one process.
  const int held = ::open((dir_ / ".set2.tmp-00000000000000aa").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Named like temporary files but none: a link (to a file of the user's,
  // which stays too) and an empty folder.
  Put("kept", "user's");
  fs::create_symlink("kept", dir_ / ".set2.tmp-1111111111111111");
  fs::create_directory(dir_ / ".set2.tmp-2222222222222222");

  // The lock is still held during this save; released earlier, the file would count as left over.
  IniFile(p).WriteInteger("tlv", "lihun", 55);
  ::close(held);
  EXPECT_TRUE(fs::is_symlink(dir_ / ".set2.tmp-1111111111111111"));
  EXPECT_EQ(Bytes(dir_ / "kept"), "user's");
  EXPECT_TRUE(fs::is_directory(dir_ / ".set2.tmp-2222222222222222"));
#endif

  EXPECT_EQ(Bytes(p), "[tlv]\nlihun=55\n");
  std::set<std::string> stay = {".set.tmp-0123456789abcdef", ".set2.tmp-00000000000000aa",
                                 ".set2.tmp-notatempfile", "set2"};
#ifndef _WIN32
  stay.insert({".set2.tmp-1111111111111111", ".set2.tmp-2222222222222222", "kept"});
#endif
  // Compares the full listing, so it shows both that the two leftovers are gone and that nothing
  // else is missing or new.
  EXPECT_EQ(Listing(), stay);
}

TEST_F(IniFileTest, EveryReadSeesTheFileOnDisk) {
  const fs::path p = Put("chk1.ini", "[ver]\nnum=1\n");
  // The same object is used up to the end of the test; values kept from an earlier read would make
  // the later checks fail.
  const IniFile ini(p);
  EXPECT_EQ(ini.ReadInteger("ver", "num", 0), 1);

  Put("download", "[ver]\nnum=2\n");
  // The new file takes the old one's place by a rename, so a reader that held on to the opened
  // file would still see 1.
  fs::rename(dir_ / "download", p);
  EXPECT_EQ(ini.ReadInteger("ver", "num", 0), 2);

  // Written through another object, which the first one knows nothing about.
  IniFile(p).WriteInteger("ver", "num", 3);
  EXPECT_EQ(ini.ReadInteger("ver", "num", 0), 3);

  fs::remove(p);
  // With the file gone the default comes back, not the last value read.
  EXPECT_EQ(ini.ReadInteger("ver", "num", 0), 0);
}

TEST_F(IniFileTest, ReadsTheDownloadedDataFile) {
  const std::string gbk_name = "\xB7\xA8\xC2\xC9\xCD\xF8\xD5\xBE";  // 法律网站 in GBK
  // The name is stored as GBK bytes. They have to come back unchanged, since reading does not
  // convert between encodings.
  const IniFile ini(Put("set",
                        "[holiday]\r\n"
                        "num=2\r\n"
                        "1=20120101\r\n"
                        "3=20120103\r\n"
                        "[ad]\r\n"
                        "num=5\r\n"
                        "total=3\r\n"
                        "[1]\r\n"
                        "http=www.example.org\r\n"
                        "name=" + gbk_name + "\r\n"));
  EXPECT_EQ(ini.ReadInteger("holiday", "num", 0), 2);
  EXPECT_EQ(ini.ReadInteger("holiday", "1", 0), 20120101);
  // Key 2 is missing although num says 2, and key 3 is there beyond it. The reader gives num no
  // meaning of its own; it looks up each key as asked.
  EXPECT_EQ(ini.ReadInteger("holiday", "2", 0), 0);
  EXPECT_EQ(ini.ReadInteger("holiday", "3", 0), 20120103);
  EXPECT_EQ(ini.ReadInteger("ad", "num", 0), 5);
  EXPECT_EQ(ini.ReadInteger("ad", "total", 0), 3);
  EXPECT_EQ(ini.ReadString("1", "http", ""), "www.example.org");
  EXPECT_EQ(ini.ReadString("1", "name", ""), gbk_name);
  EXPECT_EQ(ini.ReadString("2", "name", "none"), "none");
}

TEST_F(IniFileTest, JunkBytesAreHarmless) {
  // NUL bytes are ordinary data and do not end a line or a value. (The
  // file is not named "nul": that is a device on Windows.)
  const IniFile nul(Put("nul-bytes", "[a]\nk=x\0y\n\0\0\0\nk\0=2\n[b]\nn=5\n"s));
  // The strings carry the s suffix because a plain literal would end at its first NUL. In this
  // file "k" and "k" followed by a NUL are two different keys.
  EXPECT_EQ(nul.ReadString("a", "k", ""), "x\0y"s);
  EXPECT_EQ(nul.ReadInteger("a", "k\0"s, 0), 2);
  EXPECT_EQ(nul.ReadInteger("b", "n", 0), 5);

  // Lines of 300 KB, the last one without a line end.
  const std::string big(300 << 10, 'x');
  // Three long lines of 307200 bytes stay below 1 MiB together, so the file is still read. The
  // first begins with "[" but is not closed and must not hide the section after it.
  const IniFile huge(Put("huge", "[" + big + "\n[a]\n" + big + "\nk=1\nv=" + big));
  EXPECT_EQ(huge.ReadInteger("a", "k", 0), 1);
  EXPECT_EQ(huge.ReadString("a", "v", ""), big.substr(0, 2047));
  EXPECT_EQ(huge.ReadString("a", "missing", "def"), "def");
  // A file over 1 MiB is no file of the program's: it is not read at all.
  const IniFile too_large(Put("too-large", "[a]\nk=1\n;" + std::string(1 << 20, 'x')));
  // The file is 9 bytes over the limit. The entry near its start is not found either, so the file
  // is refused as a whole and not read up to the limit.
  EXPECT_EQ(too_large.ReadInteger("a", "k", 0), 0);

  // Random bytes: defaults on reading; a write keeps them and reads back.
  std::mt19937 gen(20120101);
  // The 4096 bytes left free keep the file under the size limit after the write below, which is
  // needed to read the new value back.
  std::string junk((1 << 20) - 4096, '\0');
  // The cast keeps the low byte of each number. The generator has a fixed seed, so each run gets
  // the same bytes.
  for (char& c : junk) c = static_cast<char>(gen());
  const fs::path p = Put("junk", junk);
  IniFile ini(p);
  EXPECT_EQ(ini.ReadString("holiday", "num", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("holiday", "num", -3), -3);
  ini.WriteInteger("holiday", "num", 9);
  EXPECT_EQ(ini.ReadInteger("holiday", "num", -3), 9);
  // The new section is added behind the junk, so the old contents must still be there byte for
  // byte at the front.
  EXPECT_EQ(Bytes(p).substr(0, junk.size()), junk);
}

}  // namespace
}  // namespace tallivo::data
