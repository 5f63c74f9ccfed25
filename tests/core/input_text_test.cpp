#include "core/input_text.h"

#include <gtest/gtest.h>

#include <string>


namespace tallivo {
namespace {

using namespace std::string_literals;

TEST(Printable, EscapesWhatAMessageCannotShow) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"（2026）京0105执123号", "（2026）京0105执123号"},
      {"a\tb\r\nc", "a\\tb\\r\\nc"},
      {"10\0x"s, "10\\x00x"},
      {"\x1b[1m\x7f", "\\x1b[1m\\x7f"},
      {"\xc2\x85", "\\u0085"},                                 // C1
      {"\xe2\x80\xae" "321\xe2\x80\xac", "\\u202e321\\u202c"},  // bidi
      {"a\xe2\x80\x8b" "b\xef\xbb\xbf", "a\\u200bb\\ufeff"},    // zero-width
      {"\xff\xe4\xb8", "\\xff\\xe4\\xb8"},                      // not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

// A message quotes at most 40 characters of an input, escaped, whatever the
// input is made of.
TEST(Excerpt, FortyCharactersAtMost) {
  const std::string forty(40, '7');
  EXPECT_EQ(Excerpt(forty), forty);
  EXPECT_EQ(Excerpt(forty + "8"), forty + "…");
  std::string chinese;
  for (int i = 0; i < 50; ++i) chinese += "执";
  std::string forty_chinese;
  for (int i = 0; i < 40; ++i) forty_chinese += "执";
  EXPECT_EQ(Excerpt(chinese), forty_chinese + "…");
  EXPECT_EQ(Quoted("abc"), "“abc”");
  EXPECT_EQ(Excerpt("1\0002"s), "1\\x002");
  // Bytes that are no characters count one each and come out escaped.
  for (const std::string& junk :
       {std::string(1 << 20, '\x80'), std::string(1 << 20, '\xff'), std::string(1 << 20, '\0')}) {
    const std::string shown = Excerpt(junk);
    EXPECT_EQ(shown.size(), 40 * 4 + std::string("…").size()) << shown;
  }
}

// What may not go on a sheet: text that would read otherwise than typed.
TEST(SheetTextFault, RefusesWhatReadsOtherwise) {
  const struct {
    std::string text;
    std::optional<std::string> fault;
  } cases[] = {
      {"（2026）京0105执123号", std::nullopt},
      {"北京市朝阳区人民法院", std::nullopt},
      {"Müller & Söhne GmbH", std::nullopt},
      {"张三\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9", std::nullopt},  // 👨‍👩: joined emoji
      {"\xf0\x9f\x91\x81\xef\xb8\x8f\xe2\x80\x8d\xf0\x9f\x97\xa8", std::nullopt},  // 👁️‍🗨
      {"（2026）京0105执\xe2\x80\xae" "321\xe2\x80\xac号",
       "含有改变文字方向的控制字符（U+202E）"},
      {"\xe2\x80\x8f" "123", "含有改变文字方向的控制字符（U+200F）"},
      {"\xe2\x81\xa6" "123", "含有改变文字方向的控制字符（U+2066）"},
      {"\xd8\x9c" "123", "含有改变文字方向的控制字符（U+061C）"},
      {"123\xc2\x80", "含有换行或控制字符"},
      {"123\xc2\x9f", "含有换行或控制字符"},
      {"1\n2", "含有换行或控制字符"},
      {"1\0" "2"s, "含有换行或控制字符"},
      {"京0105\xe2\x80\x8b执", "含有不占位置的字符（U+200B）"},
      {"京\xe2\x80\x8c", "含有不占位置的字符（U+200C）"},
      {"京\xe2\x81\xa0", "含有不占位置的字符（U+2060）"},
      {"\xef\xbb\xbf京", "含有不占位置的字符（U+FEFF）"},
      {"京\xe2\x80\x8d" "执", "含有不占位置的字符（U+200D）"},  // a joiner between no emoji
      {"\xf0\x9f\x91\xa8\xe2\x80\x8d", "含有不占位置的字符（U+200D）"},
      {"京\xff执", "不是有效的UTF-8文本"},
      {"\xe4\xb8", "不是有效的UTF-8文本"},
      {"\xc0\xae", "不是有效的UTF-8文本"},
  };
  for (const auto& c : cases) EXPECT_EQ(SheetTextFault(c.text), c.fault) << Printable(c.text);
}

}  // namespace
}  // namespace tallivo
