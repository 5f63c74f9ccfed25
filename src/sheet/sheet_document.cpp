#include "sheet/sheet_document.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableFormat>
#include <cerrno>

#include "data/replace_file.h"
#include "sheet/faces.h"

namespace tallivo::sheet {
namespace {

QTextCharFormat Face(const QStringList& families, qreal points, bool bold = false) {
  QTextCharFormat format;
  format.setFontFamilies(families);
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  return format;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QTextBlockFormat Block(Qt::Alignment alignment, qreal top = 0, qreal bottom = 0) {
  QTextBlockFormat format;
  format.setAlignment(alignment);
  format.setTopMargin(top);
  format.setBottomMargin(bottom);
  return format;
}

void AddItems(QTextCursor& cursor, const std::vector<SheetItem>& items) {
  QTextTableFormat table_format;
  table_format.setBorder(1);
  table_format.setBorderBrush(QColor(96, 96, 96));
  table_format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  table_format.setBorderCollapse(true);
  table_format.setCellPadding(4);
  table_format.setCellSpacing(0);
  table_format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  table_format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 44),
                                          QTextLength(QTextLength::PercentageLength, 56)});
  QTextTable* table = cursor.insertTable(static_cast<int>(items.size()), 2, table_format);
  const QTextCharFormat label_face = Face(HeiFamilies(), 10.5);
  const QTextCharFormat value_face = Face(SongFamilies(), 10.5);
  for (int row = 0; row < static_cast<int>(items.size()); ++row) {
    QTextCursor label = table->cellAt(row, 0).firstCursorPosition();
    label.insertText(Text(items[row].label), label_face);
    QTextCursor value = table->cellAt(row, 1).firstCursorPosition();
    value.insertText(Text(items[row].value), value_face);
  }
  cursor.movePosition(QTextCursor::End);
}

void AddSheet(QTextCursor& cursor, const Sheet& sheet, bool first) {
  QTextBlockFormat title_block = Block(Qt::AlignHCenter, 0, 6);
  if (!first) title_block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  if (first) {
    cursor.setBlockFormat(title_block);
  } else {
    cursor.insertBlock(title_block);
  }
  cursor.insertText(Text(sheet.title), Face(HeiFamilies(), 18, true));
  cursor.insertBlock(Block(Qt::AlignRight, 0, 4));
  cursor.insertText("制作日期：" + Text(sheet.made), Face(SongFamilies(), 10.5));

  const QTextCharFormat heading_face = Face(HeiFamilies(), 12, true);
  const QTextCharFormat line_face = Face(SongFamilies(), 10.5);
  for (const SheetSection& section : SheetSections(sheet)) {
    cursor.insertBlock(Block(Qt::AlignLeft, 10, 4));
    cursor.insertText(Text(section.heading), heading_face);
    if (section.items) {
      cursor.insertBlock(Block(Qt::AlignLeft));
      AddItems(cursor, *section.items);
    } else {
      for (const std::string& line : *section.lines) {
        // Blanks lead the report lines as on the page; they are kept.
        cursor.insertBlock(Block(Qt::AlignLeft));
        cursor.insertText(Text(line), line_face);
      }
    }
  }
  cursor.insertBlock(Block(Qt::AlignLeft, 14));
  cursor.insertText(Text(sheet.remark), Face(SongFamilies(), 10.5, true));
}

}  // namespace

std::unique_ptr<QTextDocument> SheetDocument(const std::vector<Sheet>& sheets) {
  auto document = std::make_unique<QTextDocument>();
  QFont font;
  font.setFamilies(SongFamilies());
  font.setPointSizeF(10.5);
  document->setDefaultFont(font);
  if (!sheets.empty()) document->setMetaInformation(QTextDocument::DocumentTitle, Text(sheets[0].title));
  QTextCursor cursor(document.get());
  bool first = true;
  for (const Sheet& sheet : sheets) {
    AddSheet(cursor, sheet, first);
    first = false;
  }
  return document;
}

bool SavePdf(const std::vector<Sheet>& sheets, const QString& path, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = "无法保存 " + path + "：" + why;
    return false;
  };
  // The PDF is made in memory (a few dozen KB a page) and written in one
  // piece, so that every byte is accounted for: the PDF engine does not look
  // at what its device's write() returns, and a short write (a full disk, a
  // size limit) would otherwise go unseen.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator("Tallivo");
    if (!sheets.empty()) writer.setTitle(Text(sheets[0].title));
    SheetDocument(sheets)->print(&writer);
  }
  // The rule of every file the program writes: no device, pipe or folder is
  // replaced, a read-only file or folder is left alone, a link is written
  // through to the file it leads to.
  const data::WriteTarget target = data::CheckWriteTarget(path.toStdU16String());
  if (target.refusal != data::WriteRefusal::kNone) {
    return fail(QString::fromUtf8(data::WriteRefusalText(target.refusal)));
  }
  // QSaveFile writes beside the target and renames at commit(); without the
  // commit it removes its temporary file. The last 16 KB sit in its write
  // buffer, and commit() flushes them without looking at the result, so the
  // flush comes first.
  QSaveFile file(QString::fromStdU16String(target.file.u16string()));
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  if (file.write(pdf) != pdf.size() || !file.flush() || file.error() != QFileDevice::NoError) {
    const QString why = qt_error_string(errno);
    file.cancelWriting();
    return fail(why);
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

bool SavePdf(const Sheet& sheet, const QString& path, QString* error) {
  return SavePdf(std::vector<Sheet>{sheet}, path, error);
}

bool Print(const Sheet& sheet, QPrinter* printer) {
  if (printer == nullptr || !printer->isValid()) return false;
  printer->setDocName(Text(sheet.title));
  SheetDocument({sheet})->print(printer);
  return printer->printerState() != QPrinter::Error;
}

QString PlainText(const Sheet& sheet) { return Text(SheetPlainText(sheet)); }

}  // namespace tallivo::sheet
