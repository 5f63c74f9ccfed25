#pragma once
// Calculation sheets written by tallivo-calc (--pdf, batch --pdf-dir). The
// Qt side stays behind this header, in the sheet writer module that
// WriteSheetPdf loads the first time (sheet_output_module.cpp): plain
// commands never load it.
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/sheet.h"

namespace tallivo::cli {

// Writes the sheets as one A4 PDF file at `path`, whole or not at all.
// Returns the empty text on success, else why the file could not be written
// (also when the sheet writer is missing or does not load: then nothing is
// written).
std::string WriteSheetPdf(const std::vector<Sheet>& sheets, const std::string& path);

}  // namespace tallivo::cli
