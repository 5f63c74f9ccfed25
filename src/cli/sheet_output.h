#pragma once
// Calculation sheets written by tallivo-calc (--pdf, batch --pdf-dir). The
// Qt side stays behind this header: plain commands never start it.
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/sheet.h"

namespace tallivo::cli {

// Writes the sheets as one A4 PDF file at `path`, whole or not at all.
// Returns the empty text on success, else why the file could not be written.
std::string WriteSheetPdf(const std::vector<Sheet>& sheets, const std::string& path);

}  // namespace tallivo::cli
