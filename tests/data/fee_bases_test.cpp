// The fee-base file: the bases and the local figures read and written with
// every other byte kept, and saved in one replacement, so that a writer
// stopped at any point, or two writers at once, leave a whole set.
#include "data/fee_bases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/ini_file.h"

#if defined(__unix__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

class FeeBasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() /
           ("tallivo-fee-bases-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    ASSERT_TRUE(fs::create_directory(dir_));
    path_ = dir_ / "set2";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path() != path_) names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path dir_;
  fs::path path_;
};

// The user's file with its own layout: comments, CRLF, another section,
// a key in capitals and one the program does not know.
constexpr const char* kUserFile =
    "; my settings\r\n[TLV]\r\nLIHUN = 80\r\nother=1\r\n\r\n[view]\r\nzoom=2\r\n";

TEST_F(FeeBasesTest, WritingKeepsEveryOtherByte) {
  Put(kUserFile);
  IniFile file(path_);
  WriteFeeBases(file, {120, 300, {.non_property = 60, .ip = std::nullopt, .jurisdiction = 100}});
  EXPECT_EQ(Bytes(),
            "; my settings\r\n[TLV]\r\nLIHUN = 120\r\nother=1\r\nrenge=300\r\n"
            "qita=60\r\nguanxia=100\r\n\r\n[view]\r\nzoom=2\r\n");
  EXPECT_EQ(ReadFeeBases(file),
            (FeeBases{120, 300, {.non_property = 60, .ip = std::nullopt, .jurisdiction = 100}}));

  // A figure taken away becomes 0, which reads as none; one never set stays
  // out of the file.
  WriteFeeBases(file, {120, 300, {.non_property = std::nullopt, .ip = 800, .jurisdiction = 100}});
  EXPECT_EQ(Bytes(),
            "; my settings\r\n[TLV]\r\nLIHUN = 120\r\nother=1\r\nrenge=300\r\n"
            "qita=0\r\nguanxia=100\r\nzhichan=800\r\n\r\n[view]\r\nzoom=2\r\n");
  EXPECT_EQ(ReadFeeBases(file).local,
            (LocalFeeFigures{.non_property = std::nullopt, .ip = 800, .jurisdiction = 100}));

  // Writing what the file holds changes no byte.
  const std::string before = Bytes();
  WriteFeeBases(file, ReadFeeBases(file));
  EXPECT_EQ(Bytes(), before);
}

TEST_F(FeeBasesTest, FiguresOutsideTheirRangesReadAsNone) {
  Put("[tlv]\nqita=101\nzhichan=abc\nguanxia=$32\n");
  const FeeBases bases = ReadFeeBases(IniFile(path_));
  EXPECT_EQ(bases.local.non_property, std::nullopt);
  EXPECT_EQ(bases.local.ip, std::nullopt);
  EXPECT_EQ(bases.local.jurisdiction, 50);
  EXPECT_EQ(bases.divorce, kDefaultDivorceBase);
  EXPECT_EQ(bases.personality, kDefaultPersonalityBase);
}

// Thrown by a stand-in replacer where the writer's process would die.
struct Killed {};

// Every state a save can leave behind is the old set or the new set: the
// save is stopped before each of its replacements in turn.
TEST_F(FeeBasesTest, AStoppedSaveLeavesTheOldSetOrTheNewSet) {
  const FeeBases old_set{80, 200, {.non_property = 70, .ip = std::nullopt, .jurisdiction = 90}};
  const FeeBases new_set{120, 300, {.non_property = 60, .ip = 800, .jurisdiction = std::nullopt}};
  int replacements = 0;
  for (int completed = 0;; ++completed) {
    SCOPED_TRACE(completed);
    Put(kUserFile);
    IniFile setup(path_);
    WriteFeeBases(setup, old_set);
    int calls = 0;
    IniFile file(path_, [&](const fs::path& path, std::string_view bytes) {
      if (calls++ == completed) throw Killed{};
      ReplaceFile(path, bytes);
    });
    bool stopped = false;
    try {
      WriteFeeBases(file, new_set);
    } catch (const Killed&) {
      stopped = true;
    }
    const FeeBases left = ReadFeeBases(IniFile(path_));
    EXPECT_TRUE(left == old_set || left == new_set)
        << "divorce " << left.divorce << ", personality " << left.personality;
    if (!stopped) {
      EXPECT_EQ(left, new_set);
      replacements = calls;
      break;
    }
  }
  EXPECT_EQ(replacements, 1);
}

// Two processes save their own sets over and over while a third reads; one
// writer is killed on the way. Every read, and the file at the end, is one
// writer's whole set; no temporary file outlives the last save.
TEST_F(FeeBasesTest, WritersAtTheSameMomentLeaveWholeSets) {
#ifndef __unix__
  GTEST_SKIP() << "the writers are processes made with fork(), which is POSIX";
#else
  Put(kUserFile);
  const FeeBases sets[2] = {
      {60, 150, {.non_property = 60, .ip = 600, .jurisdiction = 60}},
      {290, 490, {.non_property = 95, .ip = 950, .jurisdiction = 95}},
  };
  const auto whole = [&](const FeeBases& b) {
    return b == sets[0] || b == sets[1] || b == FeeBases{80, 100, {}};
  };
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_NE(writers[w], -1);
    if (writers[w] == 0) {
      // A refused save is a failure of the writer, seen in its exit status.
      try {
        IniFile file(path_);
        for (int i = 0; i < 400; ++i) WriteFeeBases(file, sets[w]);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
  }
  const IniFile reader(path_);
  int broken = 0;
  bool killed = false;
  for (int i = 0; i < 4000; ++i) {
    const FeeBases seen = ReadFeeBases(reader);
    if (!whole(seen)) ++broken;
    // The first writer dies as soon as its set has been seen, in the midst
    // of its saves.
    if (!killed && seen == sets[0]) killed = kill(writers[0], SIGKILL) == 0;
  }
  int status = 0;
  ASSERT_EQ(waitpid(writers[0], &status, 0), writers[0]);
  EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
              (WIFEXITED(status) && WEXITSTATUS(status) == 0));
  ASSERT_EQ(waitpid(writers[1], &status, 0), writers[1]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(broken, 0);
  EXPECT_TRUE(whole(ReadFeeBases(reader)));
  // The killed writer may have left its temporary file; the next save
  // removes it.
  IniFile last(path_);
  WriteFeeBases(last, sets[1]);
  EXPECT_EQ(ReadFeeBases(reader), sets[1]);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
#endif
}

}  // namespace
}  // namespace tallivo::data
