#include "grid/GridExport.h"

#include <exception>

#include "core/AppContext.h"
#include "core/FailureLog.h"
#include "core/Prompt.h"
#include "grid/ClsGrdPrintHeading.h"
#include "grid/GridPrint.h"
#include "grid/GridSpreadsheetFile.h"

namespace {

using HAlign = Spreadsheet::HAlign;

HAlign alignmentOf(int documentAlignment) {
    return documentAlignment == 1 ? HAlign::Right : documentAlignment == 2 ? HAlign::Centre : HAlign::Left;
}

}  // namespace

GridExport::GridExport(AppContext& ctx) : ctx_(ctx) {}

void GridExport::busy(bool on) {
    if (ctx_.state.BusyCursor) ctx_.state.BusyCursor(on);
}

Spreadsheet::HAlign GridExport::GetExcelAlignment(const FlexGridModel& grid, int row, int column) {
    return alignmentOf(GridPrint::GetCellAlignment(grid, row, column));
}

bool GridExport::ExportGridToExcel(const QString& fileName, const FlexGridModel& grid, bool allBorders,
                                   const QString& caption) {
    if (fileName.isEmpty()) return false;
    busy(true);
    QString error;
    bool saved = false;
    try {
        const Spreadsheet sheet = BuildSheet(grid, allBorders, caption);
        saved = sheet.save(fileName, &error);
    } catch (...) {
        busy(false);
        throw;
    }
    busy(false);
    if (!saved)
        ctx_.prompt->message(QString("The file %1 could not be written: %2").arg(fileName, error),
                             Prompt::Icon::Critical);
    return saved;
}

Spreadsheet GridExport::BuildSheet(const FlexGridModel& grid, bool allBorders, const QString& caption) {
    // The grid as it stands, row r on sheet row r: the grid's own spreadsheet file.
    Spreadsheet s = PlainGridSheet(grid);
    const int rows = grid.Rows(), cols = grid.Cols();
    s.setSheetName(caption);  // a name the spreadsheet refuses leaves the default

    // Merged runs of the rows that merge, as one wrapped cell keeping the first cell's value.
    for (int r = 0; r < rows; ++r) {
        if (!grid.MergeRow(r)) continue;
        for (int c = 0; c < cols; ++c) {
            const int c2 = grid.GetMergedRange(r, c).col2;
            if (c2 <= c) continue;
            const QVariant first = s.value(r, c);
            s.clearRange({r, c, r, c2});
            s.merge({r, c, r, c2});
            s.setValue(r, c, first);
            s.setWrap({r, c, r, c}, true);
            s.setAlignment({r, c, r, c2}, GetExcelAlignment(grid, r, c));
            c = c2;
        }
    }

    s.insertRows(0, 5);  // grid row r is now sheet row r + 5 (0-based)

    // Hidden and zero-width columns go; `kept` maps the remaining sheet columns to grid columns.
    std::vector<int> kept;
    int e = 0;
    for (int j = 0; j < cols; ++j) {
        if (grid.ColHidden(j) || grid.ColWidth(j) == 0) {
            s.deleteColumn(e);
        } else {
            kept.push_back(j);
            ++e;
        }
    }
    const int k = int(kept.size());
    if (k == 0) return s;
    const int x = k - 1;  // last kept column

    // The export goes on without an address it could not read.
    ReportHeading h = ReadReportHeading(ctx_, false);
    try {
        h.clientAddress = ReadReportHeading(ctx_).clientAddress;
    } catch (const std::exception&) {
        LogCurrentException(ctx_, "export heading");
    }
    const QString lines[4] = {h.clientName, h.clientAddress, h.projectName, caption};
    for (int i = 0; i < 4; ++i) {
        s.merge({i, 0, i, x});
        s.setValue(i, 0, lines[i]);
        s.setFontSize({i, 0, i, x}, i == 0 ? 11 : 10);
    }
    s.setFontSize({5, 0, 5, x}, 10);
    s.setBold({0, 0, 5, x}, true);
    s.setAlignment({0, 0, 5, x}, HAlign::Centre);

    // Borders: a box round the grid and lines between its columns; the rows between the first and
    // the last get every edge, or a box of their own.
    DrawGridBorders(s, 5, rows, x, allBorders);

    if (caption == "Balance Sheet" && !ctx_.state.AmountFormat.isEmpty()) {
        s.setNumberFormat({7, 0, 15, x}, ctx_.state.AmountFormat);
        s.setNumberFormat({18, 0, 26, x}, ctx_.state.AmountFormat);
    }

    for (int i = 0; i < k; ++i) {
        const int code = DocumentAlignmentOf(grid.ColAlignment(kept[i]));
        const HAlign a = code < 0 ? HAlign::General : alignmentOf(code);
        if (a != HAlign::General && rows >= 2) s.setAlignment({6, i, rows + 4, i}, a);
    }

    // Hidden and zero-height rows go, from the bottom; the first heading row always stays.
    for (int d = rows - 1; d >= 1; --d)
        if (grid.RowHidden(d) || grid.RowHeight(d) == 0) s.deleteRow(d + 5);

    // Line 5: base year and business nature at the left, the unit of the figures over the last
    // three columns at the right.
    if (k >= 4) {
        s.merge({4, 0, 4, k - 4});
        s.setAlignment({4, 0, 4, k - 4}, HAlign::Left);
        s.setFontSize({4, 0, 4, k - 4}, 10);
        s.setValue(4, 0, "Base Year : " + QString::number(h.baseYear) + " / " + h.businessNature.toUpper());
    }
    if (k >= 3) {
        s.merge({4, k - 3, 4, x});
        s.setAlignment({4, k - 3, 4, x}, HAlign::Right);
        s.setFontSize({4, k - 3, 4, x}, 10);
        s.setValue(4, k - 3, h.inputFigureCaption);
    }
    return s;
}
