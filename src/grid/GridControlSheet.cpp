#include "grid/GridControlSheet.h"

#include <exception>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/CurrentProject.h"
#include "grid/GridSpreadsheetFile.h"
#include "platform/UserSettings.h"

namespace GridControlSheet {

namespace {

using HAlign = Spreadsheet::HAlign;

HAlign columnAlignment(int code) {
    if (code >= 0 && code <= 2) return HAlign::Left;
    if (code >= 3 && code <= 5) return HAlign::Centre;
    if (code >= 6 && code <= 8) return HAlign::Right;
    return HAlign::General;
}

// A value the sheet takes as a spreadsheet would from typed text: a whole number as a number.
QVariant typedValue(const QString& text) {
    int end = 0;
    const double v = CellNumber(text, &end);
    if (end > 0 && text.mid(end).trimmed().isEmpty()) return v;
    return text;
}

}  // namespace

bool FormulaModeOn(const UserSettings& settings) {
    return settings.GetSetting("HV", "LX", "FUN").trimmed() == QLatin1String("1");
}

Spreadsheet Build(AppContext& ctx, const FlexGridModel& grid, const Options& o) {
    Spreadsheet s = PlainGridSheet(grid);  // grid row r on sheet row r
    s.setSheetName(o.sheetName);           // a name the spreadsheet refuses leaves the default
    const int rows = grid.Rows(), cols = grid.Cols();
    if (cols == 0) return s;

    if (o.formulaMode) {
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const QString text = s.text(r, c);
                if (text.startsWith(QLatin1String("(-) ")))
                    s.setValue(r, c, typedValue(QString(text).replace(QLatin1String("(-) "), QLatin1String("-"))));
                const QString data = grid.Cell(flexcpData, r, c).toString();
                if (data.isEmpty()) continue;
                if (data.startsWith(QLatin1Char('=')))
                    s.setFormula(r, c, data);
                else
                    s.setValue(r, c, typedValue(data));  // a formula without "=" is a plain entry
            }
    }

    s.insertRows(0, 5);  // grid row r is now sheet row r + 5
    const int x = cols - 1;

    QString name = ctx.state.CurrentClientName;
    name.replace(QLatin1String("  "), QLatin1String(" "));
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString address;
    try {
        address = CurrentProject(ctx).GetClientAddress();
    } catch (const std::exception& e) {
        ctx.writeLog("Excel export: the client's address could not be read: " + QString::fromLocal8Bit(e.what()), true);
    }
    const QString lines[3] = {name, address, o.RptCaption};
    for (int i = 0; i < 3; ++i) {
        s.merge({i, 0, i, x});
        s.setValue(i, 0, lines[i]);
        s.setFontSize({i, 0, i, x}, i == 0 ? 12 : 10);
    }
    s.setFontSize({5, 0, 5, x}, 10);
    s.setBold({0, 0, 5, x}, true);
    s.setAlignment({0, 0, 5, x}, HAlign::Centre);

    DrawGridBorders(s, 5, rows, x, o.BorderAll);

    for (int c = 0; c < cols; ++c) {
        const HAlign a = columnAlignment(grid.ColAlignment(c));
        if (a != HAlign::General && rows >= 2) s.setAlignment({6, c, rows + 4, c}, a);
    }

    // A white sheet with black text; the sheet's own grid lines hidden.
    const SheetRange used{0, 0, std::max(rows + 4, 5), x};
    s.setFill(used, Qt::white);
    s.setFontColor(used, Qt::black);
    s.setGridlinesHidden(true);

    for (int r = 0; r < rows; ++r) {
        if (!grid.MergeRow(r)) continue;
        const int sr = r + 5;
        if (x >= 1) s.clearRange({sr, 1, sr, x});
        s.merge({sr, 0, sr, x});
        s.setOutline({sr, 0, sr, x});
        s.setAlignment({sr, 0, sr, x}, HAlign::Centre);
        s.setFontSize({sr, 0, sr, x}, 10);
    }

    // Hidden columns go from the right (column 0 and zero-wide columns stay), then hidden rows from
    // the bottom (row 0 and zero-high rows stay).
    for (int c = cols - 1; c >= 1; --c)
        if (grid.ColHidden(c)) s.deleteColumn(c);
    for (int r = rows - 1; r >= 1; --r)
        if (grid.RowHidden(r)) s.deleteRow(r + 5);
    // Sheet rows 4 and 5 go: the grid starts on row 4 under the three heading lines.
    s.deleteRow(4);
    s.deleteRow(3);

    if (o.bFromDeprChartAddFormula) {
        const int I = 8, K = 10, M = 12, O = 14, P = 15;
        for (int r = 1; r < rows; ++r) {
            if (grid.TextMatrix(r, 3).isEmpty()) continue;
            const int sr = r + 3;  // sheet row r + 4, counted from 1
            const QString n = QString::number(sr + 1);
            s.setValue(sr, O, grid.ValueMatrix(r, 8) - grid.ValueMatrix(r, 17));
            s.setValue(sr, P, grid.ValueMatrix(r, 9) - grid.ValueMatrix(r, 16));
            if (grid.Cell(flexcpChecked, r, 15).toInt() == 1) {
                s.setFormula(sr, I, "=0");
                s.setFormula(sr, K, "=0");
                s.setValue(sr, M, "Yes");
            } else {
                s.setFormula(sr, I, "=MAX(((E" + n + "+G" + n + "-H" + n + "-(P" + n + "/2))*F" + n + "/100), 0)");
                s.setFormula(sr, K, "=ROUND(MAX(E" + n + "+G" + n + "-H" + n + "-I" + n + ", 0), 0)");
            }
        }
    }
    return s;
}

}  // namespace GridControlSheet
