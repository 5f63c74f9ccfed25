/*
 * Forwards saving, printing and the print dialog to functions of a separately loaded module. Each
 * wrapper goes through LoadedModule, which loads on first use and throws when the module is
 * missing.
 */
#include "ui/print_loader.h"

#include <stdexcept>
#include <vector>

#include "ui/module_loader.h"

namespace tallivo::ui::print {
namespace {

struct Module {
  TallivoPrintSavePdf save_pdf = nullptr;
  TallivoPrintSheet print = nullptr;
  TallivoPrintDialog dialog = nullptr;
};

// The module, or the error that it is missing.
const Module& LoadedModule() {
  // A static local is initialised once, so a failed load is remembered too: later calls throw
  // again without another attempt.
  static const Module module = [] {
    const std::vector<QFunctionPointer> functions =
        LoadModule("tallivo_print", TALLIVO_PRINT_BUILD_DIR,
                   {kTallivoPrintSavePdf, kTallivoPrintSheet, kTallivoPrintDialog});
    if (functions.empty()) return Module{};
    // The functions are taken in the order in which the names were passed, so the two lists must
    // change together.
    return Module{reinterpret_cast<TallivoPrintSavePdf>(functions[0]),
                  reinterpret_cast<TallivoPrintSheet>(functions[1]),
                  reinterpret_cast<TallivoPrintDialog>(functions[2])};
  }();
  // The three pointers are filled together or not at all, so one stands for them.
  if (module.save_pdf == nullptr) throw std::runtime_error(kNoPrintModule);
  return module;
}

}  // namespace

bool SavePdf(const Sheet& sheet, const QString& path, QString* error) {
  return LoadedModule().save_pdf(sheet, path, error);
}

int PrintSheet(const Sheet& sheet, TallivoPrintSetUp set_up, void* context) {
  return LoadedModule().print(sheet, set_up, context);
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer) {
  return LoadedModule().dialog(parent, printer);
}

}  // namespace tallivo::ui::print
