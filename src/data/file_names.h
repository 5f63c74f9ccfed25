#pragma once
// A text made safe as the name of a file on Linux and on Windows: the batch's
// sheets named by their 编号, the ledger's case files by their 案号.
#include <cstddef>
#include <string>
#include <string_view>

namespace tallivo::data {

// `text` (UTF-8) as the stem of a file name: path separators, the characters
// Windows refuses (: * ? " < > |) and control characters become "_", dots
// and blanks at either end go (Windows drops them at the end; a leading dot
// hides a file), at most `max_bytes` bytes are kept (never half a
// character), and a name Windows keeps for a device (CON, NUL, COM1 …) gets
// a "_" in front. Empty when nothing is left.
std::string SafeFileStem(std::string_view text, std::size_t max_bytes);

// Names that differ in the case of Latin letters only are the same file on
// Windows and macOS: the name with those letters in lower case.
std::string FoldedFileName(std::string name);

}  // namespace tallivo::data
