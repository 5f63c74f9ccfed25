// tallivo-calc ledger run as a process. The figures were worked out by hand:
// 100000 × 0.000175 × 90 + 70000 × … × 184 + 20000 × … × 90 = 4144.00.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc_process.h"
#include "pdf_text.h"

namespace {

using tallivo::testing::Calc;
using Result = tallivo::testing::CalcResult;

// The shared case for several tests here: a principal of 100000 paid off in three parts, the last
// on the closing date itself. Other tests feed the same payments in from files and compare with
// this run, so changing a date or amount means working out the expected figures again and editing
// those files' contents.
const std::vector<std::string> kThreePayments = {
    "ledger",  "100000",           "--delay-from", "2025-04-01",
    "--until", "2026-03-31",       "--pay",        "2025-06-30:30000",
    "--pay",   "2025-12-31:50000", "--pay",        "2026-03-31:20000"};

// Builds the block of totals that opens the output, up to and including the blank line after it.
// Other debts, costs, general interest and overpayment are fixed at 0.00, so it fits only cases
// without them. The sum owed is passed in, not added up here, which keeps the expected value
// independent of any arithmetic.
std::string Totals(const std::string& principal, const std::string& doubled,
                   const std::string& owed, const std::string& paid) {
  return "尚欠本金\t" + principal +
         "\n尚欠其他金钱债务\t0.00\n尚欠诉讼费用\t0.00\n尚欠一般债务利息\t0.00\n" +
         "尚欠加倍部分债务利息\t" + doubled + "\n尚欠合计\t" + owed + "\n已付合计\t" + paid +
         "\n多付\t0.00\n\n";
}

// The process id keeps test processes running at the same time from sharing a file. Within one
// process the same name gives the same path, so each test removes its file when done.
std::string Path(const std::string& name) {
  return ::testing::TempDir() + "tallivo_ledger_" + std::to_string(getpid()) + "_" + name;
}

// Binary mode keeps the bytes exactly as given, which matters for the GBK text and the \r\n line
// ends. The temporary stream closes at the end of the statement, so the file is complete before
// the command is started.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CliLedger, WorkedExamples) {
  Result r = Calc(kThreePayments);
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the opening block is compared here; the detail rows after it are searched for separately.
  // The payments clear the principal first, so all of the doubled interest, 1575 + 2254 + 315 =
  // 4144, is still owed.
  EXPECT_EQ(r.out.substr(0, Totals("0.00", "4144.00", "4144.00", "100000.00").size()),
            Totals("0.00", "4144.00", "4144.00", "100000.00"));
  // After the first payment the total owed is 70000 of principal plus 100000 × 0.000175 × 90 =
  // 1575 of interest, 71575.
  EXPECT_NE(
      r.out.find("\n1\t2025-06-30\t30000.00\t0.00\t0.00\t0.00\t30000.00\t0.00\t0.00\t71575.00\n"),
      std::string::npos)
      << r.out;
  // The period ends on 2025-12-30, the day before the second payment: a payment day already counts
  // at the reduced balance, which gives 184 days.
  EXPECT_NE(
      r.out.find("\n加倍部分债务利息\t2025-06-30\t2025-12-30\t70000.00\t日0.0175%\t184\t2254.00\n"),
      std::string::npos)
      << r.out;

  // With this option each payment day still bears interest on the balance before the payment. That
  // adds one day on 30000, 50000 and 20000, so 5.25 + 8.75 + 3.50 = 17.50 on top of 4144.00.
  std::vector<std::string> next_day = kThreePayments;
  next_day.push_back("--count-payment-day");
  r = Calc(next_day);
  EXPECT_EQ(r.out.substr(0, Totals("0.00", "4161.50", "4161.50", "100000.00").size()),
            Totals("0.00", "4161.50", "4161.50", "100000.00"));

  // Other debts bear the doubled interest together with the principal: 1030000 × 0.000175 × 35 =
  // 6308.75. The 35 days run from 2022-02-11 to 2022-03-17, so the closing date is not counted.
  r = Calc({"ledger", "1000000", "--other", "30000", "--delay-from", "2022-02-11", "--until",
            "2022-03-18"});
  EXPECT_EQ(
      r.out.rfind("尚欠本金\t1000000.00\n尚欠其他金钱债务\t30000.00\n尚欠诉讼费用\t0.00\n"
                  "尚欠一般债务利息\t0.00\n尚欠加倍部分债务利息\t6308.75\n尚欠合计\t1036308.75\n",
                  0),
      0u)
      << r.out;
}

// The closing date lies before the start of the delay, so no doubled interest arises and general
// interest is tested alone. The payment of 1000 is used up by that interest and leaves the
// principal at 100000.
TEST(CliLedger, GeneralInterestAtAWholeRate) {
  // 100000 × 4% × 90 ÷ 360 = 1000.00 of interest, paid first from 1000.
  const Result r =
      Calc({"ledger", "100000", "--delay-from", "2026-01-01", "--until", "2025-04-01",
            "--interest-rate", "4", "--interest-from", "2025-01-01", "--pay", "2025-04-01:1000"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out.substr(0, r.out.find("\n\n")),
      "尚欠本金\t100000.00\n尚欠其他金钱债务\t0.00\n尚欠诉讼费用\t0.00\n尚欠一般债务利息\t0.00\n"
      "尚欠加倍部分债务利息\t0.00\n尚欠合计\t100000.00\n已付合计\t1000.00\n多付\t0.00");
  EXPECT_NE(r.out.find("\n一般债务利息\t2025-01-01\t2025-03-31\t100000.00\t年4%\t90\t1000.00\n"),
            std::string::npos)
      << r.out;
}

TEST(CliLedger, PaymentsFromASpreadsheetInGbkOrUtf8) {
  // 日期,金额 in GBK, an amount with thousands separators, a slash date.
  const std::string gbk =
      "\xC8\xD5\xC6\xDA,\xBD\xF0\xB6\xEE\r\n2025/6/30,\"30,000.00\"\r\n"
      "20251231,50000\r\n2026-03-31,20000,\r\n";
  const std::string utf8 = "日期,金额\n2025/6/30,\"30,000.00\"\n20251231,50000\n2026-03-31,20000\n";
  // Both encodings must give the same output, byte for byte, as the payments typed as options.
  // This covers the detail rows as well as the totals, and the GBK file also brings \r\n line ends
  // and an empty trailing field.
  for (const std::string& bytes : {gbk, utf8}) {
    const std::string path = Path("payments.csv");
    Write(path, bytes);
    const Result r = Calc({"ledger", "100000", "--delay-from", "2025-04-01", "--until",
                           "2026-03-31", "--payments", path});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Calc(kThreePayments).out);
    std::filesystem::remove(path);
  }
}

// The options read as the window's fields do: every form of a day, sums
// with digits grouped in threes (full-width ones too), in the options, the
// payments file and the case file alike.
TEST(CliLedger, DaysAndSumsInEveryFormTheWindowTakes) {
  const std::string expected = Calc(kThreePayments).out;
  const Result options =
      Calc({"ledger", "100,000", "--delay-from", "2025/4/1", "--until", "2026年3月31日", "--pay",
            "2025-6-30:30,000", "--pay", "20251231:50,000.00", "--pay", "2026/03/31:２０，０００"});
  ASSERT_EQ(options.status, 0) << options.err;
  EXPECT_EQ(options.out, expected);

  const std::string path = Path("payments-forms.csv");
  Write(path, "日期,金额\n2025-6-30,\"30,000\"\n2025年12月31日,50000\n2026-3-31,20000.00\n");
  const Result file = Calc({"ledger", "100000", "--delay-from", "2025-4-1", "--until",
                            "2026-03-31", "--payments", path});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.out, expected);
  std::filesystem::remove(path);
}

TEST(CliLedger, CaseFileGivesTheSameLedger) {
  const std::string path = Path("case.json");
  Write(path, R"({"format": "tallivo-ledger", "version": 1, "principal": "100000.00",
    "delay_from": "2025-04-01", "until": "2026-03-31",
    "payments": [{"date": "2025-06-30", "amount": "30000"},
                 {"date": "2025-12-31", "amount": "50000"},
                 {"date": "2026-03-31", "amount": "20000"}]})");
  const Result r = Calc({"ledger", "--case", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Calc(kThreePayments).out);
  // The case with a principal of its own is bad usage.
  EXPECT_EQ(Calc({"ledger", "5", "--case", path}).status, 2);
  // Removed only after the second run, so that run still finds a readable case file and differs
  // from the first only by the extra principal.
  std::filesystem::remove(path);
}

TEST(CliLedger, Refusals) {
  const std::vector<std::string> base = {"ledger",     "100000",  "--delay-from",
                                         "2025-04-01", "--until", "2026-03-31"};
  const struct {
    std::vector<std::string> more;
    const char* err;
  } cases[] = {
      {{"--costs", "12x"}, "“12x”不是有效的金额。\n"},
      {{"--pay", "2025-02-30:100"}, "'2025-02-30' 不是有效的日期（应为 yyyy-mm-dd）\n"},
      {{"--pay", "2026-04-01:100"}, "2026-04-01的付款晚于计算截止日2026-03-31。\n"},
      {{"--pay", "2026-01-01:0"}, "付款金额必须大于0且不超过999999999999.99。\n"},
      {{"--pay", "2026-01-01:-30,000"}, "付款金额不能为负数。\n"},
      {{"--interest-lpr", "1.3", "--interest-from", "2019-08-19", "--built-in"},
       "按一年期LPR计算的一般债务利息，起息日不能早于2019年8月20日。\n"},
      {{"--interest-rate", "abc", "--interest-from", "2025-01-01"}, "“abc”不是有效的数值。\n"},
      {{"--exclude", "2025-05-02:2025-05-01"},
       "排除期间2025-05-02至2025-05-01的结束日早于开始日。\n"},
      {{"--other", "1.001"}, "“1.001”不是有效的金额。\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.more.begin(), c.more.end());
    SCOPED_TRACE(args.back());
    const Result r = Calc(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // A negative figure (after "--", where it is no option) and a delay from
  // before the 2014 interpretation.
  Result r = Calc({"ledger", "--delay-from", "2025-04-01", "--", "-100"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "债务金额不能为负数。\n");
  r = Calc({"ledger", "100", "--delay-from", "2014-07-31", "--until", "2015-01-01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "迟延履行起算日不能早于2014年8月1日；此前的迟延履行期间请在“迟延利息”页计算。\n");
  // A payments file or a case file that cannot be read or used is exit 2,
  // like every other file, with the command, the file and its line named.
  const std::string path = Path("bad.csv");
  const std::string json = Path("bad.json");
  const struct {
    const char* option;
    std::string file;
    const char* bytes;  // nullptr: no file there
    std::string err;
  } files[] = {
      {"--payments", path, "日期,金额\n2025-06-30,30000\n2025-07-01,三千\n",
       "付款文件 " + path + " 第3行：“三千”不是有效的金额。"},
      {"--payments", path, "日期,金额\n2025-06-30,-300\n",
       "付款文件 " + path + " 第2行：付款金额不能为负数。"},
      {"--payments", path, "日期,金额\n2025-06-30\n",
       "付款文件 " + path + " 第2行：应为两列（日期,金额）"},
      {"--payments", path, "", "付款文件 " + path + " 缺少表头“日期,金额”"},
      {"--payments", path, nullptr, "无法读取付款文件 " + path + "：文件不存在"},
      {"--case", json, R"({"format": "other", "version": 1})",
       "案件文件 " + json + " 有误：不是执行款案件文件。"},
      {"--case", json,
       R"({"format": "tallivo-ledger", "version": 1, "principal": "100", "delay_from": "2025-04-01",
           "payments": [{"date": "2025-06-30", "amount": "-1"}]})",
       "案件文件 " + json + " 有误：字段“amount”：付款金额不能为负数。"},
      {"--case", json, nullptr, "无法读取案件文件 " + json + "：文件不存在"},
  };
  for (const auto& c : files) {
    SCOPED_TRACE(c.err);
    if (c.bytes != nullptr) Write(c.file, c.bytes);
    r = std::string(c.option) == "--case"
            ? Calc({"ledger", "--case", c.file})
            : Calc({"ledger", "100", "--delay-from", "2025-04-01", "--payments", c.file});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tallivo-calc ledger: " + c.err + "\n");
    std::filesystem::remove(c.file);
  }
  // A payment of --pay after the file's stays a value of the command line.
  Write(path, "日期,金额\n2025-06-30,30000\n");
  r = Calc({"ledger", "100000", "--delay-from", "2025-04-01", "--until", "2026-03-31", "--payments",
            path, "--pay", "2025-07-01:-5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "付款金额不能为负数。\n");
  // A NUL in a cell is a byte like another, shown escaped with what follows
  // it; a 900,000-digit cell is quoted by its start; the file named, exit 2.
  const struct {
    std::string cell;
    std::string err;
  } cells[] = {
      {std::string("10\0xyz", 6), "第2行：“10\\x00xyz”不是有效的金额。\n"},
      {std::string(900000, '9'), "第2行：“" + std::string(40, '9') + "…”不是有效的金额。\n"},
  };
  for (const auto& c : cells) {
    Write(path, "日期,金额\n2025-06-30," + c.cell + "\n");
    r = Calc({"ledger", "100", "--delay-from", "2025-04-01", "--payments", path});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tallivo-calc ledger: 付款文件 " + path + " " + c.err);
  }
  // A file of more payments than a ledger takes is refused whole.
  std::string many = "日期,金额\n";
  for (int i = 0; i < 10001; ++i) many += "2025-06-30,1\n";
  Write(path, many);
  r = Calc({"ledger", "100000", "--delay-from", "2025-04-01", "--until", "2026-03-31",
            "--payments", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "付款笔数过多（最多10000笔）。\n");
  std::filesystem::remove(path);
  // Usage: no delay start, an unknown order, two general-interest rules.
  for (const std::vector<std::string>& usage :
       {std::vector<std::string>{"ledger", "100"},
        {"ledger", "100", "--delay-from", "2025-04-01", "--order", "random"},
        {"ledger", "100", "--delay-from", "2025-04-01", "--interest-rate", "4", "--interest-lpr",
         "1.3"}}) {
    r = Calc(usage);
    EXPECT_EQ(r.status, 2) << usage.back();
    EXPECT_EQ(r.out, "");
  }
}

// The 执行款计算书 with the case fields under its title and the sums in
// financial numerals: the doubled part owed (4144.00) and the total paid.
TEST(CliLedger, WritesTheSheetWithCaseFieldsAndUppercase) {
  const std::string pdf = Path("ledger.pdf");
  std::vector<std::string> args = kThreePayments;
  args.insert(args.end(), {"--pdf", pdf, "--case-number", "（2025）京0105执1号", "--court",
                           "北京市朝阳区人民法院"});
  const Result r = Calc(args);
  // In a build without PDF output the command has to refuse instead, and the test ends there, so
  // the usage check at the bottom runs only in builds that write sheets.
  if (!tallivo::testing::kPdfOutput) {
    tallivo::testing::ExpectNoPdfOutput(r, pdf);
    return;
  }
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(tallivo::testing::ReadFile(pdf).rfind("%PDF-", 0), 0u);
  // Without pdftotext only the file signature is checked. The pieces must follow one another in
  // the text, which is why 人民币壹拾万元整 is listed twice: once for the principal and once for the total
  // paid, both 100000.
  if (tallivo::testing::HavePdfToText()) {
    EXPECT_TRUE(tallivo::testing::InOrder(
        tallivo::testing::PdfText(pdf),
        {"执行款计算书", "案号：（2025）京0105执1号", "法院：北京市朝阳区人民法院", "本金",
         "人民币壹拾万元整", "尚欠加倍部分债务利息", "4144.00", "人民币肆仟壹佰肆拾肆元整",
         "已付合计", "人民币壹拾万元整"}));
  }
  std::filesystem::remove(pdf);
  // The case fields belong to a sheet: without --pdf they are bad usage.
  args = kThreePayments;
  args.insert(args.end(), {"--court", "北京市朝阳区人民法院"});
  EXPECT_EQ(Calc(args).status, 2);
}

}  // namespace
