// The print module's entry points (print_module.h).
#include "sheet/print_module.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include "sheet/sheet_document.h"

extern "C" Q_DECL_EXPORT bool tallivo_print_save_pdf(const tallivo::Sheet& sheet,
                                                     const QString& path, QString* error) {
  return tallivo::sheet::SavePdf(sheet, path, error);
}

extern "C" Q_DECL_EXPORT int tallivo_print_sheet(const tallivo::Sheet& sheet,
                                                 TallivoPrintSetUp set_up, void* context) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(QString::fromStdString(sheet.title));
  // The set-up sees the A4 size and the title already in place and may change the printer; a false
  // answer ends here, before anything is painted.
  if (!set_up(context, printer)) return 0;
  // An invalid printer, failed painting and a printer left in its error state all come out as -1.
  return tallivo::sheet::Print(sheet, &printer) ? 1 : -1;
}

extern "C" Q_DECL_EXPORT bool tallivo_print_dialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  // exec() blocks until the dialog closes; the choices land in the caller's `printer`.
  return dialog.exec() == QDialog::Accepted;
}
