/*
 * These tests hold the case file to its contract: a ledger case written as JSON reads back equal,
 * and a file that breaks a rule is refused with CaseFileError. Text goes either straight to
 * ParseCaseJson or through a file on disk to ReadCaseFile, and both take a day that stands in for
 * the closing date when the file names none. FullCase supplies the well-filled case that the round
 * trip and the size test compare against. Files made on disk carry a random number in their names,
 * so that runs sharing a temporary folder do not meet.
 */
#include "data/case_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#if defined(__unix__)
#include <sys/stat.h>
#endif

namespace tallivo::data {
namespace {

namespace fs = std::filesystem;

DaySerial D(int y, int m, int d) { return ToSerial(y, m, d); }

// Amounts are whole cents with the separator set before the last two digits, so 30000'50 is
// 30000.50. The payments include two on one day and a last one dated before the others and before
// delay_from, so the comparison after reading also covers repeated dates and entries out of date
// order. All of them precede the closing date, since a later payment is refused on reading.
LedgerCase FullCase() {
  LedgerCase c;
  c.principal = 100000'00;
  c.other = 30000'50;
  c.costs = 2300'00;
  c.costs_in_base = false;
  c.fixed_interest = 1234'56;
  c.interest = GeneralInterest::kLpr;
  c.interest_rate = {13, 1};
  c.interest_from = D(2024, 1, 2);
  c.days_in_year = 365;
  c.delay_from = D(2025, 4, 1);
  c.until = D(2026, 3, 31);
  c.payments = {{D(2025, 6, 30), 30000'00}, {D(2025, 6, 30), 1'01}, {D(2025, 1, 5), 7'00}};
  c.exclusions = {{D(2025, 8, 1), D(2025, 8, 31)}};
  c.order = CreditOrder::kPrincipalFirst;
  c.count_payment_day = true;
  return c;
}

TEST(CaseFile, SavedCaseReadsBackTheSame) {
  const fs::path path = fs::path(::testing::TempDir()) /
                        ("tallivo-case-" + std::to_string(std::random_device{}()) + ".json");
  SaveCaseFile(path, FullCase());
  // The day passed here differs from the closing date in the case, so a reader that used it in
  // place of the file's own date would fail the comparison.
  const CaseFileContent read = ReadCaseFile(path, D(2000, 1, 1));
  EXPECT_TRUE(read.has_until);
  EXPECT_EQ(read.ledger, FullCase());
  fs::remove(path);
}

TEST(CaseFile, SmallestFileTakesTheDefaults) {
  const CaseFileContent read = ParseCaseJson(
      R"({"format": "tallivo-ledger", "version": 1, "principal": "100000",
          "delay_from": "2025-04-01",
          "payments": [{"date": "2025-06-30", "amount": "30000"}]})",
      D(2026, 3, 31));
  // The closing date came from the argument, and the flag is how a caller tells that from a date
  // the file gave.
  EXPECT_FALSE(read.has_until);
  LedgerCase expected;
  expected.principal = 100000'00;
  expected.delay_from = D(2025, 4, 1);
  expected.until = D(2026, 3, 31);
  expected.payments = {{D(2025, 6, 30), 30000'00}};
  EXPECT_EQ(read.ledger, expected);
}

TEST(CaseFile, Refusals) {
  // The object is left open after a comma for each case to finish. Its length counts in the case
  // with the NUL: these 71 bytes and the 17 of the principal with its closing brace make 88, so
  // the NUL is byte 89, counted from one.
  const std::string head =
      R"({"format": "tallivo-ledger", "version": 1, "delay_from": "2025-04-01", )";
  const struct {
    // The text is a std::string because one case holds a NUL in its middle, where a plain C string
    // would end. The messages show such bytes escaped, so a C string is enough for them.
    std::string text;
    const char* message;
  } cases[] = {
      {"[1, 2", "案件文件有误：不是有效的JSON。"},
      {R"({"format": "other", "version": 1})", "案件文件有误：不是执行款案件文件。"},
      {head + R"("principal": "1", "extra": 1})", "案件文件有误：未知字段“extra”。"},
      {head + R"("principal": 100000})", "案件文件有误：字段“principal”应为文本。"},
      {head + R"("principal": "-5"})", "案件文件有误：字段“principal”：债务金额不能为负数。"},
      {head + R"("principal": "5x"})", "案件文件有误：字段“principal”：“5x”不是有效的金额。"},
      {head + R"("principal": "1", "until": "2025-13-01"})",
       "案件文件有误：字段“until”：'2025-13-01' 不是有效的日期（应为 yyyy-mm-dd）"},
      {head + R"("principal": "1", "until": "2025-05-01",
                 "payments": [{"date": "2025-06-30", "amount": "1"}]})",
       "案件文件有误：2025-06-30的付款晚于计算截止日2025-05-01。"},
      {head + R"("principal": "1", "interest": {"rule": "lpr", "rate": "1.3",
                 "from": "2019-08-19"}})",
       "案件文件有误：按一年期LPR计算的一般债务利息，起息日不能早于2019年8月20日。"},
      {head + R"("principal": "1", "interest": {"rule": "none", "days_in_year": 364}})",
       "案件文件有误：字段“days_in_year”应为360或365。"},
      {head + R"("principal": "1", "payments": {"date": "2025-06-30"}})",
       "案件文件有误：字段“payments”应为列表。"},
      {head + R"("principal": "1", "payments": [{"date": "2025-05-01"}]})",
       "案件文件有误：缺少字段“amount”。"},
      {head + R"("principal": "1", "order": "random"})",
       "案件文件有误：字段“order”应为legal或principal-first。"},
      // A key given twice, whichever value comes first and at any depth.
      {head + R"("principal": "100000.00", "payments": [], "principal": "1.00"})",
       "案件文件有误：字段“principal”出现了不止一次。"},
      {head + R"("principal": "1.00", "principal": "100000.00"})",
       "案件文件有误：字段“principal”出现了不止一次。"},
      {head + R"("principal": "1", "payments": [{"date": "2025-06-30", "amount": "1",
                 "date": "2025-05-01"}]})",
       "案件文件有误：字段“date”出现了不止一次。"},
      {head + R"("principal": "1", "interest": {"rule": "none", "rule": "rate"}})",
       "案件文件有误：字段“rule”出现了不止一次。"},
      // A NUL is no end of the text: what follows it is read, and refused.
      {head + "\"principal\": \"1\"}" + std::string(1, '\0') + " this is not json {{{",
       "案件文件有误：不是有效的JSON：第89个字节是空字符（\\x00）。"},
      // Every field given is checked, whether its rule uses it or not.
      {head + R"("principal": "1", "interest": {"rule": "none", "rate": "abc"}})",
       "案件文件有误：字段“rate”：“abc”不是有效的数值。"},
      {head + R"("principal": "1", "interest": {"rule": "none", "from": "garbage"}})",
       "案件文件有误：字段“from”：'garbage' 不是有效的日期（应为 yyyy-mm-dd）"},
      // A message quotes the start of a long value, escaped.
      {head + "\"principal\": \"" + std::string(1000000, '1') + "\"}",
       "案件文件有误：字段“principal”：“1111111111111111111111111111111111111111…”不是有效的金额。"},
      {head + R"("principal": "1", "\u202e\u0007": 1})",
       "案件文件有误：未知字段“\\u202e\\x07”。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The day lies after the payments in the cases that give no closing date, so the refusal of
      // late payments cannot hide the message under test.
      ParseCaseJson(c.text, D(2026, 1, 1));
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const CaseFileError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(CaseFile, ReadsNoMoreThanOneMebibyte) {
  const fs::path path = fs::path(::testing::TempDir()) /
                        ("tallivo-case-big-" + std::to_string(std::random_device{}()) + ".json");
  {
    std::ofstream out(path, std::ios::binary);
    const std::string json = CaseJson(FullCase());
    // Blanks fill the file to one byte over the limit: size + (limit - size + 1) = limit + 1. The
    // enclosing block closes the stream, so all bytes are written before the file is read.
    out << json << std::string(kMaxCaseFileBytes - json.size() + 1, ' ');
  }
  EXPECT_THROW(ReadCaseFile(path, D(2026, 1, 1)), CaseFileError);
  // Cutting off the last blank leaves exactly the limit, which must still be accepted.
  fs::resize_file(path, kMaxCaseFileBytes);  // trailing blanks are fine in JSON
  EXPECT_EQ(ReadCaseFile(path, D(2026, 1, 1)).ledger, FullCase());
  fs::remove(path);
}

#if defined(__unix__)
// A pipe, a device or a folder named as the case file is refused at once,
// with the reason, rather than waited on or read from.
TEST(CaseFile, OnlyARegularFileIsRead) {
  const fs::path fifo = fs::path(::testing::TempDir()) /
                        ("tallivo-case-fifo-" + std::to_string(std::random_device{}()));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe that nobody writes to would block, and /dev/zero never reaches an end, so a
  // reader that did not look at the kind of file first could hang here.
  for (const fs::path& path : {fifo, fs::path("/dev/zero"), fs::temp_directory_path()}) {
    try {
      ReadCaseFile(path, D(2026, 1, 1));
      ADD_FAILURE() << path << " was read";
    } catch (const CaseFileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "无法读取案件文件 " + path.string() + "：不是普通文件（设备、管道或文件夹）");
    }
  }
  fs::remove(fifo);
}
#endif

}  // namespace
}  // namespace tallivo::data
