#include "sheet/sheet_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTextTableFormat>
#include <filesystem>
#include <string_view>

#include "core/input_text.h"
#include "data/replace_file.h"
#include "sheet/faces.h"

// The resolution QTextDocument's layout measures its formats in (the
// screen's; 96 without one).
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace tallivo::sheet {
namespace {

// Marks on blocks for the pagination: the heading of a sheet's last
// section, and its closing remark.
constexpr int kLastHeadingState = 1;
constexpr int kRemarkState = 2;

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

QTextTableFormat RuledTable(const QList<QTextLength>& widths) {
  QTextTableFormat table_format;
  table_format.setBorder(1);
  table_format.setBorderBrush(QColor(96, 96, 96));
  table_format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  table_format.setBorderCollapse(true);
  table_format.setCellPadding(4);
  table_format.setCellSpacing(0);
  table_format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  table_format.setColumnWidthConstraints(widths);
  return table_format;
}

void AddItems(QTextCursor& cursor, const std::vector<SheetItem>& items) {
  QTextTable* table =
      cursor.insertTable(static_cast<int>(items.size()), 2,
                         RuledTable({QTextLength(QTextLength::PercentageLength, 44),
                                     QTextLength(QTextLength::PercentageLength, 56)}));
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

// A table of the report (the segments of a result): the heading row in the
// Hei face, the figures of the last column to the right, the note under it.
void AddTable(QTextCursor& cursor, const SheetTable& sheet_table) {
  cursor.insertBlock(Block(Qt::AlignLeft, 2));
  const int columns = static_cast<int>(sheet_table.columns.size());
  // Rate, from, to, span, amount: the dates and the span need the room.
  QList<QTextLength> widths;
  const qreal shares[] = {20, 21, 21, 19, 19};
  for (int c = 0; c < columns; ++c) {
    widths.append(QTextLength(QTextLength::PercentageLength, c < 5 ? shares[c] : 100.0 / columns));
  }
  QTextTable* table = cursor.insertTable(static_cast<int>(sheet_table.rows.size()) + 1, columns,
                                         RuledTable(widths));
  QTextTableFormat format = table->format();
  format.setHeaderRowCount(1);  // repeated on the next page
  table->setFormat(format);
  const QTextCharFormat heading_face = Face(HeiFamilies(), 9.5);
  const QTextCharFormat cell_face = Face(SongFamilies(), 9.5);
  auto put = [&](int row, int column, const std::string& text, const QTextCharFormat& face) {
    QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
    if (column == columns - 1) cell.setBlockFormat(Block(Qt::AlignRight));
    cell.insertText(Text(text), face);
  };
  for (int c = 0; c < columns; ++c) put(0, c, sheet_table.columns[c], heading_face);
  for (int r = 0; r < static_cast<int>(sheet_table.rows.size()); ++r) {
    const auto& row = sheet_table.rows[r];
    for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
      put(r + 1, c, row[c], cell_face);
    }
  }
  cursor.movePosition(QTextCursor::End);
  if (!sheet_table.note.empty()) {
    cursor.insertBlock(Block(Qt::AlignLeft, 2, 4));
    cursor.insertText(Text(sheet_table.note), Face(SongFamilies(), 9));
  }
}

// The report lines with their tables between them.
void AddReportLines(QTextCursor& cursor, const SheetSection& section) {
  const QTextCharFormat line_face = Face(SongFamilies(), 10.5);
  auto table = section.tables ? section.tables->begin() : std::vector<SheetTable>::const_iterator();
  auto tables_before = [&](std::size_t line) {
    for (; section.tables && table != section.tables->end() && table->after_line <= line; ++table) {
      AddTable(cursor, *table);
    }
  };
  for (std::size_t i = 0; i < section.lines->size(); ++i) {
    tables_before(i);
    // Blanks lead the report lines as on the page; they are kept.
    cursor.insertBlock(Block(Qt::AlignLeft));
    cursor.insertText(Text((*section.lines)[i]), line_face);
  }
  tables_before(section.lines->size());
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
  // The case the sheet belongs to, those fields given, under the title.
  for (const SheetItem& field : CaseFieldItems(sheet.case_fields)) {
    cursor.insertBlock(Block(Qt::AlignLeft, 0, 1));
    cursor.insertText(Text(field.label) + "：", Face(HeiFamilies(), 10.5));
    cursor.insertText(Text(field.value), Face(SongFamilies(), 10.5));
  }
  cursor.insertBlock(Block(Qt::AlignRight, 0, 4));
  cursor.insertText("制作日期：" + Text(sheet.made), Face(SongFamilies(), 10.5));

  const QTextCharFormat heading_face = Face(HeiFamilies(), 12, true);
  const QTextCharFormat line_face = Face(SongFamilies(), 10.5);
  const std::vector<SheetSection> sections = SheetSections(sheet);
  for (const SheetSection& section : sections) {
    cursor.insertBlock(Block(Qt::AlignLeft, 10, 4));
    if (&section == &sections.back()) cursor.block().setUserState(kLastHeadingState);
    cursor.insertText(Text(section.heading), heading_face);
    if (section.has_rows()) {
      cursor.insertBlock(Block(Qt::AlignLeft));
      AddItems(cursor, section.rows);
    } else if (section.tables != nullptr) {
      AddReportLines(cursor, section);
    } else {
      for (const std::string& line : *section.lines) {
        cursor.insertBlock(Block(Qt::AlignLeft));
        cursor.insertText(Text(line), line_face);
      }
    }
  }
  cursor.insertBlock(Block(Qt::AlignLeft, 14));
  cursor.block().setUserState(kRemarkState);
  cursor.insertText(Text(sheet.remark), Face(SongFamilies(), 10.5, true));
}

// The document laid out in the pages of `device`, 2 cm around the text. A
// sheet whose closing remark would open a page alone gets its last section
// (the basis) moved to that page as well.
void LayOutPages(QTextDocument& document, QPagedPaintDevice& device) {
  document.documentLayout()->setPaintDevice(&device);
  QTextFrameFormat root = document.rootFrame()->frameFormat();
  // In the layout's units, which it scales to the device.
  root.setLeftMargin(2 / 2.54 * qt_defaultDpiX());
  root.setRightMargin(2 / 2.54 * qt_defaultDpiX());
  root.setTopMargin(2 / 2.54 * qt_defaultDpiY());
  root.setBottomMargin(2 / 2.54 * qt_defaultDpiY());
  document.rootFrame()->setFrameFormat(root);
  const QSizeF page(device.width(), device.height());
  document.setPageSize(page);

  // The page of a block's first line: the layout moves a line that would
  // cross the foot of a page to the next one, the block's top staying where
  // it was.
  auto page_of = [&](const QTextBlock& block) {
    document.documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    const qreal top =
        layout->position().y() + (layout->lineCount() > 0 ? layout->lineAt(0).y() : 0);
    return static_cast<int>(top / page.height());
  };
  QTextBlock last_heading;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.userState() == kLastHeadingState) last_heading = block;
    if (block.userState() != kRemarkState || !last_heading.isValid()) continue;
    const int remark_page = page_of(block);
    if (page_of(block.previous()) == remark_page || page_of(last_heading) != remark_page - 1) {
      continue;
    }
    QTextBlockFormat format = last_heading.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(last_heading).setBlockFormat(format);
  }
}

// Paints the pages of a document laid out by LayOutPages, each with its
// number at the foot on the right. False when the device cannot be painted on.
bool PaintPages(const QTextDocument& document, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QSizeF page = document.pageSize();
  QFont number_font;
  number_font.setFamilies(SongFamilies());
  number_font.setPointSizeF(10.5);
  const qreal margin = 2 / 2.54 * device.logicalDpiX();
  for (int i = 0; i < document.pageCount(); ++i) {
    if (i > 0 && !device.newPage()) return false;
    painter.save();
    painter.translate(0, -i * page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, i * page.height(), page.width(), page.height());
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    painter.setFont(QFont(number_font, &device));
    const QRectF foot(0, page.height() - margin, page.width() - margin, margin / 2);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QString::number(i + 1));
  }
  return painter.end();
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
    if (error) *error = "无法保存 " + QString::fromStdString(Printable(path.toStdString())) + "：" + why;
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
    const std::unique_ptr<QTextDocument> document = SheetDocument(sheets);
    LayOutPages(*document, writer);
    if (!PaintPages(*document, writer)) return fail("无法生成 PDF");
  }
  // Written as every file of the program is (data::ReplaceFile): no device,
  // pipe or folder is replaced, a read-only file or folder is left alone, a
  // link is written through; the bytes go to a file beside the target that
  // is checked whole on the disk before it takes the target's place, and a
  // refusal says why in Chinese.
  try {
    data::ReplaceFile(std::filesystem::path(path.toStdU16String()),
                      std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
  } catch (const data::FileWriteError& e) {
    return fail(QString::fromStdString(e.reason()));
  }
  return true;
}

bool SavePdf(const Sheet& sheet, const QString& path, QString* error) {
  return SavePdf(std::vector<Sheet>{sheet}, path, error);
}

bool Print(const Sheet& sheet, QPrinter* printer) {
  if (printer == nullptr || !printer->isValid()) return false;
  printer->setDocName(Text(sheet.title));
  const std::unique_ptr<QTextDocument> document = SheetDocument({sheet});
  LayOutPages(*document, *printer);
  if (!PaintPages(*document, *printer)) return false;
  return printer->printerState() != QPrinter::Error;
}

}  // namespace tallivo::sheet
