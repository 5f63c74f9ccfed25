#pragma once
// Text from outside (typed, pasted, given as an argument, read from a file)
// where the program shows it again: quoted in a message, where it is escaped
// and cut to a short excerpt, so that a message stays one readable line
// whatever the input; and on a calculation sheet, where only text that reads
// as it was typed may go.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallivo {

// The length of the well-formed UTF-8 at the start of `s` (no overlong
// forms, no surrogates, nothing above U+10FFFF). `truncated` tells whether it
// stopped at a sequence that is sound so far but cut off by the end of `s`.
std::size_t ValidUtf8Prefix(std::string_view s, bool& truncated);

// `text` safe to show in a message or on a terminal: control characters (C0,
// DEL, C1), the characters that change the direction of text or take no
// room (U+061C, U+200B … U+200F, U+202A … U+202E, U+2060, U+2066 … U+2069,
// U+FEFF) and bytes that are not UTF-8 written as \t, \n, \r, \xNN, \u00NN
// or \uNNNN; other text, Chinese included, unchanged. A NUL is \x00, so a
// message keeps what follows it.
std::string Printable(std::string_view text);

// The most characters of an input a message quotes.
inline constexpr std::size_t kExcerptChars = 40;

// The input as a message shows it: its first kExcerptChars characters,
// Printable, and "…" when there is more. Only those characters are looked
// at, however long the input.
std::string Excerpt(std::string_view text);

// The excerpt between Chinese quotes: “abc”.
std::string Quoted(std::string_view text);

// Why a text may not go on a sheet, to follow its field's name ("含有换行或
// 控制字符"), or nothing: bytes that are not UTF-8; a control character (C0,
// DEL, C1: U+0080 … U+009F); a character that changes the direction of the
// text around it (U+061C, U+200E, U+200F, U+202A … U+202E, U+2066 … U+2069),
// which would show "（2026）京0105执123号" as "号321执5010京（6202）"; or one that
// takes no room (U+200B, U+200C, U+2060, U+FEFF, and U+200D other than
// between two emoji, where it joins them into one).
std::optional<std::string> SheetTextFault(std::string_view text);

}  // namespace tallivo
