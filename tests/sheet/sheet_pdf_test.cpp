// Calculation sheets on paper: the PDF file and the printed page read back
// with poppler, every input and figure in order and in readable Chinese; a
// save that fails leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "core/reports.h"
#include "core/sheet.h"
#include "pdf_text.h"
#include "worked_example.h"
#include "sheet/sheet_document.h"

namespace tallivo {
namespace {

using testing::InOrder;
using testing::PdfText;
using testing::WithoutBlanks;

class SheetPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_TRUE(dir_.isValid());
  }

  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  // 10000 from 2012-01-08 to 2012-12-08, the worked example of the page.
  static Sheet DelaySheet() {
    const DaySerial start = ToSerial(2012, 1, 8);
    const DaySerial end = ToSerial(2012, 12, 8);
    return DelayInterestSheet(ComputeDelayInterest("10000", start, end, CalculationData::BuiltIn()),
                              ToSerial(2026, 12, 16));
  }

  // The figures of the worked example (tests/worked_example.h), worked out
  // by hand.
  static std::vector<std::string> DelayFigures() {
    std::vector<std::string> figures = {"迟延履行期间债务利息计算书",
                                        "2026年12月16日",
                                        "10000",
                                        "人民币壹万元整",
                                        "2012年1月8日",
                                        "2012年12月8日",
                                        "0年11个月0天",
                                        "797.50",
                                        "人民币柒佰玖拾柒元伍角",
                                        "1202.67",
                                        "人民币壹仟贰佰零贰元陆角柒分",
                                        "1151.49",
                                        "人民币壹仟壹佰伍拾壹元肆角玖分",
                                        "六个月至一年（含一年）",
                                        "最新基准利率调整日期：2015年10月24日"};
    for (std::size_t i = 0; i < 3; ++i) figures.push_back(testing::worked_example::Segment(i).second);
    figures.insert(figures.end(), {"第二百六十四条", "计算结果仅供参考"});
    return figures;
  }

  QTemporaryDir dir_;
};

// The plain text without its blanks and colons: the PDF puts a label and
// its value in two table cells where the text joins them with "：".
std::string Flat(const std::string& text) {
  std::string flat = WithoutBlanks(text);
  const std::string colon = "：";
  for (std::size_t at; (at = flat.find(colon)) != std::string::npos;) flat.erase(at, colon.size());
  return flat;
}

TEST_F(SheetPdf, SavedSheetReadsBackInOrder) {
  const Sheet sheet = DelaySheet();
  const std::string pdf = Path("delay.pdf");
  QString error;
  ASSERT_TRUE(sheet::SavePdf(sheet, QString::fromStdString(pdf), &error)) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  const std::string text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, DelayFigures()));
  // All of the sheet, exactly what copy-whole gives, and the page number.
  EXPECT_EQ(Flat(text), Flat(SheetPlainText(sheet)) + "1");
  EXPECT_EQ(testing::PdfPageCount(pdf), 1);
  EXPECT_EQ(Entries(), QStringList{"delay.pdf"});  // no temporary file left
}

TEST_F(SheetPdf, A4WithEmbeddedFonts) {
  const std::string pdf = Path("delay.pdf");
  ASSERT_TRUE(sheet::SavePdf(DelaySheet(), QString::fromStdString(pdf)));
  FILE* pipe = popen(("pdfinfo " + testing::ShellQuote(pdf)).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string info;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe) != nullptr) info += buf;
  pclose(pipe);
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

  pipe = popen(("pdffonts " + testing::ShellQuote(pdf)).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> fonts;
  while (fgets(buf, sizeof buf, pipe) != nullptr) fonts.emplace_back(buf);
  pclose(pipe);
  ASSERT_GE(fonts.size(), 4u) << "title, rule, the Hei and the Song face";
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    // name, type, encoding, then "emb": yes for every font.
    char name[256], emb[16];
    char type[64], type2[64], encoding[64];
    ASSERT_EQ(std::sscanf(fonts[i].c_str(), "%255s %63s %63s %63s %15s", name, type, type2,
                          encoding, emb),
              5)
        << fonts[i];
    EXPECT_STREQ(emb, "yes") << fonts[i];
  }
}

TEST_F(SheetPdf, PrintedThroughQPrinter) {
  const std::string pdf = Path("printed.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  ASSERT_TRUE(sheet::Print(DelaySheet(), &printer));
  EXPECT_TRUE(InOrder(PdfText(pdf), DelayFigures()));
  EXPECT_EQ(Flat(PdfText(pdf)), Flat(SheetPlainText(DelaySheet())) + "1");
}

// A file with several sheets starts each on a page of its own.
TEST_F(SheetPdf, EachSheetOnItsOwnPage) {
  const Sheet fees =
      ApplicationSheet({"10000", 10000, false, 50, 120, 50.0L / 3}, ToSerial(2026, 12, 16));
  const std::string pdf = Path("two.pdf");
  ASSERT_TRUE(sheet::SavePdf(std::vector<Sheet>{fees, DelaySheet()}, QString::fromStdString(pdf)));
  ASSERT_EQ(testing::PdfPageCount(pdf), 2);
  const std::string first = PdfText(pdf, 1, 1);
  const std::string second = PdfText(pdf, 2, 2);
  EXPECT_TRUE(InOrder(first, {"申请费计算书", "10000", "人民币壹万元整", "50.00", "120.00", "16.67",
                              "第十四条", "计算结果仅供参考"}));
  EXPECT_EQ(first.find("迟延履行"), std::string::npos);
  EXPECT_TRUE(InOrder(second, DelayFigures()));
}

// The case fields given stand under the title, before the date it was made;
// the segments are a table with its columns and the note under it.
TEST_F(SheetPdf, CaseFieldsAndSegmentTable) {
  Sheet sheet = DelaySheet();
  sheet.case_fields = {"（2026）京0105执123号", "甲银行股份有限公司", "张某",
                       "北京市朝阳区人民法院"};
  const std::string pdf = Path("case.pdf");
  ASSERT_TRUE(sheet::SavePdf(sheet, QString::fromStdString(pdf)));
  const std::string text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, {"迟延履行期间债务利息计算书",
                             "案号：（2026）京0105执123号",
                             "原告/申请人：甲银行股份有限公司",
                             "被告/被申请人：张某",
                             "法院：北京市朝阳区人民法院",
                             "制作日期：2026年12月16日",
                             "一、计算条件",
                             "分段明细：",
                             "年利率",
                             "起始日",
                             "截止日",
                             "期间",
                             "金额(元)",
                             "基准利率6.56%",
                             "2012年1月8日",
                             "2012年6月8日",
                             "0年5个月0天",
                             "546.67",
                             "注：各段金额分别四舍五入至分",
                             "四、计算依据"}));
  // Only those given.
  sheet.case_fields = {"", "甲银行股份有限公司", "", ""};
  ASSERT_TRUE(sheet::SavePdf(sheet, QString::fromStdString(pdf)));
  const std::string one = PdfText(pdf);
  EXPECT_TRUE(InOrder(one, {"原告/申请人：甲银行股份有限公司", "制作日期"}));
  for (const char* absent : {"案号", "被告", "法院："}) {
    EXPECT_EQ(one.find(absent), std::string::npos) << absent;
  }
}

// However long the report, the closing remark never stands alone on the
// last page: the basis goes with it. (Around 90 report lines the remark
// falls to the third page.)
TEST_F(SheetPdf, ClosingRemarkKeepsToTheBasis) {
  bool remark_on_a_new_page = false;
  for (int lines = 84; lines <= 96; ++lines) {
    SCOPED_TRACE(lines);
    Sheet sheet = DelaySheet();
    sheet.tables.clear();
    sheet.report.assign(lines, " 债务金额(元):10000");
    const std::string pdf = Path("long.pdf");
    ASSERT_TRUE(sheet::SavePdf(sheet, QString::fromStdString(pdf)));
    const int pages = testing::PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    const std::string last = WithoutBlanks(PdfText(pdf, pages, pages));
    const std::size_t remark = last.find("计算结果仅供参考");
    ASSERT_NE(remark, std::string::npos);
    // Besides the remark and the page number, some of the sheet.
    std::string rest = last.substr(0, remark);
    std::erase_if(rest, [](char c) { return c >= '0' && c <= '9'; });
    EXPECT_FALSE(rest.empty()) << last;
    remark_on_a_new_page =
        remark_on_a_new_page || (last.find("四、计算依据") != std::string::npos &&
                                 last.find("债务金额") == std::string::npos);
  }
  // Some length pushed the basis and the remark over to a page of their own.
  EXPECT_TRUE(remark_on_a_new_page);
}

// Targets that cannot be written: the error names the file, and nothing is
// left in the directory.
TEST_F(SheetPdf, FailedSaveLeavesNoFile) {
  QFile plain(dir_.filePath("plain.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  const std::string targets[] = {
      Path("missing") + "/out.pdf",    // a directory that does not exist
      Path("plain.txt") + "/out.pdf",  // a file where a directory should be
      Path("folder"),                  // a directory in place of the file
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target);
    QString error;
    EXPECT_FALSE(sheet::SavePdf(DelaySheet(), QString::fromStdString(target), &error));
    EXPECT_TRUE(error.startsWith("无法保存 " + QString::fromStdString(target) + "：")) << error.toStdString();
    EXPECT_EQ(Entries(), (QStringList{"folder", "plain.txt"}));
    EXPECT_TRUE(QDir(dir_.filePath("folder")).isEmpty());
  }
}

// A write that fails half-way (here the file-size limit, which holds for root
// too) leaves no partial file, and an older sheet of the same name as it was.
TEST_F(SheetPdf, WriteFailingHalfWayKeepsTheOldFile) {
  const QString path = dir_.filePath("delay.pdf");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old sheet");
  }
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString error;
  const bool saved_ok = sheet::SavePdf(DelaySheet(), path, &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(error, "无法保存 " + path + "：文件过大");
  EXPECT_EQ(Entries(), QStringList{"delay.pdf"});
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old sheet");
}

}  // namespace
}  // namespace tallivo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime_dir;  // private (0700), as Qt wants it
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime_dir.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
