#pragma once
// UTF-8 text as UTF-16, for the Win32 calls (bytes that are not UTF-8 come
// out as U+FFFD), and back, and the Win32 errors of files as errno values:
// for the files of the Windows side
// (*_windows.cpp), in utf8_path_windows.cpp. <windows.h> stays out of this
// header: its macros (ReplaceFile, CreateFile…) would rename the program's
// own functions.
#include <string>
#include <string_view>

namespace tallivo::data {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The errno value of a Win32 error of a file (GetLastError()), for the
// reasons of system_error_text.h: EIO for one without a counterpart.
int ErrnoOfWindowsError(unsigned long error);

}  // namespace tallivo::data
