#pragma once
// The platform's side of tallivo-calc's sheet writer (pdf_module.cpp): the Qt
// platform its QGuiApplication starts on, the one whose fonts the sheet
// embeds, and no dialog of the system's while it runs, so that a script or
// a scheduled task never waits on a click (pdf_platform_posix.cpp,
// pdf_platform_windows.cpp).
namespace tallivo::sheet {

// The platform plugin of the sheets unless QT_QPA_PLATFORM names one:
// "offscreen" on Linux, which needs no display and takes the fonts from
// fontconfig; "windows" on Windows, which has the system's fonts (宋体,
// 黑体) and shows nothing but the windows a program makes (Windows'
// offscreen plugin reads only Qt's own font folder, and the Chinese text
// would come out as empty boxes).
const char* SheetPlatform();

// From now on the system shows no box of its own for a program that fails
// or a file it cannot open. Nothing to do on POSIX.
void QuietSystemDialogs();

}  // namespace tallivo::sheet
