// The CSV reader and writer, and `tallivo-calc batch` run as a process: its
// figures against the single commands, its error rows, the encodings, the
// exit statuses and the summary line.
#include <gtest/gtest.h>

#include "calc_process.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "pdf_text.h"

namespace tallivo::cli {
namespace {

using Record = std::vector<std::string>;
using Records = std::vector<Record>;

// Hands out `text` at most `chunk` bytes at a time, so that every record,
// quote and multi-byte character also gets cut at a chunk boundary.
ByteSource Chunked(std::string text, std::size_t chunk) {
  // The read position sits behind a shared_ptr because the lambda is not mutable: a captured
  // counter would be const in its call operator, while the pointed-to value can still advance.
  // Copies of the source share one position, so a copied ByteSource reads on instead of starting
  // over.
  auto pos = std::make_shared<std::size_t>(0);
  return [text = std::move(text), chunk, pos](char* buffer, std::size_t size) {
    // The smallest of the chunk, the caller's buffer and what is left, so neither the buffer nor
    // the text is overrun. Eight bytes with a chunk of 3 come out as 3, 3, 2 and then 0; the 0
    // repeats at every later call and marks the end of the input.
    const std::size_t n = std::min({chunk, size, text.size() - *pos});
    text.copy(buffer, n, *pos);
    *pos += n;
    return n;
  };
}

// Collects records until Next returns false. A CsvError passes through to the caller, so a test
// that expects a fault has to drive the reader itself, as the Faults test does.
Records ReadAll(const std::string& text, std::size_t chunk = 1 << 16,
                InputEncoding encoding = InputEncoding::Utf8) {
  CsvReader reader(Chunked(text, chunk), encoding);
  Records records;
  // One vector is handed to Next again and again, and push_back stores a copy of it, so a record
  // already collected does not change when the next one is read.
  Record fields;
  while (reader.Next(fields)) records.push_back(fields);
  return records;
}

// Size 1 puts a boundary between every two bytes, so CR and LF, doubled quotes and the bytes of
// one character all arrive apart. Sizes 2, 3 and 7 shift the cuts, and 65536 is larger than the
// texts tried with this list, so the chunk size cuts none of them.
constexpr std::size_t kChunks[] = {1, 2, 3, 7, 1 << 16};

TEST(CsvReader, Records) {
  // The rules the table fixes: a final line break ends the last record without opening another; a
  // blank line is a record with one empty field; line breaks inside quotes come back as written,
  // LF or CRLF; blanks around a field belong to it; a byte-order mark is dropped at the very start
  // of the input only, and a file holding nothing else has no records.
  const struct {
    const char* name;
    std::string text;
    Records records;
  } cases[] = {
      {"LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"no final line break", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"quoted comma, doubled quote, line breaks",
       "\"x,y\",\"he said \"\"hi\"\"\",\"l1\nl2\",\"l1\r\nl2\"\r\nz,\"\"\"\"\r\n",
       {{"x,y", "he said \"hi\"", "l1\nl2", "l1\r\nl2"}, {"z", "\""}}},
      {"empty fields", ",,\n\"\",x,\n", {{"", "", ""}, {"", "x", ""}}},
      {"blank line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"blanks kept", " a , b \n", {{" a ", " b "}}},
      {"byte-order mark", "\xEF\xBB\xBF编号,标的金额\r\n1,10000\r\n", {{"编号", "标的金额"}, {"1", "10000"}}},
      {"a mark later is data", "a\n\xEF\xBB\xBF\n", {{"a"}, {"\xEF\xBB\xBF"}}},
      {"mark only", "\xEF\xBB\xBF", {}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk : kChunks) {
      EXPECT_EQ(ReadAll(c.text, chunk), c.records) << c.name << ", chunks of " << chunk;
    }
  }
}

TEST(CsvReader, RecordLineCountsLineBreaksInsideQuotes) {
  CsvReader reader(Chunked("h\n\"a\nb\r\nc\"\nx\n", 3), InputEncoding::Utf8);
  Record fields;
  std::vector<long> lines;
  while (reader.Next(fields)) lines.push_back(reader.record_line());
  EXPECT_EQ(lines, (std::vector<long>{1, 2, 5}));
}

TEST(CsvReader, Gbk) {
  // 编号,标的金额 / 1,"中文,一万元"  in GBK, the second line without a line break
  const std::string gbk =
      "\xB1\xE0\xBA\xC5,\xB1\xEA\xB5\xC4\xBD\xF0\xB6\xEE\r\n1,\"\xD6\xD0\xCE\xC4,\xD2\xBB\xCD\xF2\xD4\xAA\"";
  // Fields come out in UTF-8 whatever the encoding of the input, so they compare equal to the
  // literals here. The comma inside the quotes stays in its field, and the last record counts
  // although the input ends right after the closing quote.
  const Records expected = {{"编号", "标的金额"}, {"1", "中文,一万元"}};
  for (const std::size_t chunk : kChunks) {
    EXPECT_EQ(ReadAll(gbk, chunk, InputEncoding::Gbk), expected) << "chunks of " << chunk;
  }
  // The UTF-8 mark outweighs the encoding asked for.
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF编号,标的金额\n1,中文,一万元\n", 5, InputEncoding::Gbk),
            (Records{{"编号", "标的金额"}, {"1", "中文", "一万元"}}));
}

TEST(CsvReader, Faults) {
  const struct {
    std::string text;
    InputEncoding encoding;
    std::size_t good_records;  // handed out before the fault
    std::string message;
  } cases[] = {
      {"h\nx,\"open\nstill open", InputEncoding::Utf8, 1, "第 2 行：引号到文件末尾仍未闭合"},
      {"h\nab\"c\n", InputEncoding::Utf8, 1, "第 2 行：未加引号的字段中有引号"},
      {"h\n\"ab\"c\n", InputEncoding::Utf8, 1, "第 2 行：右引号后还有字符"},
      {"h\na\rb\n", InputEncoding::Utf8, 1, "第 2 行：回车符后没有换行符"},
      {"h\na\r", InputEncoding::Utf8, 1, "第 2 行：回车符后没有换行符"},
      {"h\n\"a\nb\",\xC0\xAF\n", InputEncoding::Utf8, 1,
       "第 3 行：不是有效的 UTF-8 文本（GBK 文件请加 --encoding gbk）"},
      {"h\n\xB1\xE0\xBA\xC5\n", InputEncoding::Utf8, 1,
       "第 2 行：不是有效的 UTF-8 文本（GBK 文件请加 --encoding gbk）"},
      {"h\n\xED\xA0\x80\n", InputEncoding::Utf8, 1,
       "第 2 行：不是有效的 UTF-8 文本（GBK 文件请加 --encoding gbk）"},
      {"h\na\xE4\xB8", InputEncoding::Utf8, 1, "第 2 行：文件末尾的字符不完整，不是有效的 UTF-8 文本"},
      {"h\n1\n\xB1\xE0\xFF\xFF\n", InputEncoding::Gbk, 2, "第 3 行：不是有效的 GBK 文本"},
      {"h\n\xB1", InputEncoding::Gbk, 1, "第 2 行：文件末尾的字符不完整，不是有效的 GBK 文本"},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk : kChunks) {
      CsvReader reader(Chunked(c.text, chunk), c.encoding);
      Record fields;
      // Both start out empty, so a reader that accepts the faulty text leaves the message blank
      // and fails the comparison below. The count shows that the records before the fault were
      // still handed out, and that neither result depends on where the chunks were cut.
      std::size_t good = 0;
      std::string message;
      try {
        while (reader.Next(fields)) ++good;
      } catch (const CsvError& e) {
        message = e.what();
      }
      EXPECT_EQ(message, c.message) << c.text << ", chunks of " << chunk;
      EXPECT_EQ(good, c.good_records) << c.text << ", chunks of " << chunk;
    }
  }
}

TEST(CsvReader, AQuoteThatNeverClosesStopsAtTheRecordLimit) {
  // An endless stream after an opening quote: the reader must give up
  // instead of holding the whole input.
  std::size_t handed_out = 0;
  // This source fills each buffer completely and never returns 0, so the reader cannot stop at an
  // end of input; only its own size limit can end the call.
  CsvReader reader(
      [&handed_out](char* buffer, std::size_t size) {
        std::fill(buffer, buffer + size, 'x');
        // Only the first byte of the whole stream is a quote. A second one, in a later buffer,
        // would close the field and bring a different fault than the size limit.
        if (handed_out == 0) buffer[0] = '"';
        handed_out += size;
        return size;
      },
      InputEncoding::Utf8);
  Record fields;
  EXPECT_THROW(reader.Next(fields), CsvError);
  // The reader takes its input in blocks, so it may have fetched somewhat more than the limit when
  // it notices. The test allows 128 KiB (1 << 17) beyond kMaxRecordBytes.
  EXPECT_LE(handed_out, CsvReader::kMaxRecordBytes + (std::size_t{1} << 17));
}

TEST(CsvReader, EndlessCommasStopAtTheFieldLimit) {
  // "1,100" and then nothing but commas: every comma opens a field, so the
  // reader must give up after a bounded number of them instead of holding
  // millions of empty fields.
  std::size_t handed_out = 0;
  CsvReader reader(
      [&handed_out](char* buffer, std::size_t size) {
        // A stop for the test itself: once more than 8 MiB have been handed out the source throws,
        // which ends a runaway read as a test failure instead of letting it fill the memory.
        if (handed_out > (std::size_t{8} << 20)) throw std::runtime_error("read on past 8 MiB");
        std::fill(buffer, buffer + size, ',');
        if (handed_out == 0) std::string("h\n1,100").copy(buffer, 7);
        handed_out += size;
        return size;
      },
      InputEncoding::Utf8);
  Record fields;
  // The header record has to come out intact first; the limit applies to one record, so the commas
  // behind it must not spoil it.
  ASSERT_TRUE(reader.Next(fields));
  try {
    reader.Next(fields);
    // Reached when Next returns without throwing. Without this line a reader that quietly cut the
    // record short would pass, since the check of the message runs only in the catch block.
    ADD_FAILURE() << "no fault";
  } catch (const CsvError& e) {
    EXPECT_EQ(std::string(e.what()), "第 2 行：记录超过 16384 个字段");
  }

  // A record of exactly that many fields is read.
  std::string wide = "h\n" + std::string(CsvReader::kMaxRecordFields - 1, ',') + "\n";
  // Commas separate fields, so one comma fewer than the limit makes a record of exactly
  // kMaxRecordFields empty fields. Together with the case above this pins the limit as the last
  // width accepted, not the first one refused.
  const Records records = ReadAll(wide, 1000);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].size(), CsvReader::kMaxRecordFields);
}

// A record as the batch writes one: the fields between commas, then CRLF.
void AppendRecord(std::string& out, const Record& fields) {
  // The comma goes before each field but the first, so an empty field at the end still shows as a
  // trailing comma and the number of fields survives reading back.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvField(out, fields[i]);
  }
  out += "\r\n";
}

TEST(CsvWriter, QuotesWhereNeededAndReadsBack) {
  // A comma, a quote, a bare LF and a CRLF each force quotes, and a quote inside is doubled. An
  // empty field, outer blanks and Chinese text stay bare, which loses nothing because the reader
  // keeps blanks as they are. The short second record shows that a CRLF inside quotes does not end
  // the first.
  const Record fields = {"a", "b,c", "d\"e", "f\ng", "h\r\ni", "", " j ", "标的金额"};
  std::string text;
  AppendRecord(text, fields);
  AppendRecord(text, {"x"});
  EXPECT_EQ(text, "a,\"b,c\",\"d\"\"e\",\"f\ng\",\"h\r\ni\",, j ,标的金额\r\nx\r\n");
  EXPECT_EQ(ReadAll(text), (Records{fields, {"x"}}));
}

// ---- tallivo-calc batch, run as a process ----------------------------------

using tallivo::testing::Calc;
using tallivo::testing::ReadFile;
using Result = tallivo::testing::CalcResult;

// A file of this test's own, so that tests may run side by side.
std::string Path(const std::string& name) {
  // The process id keeps runs from two build trees at the same time apart.
  return ::testing::TempDir() + "batch_test_" + std::to_string(getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// Binary mode keeps each \n and \r\n as the test wrote it on every platform. The stream is a
// temporary, so it is flushed and closed at the end of the statement, before a process started
// next opens the file.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the batch on `input` (written to a file) with the extra `args`.
Result Batch(const std::string& input, const std::vector<std::string>& args = {}) {
  // The path depends on the test's name and not on the call, so each Batch call in a test
  // overwrites the input of the one before. Tests that use the path again afterwards find the
  // input of their latest call there.
  const std::string path = Path("input.csv");
  WriteFile(path, input);
  std::vector<std::string> all = {"batch", path};
  all.insert(all.end(), args.begin(), args.end());
  return Calc(all);
}

constexpr const char* kResultColumns[] = {
    "财产案件受理费",   "离婚案件受理费",   "人格权案件受理费", "执行申请费",
    "保全申请费",       "支付令申请费",     "迟延期间",         "利率档",
    "迟延利息(现行)",   "迟延利息(起算日)", "迟延利息(分段)",   "迟延利息(依法)",
    "违约金",           "提示",             "错误"};
constexpr std::size_t kResultCount = std::size(kResultColumns);

// The output rows by column name, after checking the common shape: the BOM,
// the header (the input header, then the result columns) and the width.
std::vector<std::map<std::string, std::string>> Rows(const std::string& out,
                                                     const Record& input_header) {
  // Checked on the raw bytes, because the reader used on the next line drops the mark and its
  // absence would go unnoticed.
  EXPECT_EQ(out.substr(0, 3), "\xEF\xBB\xBF");
  const Records records = ReadAll(out);
  std::vector<std::map<std::string, std::string>> rows;
  // The checks here do not stop the test, so an output without records is reported and returned as
  // no rows; reading records[0] further down would otherwise go out of bounds.
  if (records.empty()) {
    ADD_FAILURE() << "no header";
    return rows;
  }
  Record header = input_header;
  header.insert(header.end(), std::begin(kResultColumns), std::end(kResultColumns));
  EXPECT_EQ(records[0], header);
  for (std::size_t i = 1; i < records.size(); ++i) {
    EXPECT_EQ(records[i].size(), header.size()) << "row " << i;
    std::map<std::string, std::string> row;
    // Bounded by both widths, since a row of the wrong width has only been reported above and is
    // still read. Cells are stored by column name, so these rows suit headers without repeated
    // names.
    for (std::size_t k = 0; k < records[i].size() && k < header.size(); ++k) {
      row[header[k]] = records[i][k];
    }
    rows.push_back(row);
  }
  return rows;
}

// "name<TAB>text" lines of a single command, and the report lines after
// their captions for the interest commands.
std::map<std::string, std::string> Named(const std::string& out) {
  std::map<std::string, std::string> named;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) named[line.substr(0, tab)] = line.substr(tab + 1);
    // A caption may stand anywhere in its line, and the rest of the line after it is the figure.
    // The caption itself becomes the key, with its leading or trailing blank, so lookups must
    // spell it the same way. If a caption turns up twice, the later line wins.
    for (const char* caption : {"【计算结果1】现行基准利率方法：", "【计算结果2】指定给付时基准利率方法：",
                                "【计算结果3】分段累加基准利率方法：", "【计算结果4】新旧规定分段计算：",
                                "【计算结果】逾期违约金(元)：",
                                " 计算结果：", " 所属利率档： "}) {
      const auto at = line.find(caption);
      if (at != std::string::npos) named[caption] = line.substr(at + std::string(caption).size());
    }
  }
  return named;
}

// Runs one command that has to succeed. A figure missing from its output shows up when the test
// calls at() on the map, which throws and fails the test instead of comparing with an empty
// string.
std::map<std::string, std::string> Single(const std::vector<std::string>& args) {
  const Result r = Calc(args);
  EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
  return Named(r.out);
}

TEST(Batch, EveryFigureAsTheSingleCommandsGiveIt) {
  // The rows cover each interest option, a blank option, a row without dates, a period of a single
  // day, one starting on 29 February and amounts written as 1000.5 and 3e6. An empty rate stands
  // where the option takes none.
  const struct {
    std::string amount, start, end, option, rate, half;
  } cases[] = {
      {"10000", "2012-01-08", "2012-12-08", "日", "0.05", "否"},
      {"250000", "", "", "", "", "是"},
      {"1000.5", "2011-01-01", "2011-03-01", "基准", "", ""},
      {"3e6", "2008-05-01", "2015-07-01", "月", "1.5", "是"},
      {"100000", "1991-04-21", "1991-04-21", "年", "18", "否"},
      {"88.5", "2012-02-29", "2013-02-28", "", "", ""},
      {"100000", "2014-01-01", "2015-01-01", "LPR", "1.5", ""},
      {"100000", "2019-03-15", "2020-03-15", "LPR", "1.3", "否"},
  };
  const Record header = {"编号", "标的金额", "起算日", "截止日", "利率方式", "约定利率", "减半"};
  std::string input = "编号,标的金额,起算日,截止日,利率方式,约定利率,减半\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    input += "A" + std::to_string(i) + "," + c.amount + "," + c.start + "," + c.end + "," + c.option +
             "," + c.rate + "," + c.half + "\n";
  }
  // The whole input runs twice, first with the default fee bases and then with given ones, and the
  // bases also go to the single acceptance command, so that both sides work from the same figures.
  const std::vector<std::vector<std::string>> bases = {{}, {"--divorce-base", "300", "--personality-base", "500"}};
  for (const auto& base_args : bases) {
    const Result r = Batch(input, base_args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out, header);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const auto& c = cases[i];
      const auto& row = rows[i];
      SCOPED_TRACE(c.amount + " " + c.start + " " + c.end + " " + c.option);
      EXPECT_EQ(row.at("编号"), "A" + std::to_string(i));
      EXPECT_EQ(row.at("错误"), "");

      std::vector<std::string> acceptance = {"acceptance", c.amount};
      acceptance.insert(acceptance.end(), base_args.begin(), base_args.end());
      // Only 是 halves; 否 and a blank cell both mean the full fee, so neither adds the flag.
      if (c.half == "是") acceptance.push_back("--half");
      const auto fees = Single(acceptance);
      EXPECT_EQ(row.at("财产案件受理费"), fees.at("财产案件"));
      EXPECT_EQ(row.at("离婚案件受理费"), fees.at("离婚案件(涉及财产)"));
      EXPECT_EQ(row.at("人格权案件受理费"), fees.at("人格权侵权损害赔偿"));
      // No --half here even for rows marked 是: the application fees of the batch must equal the
      // full ones.
      const auto applications = Single({"application", c.amount});
      EXPECT_EQ(row.at("执行申请费"), applications.at("执行案件"));
      EXPECT_EQ(row.at("保全申请费"), applications.at("财产保全"));
      EXPECT_EQ(row.at("支付令申请费"), applications.at("支付令"));

      // Without dates the seven columns that depend on a period stay blank and the row still
      // counts as correct, since its error cell was checked above. The remaining checks need dates
      // and are skipped.
      if (c.start.empty()) {
        for (const char* column : {"迟延期间", "利率档", "迟延利息(现行)", "迟延利息(起算日)",
                                   "迟延利息(分段)", "迟延利息(依法)", "违约金"}) {
          EXPECT_EQ(row.at(column), "") << column;
        }
        continue;
      }
      // The span command ends its line with a line break and the cell does not, so one is added
      // before comparing.
      EXPECT_EQ(row.at("迟延期间") + "\n", Calc({"span", c.start, c.end}).out);
      const auto interest = Single({"delay-interest", c.amount, c.start, c.end});
      EXPECT_EQ(row.at("利率档"), interest.at(" 所属利率档： "));
      EXPECT_EQ(row.at("迟延利息(现行)"), interest.at("【计算结果1】现行基准利率方法："));
      EXPECT_EQ(row.at("迟延利息(起算日)"), interest.at("【计算结果2】指定给付时基准利率方法："));
      EXPECT_EQ(row.at("迟延利息(分段)"), interest.at("【计算结果3】分段累加基准利率方法："));
      // The law of the period: result 4 when it ends after 2014-08-01.
      const bool rule2014 = c.end > "2014-08-01";
      // Dates written yyyy-mm-dd sort as text in the order of the calendar, so the string
      // comparison above is enough. It is strict: a period ending on 2014-08-01 itself would still
      // take result 3. The single command prints the fourth result in just the cases where the
      // batch uses it.
      EXPECT_EQ(interest.count("【计算结果4】新旧规定分段计算："), rule2014 ? 1u : 0u);
      EXPECT_EQ(row.at("迟延利息(依法)"),
                interest.at(rule2014 ? "【计算结果4】新旧规定分段计算：" : "【计算结果3】分段累加基准利率方法："));
      if (c.option.empty()) {
        EXPECT_EQ(row.at("违约金"), "");
      } else if (c.option == "基准") {
        EXPECT_EQ(row.at("违约金"),
                  Single({"damages", c.amount, c.start, c.end, "--benchmark"}).at(" 计算结果："));
      } else if (c.option == "LPR") {
        EXPECT_EQ(row.at("违约金"),
                  Single({"damages", c.amount, c.start, c.end, "--lpr", c.rate}).at(" 计算结果："));
      } else {
        // The three contract rates print their result under a caption of their own, unlike the
        // benchmark and LPR options, so the figure is looked up under a different key here.
        const std::string flag = c.option == "日" ? "--daily" : c.option == "月" ? "--monthly" : "--annual";
        EXPECT_EQ(row.at("违约金"), Single({"damages", c.amount, c.start, c.end, flag, c.rate})
                                        .at("【计算结果】逾期违约金(元)："));
      }
    }
    // The worked example of the delay-interest tab, as a fixed point.
    EXPECT_EQ(rows[0].at("迟延利息(现行)") + " " + rows[0].at("迟延利息(起算日)") + " " +
                  rows[0].at("迟延利息(分段)"),
              "797.50 1202.67 1151.49");
    // The rule of 2014 (worked out by hand: 7000.00 + 153 days × 17.50) and
    // option 5 across 2019-08-20 (from the published rates).
    EXPECT_EQ(rows[6].at("迟延利息(依法)"), "9677.50");
    // Row 7 takes 1.3 times the LPR on 100000. Fixed figures like this one catch a mistake that
    // the batch and the single commands share, which the comparisons in the loop cannot see.
    EXPECT_EQ(rows[7].at("违约金"), "5504.96");
  }
}

// The damages at the LPR take the publications of the per-user data file,
// the window's, unless --data names another or --built-in none: 120000 from
// 2026-11-21 to 2027-01-21 is 600.00 at 3.00 %, 590.00 with a publication of
// 2026-12-21 at 2.90.
TEST(Batch, ThePerUserDataFileUnlessAnotherIsNamed) {
  namespace fs = std::filesystem;
  // This file lies in the data directory shared by the runs, not under a name made by Path, so it
  // is removed at the end; left in place, it would change the LPR figures of later runs.
  const fs::path per_user = fs::path(tallivo::testing::kDataHome) / "tallivo" / "set";
  fs::create_directories(per_user.parent_path());
  WriteFile(per_user.string(), "[lpr]\nnum=1\n1=20261221,2.90,3.40\n");
  const std::string other = Path("other.ini");
  WriteFile(other, "[lpr]\nnum=1\n1=20261221,3.10,3.60\n");
  const std::string input = "标的金额,起算日,截止日,利率方式,约定利率\n120000,2026-11-21,2027-01-21,LPR,1\n";
  // One month of 120000 at 3.00 % is 300.00. The second month, from 2026-12-21, gives 290.00 at
  // 2.90 or 310.00 at 3.10, hence 590.00 with the per-user file and 610.00 with the named one;
  // without either publication both months stay at 3.00 %, which makes 600.00.
  const struct {
    std::vector<std::string> args;
    const char* damages;
  } cases[] = {{{}, "590.00"}, {{"--built-in"}, "600.00"}, {{"--data", other}, "610.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(default)" : c.args[0]);
    const Result r = Batch(input, c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out, {"标的金额", "起算日", "截止日", "利率方式", "约定利率"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("违约金"), c.damages);
  }
  // The two options contradict each other, so the command line is refused with status 2 and
  // nothing is written, not even a header.
  const Result both = Batch(input, {"--built-in", "--data", other});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.out, "");
  fs::remove(per_user);
  fs::remove(other);
}

TEST(Batch, ErrorRowsSayWhyAndKeepTheirPlace) {
  const struct {
    std::string cells;  // 标的金额,起算日,截止日,利率方式,约定利率,减半
    std::string error;
  } cases[] = {
      {"abc,,,,,", "标的金额不是数字 'abc'"},
      {"\"1,00\",,,,,", "标的金额不是数字 '1,00'"},
      {",,,,,", "标的金额缺失"},
      {"0,,,,,", "标的金额必须大于0"},
      {"-5,,,,,", "标的金额必须大于0"},
      {"1e308,,,,,", "标的金额数值过大"},
      {"100,2012-13-01,2012-12-31,,,", "起算日格式有误 '2012-13-01'（应为 yyyy-mm-dd）"},
      {"100,2012-01-01,2012/02/30,,,", "截止日格式有误 '2012/02/30'（应为 yyyy-mm-dd）"},
      {"100,2012-12-09,2012-12-08,,,", "起算日晚于截止日"},
      {"100,1991-04-20,1992-01-01,日,0.05,", "起始日期不能早于1991年4月21日"},
      {"100,2012-01-01,2012-12-31,日,,", "约定利率缺失"},
      {"100,2012-01-01,2012-12-31,月,x,", "约定利率不是数字 'x'"},
      {"100,2020-01-01,2020-12-31,LPR,,", "约定利率缺失"},
      {"100,2020-01-01,2020-12-31,LPR,1.5倍,", "约定利率不是数字 '1.5倍'"},
      {"100,2012-01-01,2012-12-31,日,-0.05,", "约定利率不能为负数"},
      {"100,2012-01-01,2012-12-31,年,-1,", "约定利率不能为负数"},
      {"100,2020-01-01,2020-12-31,LPR,-1,", "倍数不能为负数"},
      {"100,2012-01-01,2012-12-31,周,1,", "利率方式有误 '周'（应为 日、月、年、基准 或 LPR）"},
      {"100,,,基准,,", "起算日缺失"},
      {"100,,,,0.05,", "有约定利率但缺少利率方式"},
      {"100,,,,,半", "减半有误 '半'（应为 是 或 否）"},
      {"abc,2012-12-09,2012-12-08,,,", "标的金额不是数字 'abc'；起算日晚于截止日"},
      {"100,2012-01-01", "列数与表头不符：表头 7 列，此行 3 列"},
  };
  const Record header = {"编号", "标的金额", "起算日", "截止日", "利率方式", "约定利率", "减半"};
  // Each bad row between good ones: every row comes out, in order.
  std::string input = "编号,标的金额,起算日,截止日,利率方式,约定利率,减半\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    input += "ok" + std::to_string(i) + ",10000,2012-01-08,2012-12-08,日,0.05,是\n";
    input += "bad" + std::to_string(i) + "," + cases[i].cells + "\n";
  }
  const Result r = Batch(input);
  EXPECT_EQ(r.status, 1);
  const std::size_t n = std::size(cases);
  EXPECT_EQ(r.err, "共读取 " + std::to_string(2 * n) + " 行，计算 " + std::to_string(n) + " 行，出错 " +
                       std::to_string(n) + " 行\n");
  const auto rows = Rows(r.out, header);
  ASSERT_EQ(rows.size(), 2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& good = rows[2 * i];
    const auto& bad = rows[2 * i + 1];
    EXPECT_EQ(good.at("编号"), "ok" + std::to_string(i));
    EXPECT_EQ(good.at("错误"), "");
    EXPECT_NE(good.at("违约金"), "");
    EXPECT_EQ(bad.at("编号"), "bad" + std::to_string(i));
    EXPECT_EQ(bad.at("错误"), cases[i].error) << cases[i].cells;
    // No figure (提示 may say the end taken for today).
    for (std::size_t k = 0; k + 2 < kResultCount; ++k) {
      EXPECT_EQ(bad.at(kResultColumns[k]), "") << cases[i].cells << ": " << kResultColumns[k];
    }
  }
}

TEST(Batch, DateFormsOfSpreadsheets) {
  const char* same[] = {"2012-01-08", "2012/1/8", "2012/01/08", "20120108", "2012-1-8", " 2012-01-08 "};
  // Refused are dots as separators, a year of two digits, a time after the date, a day the month
  // does not have, nine digits in a row, mixed separators and a month of three digits.
  const char* rejected[] = {"2012.01.08", "12/1/8", "2012-01-08 00:00", "2012/2/30", "201201081",
                            "2012/1-8", "2012/001/8"};
  std::string input = "标的金额,起算日,截止日\n";
  // The date is quoted so that its outer blanks clearly belong to the cell; the batch trims them
  // itself, since the CSV reader keeps them.
  for (const char* start : same) input += std::string("10000,\"") + start + "\",2012-12-08\n";
  for (const char* start : rejected) input += std::string("10000,\"") + start + "\",2012-12-08\n";
  const Result r = Batch(input);
  const auto rows = Rows(r.out, {"标的金额", "起算日", "截止日"});
  ASSERT_EQ(rows.size(), std::size(same) + std::size(rejected));
  for (std::size_t i = 0; i < std::size(same); ++i) {
    EXPECT_EQ(rows[i].at("错误"), "") << same[i];
    EXPECT_EQ(rows[i].at("迟延利息(分段)"), rows[0].at("迟延利息(分段)")) << same[i];
    EXPECT_EQ(rows[i].at("迟延期间"), rows[0].at("迟延期间")) << same[i];
  }
  // The loop above compares each row with the first one, which would also hold if all were blank.
  // This check rules that out.
  EXPECT_NE(rows[0].at("迟延利息(分段)"), "");
  for (std::size_t i = 0; i < std::size(rejected); ++i) {
    // The rejected rows follow the accepted ones, hence the offset. The message repeats the cell
    // as it was written, not a normalised date.
    EXPECT_EQ(rows[std::size(same) + i].at("错误"),
              std::string("起算日格式有误 '") + rejected[i] + "'（应为 yyyy-mm-dd）");
  }
}

TEST(Batch, OtherColumnsCarriedThroughInPlace) {
  // Unknown columns before, between and after the known ones, cells with
  // commas, quotes and line breaks, CRLF line ends, a blank line.
  const std::string input =
      "备注,标的金额,案由,编号,起算日,截止日,法官\r\n"
      "\"借款, 本息\",10000,\"说 \"\"甲\"\"\",(2012)一,2012-01-08,2012-12-08,\"王\r\n李\"\r\n"
      "\r\n"
      ",abc,,,,,\r\n"
      "x,250000,y,,,,z\r\n";
  const Record header = {"备注", "标的金额", "案由", "编号", "起算日", "截止日", "法官"};
  const Result r = Batch(input);
  EXPECT_EQ(r.status, 1);
  // The blank line is not counted: three data rows are read, and the row with abc is the one in
  // error.
  EXPECT_EQ(r.err, "共读取 3 行，计算 2 行，出错 1 行\n");
  const Records records = ReadAll(r.out);
  ASSERT_EQ(records.size(), 4u);
  // The expected cells as the reader returns them, without their CSV quoting. The error row keeps
  // its cells too, and the CRLF inside the judge's name is not changed.
  const Records cells = {
      {"借款, 本息", "10000", "说 \"甲\"", "(2012)一", "2012-01-08", "2012-12-08", "王\r\n李"},
      {"", "abc", "", "", "", "", ""},
      {"x", "250000", "y", "", "", "", "z"},
  };
  for (std::size_t i = 0; i < cells.size(); ++i) {
    ASSERT_EQ(records[i + 1].size(), header.size() + kResultCount);
    EXPECT_EQ(Record(records[i + 1].begin(), records[i + 1].begin() + header.size()), cells[i]);
  }
  const auto rows = Rows(r.out, header);
  EXPECT_EQ(rows[0].at("迟延期间"), "0年11个月0天");
  // This row has an amount but no dates: it still gets its fees, and the surrounding unknown
  // columns do not shift the figures.
  EXPECT_EQ(rows[2].at("财产案件受理费"), Single({"acceptance", "250000"}).at("财产案件"));
  // Written with CRLF line ends: the one line break inside the quotes and the
  // four record ends.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5);
  // As many CR as LF: four CRLF record ends and the one from the quoted cell, so no bare LF slips
  // into the output.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\r'), 5);
}

// A column 案件类别 adds the fee of each row's kind, as tallivo-calc fee gives
// it for the row's amount (where the kind has one) and 减半 (acceptance fees
// only); without the column the output keeps its columns.
TEST(Batch, TheFeeOfEachRowsKind) {
  const std::string input =
      "编号,标的金额,减半,案件类别\n"
      "1,8000000,,bankruptcy\n"
      "2,8000000,是,破产案件\n"
      "3,300000,是,ip\n"
      "4,300000,是,labour\n"
      "5,300000,否,non-property\n"
      "6,300000,,\n"
      "7,300000,,maritime\n";
  const Result r = Batch(input);
  EXPECT_EQ(r.status, 1);
  const Records records = ReadAll(r.out);
  ASSERT_EQ(records.size(), 8u);
  Record header = {"编号", "标的金额", "减半", "案件类别"};
  header.insert(header.end(), std::begin(kResultColumns), std::end(kResultColumns) - 2);
  header.insert(header.end(), {"案件类别费用", "提示", "错误"});
  EXPECT_EQ(records[0], header);
  const std::pair<const char*, const char*> fee_and_error[] = {
      {"33900.00", ""},
      {"33900.00", ""},  // an application fee is not halved
      {"2900.00", ""},
      {"5.00", ""},
      {"50.00至100.00", ""},
      {"", ""},
      {"", "案件类别有误 'maritime'（见 tallivo-calc fee --list）"},
  };
  for (std::size_t i = 0; i < std::size(fee_and_error); ++i) {
    ASSERT_EQ(records[i + 1].size(), header.size());
    EXPECT_EQ(records[i + 1][header.size() - 3], fee_and_error[i].first) << i;
    EXPECT_EQ(records[i + 1].back(), fee_and_error[i].second) << i;
  }
  EXPECT_EQ(records[3][4], Single({"acceptance", "300000", "--half"}).at("财产案件"));

  const Result without = Batch("编号,标的金额\n1,8000000\n");
  EXPECT_EQ(without.status, 0);
  Rows(without.out, {"编号", "标的金额"});
}

// A bank's list: a kind charged per case, or without an amount of its own
// (知识产权), gives its fee without an amount; a kind of the scale, or a row
// with dates, still needs one. An empty 截止日 is today, and 提示 says so,
// as it says the warnings of the figures and an end after the newest LPR.
TEST(Batch, ABanksListOfKindsWithoutAmountsAndEndsOfToday) {
  const tallivo::testing::TestToday today("2027-01-15");
  const std::string input =
      "编号,标的金额,起算日,截止日,利率方式,约定利率,减半,案件类别\n"
      "K1,,,,,,,劳动争议案件\n"
      "K2,,,,,,是,其他行政案件\n"
      "K3,,,,,,,知识产权民事案件\n"
      "K4,,,,,,,admin-special\n"
      "K5,,,,,,,property\n"
      "K6,,2026-06-01,,,,,labour\n"
      "D1,100000,2026-06-01,,LPR,1.3,,\n"
      "D2,100000,2020-01-01,2020-12-31,LPR,5,,\n"
      "D3,100000,2012-01-01,2012-12-31,日,10,,\n"
      "D4,100000,2026-01-01,2026-06-30,LPR,1,,劳动争议案件\n"
      "D5,100000,2027-02-01,,,,,\n";
  const Result r = Batch(input, {"--built-in", "--defaults"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "共读取 11 行，计算 8 行，出错 3 行\n");
  const Records records = ReadAll(r.out);
  ASSERT_EQ(records.size(), 12u);
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t i = 1; i < records.size(); ++i) {
    ASSERT_EQ(records[i].size(), records[0].size()) << i;
    std::map<std::string, std::string> row;
    for (std::size_t k = 0; k < records[0].size(); ++k) row[records[0][k]] = records[i][k];
    rows.push_back(row);
  }
  const std::string today_note = "截止日为空，按今日2027-01-15计算";
  const struct {
    const char* kind_fee;
    const char* property_fee;
    std::string notes;
    const char* error;
  } expected[] = {
      {"10.00", "", "", ""},
      {"25.00", "", "", ""},
      {"500.00至1000.00", "", "", ""},
      {"100.00", "", "", ""},
      {"", "", "", "标的金额缺失"},
      {"", "", today_note, "标的金额缺失"},
      // December's publication was due on 2026-12-21 and is missing.
      {"", "2300.00",
       today_note + "；2026年12月21日应公布的LPR未收录，此后期间按2026年11月20日的LPR计算；如已公布，请在【数据】页添加。",
       ""},
      {"", "2300.00", "倍数过高，填写可能有误", ""},
      {"", "2300.00", "利率过高，填写可能有误", ""},
      {"10.00", "2300.00", "", ""},
      {"", "", today_note, "起算日晚于截止日"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& row = rows[i];
    SCOPED_TRACE(row.at("编号"));
    EXPECT_EQ(row.at("案件类别费用"), expected[i].kind_fee);
    EXPECT_EQ(row.at("财产案件受理费"), expected[i].property_fee);
    EXPECT_EQ(row.at("提示"), expected[i].notes);
    EXPECT_EQ(row.at("错误"), expected[i].error);
  }
  // The figures of today's end are those of the end written out.
  const auto interest = Single({"delay-interest", "100000", "2026-06-01", "2027-01-15"});
  EXPECT_EQ(rows[6].at("迟延利息(依法)"), interest.at("【计算结果4】新旧规定分段计算："));
  EXPECT_EQ(rows[6].at("违约金"),
            Single({"damages", "100000", "2026-06-01", "2027-01-15", "--lpr", "1.3", "--built-in"})
                .at(" 计算结果："));
  EXPECT_EQ(Single({"fee", "labour"}).at("受理费"), rows[0].at("案件类别费用"));

  // A row with the kind's fee alone has its sheet of it.
  if (tallivo::testing::kPdfOutput) {
    const std::string dir = Path("kind-sheets");
    std::filesystem::remove_all(dir);
    const Result sheets = Batch("编号,标的金额,案件类别\nK1,,劳动争议案件\n", {"--pdf-dir", dir});
    EXPECT_EQ(sheets.status, 0) << sheets.err;
    const std::string pdf = dir + "/K1.pdf";
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf));
    if (tallivo::testing::HavePdfToText()) {
      const std::string text = tallivo::testing::PdfText(pdf);
      EXPECT_NE(text.find("劳动争议案件"), std::string::npos) << text;
      EXPECT_NE(text.find("10.00"), std::string::npos) << text;
    }
    std::filesystem::remove_all(dir);
  }
}

// TALLIVO_TODAY that is no day is bad usage, whatever the command.
TEST(Batch, ATodayThatIsNoDayIsRefused) {
  const tallivo::testing::TestToday today("2027-02-30");
  const Result r = Batch("标的金额,起算日\n100,2026-01-01\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "tallivo-calc batch: 环境变量 TALLIVO_TODAY：'2027-02-30' 不是有效的日期（应为 yyyy-mm-dd）\n");
}

TEST(Batch, EncodingsGiveTheSameOutput) {
  const std::string utf8 =
      "编号,标的金额,起算日,截止日,利率方式,约定利率,减半,当事人\n"
      "一,10000,2012-01-08,2012-12-08,日,0.05,是,\"中文,一万元\"\n"
      "二,abc,,,,,,\n";
  const Result plain = Batch(utf8);
  // The second row has a faulty amount on purpose, so that an error row also goes through each
  // encoding. Status 1 is therefore the expected one.
  ASSERT_EQ(plain.status, 1) << plain.err;
  EXPECT_EQ(Batch("\xEF\xBB\xBF" + utf8).out, plain.out);
  EXPECT_EQ(Batch("\xEF\xBB\xBF" + utf8, {"--encoding", "gbk"}).out, plain.out);

#ifdef _WIN32
  // The same file in GBK (code page 936, as a spreadsheet saves it).
  const std::wstring wide = data::WideFromUtf8(utf8);
  // Each UTF-16 unit takes at most two bytes in code page 936, so twice the length is enough room.
  // The call returns the number of bytes written, and the string is cut to it.
  std::string gbk(wide.size() * 2, '\0');
  gbk.resize(static_cast<std::size_t>(
      WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), gbk.data(),
                          static_cast<int>(gbk.size()), nullptr, nullptr)));
#else
  // The same file in GBK (written with iconv, as a spreadsheet saves it).
  const std::string utf8_path = Path("utf8.csv");
  const std::string gbk_path = Path("gbk.csv");
  WriteFile(utf8_path, utf8);
  ASSERT_EQ(std::system(("iconv -f UTF-8 -t GBK " + tallivo::testing::ShellQuote(utf8_path) + " > " + tallivo::testing::ShellQuote(gbk_path)).c_str()), 0);
  const std::string gbk = ReadFile(gbk_path);
#endif
  // Shows that the conversion really took place; otherwise the runs below would compare the UTF-8
  // file with itself.
  ASSERT_NE(gbk, utf8);
  const Result converted = Batch(gbk, {"--encoding", "gbk"});
  EXPECT_EQ(converted.status, 1);
  EXPECT_EQ(converted.out, plain.out);
  EXPECT_EQ(converted.err, plain.err);

  // GBK input without the option is not guessed at: the header line is already invalid UTF-8, so
  // the run stops there with nothing on standard output.
  const Result unconverted = Batch(gbk);
  EXPECT_EQ(unconverted.status, 2);
  EXPECT_EQ(unconverted.out, "");
  EXPECT_EQ(unconverted.err,
            "tallivo-calc batch: 第 1 行：不是有效的 UTF-8 文本（GBK 文件请加 --encoding gbk）\n");
}

TEST(Batch, StandardStreamsAndOutputFile) {
  const std::string input = "标的金额\n10000\n";
  const Result from_file = Batch(input);
  ASSERT_EQ(from_file.status, 0) << from_file.err;
  const std::string path = Path("input.csv");
  // No file name and the name - both mean standard input. The file that the Batch call above has
  // written is fed to it, so the results must match.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"batch"},
                                               std::vector<std::string>{"batch", "-"}}) {
    const Result r = Calc(args, path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, from_file.out);
  }

  const std::string output = Path("output.csv");
  // Removes what an earlier run may have left, so that the file read below can only come from this
  // call.
  std::filesystem::remove(output);
  const Result to_file = Batch(input, {"-o", output});
  EXPECT_EQ(to_file.status, 0);
  // With an output file the table no longer goes to standard output. The summary still goes to the
  // error stream, where it cannot mix with the table.
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(to_file.err, "共读取 1 行，计算 1 行，出错 0 行\n");
  EXPECT_EQ(ReadFile(output), from_file.out);

  // Options joined to their values with "=".
  const Result separate = Batch(input, {"--divorce-base", "300", "--personality-base", "500"});
  ASSERT_EQ(separate.status, 0) << separate.err;
  const Result joined = Batch(input, {"--output=" + output, "--encoding=utf-8", "--divorce-base=300",
                                      "--personality-base=500"});
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(ReadFile(output), separate.out);
  // The given bases have to change the output. If they were ignored in both spellings, the
  // comparison of the joined options with the separate ones would prove nothing.
  EXPECT_NE(separate.out, from_file.out);

  // The input file may be the output file.
  const Result in_place = Calc({"batch", path, "-o", path});
  EXPECT_EQ(in_place.status, 0);
  EXPECT_EQ(ReadFile(path), from_file.out);
}

TEST(Batch, FaultsOfTheInputOrTheCommandLine) {
  const std::string good = "标的金额\n10000\n";
  const struct {
    std::string input;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"", {}, "tallivo-calc batch: 输入为空：缺少表头行\n"},
      {"编号,金额\n1,100\n", {}, "tallivo-calc batch: 表头缺少“标的金额”列\n"},
      {"标的金额, 标的金额 \n1,2\n", {}, "tallivo-calc batch: 表头中“标的金额”列出现不止一次\n"},
      {"标的金额,备注\n100,x\n200,\"open\n300,y\n", {}, "tallivo-calc batch: 第 3 行：引号到文件末尾仍未闭合\n"},
      {good, {"--encoding", "latin1"}, "tallivo-calc batch: --encoding 只能是 gbk 或 utf-8\n"},
      {good, {"--half"}, "tallivo-calc batch: 未知选项 --half（负数请写在 -- 之后）\n"},
      {good, {"other.csv"}, "tallivo-calc batch: 只能给出一个输入文件\n"},
      {good, {"-o"}, "tallivo-calc batch: 选项 -o 缺少取值\n"},
      {good, {"--divorce-base", "x"}, "tallivo-calc batch: “x”不是有效的整数。\n"},
      // Two signs are no integer (once read as -3).
      {good, {"--divorce-base", "+-3"}, "tallivo-calc batch: “+-3”不是有效的整数。\n"},
      {good, {"--data", "x", "--built-in"}, "tallivo-calc batch: --data 与 --built-in 只能选一个\n"},
      {good, {"--fee-bases", "x", "--defaults"},
       "tallivo-calc batch: --fee-bases 与 --defaults 只能选一个\n"},
  };
  // A command line the batch does not take: the fault, then the batch's
  // entry of the shared help, which names every option.
  const std::string help = Calc({"batch", "--help"}).out;
  EXPECT_NE(help.find("[--data FILE | --built-in] [--fee-bases FILE | --defaults]"),
            std::string::npos)
      << help;
  for (const auto& c : cases) {
    const Result r = Batch(c.input, c.args);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    if (!c.args.empty()) {
      EXPECT_EQ(r.err, c.err + help);
    }
  }

  const Result missing = Calc({"batch", Path("no-such-file.csv")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "tallivo-calc batch: 无法打开 " + Path("no-such-file.csv") +
                             "：文件或文件夹不存在\n");
  EXPECT_EQ(missing.out, "");

  // A fault stops the run before a named output file is touched.
  const std::string output = Path("kept.csv");
  WriteFile(output, "earlier output");
  const Result broken = Batch("标的金额\n100\n\"open\n", {"-o", output});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(ReadFile(output), "earlier output");
  for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir())) {
    EXPECT_NE(entry.path().string().rfind(output + ".part", 0), 0u) << entry.path();
  }
}

// A row wider than the header is an error row that keeps every cell: the
// cells under the header, the result columns, then the cells beyond it.
TEST(Batch, RowsWiderThanTheHeaderKeepEveryCell) {
  const Result r = Batch("编号,标的金额\nA,10000\nB,100,x,\"y,z\"\nC,200,\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "共读取 3 行，计算 1 行，出错 2 行\n");
  const Records records = ReadAll(r.out);
  ASSERT_EQ(records.size(), 4u);
  ASSERT_EQ(records[1].size(), 2 + kResultCount);
  EXPECT_EQ(records[1].back(), "");
  // Two cells under the header, the result columns, then the two surplus cells. The error text
  // therefore stands at index 2 + kResultCount - 1 and not at the end of the row.
  ASSERT_EQ(records[2].size(), 2 + kResultCount + 2);
  EXPECT_EQ(Record(records[2].begin(), records[2].begin() + 2), (Record{"B", "100"}));
  EXPECT_EQ(records[2][2 + kResultCount - 1], "列数与表头不符：表头 2 列，此行 4 列");
  EXPECT_EQ(Record(records[2].end() - 2, records[2].end()), (Record{"x", "y,z"}));
  // A comma at the end of the line counts as one more cell, empty but still surplus, so row C is
  // an error too. Its last cell is that empty one, not the error column.
  ASSERT_EQ(records[3].size(), 2 + kResultCount + 1);
  EXPECT_EQ(records[3][2 + kResultCount - 1], "列数与表头不符：表头 2 列，此行 3 列");
  EXPECT_EQ(records[3].back(), "");
}

// Far too many cells in one record: the run stops with the line number
// instead of holding them all.
TEST(Batch, TooManyCellsInARecord) {
  // The third line has 100002 fields, far above the limit. This is a fault of the file and not of
  // a row, so it ends the run with status 2 although the second line is in order.
  const Result r = Batch("标的金额,编号\n100,1\n1,100" + std::string(100000, ',') + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tallivo-calc batch: 第 3 行：记录超过 16384 个字段\n");
}

// The fee bases take the ranges of the fee-base dialog, with its messages.
TEST(Batch, FeeBasesWithinTheirLegalRanges) {
  const std::string input = "标的金额\n300000\n";
  const struct {
    std::vector<std::string> args;
    const char* err;  // nullptr: accepted
  } cases[] = {
      {{"--divorce-base", "50", "--personality-base", "100"}, nullptr},
      {{"--divorce-base", "300", "--personality-base", "500"}, nullptr},
      {{"--divorce-base", "49"}, "离婚案件收费基数设定高于或低于法定数，操作被退回。"},
      {{"--divorce-base=301"}, "离婚案件收费基数设定高于或低于法定数，操作被退回。"},
      {{"--personality-base", "99"}, "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。"},
      {{"--personality-base", "501"}, "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。"},
      {{"--divorce-base", "-2147483648", "--personality-base", "20"},
       "离婚案件收费基数设定高于或低于法定数，操作被退回。"},
  };
  // The table tries both ends of each range, 50 to 300 and 100 to 500, and the values just outside
  // them. In the last case both bases are out of range and the message names the divorce base, so
  // that one is checked first; its value is the smallest 32-bit integer.
  for (const auto& c : cases) {
    const Result r = Batch(input, c.args);
    if (c.err == nullptr) {
      EXPECT_EQ(r.status, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("tallivo-calc batch: ") + c.err);
  }
}

// The files beside `output` whose names start with its name and ".part".
std::vector<std::string> TemporaryFiles(const std::string& output) {
  const std::filesystem::path out(output);
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(out.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(out.filename().string() + ".part", 0) == 0) found.push_back(name);
  }
  return found;
}

#ifndef _WIN32
// tallivo-calc batch started as a child that waits for `go` before it runs;
// its standard input is `stdin_fd`, its other output goes nowhere. With
// `stop_point` it stops itself there (TALLIVO_STOP_POINT, temporary_output.h).
pid_t StartBatch(const std::vector<std::string>& args, int stdin_fd, int go,
                 const char* stop_point = nullptr) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (stop_point != nullptr) setenv("TALLIVO_STOP_POINT", stop_point, 1);
  char c;
  if (read(go, &c, 1) != 1) _exit(126);
  dup2(stdin_fd, 0);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  std::vector<char*> argv = {const_cast<char*>(TALLIVO_CALC), const_cast<char*>("batch")};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(TALLIVO_CALC, argv.data());
  _exit(127);
}
#endif

// A run killed with no chance to clean up left its temporary file behind
// under the number the next run gets (PID 1 again in a container): the next
// run still writes its output.
TEST(Batch, AStaleTemporaryFileNeverBlocks) {
  const std::string input = Path("input.csv");
  const std::string output = Path("output.csv");
  WriteFile(input, "标的金额\n10000\n");
  std::filesystem::remove(output);
  // Clears leftovers of earlier runs first, because the check at the end expects the stale file
  // and no other.
  for (const auto& name : TemporaryFiles(output)) {
    std::filesystem::remove(std::filesystem::path(output).parent_path() / name);
  }
#ifdef _WIN32
  // The temporary file's name there is random, not the process number.
  const std::string stale = output + ".part-killed";
  WriteFile(stale, "left by a killed run");
  const tallivo::testing::CalcResult run = Calc({"batch", input, "-o", output});
  EXPECT_EQ(run.status, 0) << run.err;
#else
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const int null = open("/dev/null", O_RDONLY);
  const pid_t pid = StartBatch({input, "-o", output}, null, go[0]);
  ASSERT_GT(pid, 0);
  close(go[0]);
  // The name the batch would choose for the child's process id. The file is put there while the
  // child still waits, so the run is certain to meet it when it creates its own.
  const std::string stale = output + ".part-" + std::to_string(pid);
  WriteFile(stale, "left by a killed run");
  ASSERT_EQ(write(go[1], "x", 1), 1);
  close(go[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(null);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
#endif
  EXPECT_EQ(ReadFile(output), Calc({"batch", input}).out);
  // Just the stale file remains: the run has neither left a temporary file of its own nor removed
  // the one it did not create.
  EXPECT_EQ(TemporaryFiles(output), std::vector<std::string>{std::filesystem::path(stale).filename().string()});
  std::filesystem::remove(stale);
}

// A run stopped by a signal while it writes removes its temporary file and
// leaves the output untouched.
TEST(Batch, AStoppedRunLeavesNoTemporaryFile) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX signals; a console's Ctrl+C reaches no process started without one";
#else
  const std::string output = Path("output.csv");
  for (const auto& name : TemporaryFiles(output)) {
    std::filesystem::remove(std::filesystem::path(output).parent_path() / name);
  }
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    // Written again for each signal, so that each pass checks the output against a known content.
    WriteFile(output, "earlier output");
    // Standard input stays open, so the run waits for more rows.
    int rows[2];
    int go[2];
    ASSERT_EQ(pipe(rows), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t pid = StartBatch({"-o", output}, rows[0], go[0]);
    ASSERT_GT(pid, 0);
    close(rows[0]);
    close(go[0]);
    ASSERT_EQ(write(go[1], "x", 1), 1);
    close(go[1]);
    const std::string first_rows = "标的金额\n10000\n";
    ASSERT_EQ(write(rows[1], first_rows.data(), first_rows.size()),
              static_cast<ssize_t>(first_rows.size()));
    // Waits up to 1000 × 10 ms, about ten seconds, for the temporary file. A signal sent before it
    // exists would prove nothing about its removal, so the check below insists on exactly one.
    for (int i = 0; i < 1000 && TemporaryFiles(output).empty(); ++i) usleep(10000);
    EXPECT_EQ(TemporaryFiles(output).size(), 1u);
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(rows[1]);
    // The run has to die of the signal itself and not exit with a status after cleaning up, so
    // that a calling shell can tell it was stopped.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(TemporaryFiles(output), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(output), "earlier output");
  }
#endif
}

// A stop at each moment of the temporary file's life, the signal sent while
// the run is held there: before the file is made, once it is made but not
// yet recorded for the handler, while it is written, just before and just
// after its rename, and before and after its removal by a run that failed.
// No moment leaves the file behind; the output is the earlier one, or the
// new one whole once the rename has begun (the stop waits for it to end).
// Two stops at once end the run by one of them, the file removed once.
TEST(Batch, AStopAtAnyMomentLeavesNoTemporaryFile) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX signals; a console's Ctrl+C reaches no process started without one";
#else
  const std::string output = Path("stopped.csv");
  const std::string complete = Path("complete.csv");
  const std::string broken = Path("broken.csv");
  WriteFile(complete, "标的金额\n10000\n");
  WriteFile(broken, "标的金额\n100\n\"open\n");  // a quote never closed: the run fails
  const std::string new_output = Calc({"batch", complete}).out;
  ASSERT_FALSE(new_output.empty());
  const struct {
    const char* point;
    const std::string& input;
    bool replaced;
  } moments[] = {
      {"create", complete, false},  {"created", complete, false}, {"guarded", complete, false},
      {"rename", complete, true},   {"renamed", complete, true},  {"remove", broken, false},
      {"removed", broken, false},
  };
  const std::vector<std::vector<int>> stops = {{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGINT, SIGTERM}};
  for (const auto& m : moments) {
    for (const std::vector<int>& signals : stops) {
      SCOPED_TRACE(std::string(m.point) + " " + std::to_string(signals[0]) +
                   (signals.size() > 1 ? "+" + std::to_string(signals[1]) : ""));
      WriteFile(output, "earlier output");
      int go[2];
      ASSERT_EQ(pipe(go), 0);
      const int null = open("/dev/null", O_RDONLY);
      const pid_t pid = StartBatch({m.input, "-o", output}, null, go[0], m.point);
      ASSERT_GT(pid, 0);
      close(go[0]);
      close(null);
      ASSERT_EQ(write(go[1], "x", 1), 1);
      close(go[1]);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
      ASSERT_TRUE(WIFSTOPPED(status) && WSTOPSIG(status) == SIGSTOP) << status;
      for (const int signal : signals) kill(pid, signal);
      kill(pid, SIGCONT);
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status)) << status;
      if (signals.size() == 1) {
        EXPECT_EQ(WTERMSIG(status), signals[0]) << status;
      }
      const std::vector<std::string> left = TemporaryFiles(output);
      EXPECT_EQ(left, std::vector<std::string>{});
      for (const auto& name : left) {
        std::filesystem::remove(std::filesystem::path(output).parent_path() / name);
      }
      EXPECT_EQ(ReadFile(output), m.replaced ? new_output : "earlier output");
    }
  }
  for (const auto& path : {output, complete, broken}) std::filesystem::remove(path);
#endif
}

TEST(Batch, HeaderOnlyAndBlankLines) {
  // An empty line is skipped and not counted. A line holding just a comma is a record of two empty
  // cells, so it counts as a row and is in error for its missing amount. An input with a header
  // alone is valid and gives a header alone.
  const struct {
    std::string input;
    int status;
    std::string err;
    std::size_t rows;
  } cases[] = {
      {"标的金额,编号\r\n", 0, "共读取 0 行，计算 0 行，出错 0 行\n", 0},
      {"标的金额,编号\n\n\n100,1\n\n", 0, "共读取 1 行，计算 1 行，出错 0 行\n", 1},
      {"标的金额,编号\n,\n", 1, "共读取 1 行，计算 0 行，出错 1 行\n", 1},
  };
  for (const auto& c : cases) {
    const Result r = Batch(c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(r.err, c.err) << c.input;
    EXPECT_EQ(Rows(r.out, {"标的金额", "编号"}).size(), c.rows) << c.input;
  }
}

}  // namespace
}  // namespace tallivo::cli
