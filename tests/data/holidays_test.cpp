// The data file's holiday lists, read in one look at the disk by the same
// rules as single keys, merged with the built-in lists.
#include "data/holidays.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

DaySerial D(const char* iso) { return *ParseIsoDate(iso); }

TEST(HolidayLists, EachKeyReadsAsItsOwnLookUpWould) {
  // Contents that try the reading rules: a repeated key and section, names in
  // other case and with blanks, keys with a sign or a leading zero, a value
  // with blanks and one longer than a value may be, a section that ends at
  // the next header, CRLF and a missing final line end.
  const std::string long_value(3000, '7');
  const std::string texts[] = {
      "[holiday]\nnum=5\n1=20120101\n2= 20120102 \n2=20120109\n01=20120103\n+3=20120104\n"
      "3=" + long_value + "\n 4 =20120105\n[other]\n5=20120106\n[holiday]\n5=20120107\n",
      "[ HOLIDAY ]\r\nNum=3\r\n3=x\r\n1=\r\n2=20120102",
      "; comment\n[holiday]\n;1=20120101\n1 20120101\n1=a=b\n[holiday2]\n2=20120102\n",
      "",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    const auto values = detail::NumberedValuesIn(text, "holiday", 6);
    ASSERT_EQ(values.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(values[k - 1], detail::ValueIn(text, "holiday", std::to_string(k))) << k;
    }
  }
  EXPECT_TRUE(detail::NumberedValuesIn(texts[0], "holiday", 0).empty());
  EXPECT_TRUE(detail::NumberedValuesIn(texts[0], "holiday", -1).empty());
}

TEST(HolidayLists, OnlyKeysUpToTheCountAndTheCapHoldingADay) {
  const std::string text =
      "[holiday]\nnum=0x6\n1=20120110\n2=2012-01-11\n3=20120230\n4=2012011\n"
      "5=\"20120112\"\n6=20120113\n7=20120114\n"
      "[notholiday]\nnum=2147483647\n1=20270102\n10000=20270103\n10001=20270109\n";
  EXPECT_EQ(ListedDaysIn(text, kHolidaySection),
            (std::vector<DaySerial>{D("2012-01-10"), D("2012-01-13")}));
  EXPECT_EQ(ListedDaysIn(text, kWorkingDaySection),
            (std::vector<DaySerial>{D("2027-01-02"), D("2027-01-03")}));
  EXPECT_TRUE(ListedDaysIn("[holiday]\nnum=-3\n1=20120110\n", kHolidaySection).empty());
  EXPECT_TRUE(ListedDaysIn("[holiday]\n1=20120110\n", kHolidaySection).empty());
}

TEST(HolidayFile, TheFileAddsToTheBuiltInListsAndIsReadAtEveryComputation) {
  const fs::path path = fs::path(::testing::TempDir()) /
                        ("tallivo-holidays-" + std::to_string(std::random_device{}()));
  auto Write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
  const IniFile file(path);
  // No file: the built-in lists alone (国庆 2026 rolls to Thursday 10-08).
  EXPECT_EQ(RollOverLine(DescribeEndDate(ReadHolidayCalendar(&file), D("2026-10-03"))),
            "法定节假日，顺延至2026-10-08 星期四（10月1日至10月7日 国庆节放假）");
  EXPECT_EQ(ReadHolidayCalendar(nullptr).newest_year(), 2027);
  EXPECT_EQ(RollOverLine(DescribeEndDate(ReadHolidayCalendar(&file), D("2028-10-02"))),
            "（2028年节假日安排未收录）");

  // A file with a 2028 National Day week: the days roll, and 2028 is covered.
  Write("[holiday]\r\nnum=7\r\n1=20281001\r\n2=20281002\r\n3=20281003\r\n4=20281004\r\n"
        "5=20281005\r\n6=20281006\r\n7=20281007\r\n[notholiday]\r\nnum=1\r\n1=20280930\r\n");
  HolidayCalendar calendar = ReadHolidayCalendar(&file);
  EXPECT_EQ(calendar.newest_year(), 2028);
  EXPECT_EQ(RollOverLine(DescribeEndDate(calendar, D("2028-10-02"))),
            "法定节假日，顺延至2028-10-09 星期一");
  EXPECT_EQ(calendar.Note(D("2028-09-30")), kWorkingDayNote);
  EXPECT_EQ(calendar.Note(D("2024-02-10")), kHolidayNote);

  // Replaced on disk: the next computation sees the new file.
  Write("[holiday]\nnum=1\n1=20281002\n");
  calendar = ReadHolidayCalendar(&file);
  EXPECT_EQ(RollOverLine(DescribeEndDate(calendar, D("2028-10-02"))),
            "法定节假日，顺延至2028-10-03 星期二");
  EXPECT_EQ(calendar.Note(D("2028-09-30")), kWeekendNote);

  // The note the date page asks for by weekday name and "yyyyMMdd".
  EXPECT_EQ(DayNote(&file, "星期一", "20281002"), "放假公休调休");
  EXPECT_EQ(DayNote(nullptr, "星期六", "20261003"), "放假公休调休");
  EXPECT_EQ(DayNote(nullptr, "星期日", "20250126"), "调为工作日");
  EXPECT_EQ(DayNote(nullptr, "星期六", "20270313"), "假日 ");
  EXPECT_EQ(DayNote(nullptr, "星期一", "20270315"), "");
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace
}  // namespace tallivo::data
