#pragma once
// Loads the print module (sheet/print_module.h) the first time a sheet is
// saved or printed. Without the module (a broken installation) saving and
// printing end in the error box with kNoPrintModule.
#include <QString>

#include "core/sheet.h"
#include "sheet/print_module.h"

namespace tallivo::ui::print {

inline constexpr const char* kNoPrintModule =
    "找不到计算书模块 tallivo_print，无法保存或打印计算书";

// sheet::SavePdf through the module.
bool SavePdf(const Sheet& sheet, const QString& path, QString* error);
// The sheet on a printer that `set_up` sets up: 1 printed, 0 cancelled, -1
// the printer could not be used.
int PrintSheet(const Sheet& sheet, TallivoPrintSetUp set_up, void* context);
// The system's print dialog; true when accepted.
bool RunPrintDialog(QWidget* parent, QPrinter& printer);

}  // namespace tallivo::ui::print
