#pragma once
// The system's reasons in Chinese: every error the program shows or prints
// that comes from the system (a file that cannot be read or written, a full
// disk, a missing folder) names it in the user's language, in the window
// and on the command line alike, rather than in the C library's English.
// One table, for every platform: the Windows side maps its errors to these
// numbers first (data/utf8_path_windows.h).
#include <string>

namespace tallivo::data {

// The reason of an errno value ("磁盘空间已满"); one the table does not
// know is "系统错误（错误码 N）".
std::string SystemErrorText(int error);

}  // namespace tallivo::data
