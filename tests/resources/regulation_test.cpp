// Checks the laid-out text of 诉讼费用交纳办法 shown on the "新办法" page
// (resources/regulation.txt) against the published wording it is made from
// (resources/regulation-published.md).

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The fixture reloads the page text before each test and cuts it into lines, then into blocks
// between empty lines; the tests look at one of these three forms. Those about chapters, articles
// and wording go through body(), which drops everything up to the second title. joined() undoes
// the line breaking so that wording can be compared apart from layout, while decode() and width()
// measure the layout itself. kIndent is built from kIdeoSpace, so the order of these definitions
// matters.
const std::string kIdeoSpace = "\u3000";
const std::string kIndent = kIdeoSpace + kIdeoSpace;
const std::string kTitleLine = "            诉讼费用交纳办法";
constexpr double kLineWidth = 34.0;

// A file that can't be opened is recorded as a failure but doesn't stop the test: the result is
// then an empty string, which callers must cope with. Binary mode keeps any CR, so that the line
// checks can see it.
std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A final line end adds no empty line: "a\n" and "a" both give one line, while "a\n\n" gives "a"
// and "".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Blocks of consecutive non-empty lines.
std::vector<std::vector<std::string>> paragraphs(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> result;
  bool open = false;
  for (const auto& line : lines) {
    if (line.empty()) {
      open = false;
    } else {
      // A block is opened only by a non-empty line, so several empty lines in a row add no empty
      // blocks. Callers rely on this when they take front() of a paragraph unchecked.
      if (!open) result.emplace_back();
      result.back().push_back(line);
      open = true;
    }
  }
  return result;
}

// Decodes UTF-8; an invalid sequence yields U+FFFD so it shows up in comparisons.
std::u32string decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes, 0 to 3; -1 marks a byte that can't
    // start a character.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is caught here, before the loop below reads its
    // bytes: with two bytes left and extra = 2, i + 2 equals the size.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For 一 (E4 B8 80) extra is 2, E4 & 0F gives
    // 4, and the two continuation bytes make it 0x138 and then 0x4E00.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad sequence only its first byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

// Display width in full-width units: an ASCII character takes half.
double width(std::string_view line) {
  double w = 0;
  for (char32_t c : decode(line)) w += c < 0x80 ? 0.5 : 1.0;
  return w;
}

bool isClosingMark(char32_t c) {
  return std::u32string_view(U"，。；：、）》」)").find(c) != std::u32string_view::npos;
}

// 1 -> 一, 10 -> 十, 14 -> 十四, 20 -> 二十, 56 -> 五十六.
std::string chineseNumber(int n) {
  // The empty entry for 0 lets round tens end in 十 with nothing after it. The table and the single
  // tens digit limit n to 1 … 99.
  static const char* const digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  std::string s;
  const int tens = n / 10;
  const int units = n % 10;
  if (tens > 1) s += digits[tens];
  if (tens > 0) s += "十";
  s += digits[units];
  return s;
}

// Strips ASCII and ideographic spaces in any mixture, but leaves those inside the text, such as
// the one in the signature.
std::string trimLeading(std::string s) {
  for (;;) {
    if (s.starts_with(' ')) {
      s.erase(0, 1);
    } else if (s.starts_with(kIdeoSpace)) {
      s.erase(0, kIdeoSpace.size());
    } else {
      return s;
    }
  }
}

// A paragraph as written: the indent of its first line dropped, the line
// breaks removed.  Continuation lines are joined exactly as they are.
std::string joined(const std::vector<std::string>& paragraph) {
  std::string text = paragraph.front();
  // Just one indent is removed, so a surplus space stays in the text and shows up when the wording
  // is compared.
  if (text.starts_with(kIndent)) text.erase(0, kIndent.size());
  for (std::size_t i = 1; i < paragraph.size(); ++i) text += paragraph[i];
  return text;
}

class RegulationText : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = readFile(REGULATION_TXT);
    lines_ = splitLines(text_);
    paragraphs_ = paragraphs(lines_);
  }

  // Paragraphs after the heading that repeats the title above the body.
  std::vector<std::vector<std::string>> body() const {
    // Counts title lines across blocks; the result starts after the whole block that holds the
    // second one.
    std::size_t titles = 0;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
      for (const auto& line : paragraphs_[i]) {
        if (line == kTitleLine && ++titles == 2) {
          return {paragraphs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, paragraphs_.end()};
        }
      }
    }
    ADD_FAILURE() << "the title is not repeated above the body";
    // Callers get an empty body along with the failure, so loops over it simply don't run.
    return {};
  }

  std::string text_;
  std::vector<std::string> lines_;
  std::vector<std::vector<std::string>> paragraphs_;
};

TEST_F(RegulationText, OpensWithTitleAndOrderNumber) {
  ASSERT_GE(lines_.size(), 3u);
  EXPECT_EQ(lines_[0], kTitleLine);
  EXPECT_EQ(lines_[1], "           (国务院令第481号)");
  EXPECT_EQ(lines_[2], "");
}

TEST_F(RegulationText, PromulgationNoteSignatureAndDatePrecedeTheBody) {
  // Paragraphs: [title, order], note, signature, date, [title], body...
  ASSERT_GE(paragraphs_.size(), 5u);
  EXPECT_TRUE(paragraphs_[1].front().starts_with(kIndent));
  EXPECT_EQ(joined(paragraphs_[1]),
            "《诉讼费用交纳办法》已经2006年12月8日国务院第159次常务会议通过，"
            "现予公布，自2007年4月1日起施行。");
  const struct {
    std::size_t index;
    const char* text;
  } flushRight[] = {{2, "总理　温家宝"}, {3, "二○○六年十二月十九日"}};
  for (const auto& [index, expected] : flushRight) {
    ASSERT_EQ(paragraphs_[index].size(), 1u) << expected;
    const std::string& line = paragraphs_[index].front();
    EXPECT_EQ(trimLeading(line), expected);
    // The texts are equal once trimmed, so the difference in width is the leading space alone:
    // more than 10 units, or over 20 ASCII blanks.
    EXPECT_GT(width(line), width(expected) + 10) << "not set towards the right: " << line;
  }
  EXPECT_EQ(paragraphs_[4], std::vector<std::string>{kTitleLine});
}

TEST_F(RegulationText, ChapterHeadingsUseIdeographicSpaceAndStandAlone) {
  const std::vector<std::string> expected = {
      "第一章　总则",
      "第二章　诉讼费用交纳范围",
      "第三章　诉讼费用交纳标准",
      "第四章　诉讼费用的交纳和退还",
      "第五章　诉讼费用的负担",
      "第六章　司法救助",
      "第七章　诉讼费用的管理和监督",
      "第八章　附则",
  };
  std::vector<std::string> found;
  for (const auto& paragraph : body()) {
    const std::string& first = paragraph.front();
    // Body paragraphs begin with the indent, so a line starting directly with 第 is a heading
    // candidate; one that also contains 条 is taken for an article and left out.
    if (first.starts_with("第") && first.find("章") != std::string::npos &&
        first.find("条") == std::string::npos) {
      EXPECT_EQ(paragraph.size(), 1u) << "heading runs on: " << first;
      found.push_back(first);
    }
  }
  EXPECT_EQ(found, expected);
}

TEST_F(RegulationText, EveryArticleStartsAnIndentedParagraphInOrder) {
  const auto paras = body();
  std::size_t next = 0;
  for (int n = 1; n <= 56; ++n) {
    // The closing 条 and space keep numbers apart: the prefix for 第二条 doesn't match 第二十条.
    const std::string prefix = kIndent + "第" + chineseNumber(n) + "条" + kIdeoSpace;
    std::size_t i = next;
    while (i < paras.size() && !paras[i].front().starts_with(prefix)) ++i;
    ASSERT_LT(i, paras.size()) << "missing or out of order: " << prefix;
    // Searching on from the paragraph after the last hit enforces the order, and paragraphs
    // between two articles are passed over.
    next = i + 1;
  }
  // The search above would not notice a repeated or additional article; this count does.
  std::size_t articles = 0;
  for (const auto& paragraph : paras) {
    const std::string& first = paragraph.front();
    if (first.starts_with(kIndent + "第") && first.find("条" + kIdeoSpace) != std::string::npos) ++articles;
  }
  EXPECT_EQ(articles, 56u);
}

TEST_F(RegulationText, KeepsThePublishedWordingParagraphByParagraph) {
  const std::string source = readFile(REGULATION_SOURCE);
  const std::string marker = "<!-- INFO END -->";
  const auto at = source.find(marker);
  ASSERT_NE(at, std::string::npos);

  // The published paragraphs, with the blank after 第N条 / 第N章 set as an
  // ideographic space the way the page shows it.
  std::vector<std::string> expected;
  for (std::string line : splitLines(source.substr(at + marker.size()))) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.starts_with("## ")) line.erase(0, 3);
    const auto blank = line.find(' ');
    if (line.starts_with("第") && blank != std::string::npos) {
      // Only a blank that directly ends the article or chapter number is replaced; other blanks
      // stay as published.
      const std::string number = line.substr(0, blank);
      if (number.ends_with("条") || number.ends_with("章")) line.replace(blank, 1, kIdeoSpace);
    }
    expected.push_back(line);
  }
  // Without this, an empty source and an empty body would agree and the test would pass.
  ASSERT_GT(expected.size(), 56u);

  const auto paras = body();
  ASSERT_EQ(paras.size(), expected.size());
  for (std::size_t i = 0; i < paras.size(); ++i) {
    EXPECT_EQ(joined(paras[i]), expected[i]) << "paragraph " << i + 1 << " of the body";
  }
}

TEST_F(RegulationText, BodyParagraphsAreIndentedAndContinuationsAreNot) {
  for (const auto& paragraph : body()) {
    const std::string& first = paragraph.front();
    const bool heading = first.starts_with("第") && first.find("章" + kIdeoSpace) != std::string::npos;
    if (!heading) {
      EXPECT_TRUE(first.starts_with(kIndent)) << first;
    }
    // Together with the check above this makes the indent exactly two ideographic spaces.
    EXPECT_FALSE(first.starts_with(kIndent + kIdeoSpace)) << first;
    for (std::size_t i = 1; i < paragraph.size(); ++i) {
      EXPECT_FALSE(paragraph[i].starts_with(kIdeoSpace) || paragraph[i].starts_with(" "))
          << "indented continuation: " << paragraph[i];
    }
  }
}

TEST_F(RegulationText, LinesAreBrokenAtThirtyFourFullWidthCharacters) {
  for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
    const auto& paragraph = paragraphs_[p];
    // The first block is the title and order number, set line by line.
    const bool wrapped = p > 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
      const std::string& line = paragraph[i];
      const std::u32string chars = decode(line);
      EXPECT_EQ(chars.find(U'\uFFFD'), std::u32string::npos) << "not UTF-8: " << line;
      EXPECT_EQ(line.find('\r'), std::string::npos) << "CR in: " << line;
      EXPECT_FALSE(line.ends_with(" ")) << "trailing blank: " << line;
      // A closing mark may hang past the edge; nothing else may.
      std::u32string body = chars;
      while (!body.empty() && isClosingMark(body.back())) body.pop_back();
      // Measured without the closing marks at the end: 34 full-width characters followed by 》，
      // still pass, although the whole line is 36 wide.
      double w = 0;
      for (char32_t c : body) w += c < 0x80 ? 0.5 : 1.0;
      EXPECT_LE(w, kLineWidth) << line;
      if (wrapped && i + 1 < paragraph.size()) {
        // A broken line is full: the next one would not have fitted anything more.
        EXPECT_GE(width(line), kLineWidth - 4) << "short line inside a paragraph: " << line;
        const std::u32string next = decode(paragraph[i + 1]);
        EXPECT_FALSE(isClosingMark(next.front())) << "line starts with a closing mark: " << paragraph[i + 1];
        const bool digitsSplit = chars.back() >= U'0' && chars.back() <= U'9' && next.front() >= U'0' &&
                                 next.front() <= U'9';
        EXPECT_FALSE(digitsSplit) << "number split across: " << line;
      }
    }
  }
}

TEST_F(RegulationText, EndsWithTheLastArticle) {
  ASSERT_FALSE(text_.empty());
  EXPECT_FALSE(text_.ends_with("\n\n"));
  ASSERT_FALSE(lines_.empty());
  // At 22 units the last article fits on one line, so the last line holds all of it, indent
  // included.
  EXPECT_EQ(lines_.back(), "　　第五十六条　本办法自2007年4月1日起施行。");
}

}  // namespace
