/*
 * Converts between the document's block lists and a QTextDocument, in both directions, and writes
 * ODF through it. Fill writes the blocks with one cursor as paragraphs and QTextTables. Values the
 * text document has no place for, namely the table id, the exact line spacing, page-number fields
 * and every cell attribute, ride in user properties of the formats, and Read takes them back from
 * there. FillAll joins the header, body and footer into one flow, which is what WriteOdt saves, so
 * that file holds them as ordinary text with no separate header or footer.
 */
#include "platform/DocumentText.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>

#include "platform/SafeSave.h"

namespace DocumentText {

namespace {

// Twips to the text document's units (pixels at 96 per inch).
constexpr double TwipsPerUnit = 15.0;
// Properties of the text formats that carry what the text document has no place for.
constexpr int TableIdProperty = QTextFormat::UserProperty + 1;
constexpr int LineSpacingProperty = QTextFormat::UserProperty + 2;
constexpr int PageNumberProperty = QTextFormat::UserProperty + 3;
// Cell attribute n is kept under CellAttributeBase + n; readTable takes back only keys strictly
// between the base and base + 100, that is, attributes 1 to 99.
constexpr int CellAttributeBase = QTextFormat::UserProperty + 100;  // + attribute number

// A size of 0 or below is written as 10 points.
QTextCharFormat charFormat(const DocCharFormat& f) {
    QTextCharFormat c;
    c.setFontFamilies({f.fontName});
    c.setFontPointSize(f.fontSize > 0 ? f.fontSize : 10);
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    return c;
}

// Family and size keep the fallback's values when the text format has none. Any weight from
// DemiBold up reads as bold, so demi-bold text comes back bold.
DocCharFormat docFormat(const QTextCharFormat& c, const DocCharFormat& fallback) {
    DocCharFormat f = fallback;
    const QStringList families = c.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) f.fontName = families.first();
    if (c.hasProperty(QTextFormat::FontPointSize) && c.fontPointSize() > 0) f.fontSize = c.fontPointSize();
    f.bold = c.fontWeight() >= QFont::DemiBold;
    f.italic = c.fontItalic();
    f.underline = c.fontUnderline();
    return f;
}

Qt::Alignment qtAlignment(int a) {
    switch (a) {
        case 1:
            return Qt::AlignRight;
        case 2:
            return Qt::AlignHCenter;
        case 3:
            return Qt::AlignJustify;
        default:
            return Qt::AlignLeft;
    }
}

// The bits are tested in this order, so an alignment carrying several of them resolves to right
// before centre, and centre before justified.
int docAlignment(Qt::Alignment a) {
    if (a & Qt::AlignRight) return 1;
    if (a & Qt::AlignHCenter) return 2;
    if (a & Qt::AlignJustify) return 3;
    return 0;
}

QTextBlockFormat blockFormat(const DocParagraph& p) {
    QTextBlockFormat b;
    b.setAlignment(qtAlignment(p.alignment));
    // Qt's proportional height uses the same per-cent scale. The exact value is also kept in
    // LineSpacingProperty, so a 0 or negative spacing, which Qt receives as 100, reads back
    // unchanged.
    b.setLineHeight(p.lineSpacing > 0 ? p.lineSpacing : 100, QTextBlockFormat::ProportionalHeight);
    b.setProperty(LineSpacingProperty, p.lineSpacing);
    return b;
}

// Writes a paragraph's runs at the cursor, in the block the cursor stands in.
void writeRuns(QTextCursor& cursor, const DocParagraph& p) {
    // The block and the cursor take the mark format first, so an empty paragraph keeps its font.
    // Each run is then inserted with its own format, and a page-number field is tagged so
    // readBlock can restore the flag.
    cursor.setBlockFormat(blockFormat(p));
    cursor.setBlockCharFormat(charFormat(p.markFormat));
    cursor.setCharFormat(charFormat(p.markFormat));
    for (const DocRun& r : p.runs) {
        QTextCharFormat c = charFormat(r.format);
        if (r.pageNumberField) c.setProperty(PageNumberProperty, true);
        cursor.insertText(r.text, c);
    }
}

void writeParagraphs(QTextCursor& cursor, const std::vector<DocParagraph>& paras) {
    for (size_t i = 0; i < paras.size(); ++i) {
        // The first paragraph writes into the block the cursor stands in; each later one opens a
        // new block.
        if (i > 0) cursor.insertBlock();
        writeRuns(cursor, paras[i]);
    }
}

// There are as many columns as the longest row has cells, so shorter rows leave their extra cells
// empty and unformatted. Column widths come from the first row's cells at twips / 15: a 1500-twip
// cell gives 100 units.
void writeTable(QTextCursor& cursor, const DocTable& t) {
    const int rows = int(t.rows.size());
    int cols = 0;
    for (const auto& row : t.rows) cols = std::max(cols, int(row.size()));
    // A table with no rows or no cells writes nothing and leaves the cursor where it was.
    if (rows == 0 || cols == 0) return;
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(2);
    tf.setAlignment(Qt::AlignLeft);
    tf.setProperty(TableIdProperty, t.id);
    QList<QTextLength> widths;
    for (int c = 0; c < cols; ++c) {
        const int w = c < int(t.rows[0].size()) ? t.rows[0][c].width() : 0;
        widths << QTextLength(QTextLength::FixedLength, w / TwipsPerUnit);
    }
    tf.setColumnWidthConstraints(widths);
    QTextTable* table = cursor.insertTable(rows, cols, tf);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < int(t.rows[r].size()); ++c) {
            const DocCell& cell = t.rows[r][c];
            QTextTableCell tc = table->cellAt(r, c);
            // The text first: the cell's format lives where its first paragraph's format does.
            QTextCursor cc = tc.firstCursorPosition();
            writeParagraphs(cc, cell.paragraphs);
            QTextTableCellFormat cf = tc.format().toTableCellFormat();
            const double sides[4] = {
                cell.attributes.value(5, 0) / TwipsPerUnit, cell.attributes.value(6, 0) / TwipsPerUnit,
                cell.attributes.value(7, 0) / TwipsPerUnit, cell.attributes.value(8, 0) / TwipsPerUnit};
            // A border thinner than one unit (under 15 twips) is widened to one unit so it shows;
            // 0 stays no border.
            cf.setLeftBorder(sides[0] > 0 ? std::max(1.0, sides[0]) : 0);
            cf.setTopBorder(sides[1] > 0 ? std::max(1.0, sides[1]) : 0);
            cf.setRightBorder(sides[2] > 0 ? std::max(1.0, sides[2]) : 0);
            cf.setBottomBorder(sides[3] > 0 ? std::max(1.0, sides[3]) : 0);
            for (auto s : {QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellTopBorderStyle,
                           QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellBottomBorderStyle})
                cf.setProperty(s, QTextFrameFormat::BorderStyle_Solid);
            // Every attribute is copied as given, width and borders included, so readTable
            // recovers the exact twips rather than the rounded unit values.
            for (auto it = cell.attributes.begin(); it != cell.attributes.end(); ++it)
                cf.setProperty(CellAttributeBase + it.key(), it.value());
            tc.setFormat(cf);
        }
    }
    // The cursor moves past the table into the block that follows it, which Fill writes the next
    // paragraph into.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

DocParagraph readBlock(const QTextBlock& block) {
    DocParagraph p;
    const QTextBlockFormat bf = block.blockFormat();
    p.alignment = docAlignment(bf.alignment());
    // The stored per-cent value comes first; without it, a proportional Qt height is taken as the
    // per-cent value, and any other line-height type reads as 100.
    p.lineSpacing = bf.hasProperty(LineSpacingProperty)
                        ? bf.intProperty(LineSpacingProperty)
                        : (bf.lineHeightType() == QTextBlockFormat::ProportionalHeight ? int(bf.lineHeight()) : 100);
    p.markFormat = docFormat(block.charFormat(), DocCharFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || f.text().isEmpty()) continue;
        DocRun r;
        r.text = f.text();
        // Soft line breaks inside a block become spaces.
        r.text.replace(QChar::LineSeparator, QLatin1Char(' '));
        r.format = docFormat(f.charFormat(), p.markFormat);
        r.pageNumberField = f.charFormat().boolProperty(PageNumberProperty);
        // Adjacent fragments with equal formats merge into one run. Page-number runs never merge,
        // so a field stays a run of its own.
        if (!p.runs.isEmpty() && p.runs.back().format == r.format && !r.pageNumberField &&
            !p.runs.back().pageNumberField)
            p.runs.back().text += r.text;
        else
            p.runs.push_back(r);
    }
    // The mark format becomes the last run's format, so text typed at the end continues in it.
    if (!p.runs.isEmpty()) p.markFormat = p.runs.back().format;
    return p;
}

std::vector<DocParagraph> readCell(const QTextTableCell& cell) {
    std::vector<DocParagraph> out;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        if (it.currentBlock().isValid()) out.push_back(readBlock(it.currentBlock()));
    // A cell with no valid block gives one empty paragraph, as a new DocCell holds.
    if (out.empty()) out.emplace_back();
    return out;
}

DocTable readTable(QTextTable* table) {
    DocTable t;
    // A table without the id property reads as id 0.
    t.id = table->format().intProperty(TableIdProperty);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    for (int r = 0; r < table->rows(); ++r) {
        std::vector<DocCell> row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell tc = table->cellAt(r, c);
            DocCell cell;
            const QTextTableCellFormat cf = tc.format().toTableCellFormat();
            const auto props = cf.properties();
            for (auto it = props.begin(); it != props.end(); ++it)
                if (it.key() > CellAttributeBase && it.key() < CellAttributeBase + 100)
                    cell.attributes[it.key() - CellAttributeBase] = it.value().toInt();
            // The width attribute, when stored, wins; otherwise it comes from the column's
            // constraint, so 100 units give 1500 twips.
            if (!cell.attributes.contains(1) && c < widths.size())
                cell.attributes[1] = qRound(widths[c].rawValue() * TwipsPerUnit);
            cell.paragraphs = readCell(tc);
            row.push_back(cell);
        }
        t.rows.push_back(row);
    }
    return t;
}

}  // namespace

void Fill(const std::vector<DocBlock>& blocks, QTextDocument& out) {
    out.clear();
    QTextCursor cursor(&out);
    // One edit for the whole document: an editor's layout runs once at the end, not after every
    // insertion (which made a document of many tables take seconds); filling is not undoable.
    const bool undo = out.isUndoRedoEnabled();
    out.setUndoRedoEnabled(false);
    cursor.beginEditBlock();
    bool first = true;
    for (const DocBlock& b : blocks) {
        if (b.isTable) {
            writeTable(cursor, b.table);
            // A table resets first, so the next paragraph writes into that empty block instead of
            // opening another.
            first = true;  // the table leaves the cursor in the empty block after it
            continue;
        }
        // Paragraphs after the first open new blocks; the first one fills the block that
        // out.clear() leaves.
        if (!first) cursor.insertBlock();
        writeRuns(cursor, b.paragraph);
        first = false;
    }
    cursor.endEditBlock();
    out.setUndoRedoEnabled(undo);
}

// Only the root frame's direct blocks and tables are read; other frames are skipped.
std::vector<DocBlock> Read(const QTextDocument& in) {
    std::vector<DocBlock> out;
    QTextFrame* root = in.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                DocBlock b;
                b.isTable = true;
                b.table = readTable(table);
                out.push_back(b);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid()) continue;
        DocBlock b;
        b.paragraph = readBlock(block);
        out.push_back(b);
    }
    // An empty paragraph is added for an empty document or after a final table, so the list is
    // never empty and never ends with a table.
    if (out.empty() || out.back().isTable) out.emplace_back();
    return out;
}

// Header blocks come first and footer blocks last, each only when that area is switched on.
void FillAll(const Document& doc, QTextDocument& out) {
    std::vector<DocBlock> all;
    if (doc.headerOn()) all.insert(all.end(), doc.header().blocks.begin(), doc.header().blocks.end());
    all.insert(all.end(), doc.body().blocks.begin(), doc.body().blocks.end());
    if (doc.footerOn()) all.insert(all.end(), doc.footer().blocks.begin(), doc.footer().blocks.end());
    Fill(all, out);
}

// Converts to ODF in memory first: when the conversion fails, the file is left untouched and the
// reason goes to error when one is given; otherwise ReplaceFileContent writes the bytes.
bool WriteOdt(const Document& doc, const QString& fileName, QString* error) {
    QTextDocument text;
    FillAll(doc, text);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(&text)) {
        if (error) *error = "the document could not be converted";
        return false;
    }
    return ReplaceFileContent(fileName, buffer.data(), error);
}

}  // namespace DocumentText
