/*
 * Builds calculator reports in the program's document by inserting numbered tables and writing
 * into their cells through the document's caret and selection. Every report starts with
 * writeHeading, which clears the document, resets TblID to 200 and places the heading table. Each
 * report then inserts its tables at the caret, fills them with WriteCell, moves the caret below
 * them with caretBelow and bumps TblID so the next table gets a fresh id. Cells are found through
 * the table id, so a table must be filled before TblID moves past it.
 */
#include "calculators/clsReportFMTool.h"

#include "grid/FlexGridModel.h"
#include "platform/Document.h"

namespace {
// Alignment codes passed to the document's setAlignment.
constexpr int kLeft = 0, kRight = 1, kCentre = 2;
}

// There are two ways to write. A fresh write sets the format at the caret before typing, so the
// text takes it. An append types after the cell's existing text first and then formats only the
// typed run.
void clsReportFMTool::WriteCell(const QString& text, int table, int row, int column, double fontSize, bool bold,
                                int alignment, bool append) {
    if (!append) {
        // The caret goes one before the cell's start position, the same offset writeHeading uses.
        doc_.setSelStart(doc_.TableCellStart(table, row, column) - 1);
        doc_.setFontSize(fontSize);
        doc_.setFontBold(bold);
        doc_.setAlignment(alignment);
        doc_.setSelText(text);
        return;
    }
    // This is the end of the cell's present text: a cell starting at 50 and holding "Rate" gives
    // 50 + 4 - 1 = 53.
    const int at = doc_.TableCellStart(table, row, column) + int(doc_.TableCellText(table, row, column).size()) - 1;
    doc_.setSelStart(at);
    doc_.setSelText(text);
    // Only the inserted text is selected, so the formatting below touches nothing else in the
    // cell.
    doc_.setSelStart(at);
    doc_.setSelLength(int(text.size()));
    doc_.setFontSize(fontSize);
    doc_.setFontBold(bold);
    doc_.setAlignment(alignment);
    // Collapsing the selection stops later typing from replacing the text just formatted.
    doc_.setSelLength(0);
}

// Works like a fresh WriteCell, but in the Webdings font, which is not set back afterwards.
void clsReportFMTool::WriteCellSymbol(const QString& text, int table, int row, int column, double fontSize, bool bold,
                                      int alignment) {
    doc_.setSelStart(doc_.TableCellStart(table, row, column) - 1);
    doc_.setFontSize(fontSize);
    doc_.setFontName("Webdings");
    doc_.setFontBold(bold);
    doc_.setAlignment(alignment);
    doc_.setSelText(text);
}

void clsReportFMTool::caretBelow(int table, int row, int column) {
    doc_.setSelStart(doc_.TableCellStart(table, row, column) + 1);
}

void clsReportFMTool::writeHeading(const QString& heading) {
    doc_.clear();
    // Every report restarts the numbering here, so the heading table is always 200.
    TblID = 200;
    // Alignment and bold are set before the table is inserted, so the heading takes them.
    doc_.setAlignment(kCentre);
    doc_.setFontBold(true);
    doc_.TableInsert(2, 1, -1, TblID);
    doc_.setSelStart(doc_.TableCellStart(TblID, 1, 1) - 1);
    doc_.setSelText(heading);
    // The size is set after the heading is typed, so it applies to what follows rather than to the
    // heading.
    doc_.setFontSize(9);
    caretBelow(TblID, 2, 1);
    ++TblID;
}

void clsReportFMTool::insertLinesTable(int rows, int columns) {
    doc_.setAlignment(kLeft);
    doc_.setFontBold(true);
    // Uses the current id without advancing it; each report bumps TblID itself once the rows are
    // written.
    doc_.TableInsert(rows, columns, -1, TblID);
}

// The caption is always bold at size 8. A check line writes its symbol only when ticked and leaves
// the cell empty otherwise. A value is bold only when allBold is set.
void clsReportFMTool::writeLine(int row, const ReportLine& line, bool allBold, bool append, double tickSize) {
    WriteCell(line.caption, TblID, row, 1, 8, true, kLeft, append);
    if (line.isCheck) {
        if (line.ticked) WriteCellSymbol("a", TblID, row, 2, tickSize, true, kRight);
    } else {
        WriteCell(line.value, TblID, row, 2, 8, allBold, kRight, append);
    }
}

void clsReportFMTool::copyGrid(const FlexGridModel& grid, int id, int extraRows, double fontSize) {
    // extraRows adds empty rows below the grid's own. Grid cell (r, c) lands in table cell (r + 1,
    // c + 1), written fresh, right-aligned and not bold. The id is not advanced here.
    doc_.TableInsert(grid.Rows() + extraRows, grid.Cols(), -1, id);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            WriteCell(grid.TextMatrix(r, c), id, r + 1, c + 1, fontSize, false, kRight, false);
    // Sets four attributes, numbers 5 to 8, to 1 on cell (0, 0).
    for (int attribute = 5; attribute <= 8; ++attribute) doc_.setTableCellAttribute(id, 0, 0, attribute, 1);
}

void clsReportFMTool::RptFrmFMFVInv(const QList<ReportLine>& lines) {
    writeHeading("Future Value of Investment");
    insertLinesTable(5, 2);
    // At most five lines are written; a shorter list leaves the lower rows empty and extra lines
    // are ignored.
    for (int i = 0; i < 5 && i < lines.size(); ++i) writeLine(i + 1, lines[i]);
    ++TblID;
}

void clsReportFMTool::RptFrmFMIR(const QList<ReportLine>& lines) {
    writeHeading("Interest Rate");
    insertLinesTable(7, 2);
    // Every value is bold here, and a tick is drawn at size 10 rather than 8.
    for (int i = 0; i < 7 && i < lines.size(); ++i) writeLine(i + 1, lines[i], true, false, 10);
    ++TblID;
}

void clsReportFMTool::RptFrmFMDepreciation(const QString& heading, const QList<ReportLine>& lines) {
    writeHeading(heading);
    insertLinesTable(5, 2);
    for (int i = 0; i < 5 && i < lines.size(); ++i) writeLine(i + 1, lines[i]);
    ++TblID;
}

void clsReportFMTool::RptFrmFMDepreciationWDV(const QList<ReportLine>& lines, const FlexGridModel& grid) {
    writeHeading("Depreciation - Written Down Value");
    insertLinesTable(5, 2);
    // Only four lines go into the five-row table, so row 5 stays empty. The caret goes below it
    // and the grid becomes table 202.
    for (int i = 0; i < 4 && i < lines.size(); ++i) writeLine(i + 1, lines[i]);
    caretBelow(TblID, 5, 2);
    ++TblID;
    doc_.setFontSize(8);
    doc_.setAlignment(kRight);
    copyGrid(grid, TblID, 0, 8);
    // Attribute 1 is set on every column: 800 for the first and 2000 for the rest.
    for (int c = 1; c <= grid.Cols(); ++c) doc_.setTableCellAttribute(TblID, 0, c, 1, c == 1 ? 800 : 2000);
    ++TblID;
}

void clsReportFMTool::RPTFrmFMFDR(const QList<ReportLine>& lines) {
    writeHeading("Fix Deposit Receipt (FDR) Interest");
    insertLinesTable(7, 2);
    for (int i = 0; i < 7 && i < lines.size(); ++i) writeLine(i + 1, lines[i]);
    ++TblID;
}

void clsReportFMTool::RPTFrmFMFDR2(const QString& heading, const FlexGridModel& grid) {
    writeHeading(heading);
    doc_.setAlignment(kLeft);
    doc_.setFontBold(true);
    // Skipping an id puts the grid at 202, the same id as the grid of the written-down-value
    // report.
    ++TblID;  // no table of captions here
    doc_.setFontSize(8);
    doc_.setAlignment(kRight);
    // One empty row is added below the grid's rows.
    copyGrid(grid, TblID, 1, 8);
    ++TblID;
}

void clsReportFMTool::RPTfrmFMMIRR(const QString& heading, const QString& count, const FlexGridModel& grid,
                                   const ReportLine& loanRate, const ReportLine& reinvestmentRate,
                                   const ReportLine& result) {
    writeHeading(heading);
    // Row 1 holds the count of flows; row 2 stays empty.
    insertLinesTable(2, 2);
    doc_.setTableCellAttribute(TblID, 1, 2, 1, 2500);
    WriteCell("No. of cash Flows", TblID, 1, 1, 8, true, kLeft, true);
    WriteCell(count, TblID, 1, 2, 8, false, kCentre, true);
    caretBelow(TblID, 2, 2);
    ++TblID;

    doc_.setFontSize(10);
    doc_.setFontBold(false);
    doc_.setAlignment(kRight);
    copyGrid(grid, TblID, 1, 10);
    for (int c = 1; c <= grid.Cols(); ++c) doc_.setTableCellAttribute(TblID, 0, c, 1, c == 1 ? 700 : 2000);
    // The last cell is in the extra empty row, grid.Rows() + 1.
    caretBelow(TblID, grid.Rows() + 1, grid.Cols());
    ++TblID;

    // Table 203 holds the rates in columns 1 and 2 and the result in row 1, columns 3 and 4.
    doc_.TableInsert(2, 4, -1, TblID);
    // Only this exact heading text drops the two rate lines; the result is written either way.
    if (heading != "Internal Rate of Return") {
        WriteCell(loanRate.caption, TblID, 1, 1, 8, true, kLeft, true);
        WriteCell(loanRate.value, TblID, 1, 2, 8, false, kCentre, true);
        WriteCell(reinvestmentRate.caption, TblID, 2, 1, 8, true, kLeft, true);
        WriteCell(reinvestmentRate.value, TblID, 2, 2, 8, false, kCentre, true);
    }
    WriteCell(result.caption, TblID, 1, 3, 8, true, kLeft, true);
    WriteCell(result.value, TblID, 1, 4, 8, false, kCentre, true);
    caretBelow(TblID, 2, 4);
    ++TblID;
}

void clsReportFMTool::RPTfrmFMALIRR(const QString& inputCaption, const QList<ReportLine>& inputs,
                                    const QString& outputCaption, const QList<ReportLine>& outputs) {
    writeHeading("Auto Loan IRR Calculator");
    // Row 1 holds the two frame captions. Inputs fill rows 2 to 11 in columns 1 and 2, and outputs
    // fill rows 2 to 7 in columns 3 and 4; row 12 stays empty.
    insertLinesTable(12, 4);
    doc_.setTableCellAttribute(TblID, 0, 2, 1, 2500);
    WriteCell(inputCaption, TblID, 1, 1, 8, true, kLeft, true);
    for (int i = 0; i < inputs.size() && i < 10; ++i) {
        WriteCell(inputs[i].caption, TblID, i + 2, 1, 8, true, kLeft, true);
        WriteCell(inputs[i].value, TblID, i + 2, 2, 8, false, kRight, true);
    }
    WriteCell(outputCaption, TblID, 1, 3, 8, true, kLeft, true);
    for (int i = 0; i < outputs.size() && i < 6; ++i) {
        WriteCell(outputs[i].caption, TblID, i + 2, 3, 8, true, kLeft, true);
        WriteCell(outputs[i].value, TblID, i + 2, 4, 8, false, kRight, true);
    }
    // Unlike the other reports, no caretBelow follows the last table.
    ++TblID;
}
