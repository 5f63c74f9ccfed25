/*
 * Holds the half of file reading that does not depend on the platform: the bounded loop over a
 * platform's read callback, the making of refusals, and their texts.
 */
#include "data/read_file.h"

#include <cerrno>

#include "data/read_file_platform.h"
#include "data/system_error_text.h"

namespace tallivo::data {

namespace platform {

FileContent Refused(ReadRefusal refusal, int error) {
  FileContent result;
  result.refusal = refusal;
  // A refusal never carries error 0, so the text made from it has a reason to name.
  result.error = error != 0 ? error : EIO;
  return result;
}

FileContent ReadWithinLimit(const ReadSome& read_some) {
  FileContent result;
  char buf[1 << 16];
  for (;;) {
    int error = 0;
    const long long n = read_some(buf, sizeof buf, error);
    if (n < 0) return Refused(ReadRefusal::kUnreadable, error);
    if (n == 0) break;
    result.text.append(buf, static_cast<std::size_t>(n));
    // Checked after each append: exactly 1,048,576 bytes pass, one more is refused, and the text
    // gathered so far is dropped with `result`.
    if (result.text.size() > static_cast<std::size_t>(kMaxFileBytes))
      return Refused(ReadRefusal::kTooLarge, EFBIG);
  }
  return result;
}

}  // namespace platform

std::string ReadProblemText(const FileContent& file) {
  std::string text = ReadRefusalText(file.refusal);
  if (file.refusal == ReadRefusal::kUnreadable) {
    text += "：" + SystemErrorText(file.error);
  }
  return text;
}

const char* ReadRefusalText(ReadRefusal refusal) {
  switch (refusal) {
    case ReadRefusal::kNone:
      return "";
    case ReadRefusal::kMissing:
      return "文件不存在";
    case ReadRefusal::kNotRegularFile:
      return "不是普通文件（设备、管道或文件夹）";
    case ReadRefusal::kTooLarge:
      return "文件超过 1 MiB";
    case ReadRefusal::kUnreadable:
      return "无法读取";
  }
  // Reached only by a value outside the enum; without a default, compilers can warn of a missing
  // case.
  return "";
}

}  // namespace tallivo::data
