// The financial ratio and DSCR grids, the ratio report with calculation texts, and the copy of the cash
// flow, ratio and DSCR statements into their grids.
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/FormTables.h"
#include "reports/ReportCodes.h"
#include "reports/ReportTable.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

// Line key = the ratio table's RecID.
const ReportTable kRatio = NamedStatementLines({
    {1, "1.", 1, "General Parameter"},
    {2, "(i)", 2, "Growth In Net Sale"},
    {3, "(ii)", 2, "Growth In Net Profit"},
    {4, "(iii)", 2, "Growth In Net Worth"},
    {5, "(iv)", 2, "Export Sales/Total Sales"},
    {6, "(v)", 2, "Domestic Sales/Total Sales"},
    {7, "2.", 1, "Liquidity Ratio"},
    {8, "(i)", 2, "Current Ratio"},
    {9, "(ii)", 2, "Quick Ratio"},
    {10, "3.", 1, "Turnover Ratio"},
    {11, "(i)", 2, "Stock Turnover Ratio:-"},
    {12, "(a)", 3, "Raw Material"},
    {13, "(b)", 3, "Work in Process"},
    {14, "(c)", 3, "Finished Goods/ Traded Goods"},
    {15, "(ii)", 2, "Debtor Turnover Ratio"},
    {16, "(iii)", 2, "Average Collection Period"},
    {17, "(iv)", 2, "Creditors Turnover Ratio"},
    {18, "(v)", 2, "Average Payment Period"},
    {19, "(vi)", 2, "Fixed Assets Turnover Ratio"},
    {20, "(vii)", 2, "Total Assets Turnover Ratio"},
    {21, "4.", 1, "Solvency Ratio"},
    {22, "(i)", 2, "Debt-Equity Ratio"},
    {23, "(ii)", 2, "Total Outside Liability/Total Net Worth"},
    {24, "(iii)", 2, "Term Loan/Cash Profit"},
    {25, "(iv)", 2, "Term Loan Interest/Term Borrowing"},
    {26, "(v)", 2, "WC Interest/WC Borrowing"},
    {27, "5.", 1, "Coverage Ratio"},
    {28, "(i)", 2, "Interest Coverage Ratio"},
    {29, "", 2, ""},
    {30, "6.", 1, "Profitability Ratio"},
    {31, "(i)", 2, "Gross Profit Ratio"},
    {32, "(ii)", 2, "Operating Profit Ratio"},
    {33, "(iii)", 2, "Net Profit Ratio"},
    {34, "(iv)", 2, "Return On Capital Employed"},
    {35, "(v)", 2, "Return On Net Worth"},
    {36, "(vi)", 2, "Retention Ratio"},
    {37, "(vii)", 2, "Payout Ratio"},
    {38, "7.", 1, "Funding of Current Assets"},
    {39, "(i)", 2, "Bank Borrowing"},
    {40, "(ii)", 2, "Trade Creditors"},
    {41, "(iii)", 2, "Net Wroking Capital"},
    {42, "(iv)", 2, "Other Current Liability"},
    {43, "(v)", 2, "Toatl Current Assets"},
});

// Line key = the DSCR statement's RecID; lines 6 and 11 stay blank, line 12 (interest coverage) has no
// caption under the DSCR report codes.
const ReportTable kDscr = NamedStatementLines({
    {1, "A.", 1, "Funds available for Debt-Coverage"},
    {2, "(i)", 2, "Net Profit after tax"},
    {3, "(ii)", 2, "Depreciation"},
    {4, "(iii)", 2, "Interest on Term Loan"},
    {5, "(iv)", 2, "Total (i)+(ii)+(iii)"},
    {6},
    {7, "B.", 1, "Debts to be serviced"},
    {8, "(i)", 2, "Repayment of Term Loan"},
    {9, "(ii)", 2, "Interest on Term Loan"},
    {10, "(iii)", 2, "Total (i)+(ii)"},
    {11},
    {12, "", 2, ""},
    {13, "(a)", 2, "DEBTS SERVICE COVERAGE RATIO A(iv)/B(iii)"},
});

// There are ten year pairs: year k takes its calculation text at 8 + 2k and its value at 9 + 2k,
// so the last pair is columns 26 and 27 and the grid has 28 columns.
constexpr int kFormulaCols = 28;
constexpr int kFirstPairCol = 8;  // calculation text of actual year 1; its value beside it

}  // namespace

// FillStatementFromTmpTable and MarkStockRatiosNotApplicable map RecIDs to grid rows through these
// shared tables.
const ReportTable& RatioTable() { return kRatio; }

const ReportTable& DscrTable() { return kDscr; }

void clsReportDesign::DesignRatio(FlexGridModel& vGrid) { WriteReportLines(vGrid, kRatio); }

void clsReportDesign::DesignDSCR(FlexGridModel& vGrid) { WriteReportLines(vGrid, kDscr); }

// vFlagVal is not used. When StartHeading fails the method returns false and sets nothing else.
bool clsReportDesign::SetGridHeadingWithFormula(FlexGridModel& g, const QString& /*vFlagVal*/, int gridWidth) {
    if (!StartHeading(g, kFormulaCols, 6)) return false;
    const int u = state_.UnitType;
    const int p = state_.ProjectionYears;
    // Columns 0, 1 and 7 get no width. Column 5 is the caption and column 6 the formula, at 1000
    // each, and the year columns take 500 until the real year width is set at the end.
    for (int c = 0; c < kFormulaCols; ++c) g.setColWidth(c, c <= 1 || c == 7 ? 0 : (c == 5 || c == 6 ? 1000 : 500));
    for (int c = 8; c <= 11; ++c) g.setTextMatrix(0, c, "ACTUAL");
    g.setTextMatrix(0, 12, "ESTIMATED");
    g.setTextMatrix(0, 13, "ESTIMATED");
    for (int c = 14; c < kFormulaCols; ++c) g.setTextMatrix(0, c, "PROJECTED YEARS");
    g.setTextMatrix(1, 6, "Formula");

    // The actual years in use, then the estimated year.
    auto headPair = [&](int col, int year) {
        g.setTextMatrix(1, col, "Calculation");
        g.setTextMatrix(1, col + 1, "31/03/" + QString::number(year));
    };
    const int y = state_.BaseYear;
    // UnitType is the number of actual years shown. With 0, all four actual columns are hidden.
    // With 1, the first pair is headed with BaseYear and columns 10 and 11 are zeroed. With 2, a
    // second pair is headed with BaseYear + 1.
    if (u >= 1) headPair(8, y);
    if (u == 2) headPair(10, y + 1);
    for (int c = 8; c <= 11; ++c)
        if (c >= 8 + 2 * u) g.setColWidth(c, 0);
    // The estimated year follows the last actual one: with BaseYear y and u = 2 it is headed y + 2
    // in columns 12 and 13.
    const int estimated = y + u;
    headPair(12, estimated);

    // Projected years: every pair is headed, those beyond the projection hidden.
    for (int k = 0; k < 7; ++k) {
        const int c = 14 + 2 * k;
        headPair(c, estimated + 1 + k);
        // With ProjectionYears 3, for example, projected years 1 to 3 stay in columns 14 to 19,
        // and the other four pairs get zero width.
        if (k >= p) {
            g.setColWidth(c, 0);
            g.setColWidth(c + 1, 0);
        }
    }

    // This runs last, so only the columns still visible take the year width, and the zero widths
    // set above keep those years hidden. Columns 5 and 6 take the same width.
    const int w = YearWidth(gridWidth, u, p);
    for (int c = kFirstPairCol; c < kFormulaCols; ++c)
        if (g.ColWidth(c) != 0) g.setColWidth(c, w);
    g.setColWidth(5, w);
    g.setColWidth(6, w);
    g.setWordWrap(true);
    return true;
}

void clsReportDesign::GetGridDetails_WithF(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth) {
    // The code's entry must exist and have both formulaLayout and a layout member; otherwise the
    // grid gets no heading or lines, though the style below is still applied.
    if (const ReportCodeEntry* e = FindReportCode(vFlagVal); e && e->formulaLayout && e->layout) {
        SetGridHeadingWithFormula(vGrid, vFlagVal, gridWidth);
        (this->*e->layout)(vGrid);
    }
    // Captions and formulas stay in view; the zero-width column 7 is the frozen one.
    ApplyStyle(vGrid, {.fixedCols = 7,
                       .firstYearCol = kFirstPairCol,
                       .lastYearCol = kFormulaCols - 1,
                       .headingFromCol = kFirstPairCol,
                       .lastCaptionCol = 7,
                       .estimatedCol = 13,
                       .lastCol = kFormulaCols - 1});
}

void clsReportData::FillRatiosWithFormula(FlexGridModel& vGrid) {
    // The ratio calculation fills the temp table first, so the select below reads this run's
    // figures.
    clsDBCalculation(ctx_).clsFinanceRatio_withF(Tables::DBCMATmpTable);
    QString columns = "RecID,cFormula";
    // Each year brings two columns: a text column named f_ plus the year column's name without its
    // first letter, then the value itself. For example, nActual1 pairs with f_Actual1.
    for (int i = 0; i < YearValues::Count; ++i)
        columns += QString(",f_%1,%2").arg(QString(YearColumns[i]).mid(1), YearColumns[i]);
    QSqlQuery q = ctx_.db.query("SELECT " + columns + " FROM " + Database::quoteIdentifier(Tables::DBCMATmpTable) +
                                " ORDER BY RecID");
    const int last = vGrid.Rows() - 1;
    while (q.next()) {
        const int r = ReportRow(kRatio, int(q.value(0).toDouble()));
        // Any RecID that maps below row 2 or past the grid's last row is skipped, so the two
        // heading rows are never overwritten.
        if (r < 2 || r > last) continue;
        vGrid.setTextMatrix(r, 6, q.value(1).toString());
        for (int k = 0; k < YearValues::Count; ++k) {
            // Query column 2 + 2k holds year k's calculation text and 3 + 2k its value, which is
            // shown with two decimals whatever the amount format.
            vGrid.setTextMatrix(r, kFirstPairCol + 2 * k, q.value(2 + 2 * k).toString());
            vGrid.setTextMatrix(r, kFirstPairCol + 2 * k + 1, FormatAmount(q.value(3 + 2 * k).toDouble(), "0.00"));
        }
    }
    MarkStockRatiosNotApplicable(vGrid, rpt::RatiosWithCalculation);
    vGrid.setWordWrap(true);
}

void clsReportData::FillStatementFromTmpTable(FlexGridModel& vGrid) {
    const ProgramState& s = ctx_.state;
    const QString code = s.FlagType;
    // The sensitivity code uses the same DSCR calculation and line table as the plain DSCR code.
    const bool dscr = code == rpt::Dscr || code == rpt::DscrSensitivity;
    // Only these codes rebuild the temp table. Any other code reads the table as it stands and
    // lays it out by the ratio lines.
    if (code == rpt::Ratios)
        clsDBCalculation(ctx_).clsFinanceRatio_withF(Tables::DBCMATmpTable);
    else if (dscr)
        clsDBCalculation(ctx_).clsFRDSCR(Tables::DBCMATmpTable);
    else if (code == rpt::CashFlow)
        BuildCashFlowTable(Tables::DBCMATmpTable);

    const ReportTable& lines = dscr ? DscrTable() : code == rpt::CashFlow ? CashFlowTable() : RatioTable();
    const int last = vGrid.Rows() - 1;
    QSqlQuery q = ctx_.db.query("SELECT RecID," + YearColumnList() + " FROM " +
                                Database::quoteIdentifier(Tables::DBCMATmpTable) + " ORDER BY RecID");
    while (q.next()) {
        const int r = ReportRow(lines, int(q.value(0).toDouble()));
        if (r < 2 || r > last) continue;
        // The ten year values go into consecutive columns from FirstYearCol, always with two
        // decimals.
        for (int i = 0; i < YearValues::Count; ++i)
            vGrid.setTextMatrix(r, clsReportDesign::FirstYearCol + i, FormatAmount(q.value(1 + i).toDouble(), "0.00"));
    }

    const int closingRow = ReportRow(lines, statementLine::ClosingCash);
    // The first year's column is cleared for every row from 2 to the last. Only the closing cash
    // is written back, as element 0 of the cash and bank sum.
    if (code == rpt::CashFlow && s.UnitType >= 1 && closingRow >= 2 && closingRow <= last) {
        // The first actual year has no year before it, so it shows no flows: only its closing cash,
        // the cash and bank balance of its balance sheet.
        const int col = clsReportDesign::FirstYearCol;
        for (int r = 2; r <= last; ++r) vGrid.setTextMatrix(r, col, QString());
        vGrid.setTextMatrix(closingRow, col, FormatAmount(FiguresStore(ctx_).sum(fc::CashAndBank)[0], "0.00"));
    }
    // The marks come after the values are written, since the coverage test reads the shown text
    // and the stock marks overwrite cells.
    if (dscr) MarkLowCoverage(vGrid);
    if (code == rpt::Ratios) MarkStockRatiosNotApplicable(vGrid, rpt::Ratios);
    vGrid.setWordWrap(true);
}

void clsReportData::MarkStockRatiosNotApplicable(FlexGridModel& vGrid, const QString& code) {
    // A trading or service firm holds no raw material or work in process: their turnovers do not apply.
    const int first = ReportRow(RatioTable(), statementLine::RawMaterialTurnover);
    const int second = ReportRow(RatioTable(), statementLine::WorkInProcessTurnover);
    const int finished = ReportRow(RatioTable(), statementLine::FinishedGoodsTurnover);
    // Nothing happens unless the current FlagType is the given code, the firm is not
    // manufacturing, and the grid reaches the finished goods row.
    if (ctx_.state.FlagType != code || isManufacturing() || vGrid.Rows() <= finished) return;
    const int lastCol = vGrid.Cols() - 1;
    // Only the raw material and work in process rows get "N.A." across every year column. The
    // alignment range also takes in the finished goods row.
    for (int r : {first, second})
        for (int c = clsReportDesign::FirstYearCol; c <= lastCol; ++c) vGrid.setTextMatrix(r, c, "N.A.");
    vGrid.setCell(flexcpAlignment, first, clsReportDesign::FirstYearCol, finished, lastCol, 7);
}

void clsReportData::MarkLowCoverage(FlexGridModel& vGrid) {
    // A debt service coverage below 1.15, as shown, is marked red.
    const int row = ReportRow(DscrTable(), statementLine::DebtServiceCoverage);
    // The grid must reach the coverage row. Empty cells are skipped.
    if (vGrid.Rows() <= row) return;
    for (int c = clsReportDesign::FirstYearCol; c <= clsReportDesign::LastYearCol; ++c) {
        const QString text = vGrid.TextMatrix(row, c);
        // The shown text is tested, so for example 1.14 is marked and 1.15 is not.
        if (!text.isEmpty() && CellNumber(text) < 1.15) vGrid.setCell(flexcpBackColor, row, c, QColor(255, 0, 0));
    }
}
