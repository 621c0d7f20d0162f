/*
 * Builds the empty frame of a report grid and sizes finished grids for print. GetGridDetails runs
 * the chain: SetGridHeading (through StartHeading) clears the grid and writes the two heading rows
 * and year columns from the project state, the report code's layout member then adds its rows, and
 * ApplyCommonStyle frames and shades whatever rows exist by then. The static helpers ColumnYear,
 * YearColumnInUse and YearWidth map columns 7 to 16 to a date, a visibility and a width.
 * SizeColumnsForDocument and DocumentGrid recompute the widths of a finished grid for an A4 page
 * in twips.
 */
#include "reports/clsReportDesign.h"

#include <QFont>
#include <QFontMetricsF>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "core/ProgramState.h"
#include "grid/FlexGridModel.h"
#include "reports/ReportCodes.h"

// Only a reference to the state is kept, so the state must outlive this object; each heading reads
// the years from it at call time.
clsReportDesign::clsReportDesign(const ProgramState& state) : state_(state) {}

// Compared in upper case, so any letter case of the business nature counts.
bool clsReportDesign::IsManufacturing() const { return state_.BusinessNature.toUpper() == "MANUFACTURER"; }

int clsReportDesign::YearWidth(int gridWidth, int unitType, int projectionYears) {
    // One share per visible year and two for the caption, less a margin per share; rounded to the
    // nearest whole twip, halves to the even one.
    const double shares = unitType + projectionYears + 3;
    // Example: gridWidth 13500, unitType 2 and projectionYears 5 give 13500 / 10 - 93 = 1257
    // twips.
    return int(std::nearbyint(gridWidth / shares - (100 - unitType - projectionYears)));
}

int clsReportDesign::ColumnYear(int col, int baseYear, int unitType) {
    // Columns outside 7 to 16 have no date.
    if (col < FirstYearCol || col > LastYearCol) return 0;
    if (col == 7) return unitType >= 1 ? baseYear : 0;
    if (col == 8) return unitType == 2 ? baseYear + 1 : 0;
    // From column 9 on, the years follow the actual ones. With baseYear 2023 and unitType 2,
    // columns 7, 8, 9 and 10 are 2023, 2024, 2025 and 2026; with unitType 1, column 9 is 2024;
    // with unitType 0, column 9 is 2023 itself.
    return baseYear + unitType + (col - 9);
}

bool clsReportDesign::YearColumnInUse(int col, int unitType, int projectionYears) {
    if (col == 7) return unitType >= 1;
    if (col == 8) return unitType == 2;
    if (col == 9) return true;
    // Column 9, the estimate, is always in use. The projection columns from 10 on number
    // projectionYears and are capped at column 16, so projectionYears 3 uses columns 10 to 12.
    return col >= 10 && col < 10 + projectionYears && col <= LastYearCol;
}

bool clsReportDesign::StartHeading(FlexGridModel& g, int cols, int lastCaptionCol) {
    g.Clear(0, 0);
    // With neither an actual nor a projected year there is nothing to head; the grid stays cleared
    // and the caller stops.
    if (state_.UnitType + state_.ProjectionYears == 0) return false;

    // Resets what an earlier layout of the same grid may have left: the merging, fixed and frozen
    // parts, and then the height, hidden and merge flags of each row and column.
    g.setMergeCells(0);
    g.setFrozenCols(0);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(cols);
    g.setRows(3);
    for (int r = 0; r < g.Rows(); ++r) {
        g.setRowHeight(r, -1);
        g.setRowHidden(r, false);
        g.setMergeRow(r, false);
    }
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColHidden(c, false);
        g.setMergeCol(c, false);
    }
    g.setWordWrap(true);

    // Row 0 is made bold at 9 points across every column of the new width before it becomes fixed.
    g.setCell(flexcpFontBold, 0, 0, 0, cols - 1, true);
    g.setCell(flexcpFontSize, 0, 0, 0, cols - 1, 9.0);
    g.setFixedAlignment(-1, 4);

    // Rows 0 and 1 become the fixed heading. Merging is limited to fixed cells and switched on for
    // these two rows, so neighbouring cells with equal text join into one heading cell.
    g.setFixedRows(2);
    g.setRowHeight(0, 400);
    g.setMergeCells(flexMergeFixedOnly);
    g.setMergeCompare(1);
    g.setMergeRow(0, true);
    g.setMergeRow(1, true);

    g.setTextMatrix(0, 1, "Mode");
    // The particulars heading is repeated in each caption column so that the row merge shows it
    // once across them.
    for (int c = 2; c <= lastCaptionCol; ++c) g.setTextMatrix(0, c, state_.ParticularsHeading);
    return true;
}

bool clsReportDesign::SetGridHeading(FlexGridModel& g, const QString& /*vFlagVal*/, int gridWidth) {
    if (!StartHeading(g, 17, 5)) return false;
    g.setColAlignment(-1, 9);
    g.setFixedCols(7);
    // Columns 0, 1 and 6 get width 0 and stay hidden. Column 5's 2000 is overwritten with twice
    // the year width at the end.
    const int widths[9] = {0, 0, 500, 500, 500, 2000, 0, 1000, 1000};
    for (int c = 0; c < 9; ++c) g.setColWidth(c, widths[c]);

    // Equal neighbouring texts merge: both actual years share one ACTUAL cell, and columns 10 to
    // 16 share one PROJECTED YEARS cell.
    g.setTextMatrix(0, 7, "ACTUAL");
    g.setTextMatrix(0, 8, "ACTUAL");
    g.setTextMatrix(0, 9, "ESTIMATED");
    for (int c = 10; c <= 16; ++c) {
        g.setTextMatrix(0, c, "PROJECTED YEARS");
        g.setColWidth(c, 1000);
    }

    const int u = state_.UnitType;
    const int p = state_.ProjectionYears;
    // Each year column that has a year gets its date, hidden or not. Unused columns are set to
    // width 0 so that the next loop leaves them out.
    for (int c = FirstYearCol; c <= LastYearCol; ++c) {
        const int year = ColumnYear(c, state_.BaseYear, u);
        if (year > 0) g.setTextMatrix(1, c, "31/03/" + QString::number(year));
        if (!YearColumnInUse(c, u, p)) g.setColWidth(c, 0);
    }

    // Only columns whose width is still non-zero take the shared width; the caption column 5 gets
    // two shares.
    const int w = YearWidth(gridWidth, u, p);
    for (int c = FirstYearCol; c <= LastYearCol; ++c)
        if (g.ColWidth(c) != 0) g.setColWidth(c, w);
    g.setColWidth(5, 2 * w);
    return true;
}

void clsReportDesign::SetRowCaption(FlexGridModel& g, int row, int firstCol, int level, const QString& serial,
                                    const QString& caption, bool bold) {
    // Each deeper level starts one column further right, and the caption is repeated up to
    // firstCol + 3 so that the row merge joins it. With firstCol 2, level 1 puts the serial in
    // column 2 and the caption in 3 to 5; level 3 puts the serial in 4 and the caption in 5.
    const int c = firstCol;
    switch (level) {
        case 1:
            g.setTextMatrix(row, c, serial);
            for (int k = 1; k <= 3; ++k) g.setTextMatrix(row, c + k, caption);
            // Only level 1 sets the bold flag; rows of the other levels keep whatever their cells
            // had.
            g.setCell(flexcpFontBold, row, c, row, c + 3, bold);
            break;
        case 2:
            g.setTextMatrix(row, c + 1, serial);
            g.setTextMatrix(row, c + 2, caption);
            g.setTextMatrix(row, c + 3, caption);
            break;
        case 3:
            g.setTextMatrix(row, c + 2, serial);
            g.setTextMatrix(row, c + 3, caption);
            break;
        case 4:
            g.setTextMatrix(row, c + 3, caption);
            break;
        default:
            break;
    }
}

void clsReportDesign::ApplyCommonStyle(FlexGridModel& g) {
    // Columns 0 to 5 are fixed, so their repeated captions fall under the fixed-only merge.
    // lastCol is read from the grid as the layout left it.
    ApplyStyle(g, {.fixedCols = 6,
                   .firstYearCol = FirstYearCol,
                   .lastYearCol = LastYearCol,
                   .headingFromCol = 6,
                   .lastCaptionCol = 5,
                   .estimatedCol = 9,
                   .lastCol = g.Cols() - 1});
}

void clsReportDesign::ApplyStyle(FlexGridModel& g, const StyleColumns& s) {
    // The row count is read when styling runs, so the rows a layout added are covered.
    const int last = g.Rows() - 1;
    g.setFixedCols(s.fixedCols);
    g.setBackColorFixed(FlexColor(0xFFFFFF));
    g.setGridColor(FlexColor(0xE0E0E0));
    g.setGridLinesFixed(4);
    g.setFrozenCols(1);

    // Row 0 already merges from StartHeading; this adds every report row, which joins the captions
    // SetRowCaption repeated.
    for (int r = 1; r <= last; ++r) g.setMergeRow(r, true);
    g.setMergeCells(flexMergeFixedOnly);

    const QColor line = FlexColor(1);
    g.CellBorderRange(1, s.firstYearCol, 1, s.lastYearCol, line, 1, 1, 1, 1, 1, 1);
    g.CellBorderRange(0, s.headingFromCol, 1, s.lastYearCol, line, 1, 1, 1, -1, 1, 1);
    g.CellBorderRange(1, 2, 1, s.lastCaptionCol, line, -1, -1, -1, 1, -1, -1);
    g.CellBorderRange(0, s.firstYearCol, 0, s.firstYearCol, line, 1, -1, 1, -1, -1, -1);
    g.CellBorderRange(0, s.estimatedCol, 0, s.estimatedCol, line, -1, -1, 1, -1, -1, -1);

    // Both heading rows are shaded out to lastCol.
    g.setCell(flexcpBackColor, 0, 0, 1, s.lastCol, FlexColor(0xE0E0E0));
    g.setWordWrap(true);
    // The rule down the first year column is drawn only when report rows exist below the two
    // heading rows.
    if (last >= 2) g.CellBorderRange(2, s.firstYearCol, last, s.firstYearCol, FlexColor(0), 1, -1, -1, -1, -1, -1);
}

bool clsReportDesign::GetGridDetails(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth) {
    // The heading also clears the grid; when it fails, the layout and styling are skipped.
    if (!SetGridHeading(vGrid, vFlagVal, gridWidth)) return false;
    // The report code picks a layout member through a pointer to member. An unknown code, or one
    // without a layout, gets only the heading and styling.
    if (const ReportCodeEntry* e = FindReportCode(vFlagVal); e && e->layout) (this->*e->layout)(vGrid);
    // Styling comes last so that it covers the rows the layout wrote.
    ApplyCommonStyle(vGrid);
    return true;
}

void clsReportDesign::DesignInterestChart(FlexGridModel& /*vGrid*/) {}

void clsReportDesign::SizeColumnsForDocument(FlexGridModel& g, double pageWidth, double fontSize) {
    // The document measures its text in twips: a font of n points is n * 20 twips high.
    QFont font("Tahoma");
    // The point size times 20 is used as the pixel size, so the metrics come out in twips: 8
    // points are measured at 160 pixels, and never below 1.
    font.setPixelSize(std::max(1, qRound(fontSize * 20)));
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain(font), strong(bold);
    constexpr double cellPadding = 2 * 60 + 40;  // the document's cell padding and a little air
    constexpr double tableSlack = 60;            // the print adds this to the grid's total width

    // Measures a cell's whole text on one line, in the bold or plain face the cell carries, plus
    // padding.
    const auto textWidth = [&](int r, int c) {
        const QFontMetricsF& m = g.Cell(flexcpFontBold, r, c).toBool() ? strong : plain;
        return m.horizontalAdvance(g.TextMatrix(r, c)) + cellPadding;
    };
    // The narrowest a column may print: its longest word (a date, a figure, a heading's word) on one line.
    QVector<double> leastWidth(g.Cols(), 0);
    for (int r = 0; r < g.Rows(); ++r) {
        if (!g.isRowVisible(r)) continue;
        for (int c = 0; c < g.Cols(); ++c) {
            const FlexRange range = g.GetMergedRange(r, c);
            if (range.col1 != range.col2) continue;  // a merged text wraps across its run
            const QFontMetricsF& m = g.Cell(flexcpFontBold, r, c).toBool() ? strong : plain;
            for (const QString& word : g.TextMatrix(r, c).split(' ', Qt::SkipEmptyParts))
                leastWidth[c] = std::max(leastWidth[c], m.horizontalAdvance(word) + cellPadding);
        }
    }
    // First the texts of one column, then the texts across columns: what the other columns of such a
    // run do not already give falls to its last shown column (the captions after their serials).
    QVector<double> natural(g.Cols(), 0);
    // Single-column cells go first, so that the widths of a run's columns are known before a
    // merged text is spread over them.
    for (const bool merged : {false, true}) {
        for (int r = 0; r < g.Rows(); ++r) {
            if (!g.isRowVisible(r)) continue;
            for (int c = 0; c < g.Cols(); ++c) {
                if (g.TextMatrix(r, c).trimmed().isEmpty()) continue;
                const FlexRange range = g.GetMergedRange(r, c);
                // Each merged run is handled once, at its first cell.
                if ((range.col1 != range.col2) != merged || c != range.col1) continue;
                int last = -1;
                double others = 0;
                for (int k = range.col1; k <= range.col2; ++k) {
                    if (!g.isColVisible(k)) continue;
                    if (last >= 0) others += natural[last];
                    last = k;
                }
                // Example: a caption 3000 twips wide, merged over visible columns 3 to 5 where
                // columns 3 and 4 already need 500 each, makes column 5 at least 2000.
                if (last >= 0) natural[last] = std::max(natural[last], textWidth(r, c) - others);
            }
        }
    }
    int widest = -1;
    double others = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        if (!g.isColVisible(c)) continue;
        // Every visible column is at least as wide as the padding. The widest column, the first
        // one on a tie, is the one that absorbs the page's slack.
        natural[c] = std::max(natural[c], cellPadding);
        if (widest < 0 || natural[c] > natural[widest]) widest = c;
    }
    // With no visible column the widths are left as they are.
    if (widest < 0) return;
    for (int c = 0; c < g.Cols(); ++c)
        if (c != widest && g.isColVisible(c)) others += natural[c];
    const double room = pageWidth - tableSlack;
    // The widest column may shrink to a quarter of the room, but not below its own need when that
    // is smaller. In portrait the room is 11909 - 817 - 60 = 11032, and a quarter of it is 2758.
    const double minimumWidest = std::min(natural[widest], room / 4);
    if (others + minimumWidest <= room) {
        // The widest column takes whatever remains, which the test above keeps at or above
        // minimumWidest.
        natural[widest] = room - others;
    } else {
        // Too many columns for the page: every column gives up the same share, but none below its
        // longest word while the others can still give.
        natural[widest] = minimumWidest;
        QVector<bool> atLeast(g.Cols(), false);
        double scale = 1;
        // Each pass scales the unpinned columns to fill the room the pinned ones leave, then pins
        // every column that scaling would push below its longest word. The loop ends on a pass
        // that pins nothing, and every other pass pins at least one column.
        for (bool settled = false; !settled;) {
            double kept = 0, shrinking = 0;
            for (int c = 0; c < g.Cols(); ++c) {
                if (!g.isColVisible(c)) continue;
                if (atLeast[c])
                    kept += leastWidth[c];
                else
                    shrinking += natural[c];
            }
            if (shrinking <= 0 || kept >= room) {
                // Not even the longest words fit: they share the page.
                scale = 0;
                // Every column is given its longest word's width scaled to the room; a column with
                // no words drops to the 1-twip floor below.
                for (int c = 0; c < g.Cols(); ++c) natural[c] = leastWidth[c] * room / std::max(kept, 1.0);
                break;
            }
            scale = (room - kept) / shrinking;
            settled = true;
            for (int c = 0; c < g.Cols(); ++c) {
                if (!g.isColVisible(c) || atLeast[c] || natural[c] * scale >= leastWidth[c]) continue;
                atLeast[c] = true;
                settled = false;
            }
        }
        // Pinned columns take exactly their longest word; the rest take their scaled width.
        if (scale > 0)
            for (int c = 0; c < g.Cols(); ++c) natural[c] = atLeast[c] ? leastWidth[c] : natural[c] * scale;
    }
    // Widths are floored to whole twips with a minimum of 1; hidden columns are not touched.
    for (int c = 0; c < g.Cols(); ++c)
        if (g.isColVisible(c)) g.setColWidth(c, std::max(1, int(std::floor(natural[c]))));
}

QString clsReportDesign::EstimateLineWithDate(const QString& line, const ProgramState& state) {
    // The prefix test is case-sensitive. The date is column 9's estimated year, so base year 2023
    // with unitType 2 gives 31/03/2025.
    if (!line.startsWith("estimate for the year")) return line;
    return line + " 31/03/" + QString::number(ColumnYear(9, state.BaseYear, state.UnitType));
}

FlexGridModel clsReportDesign::DocumentGrid(const FlexGridModel& g, const QString& orientation) {
    // A4 less the print's left and right margins (567 and 250 twips).
    const bool landscape = orientation.trimmed().toInt() == 2;
    // g is const, so the copy is what gets sized and returned.
    FlexGridModel copy(g);
    SizeColumnsForDocument(copy, (landscape ? 16834 : 11909) - 567 - 250);
    return copy;
}
