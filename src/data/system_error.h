#pragma once
// The system's reason for a call that failed, in Chinese, for the messages
// that name a file ("无法写入 FILE：磁盘空间不足"): the conditions a user can
// do something about have words of their own, any other one its number.
#include <string>
#include <system_error>

namespace tallivo::data {

// An errno value.
std::string SystemErrorText(int error);
// An error code of the standard library (std::filesystem and the like; on
// Windows the system's codes, which the library maps to the same
// conditions).
std::string SystemErrorText(const std::error_code& error);

}  // namespace tallivo::data
