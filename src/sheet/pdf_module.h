#pragma once
// The interface of tallivo-calc's sheet writer: the calculation sheets as an
// A4 PDF file (sheet_document.h), built as a module of its own that
// tallivo-calc loads the first time it writes a sheet (cli/sheet_output.h).
// Linked into the program, Qt Gui and Qt Print Support would be loaded by
// every command. No Qt type crosses it: the program has no Qt.
#include <string>
#include <vector>

#include "core/sheet.h"

extern "C" {

// Writes the sheets as one A4 PDF file at `path` (UTF-8), whole or not at
// all; false with the reason in `error` on failure. Makes the module's
// QGuiApplication (on the platform of pdf_platform.h unless QT_QPA_PLATFORM
// names one) the first time.
using TallivoPdfWrite = bool (*)(const std::vector<tallivo::Sheet>& sheets, const char* path,
                                 std::string* error);
}

inline constexpr const char* kTallivoPdfModule = "tallivo_pdf";
inline constexpr const char* kTallivoPdfWrite = "tallivo_pdf_write";
