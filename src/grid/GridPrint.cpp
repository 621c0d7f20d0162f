/*
 * Fills the program's report document from a grid. PrintGrid and PrintGrid2 each build a Layout
 * and a page-heading callback and hand both to printRows, which sets up the page, runs the heading
 * and then walks the visible rows. Consecutive rows with the same number of printed cells share
 * one document table, while a row with another count opens a new table. walkPrintCells alone
 * decides which column ends a printed cell, so counting, sizing and filling number the cells
 * alike. The table number, line counter, cell count and widths are members that printRows resets
 * and the row helpers read, so those helpers only make sense inside a printRows run.
 */
#include "grid/GridPrint.h"

#include <QStringList>
#include <exception>

#include "core/AppContext.h"
#include "core/FailureLog.h"
#include "core/Prompt.h"
#include "grid/ClsGrdPrintHeading.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"

namespace {

// Id of the footer table whose first cell takes the preparer's line in writePageHeading; that
// function only sets the cell's text and makes no table.
constexpr int TableFooterId = 100;

// Walks the columns of a row as the print does: fn(column, endsPrintCell) for every column.
template <typename Fn>
void walkPrintCells(const FlexGridModel& grid, int row, Fn fn) {
    // A column ends a printed cell when it is the last of its merged run and the run had a visible
    // column. For example, with columns 0-2 merged and only 0 visible, c=0 sets seen, c=1 calls
    // fn(1,false) and c=2 calls fn(2,true), giving one cell; with all three hidden, c=2 calls
    // fn(2,false) and no cell is printed.
    bool seen = false;  // a visible column was seen in the current merged run
    for (int c = 0; c < grid.Cols(); ++c) {
        const int last = grid.GetMergedRange(row, c).col2;
        const bool visible = grid.isColVisible(c);
        if (c == last && (seen || visible)) {
            seen = false;
            fn(c, true);
        } else {
            if (c != last && visible) seen = true;
            fn(c, false);
        }
    }
}

}  // namespace

// Each run of three codes maps to one document alignment; -1 tells GetCellAlignment that nothing
// was set, so it falls through to the next source.
int DocumentAlignmentOf(int code) {
    if (code >= 0 && code <= 2) return 0;
    if (code >= 3 && code <= 5) return 2;
    if (code >= 6 && code <= 8) return 1;
    return -1;
}

GridPrint::GridPrint(AppContext& ctx) : ctx_(ctx) {}

void GridPrint::busy(bool on) {
    // Without a BusyCursor callback in the context, printing runs with no wait cursor.
    if (ctx_.state.BusyCursor) ctx_.state.BusyCursor(on);
}

int GridPrint::CountPrintCells(const FlexGridModel& grid, int row) {
    int n = 0;
    walkPrintCells(grid, row, [&](int, bool ends) { n += ends ? 1 : 0; });
    return n;
}

int GridPrint::GetCellAlignment(const FlexGridModel& grid, int row, int column) {
    int fallback = 0;
    // The fallback applies to fixed rows only: a general fixed alignment (-1) becomes left, and
    // body rows fall back to left.
    if (row < grid.FixedRows()) fallback = std::max(0, DocumentAlignmentOf(grid.FixedAlignment(column)));
    // Precedence runs from the cell's own alignment to the column's, then to number text, then to
    // the fallback. For example, a body cell "1,200" with neither alignment set prints
    // right-aligned, and a heading cell with fixed code 4 prints centred.
    const int own = DocumentAlignmentOf(grid.Cell(flexcpAlignment, row, column).toInt());
    if (own >= 0) return own;
    const int col = DocumentAlignmentOf(grid.ColAlignment(column));
    if (col >= 0) return col;
    return FlexGridModel::IsNumberText(grid.TextMatrix(row, column)) ? 1 : fallback;
}

bool GridPrint::PrintGrid(const QString&, const FlexGridModel& grid, bool, const QString&, int BorderSize,
                          const QString& header1, const QString& header, const QString& footer, int footerAlignment,
                          const QString& OrientReport, const QString& estimateHead, bool PrintAmountTy, bool ShowWord,
                          bool) {
    Layout layout;
    layout.footerAlignment = footerAlignment;
    // OrientReport "2" (blanks trimmed) prints landscape; any other value prints portrait.
    editorTitle_ = header.isEmpty() ? QString("Report") : header;
    return printRows(
        grid, BorderSize, OrientReport.trimmed().toInt() == 2, footer, layout,
        [&](Document& doc) {
            if (!header.isEmpty()) writePageHeading(doc, header1, header, estimateHead, PrintAmountTy);
        },
        ShowWord);
}

bool GridPrint::PrintGrid2(const QString&, const FlexGridModel& grid, bool, int BorderSize, const QString& header,
                           const QString& header1, const QString& footer, bool Landscape, bool, bool, int,
                           bool ShowWord, bool ShowClientName) {
    Layout layout;
    editorTitle_ = header.isEmpty() ? QString("Report") : header;
    layout.visibleWidthsOnly = true;
    layout.blankAfterFirstRowText = true;
    // The body font follows the grid's font but is never below 8 points: a grid font of 10 gives
    // 10, and a grid font of 6 gives 8.
    layout.bodyFontSize = grid.FontSize() > 8 ? grid.FontSize() : 8;
    layout.footerAlignment = 2;
    layout.progress = true;
    return printRows(
        grid, BorderSize, Landscape, footer, layout,
        [&](Document& doc) {
            if (!header.isEmpty()) writeShortPageHeading(doc, grid, header, header1, ShowClientName);
        },
        ShowWord);
}

bool GridPrint::printRows(const FlexGridModel& grid, int BorderSize, bool landscape, const QString& footer,
                          const Layout& layout, const std::function<void(Document&)>& pageHeading, bool ShowWord) {
    // Ends the busy cursor on every way out, before any message.
    struct BusyScope {
        GridPrint& print;
        // The `on` flag makes end() run busy(false) at most once, whether it is called early or
        // from the destructor.
        bool on = true;
        void end() {
            if (on) print.busy(false);
            on = false;
        }
        ~BusyScope() { end(); }
    } busyScope{*this};
    busy(true);
    // With cellCount_ at -1, the first printed row always opens a table, and the ++tableNo_ there
    // makes the first table 202.
    tableNo_ = 201;
    rowCounter_ = 0;
    cellCount_ = -1;
    printableWidth_ = 0;
    widthTotal_ = 0;
    layout_ = layout;
    Document& doc = *ctx_.state.ReportEditor;
    // When collecting, earlier content stays, and this print's heading and tables are added to it.
    if (!CollectIntoDocument) doc.clear();
    auto progress = [&](int value) {
        // Only PrintGrid2 reports progress, and only when a Progress callback is set; the maximum
        // is the grid's full row count.
        if (layout_.progress && Progress) Progress(value, grid.Rows());
    };
    try {
        if (!landscape) {
            doc.SetPageOrientation("1");
            doc.setPageWidth(11909);
            doc.setPageHeight(16834);
        } else {
            doc.SetPageOrientation("2");
            doc.setPageWidth(16834);
            doc.setPageHeight(11909);
        }
        doc.setPageMarginL(567);
        doc.setPageMarginR(250);
        doc.setPageMarginT(1701);
        doc.setPageMarginB(250);
        doc.setTableGridLines(false);

        // The heading runs after the page set-up and before the body area is activated, so its
        // text goes into the header area.
        pageHeading(doc);

        doc.HeaderFooterActivate(Document::BodyArea);
        // The caret moves to the document's end so that the body continues after any earlier
        // content.
        doc.setSelStart(doc.Text().size());
        doc.setFontBold(false);
        doc.setAlignment(0);
        doc.setFontSize(layout_.bodyFontSize);
        doc.setFontName("Tahoma");
        doc.setLineSpacing(140);

        progress(0);
        bool first = true;
        for (int r = 0; r < grid.Rows(); ++r) {
            // Hidden rows are counted too, so the progress value reaches Rows().
            progress(r + 1);
            if (!grid.isRowVisible(r)) continue;
            const int n = CountPrintCells(grid, r);
            if (n == 0) continue;  // every column of the row is hidden: nothing to print
            if (first) {
                // Widths come from the first printed row (row 0 unless it is hidden).
                widthTotal_ = 60;
                for (int c = 0; c < grid.Cols(); ++c)
                    if (!layout_.visibleWidthsOnly || grid.isColVisible(c)) widthTotal_ += grid.ColWidth(c);
            }
            if (n == cellCount_) {
                // The caret goes into the current last line (line rowCounter_ + 1, cell n) before
                // one line is inserted. After the increment, rowCounter_ + 1 names the new line,
                // which FillTableRowCells fills.
                doc.setSelStart(doc.TableCellStart(tableNo_, rowCounter_ + 1, n) - 1);
                doc.TableInsertLines(2, 1);
                ++rowCounter_;
                FillTableRowCells(doc, grid, r, tableNo_);
            } else {
                ++tableNo_;
                rowCounter_ = 0;
                cellCount_ = n;
                doc.setSelStart(doc.Text().size());
                doc.TableInsert(1, n, -1, tableNo_);
                // The printable width is taken once, from the first table: n times the width its
                // first cell was given. Every later table shares its width out against that same
                // value.
                if (first) printableWidth_ = double(n) * doc.TableCellAttribute(tableNo_, 0, 1, 1);
                InsertTableRow(doc, grid, r, tableNo_, BorderSize, first);
            }
            // The grid's fixed rows head the columns on every page the table runs onto (a row added
            // under a heading row comes with its attributes, so every row says what it is).
            doc.setTableCellAttribute(tableNo_, rowCounter_ + 1, 0, DocumentPainter::HeadingRowAttribute,
                                      r < grid.FixedRows() ? 1 : 0);
            first = false;
        }

        if (!footer.isEmpty()) {
            // The footer text goes into the footer area with the layout's alignment; the caret
            // then returns to the body.
            doc.HeaderFooterSelect(0);
            doc.setHeaderFooter(doc.HeaderFooter() + Document::FooterArea);
            doc.setHeaderFooter(Document::FooterArea);
            doc.HeaderFooterActivate(Document::FooterArea);
            doc.setAlignment(layout_.footerAlignment);
            doc.setSelText(footer);
            doc.HeaderFooterActivate(Document::BodyArea);
        }
    } catch (...) {
        // On failure, progress still gets -1 so a progress display can end. The error is logged
        // and shown, and false is returned without opening the editor.
        progress(-1);
        busyScope.end();  // the message shows with the normal cursor
        const FailureText text = LogCurrentException(ctx_, "print");
        ctx_.prompt->message(text.shown, Prompt::Icon::Critical);
        return false;
    }
    progress(-1);
    busyScope.end();
    // The editor opens only after a successful print.
    if (ShowWord) showEditor();
    return true;
}

// Switches the page header on and starts its centred bold text.
void GridPrint::openPageHeader(Document& doc, double fontSize) {
    doc.setHeaderFooterPosition(1, 70.875);
    doc.setHeaderFooter(doc.HeaderFooter() + Document::HeaderArea);
    doc.setHeaderFooter(Document::HeaderArea);
    doc.HeaderFooterActivate(Document::HeaderArea);
    doc.setAlignment(2);
    doc.setFontBold(true);
    doc.setFontSize(fontSize);
}

void GridPrint::writePageHeading(Document& doc, const QString& header1, const QString& header,
                                 const QString& estimateHead, bool printAmountType) {
    const ReportHeading h = ReadReportHeading(ctx_);
    openPageHeader(doc, 9);
    // One line each; empty parts leave no blank line.
    QStringList lines;
    // Only the non-empty parts become lines. For example, an empty client address leaves client
    // name and project name on consecutive lines.
    for (const QString& part : {header1, h.clientName, h.clientAddress, h.projectName, estimateHead, header})
        if (!part.isEmpty()) lines << part;
    doc.setSelText(lines.join('\n') + '\n');
    doc.setAlignment(3);
    doc.setFontBold(false);
    doc.setSelText("\nBase Year : " + QString::number(h.baseYear) + " / " + h.businessNature.toUpper());
    if (printAmountType) {
        doc.setSelText("\n");
        doc.setAlignment(1);
        // UnitCaption, when set, replaces the heading's own input figure caption.
        doc.setSelText((UnitCaption.isEmpty() ? h.inputFigureCaption : UnitCaption) + "  ");
    }
    doc.InsertPageNumberField("Page : ", 1, false, 0x30000, 2);
    doc.HeaderFooterActivate(Document::FooterArea);
    if (PreparedByLine)
        doc.setTableCellText(TableFooterId, 1, 1, h.preparedBy.isEmpty() ? QString() : "PREPARED BY -" + h.preparedBy);
    doc.HeaderFooterActivate(Document::BodyArea);
}

void GridPrint::writeShortPageHeading(Document& doc, const FlexGridModel& grid, const QString& header,
                                      const QString& header1, bool showClientName) {
    // The heading font follows the grid's font but is never below 9 points.
    openPageHeader(doc, grid.FontSize() > 9 ? grid.FontSize() : 9);
    QString text;
    if (!header1.isEmpty()) text += header1 + '\n';
    if (showClientName) text += ctx_.state.CurrentClientName + '\n';
    text += header + '\n';
    text.replace("\n\n", "\n");  // empty lines drop out
    doc.setSelText(text);
    doc.setAlignment(3);
    doc.setFontBold(false);
    doc.HeaderFooterActivate(Document::BodyArea);
    doc.InsertPageNumberField("Page : ", 2, false, 0x30000, 1);
}

void GridPrint::RptHeaderFooter(const FlexGridModel& grid, const QString& HeaderText, bool IsShowComInfo) {
    // The footer line is always written; IsShowComInfo controls only the bold centred body line.
    // With an empty HeaderText, that line's formatting is still set for the text that follows.
    Document& doc = *ctx_.state.ReportEditor;
    doc.setHeaderFooter(Document::FooterArea);
    doc.HeaderFooterActivate(Document::FooterArea);
    doc.setAlignment(1);
    doc.setFontUnderline(false);
    doc.setFontBold(false);
    doc.setFontSize(grid.FontSize() > 9 ? grid.FontSize() : 9);
    doc.setSelText(ctx_.state.ProductTitle + " - A Wym Software Product");
    doc.HeaderFooterActivate(Document::BodyArea);
    if (!IsShowComInfo) return;
    doc.setAlignment(2);
    doc.setFontBold(true);
    doc.setFontSize(grid.FontSize() > 10 ? grid.FontSize() : 10);
    if (!HeaderText.isEmpty()) doc.setSelText(HeaderText + "\n\n");
}

void GridPrint::setCellText(Document& doc, const FlexGridModel& grid, int row, int column, int table, int docRow,
                            int cell) {
    // The caret goes just before the cell's start so that the font and alignment set next apply to
    // the text written into it.
    doc.setSelStart(doc.TableCellStart(table, docRow, cell) - 1);
    doc.setFontBold(grid.Cell(flexcpFontBold, row, column).toBool());
    doc.setFontItalic(grid.Cell(flexcpFontItalic, row, column).toBool());
    doc.setFontUnderline(grid.Cell(flexcpFontUnderline, row, column).toBool());
    doc.setAlignment(GetCellAlignment(grid, row, column));
    // The grid control's print follows each text of a table's first row with a blank.
    const QString blank = layout_.blankAfterFirstRowText && docRow == 1 ? QStringLiteral(" ") : QString();
    doc.setTableCellText(table, docRow, cell, grid.TextMatrix(row, column) + blank);
}

void GridPrint::InsertTableRow(Document& doc, const FlexGridModel& grid, int row, int table, int borderSize,
                               bool topBorder) {
    // The (0,0) attributes 5, 7 and 8 take the border size. Attribute 6 is set only for the first
    // printed row, and a zero border clears all four.
    if (borderSize > 0) {
        doc.setTableCellAttribute(table, 0, 0, 5, borderSize);
        doc.setTableCellAttribute(table, 0, 0, 7, borderSize);
        doc.setTableCellAttribute(table, 0, 0, 8, borderSize);
        if (topBorder) doc.setTableCellAttribute(table, 0, 0, 6, borderSize);
    } else {
        for (int a : {5, 7, 6, 8}) doc.setTableCellAttribute(table, 0, 0, a, 0);
    }
    // Hidden or merged columns that do not end a cell add their share to the cell that does. For
    // example, with widthTotal_ 3060, a merged 1000 followed by an ending 2000 gives 32.68 + 65.36
    // = 98.04% of printableWidth_. Only a table's first line gets widths; later lines are only
    // filled.
    double share = 0;  // per cent of the grid's width not yet given to a printed cell
    int k = 0;
    walkPrintCells(grid, row, [&](int c, bool ends) {
        const bool counts = !layout_.visibleWidthsOnly || grid.isColVisible(c);
        const double own = counts ? grid.ColWidth(c) / widthTotal_ * 100 : 0;
        if (!ends) {
            share += own;
            return;
        }
        ++k;
        doc.setTableCellAttribute(table, 1, k, 1, qRound((share + own) / 100 * printableWidth_));
        setCellText(doc, grid, row, c, table, 1, k);
        share = 0;
    });
}

void GridPrint::FillTableRowCells(Document& doc, const FlexGridModel& grid, int row, int table) {
    int k = 0;
    walkPrintCells(grid, row, [&](int c, bool ends) {
        // The cells of the line rowCounter_ + 1 are numbered from 1 in walk order, matching
        // InsertTableRow's numbering.
        if (ends) setCellText(doc, grid, row, c, table, rowCounter_ + 1, ++k);
    });
}

void GridPrint::SetFooter(int& TblID, const QString&, const QString& Tstr, bool isFooter, const QString&) {
    Document& doc = *ctx_.state.ReportEditor;
    // Examples: an id of 1 becomes 100 and then 101, 150 becomes 151, and 0 stays 0 and becomes 1.
    // The caller's variable keeps the result.
    if (TblID < 100) TblID *= 100;
    TblID += 1;
    if (isFooter) {
        doc.setHeaderFooter(doc.HeaderFooter() + Document::FooterArea);
        doc.HeaderFooterSelect(4);
        // When the footer is still not present after being added and selected, it is added and
        // selected once more.
        if (doc.HeaderFooter() == 0) {
            doc.setHeaderFooter(doc.HeaderFooter() + Document::FooterArea);
            doc.HeaderFooterSelect(4);
        }
        doc.HeaderFooterSelect(0);
        doc.HeaderFooterActivate(Document::FooterArea);
    }
    // The caret goes to the end first, so that the table takes the left alignment and 9 points.
    doc.setSelStart(doc.Text().size());
    doc.setAlignment(0);
    doc.setFontSize(9);
    doc.setSelText("\n");
    doc.setSelStart(doc.Text().size());
    doc.setFontSize(9);
    // The table is inserted at the document's end, with the left alignment and 9 points set just
    // before. Only its first cell gets text; the caret is then left before cell (1,3) at 9 points.
    doc.TableInsert(2, 3, -1, TblID);
    doc.setSelStart(doc.TableCellStart(TblID, 1, 3) - 1);
    doc.setFontSize(9);
    doc.setTableCellText(TblID, 1, 1, Tstr.isEmpty() ? QString() : "PREPARED BY - " + Tstr);
}
