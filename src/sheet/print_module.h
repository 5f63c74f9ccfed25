#pragma once
// The interface of the print module: the calculation sheets on paper
// (sheet_document.h: the PDF file, the printer and the print dialog) built
// as a library of its own, which the window loads the first time a sheet is
// saved or printed. Linked into the program, Qt Print Support and the print
// system's client behind it would be loaded at every start. tallivo-calc
// has a module of its own without widgets and without Qt types across
// (pdf_module.h).
#include <QtGlobal>

#include "core/sheet.h"

QT_BEGIN_NAMESPACE
class QPrinter;
class QString;
class QWidget;
QT_END_NAMESPACE

extern "C" {

// sheet::SavePdf: the sheet as an A4 PDF file at `path`, whole or not at
// all; false with the reason in `error` on failure.
using TallivoPrintSavePdf = bool (*)(const tallivo::Sheet& sheet, const QString& path,
                                     QString* error);
// Sets up the printer (the print dialog, or a test's answer); false when the
// user cancelled.
using TallivoPrintSetUp = bool (*)(void* context, QPrinter& printer);
// Makes an A4 printer at high resolution named after the sheet's title,
// hands it to `set_up` and prints the sheet on it: 1 printed, 0 cancelled in
// the set-up, -1 the printer could not be used.
using TallivoPrintSheet = int (*)(const tallivo::Sheet& sheet, TallivoPrintSetUp set_up,
                                  void* context);
// The system's print dialog for `printer`; true when the user accepted it.
using TallivoPrintDialog = bool (*)(QWidget* parent, QPrinter& printer);
}

inline constexpr const char* kTallivoPrintSavePdf = "tallivo_print_save_pdf";
inline constexpr const char* kTallivoPrintSheet = "tallivo_print_sheet";
inline constexpr const char* kTallivoPrintDialog = "tallivo_print_dialog";
