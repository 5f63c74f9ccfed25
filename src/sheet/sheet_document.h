#pragma once
// A calculation sheet on paper. The layout is a QTextDocument: the title in
// the Hei face, the date it was made, then the sections of the sheet (label
// and value tables, report lines kept as the page writes them, blanks
// included) and the closing remark, in the Song face; CJK fonts are embedded
// in the PDF. Needs a QGuiApplication.
#include <QString>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "core/sheet.h"

class QPrinter;

namespace tallivo::sheet {

// The sheets one after another, each from a new page.
std::unique_ptr<QTextDocument> SheetDocument(const std::vector<Sheet>& sheets);

// Writes the sheets as one A4 PDF file. The file appears whole or not at all:
// it is written to a temporary file in the target directory and renamed over
// `path` at the end; on any failure the temporary file is removed, an older
// file at `path` is left as it was, and `error` (when given) says why.
bool SavePdf(const std::vector<Sheet>& sheets, const QString& path, QString* error = nullptr);
bool SavePdf(const Sheet& sheet, const QString& path, QString* error = nullptr);

// Prints the sheet on the printer the caller set up (from QPrintDialog, or a
// QPrinter with PdfFormat and an output file). False when the printer
// cannot be used.
bool Print(const Sheet& sheet, QPrinter* printer);

}  // namespace tallivo::sheet
