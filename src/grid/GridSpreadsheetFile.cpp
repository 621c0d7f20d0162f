#include "grid/GridSpreadsheetFile.h"

#include <algorithm>

#include "grid/FlexGridModel.h"

namespace {
// A grid text written as a number when it is one (digit-group commas allowed), else as text.
QVariant cellValue(const QString& text) {
    if (FlexGridModel::IsNumberText(text)) {
        bool ok = false;
        const double v = QString(text).remove(',').trimmed().toDouble(&ok);
        if (ok) return v;
    }
    return text;
}
}  // namespace

Spreadsheet PlainGridSheet(const FlexGridModel& grid) {
    Spreadsheet s;
    const int rows = grid.Rows(), cols = grid.Cols();
    // The grid as it stands, row r on sheet row r.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QString text = grid.TextMatrix(r, c);
            if (!text.isEmpty()) s.setValue(r, c, cellValue(text));
        }
    for (int c = 0; c < cols; ++c) s.setColumnWidth(c, std::max(1.0, grid.ColWidth(c) / 105.0));
    return s;
}

void DrawGridBorders(Spreadsheet& s, int top, int rows, int x, bool allBorders) {
    s.setOutline({top, 0, top + rows - 1, x});
    s.setInsideVertical({top, 0, top + rows - 1, x});
    if (rows < 3) return;
    if (allBorders)
        s.setAllBorders({top + 1, 0, top + rows - 2, x});
    else
        s.setOutline({top + 1, 0, top + rows - 2, x});
}

bool SaveGridAsSpreadsheet(const FlexGridModel& grid, const QString& file, QString* error) {
    return PlainGridSheet(grid).save(file, error);
}
