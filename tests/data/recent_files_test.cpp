// The ledger window's recent case files and the file names it proposes.
#include "data/recent_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "data/file_names.h"

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

class RecentFilesTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(path_); }
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  const fs::path path_ = fs::path(::testing::TempDir()) /
                         ("tallivo-recent-" + std::to_string(std::random_device{}()));
};

// Newest first, each once, ten at most; a path that cannot be a line of the
// list is not listed.
TEST_F(RecentFilesTest, NewestFirstEachOnceTenAtMost) {
  std::vector<std::string> list;
  for (int i = 1; i <= 12; ++i) list = WithRecentFile(list, "/cases/" + std::to_string(i) + ".json");
  list = WithRecentFile(list, "/cases/5.json");
  ASSERT_EQ(list.size(), kMaxRecentFiles);
  EXPECT_EQ(list.front(), "/cases/5.json");
  EXPECT_EQ(list[1], "/cases/12.json");
  EXPECT_EQ(list.back(), "/cases/3.json");  // 5 moved up: 12 … 6, 4, 3
  EXPECT_EQ(WithRecentFile(list, "/cases/a\nb.json"), list);
  EXPECT_EQ(WithoutFile(list, "/cases/12.json").size(), kMaxRecentFiles - 1);

  SaveRecentFiles(path_, list);
  EXPECT_EQ(ReadRecentFiles(path_), list);
}

// A list written by hand or cut off is read for what it holds; a missing
// file or one that is no list gives none.
TEST_F(RecentFilesTest, WhatTheFileHoldsWithinItsBounds) {
  EXPECT_TRUE(ReadRecentFiles(path_).empty());
  std::string text = "/a.json\r\n\n/b\x01.json\n/a.json\n";
  for (int i = 0; i < 20; ++i) text += "/c" + std::to_string(i) + ".json\n";
  Write(text);
  const std::vector<std::string> list = ReadRecentFiles(path_);
  ASSERT_EQ(list.size(), kMaxRecentFiles);
  EXPECT_EQ(list[0], "/a.json");
  EXPECT_EQ(list[1], "/c0.json");
  Write(std::string(static_cast<std::size_t>(2 * 1024 * 1024), 'x'));  // over the bound of every file
  EXPECT_TRUE(ReadRecentFiles(path_).empty());
}

// The stem of a file name from a 案号 or a 编号: what Windows refuses goes,
// the length is bounded without cutting a character, device names get a "_".
TEST(SafeFileStem, NamesTheFileAsTheTextDoesWhereItCan) {
  const struct {
    const char* text;
    std::size_t max_bytes;
    const char* stem;
  } cases[] = {
      {"（2026）京0105执123号", 120, "（2026）京0105执123号"},
      {"a/b\\c:d*e?f\"g<h>i|j", 120, "a_b_c_d_e_f_g_h_i_j"},
      {"line\nbreak\ttab", 120, "line_break_tab"},
      {" ..hidden. ", 120, "hidden"},
      {"...", 120, ""},
      {"CON", 120, "_CON"},
      {"nul.txt", 120, "_nul.txt"},
      {"COM10", 120, "COM10"},
      {"京京京", 7, "京京"},  // 3 bytes each: the third would be cut
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileStem(c.text, c.max_bytes), c.stem) << c.text;
}

}  // namespace
}  // namespace tallivo::data
