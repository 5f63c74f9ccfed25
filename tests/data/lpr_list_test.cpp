#include "data/lpr_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/calculation_data.h"

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

TEST(LprEntry, Rules) {
  const struct {
    const char* value;
    bool ok;
  } cases[] = {
      {"20251222,3.00,3.50", true},
      {" 20251222 , 3 , 3.5 ", true},       // blanks around the fields
      {"20251222,\t3.00\t,3.50", true},     // tabs are blanks too
      {"20190820,4.25,4.85", true},         // the first publication day
      {"20190819,4.25,4.85", false},        // before it
      {"20250229,3.00,3.50", false},        // not a calendar date
      {"2025122,3.00,3.50", false},         // seven digits
      {"2025-12-22,3.00,3.50", false},
      {"20251222,3.00", false},             // two fields
      {"20251222,3.00,3.50,4.00", false},   // four fields
      {"20251222,3.00,3.50,", false},
      {"20251222,,3.50", false},
      {"20251222,0,3.50", false},           // not above 0
      {"20251222,3.00,100", false},         // not below 100
      {"20251222,99.99,1e1", true},         // the amount syntax
      {"20251222,-3,3.50", false},
      {"20251222,3%,3.50", false},
      {"20251222,3,00,3.50", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLprEntry(c.value).has_value(), c.ok) << c.value;
  EXPECT_EQ(ParseLprEntry(" 20251222 , 3 , 3.5 "), (LprPublication{D("2025-12-22"), 3.0, 3.5}));
}

class LprListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("tallivo-lpr-" + std::to_string(rd()) + ".ini");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  IniFile Put(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    return IniFile(path_);
  }
  fs::path path_;
};

TEST_F(LprListTest, EntriesOfTheDataFile) {
  const IniFile file = Put(
      "[holiday]\r\nnum=0\r\n"
      "[LPR]\r\nnum=5\r\n"
      "1=20261221,2.90,3.40\r\n"
      "2=20261221,2.95,3.45\r\n"   // same date: the later key wins
      "3=20261321,2.90,3.40\r\n"   // skipped
      "5=20270120,2.95,3.45\r\n"
      "6=20270222,2.80,3.30\r\n"); // beyond num
  EXPECT_EQ(ReadLprEntries(file),
            (std::vector<LprPublication>{{D("2026-12-21"), 2.90, 3.40},
                                         {D("2026-12-21"), 2.95, 3.45},
                                         {D("2027-01-20"), 2.95, 3.45}}));
  const auto list = LprPublicationsInEffect(&file);
  ASSERT_EQ(list.size(), BuiltInLprPublications.size() + 2);
  EXPECT_EQ(list[list.size() - 2], (LprPublication{D("2026-12-21"), 2.95, 3.45}));
  EXPECT_EQ(list.back().date, D("2027-01-20"));
}

TEST_F(LprListTest, NoFileNoSectionOrAHugeCount) {
  EXPECT_TRUE(ReadLprEntries(IniFile(path_)).empty());  // not written yet
  EXPECT_EQ(LprPublicationsInEffect(nullptr).size(), BuiltInLprPublications.size());
  EXPECT_TRUE(ReadLprEntries(Put("[holiday]\nnum=1\n1=20120123\n")).empty());
  // A count far beyond the keys stops at the cap instead of reading on.
  const auto entries = ReadLprEntries(Put("[lpr]\nnum=2147483647\n1=20261221,2.90,3.40\n"));
  EXPECT_EQ(entries.size(), 1u);
}

}  // namespace
}  // namespace tallivo::data

namespace tallivo::data {
namespace {

// The tables of a computation from one data file: its LPR entries and its
// holiday lists merged into the built-in ones; no file, the built-in lists.
TEST_F(LprListTest, CalculationDataOfTheDataFile) {
  const IniFile file = Put(
      "[holiday]\r\nnum=1\r\n1=20280103\r\n"
      "[notholiday]\r\nnum=1\r\n1=20280101\r\n"
      "[lpr]\r\nnum=1\r\n1=20261221,2.90,3.40\r\n");
  const CalculationData tables = ReadCalculationData(&file);
  ASSERT_EQ(tables.lpr().size(), BuiltInLprPublications.size() + 1);
  EXPECT_EQ(tables.lpr().back(), (LprPublication{D("2026-12-21"), 2.90, 3.40}));
  EXPECT_EQ(tables.holidays().Note(D("2028-01-03")), kHolidayNote);
  EXPECT_EQ(tables.holidays().Note(D("2028-01-01")), kWorkingDayNote);  // a Saturday
  EXPECT_EQ(tables.holidays().newest_year(), 2028);

  const IniFile missing(path_.string() + "-none");
  for (const CalculationData& built_in :
       {ReadCalculationData(nullptr), ReadCalculationData(&missing), CalculationData::BuiltIn()}) {
    EXPECT_TRUE(std::equal(built_in.lpr().begin(), built_in.lpr().end(),
                           BuiltInLprPublications.begin(), BuiltInLprPublications.end()));
    EXPECT_EQ(built_in.holidays().Note(D("2028-01-03")), "");
    EXPECT_EQ(built_in.holidays().newest_year(), 2027);
  }
}

}  // namespace
}  // namespace tallivo::data
