// The financial ratio and DSCR grids, and the ratio report with calculation texts.
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Tables.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/ReportCaptions.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

// Grid row = ratio-table RecID + 1.
const ReportCaption kRatio[] = {
    {2, 1, "1.", "General Parameter"},
    {3, 2, "(i)", "Growth In Net Sale"},
    {4, 2, "(ii)", "Growth In Net Profit"},
    {5, 2, "(iii)", "Growth In Net Worth"},
    {6, 2, "(iv)", "Export Sales/Total Sales"},
    {7, 2, "(v)", "Domestic Sales/Total Sales"},
    {8, 1, "2.", "Liquidity Ratio"},
    {9, 2, "(i)", "Current Ratio"},
    {10, 2, "(ii)", "Quick Ratio"},
    {11, 1, "3.", "Turnover Ratio"},
    {12, 2, "(i)", "Stock Turnover Ratio:-"},
    {13, 3, "(a)", "Raw Material"},
    {14, 3, "(b)", "Work in Process"},
    {15, 3, "(c)", "Finished Goods/ Traded Goods"},
    {16, 2, "(ii)", "Debtor Turnover Ratio"},
    {17, 2, "(iii)", "Average Collection Period"},
    {18, 2, "(iv)", "Creditors Turnover Ratio"},
    {19, 2, "(v)", "Average Payment Period"},
    {20, 2, "(vi)", "Fixed Assets Turnover Ratio"},
    {21, 2, "(vii)", "Total Assets Turnover Ratio"},
    {22, 1, "4.", "Solvency Ratio"},
    {23, 2, "(i)", "Debt-Equity Ratio"},
    {24, 2, "(ii)", "Total Outside Liability/Total Net Worth"},
    {25, 2, "(iii)", "Term Loan/Cash Profit"},
    {26, 2, "(iv)", "Term Loan Interest/Term Borrowing"},
    {27, 2, "(v)", "WC Interest/WC Borrowing"},
    {28, 1, "5.", "Coverage Ratio"},
    {29, 2, "(i)", "Interest Coverage Ratio"},
    {30, 2, "", ""},
    {31, 1, "6.", "Profitability Ratio"},
    {32, 2, "(i)", "Gross Profit Ratio"},
    {33, 2, "(ii)", "Operating Profit Ratio"},
    {34, 2, "(iii)", "Net Profit Ratio"},
    {35, 2, "(iv)", "Return On Capital Employed"},
    {36, 2, "(v)", "Return On Net Worth"},
    {37, 2, "(vi)", "Retention Ratio"},
    {38, 2, "(vii)", "Payout Ratio"},
    {39, 1, "7.", "Funding of Current Assets"},
    {40, 2, "(i)", "Bank Borrowing"},
    {41, 2, "(ii)", "Trade Creditors"},
    {42, 2, "(iii)", "Net Wroking Capital"},
    {43, 2, "(iv)", "Other Current Liability"},
    {44, 2, "(v)", "Toatl Current Assets"},
};

// Grid row = DSCR-statement RecID + 1; rows 7 and 12 stay blank, row 13 (interest coverage) has no
// caption under the DSCR report codes.
const ReportCaption kDscr[] = {
    {2, 1, "A.", "Funds available for Debt-Coverage"},
    {3, 2, "(i)", "Net Profit after tax"},
    {4, 2, "(ii)", "Depreciation"},
    {5, 2, "(iii)", "Interest on Term Loan"},
    {6, 2, "(iv)", "Total (i)+(ii)+(iii)"},
    {8, 1, "B.", "Debts to be serviced"},
    {9, 2, "(i)", "Repayment of Term Loan"},
    {10, 2, "(ii)", "Interest on Term Loan"},
    {11, 2, "(iii)", "Total (i)+(ii)"},
    {13, 2, "", ""},
    {14, 2, "(a)", "DEBTS SERVICE COVERAGE RATIO A(iv)/B(iii)"},
};

constexpr int kFormulaCols = 28;
constexpr int kFirstPairCol = 8;  // calculation text of actual year 1; its value beside it

}  // namespace

void clsReportDesign::DesignRatio(FlexGridModel& vGrid) {
    vGrid.setRows(45);
    WriteReportCaptions(vGrid, kRatio);
}

void clsReportDesign::DesignDSCR(FlexGridModel& vGrid) {
    vGrid.setRows(15);
    WriteReportCaptions(vGrid, kDscr);
}

bool clsReportDesign::SetGridHeadingWithFormula(FlexGridModel& g, const QString& /*vFlagVal*/, int gridWidth) {
    if (!StartHeading(g, kFormulaCols, 6)) return false;
    const int u = state_.UnitType;
    const int p = state_.ProjectionYears;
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
    if (u >= 1) headPair(8, y);
    if (u == 2) headPair(10, y + 1);
    for (int c = 8; c <= 11; ++c)
        if (c >= 8 + 2 * u) g.setColWidth(c, 0);
    const int estimated = y + u;
    headPair(12, estimated);

    // Projected years: every pair is headed, those beyond the projection hidden.
    for (int k = 0; k < 7; ++k) {
        const int c = 14 + 2 * k;
        headPair(c, estimated + 1 + k);
        if (k >= p) {
            g.setColWidth(c, 0);
            g.setColWidth(c + 1, 0);
        }
    }

    const int w = YearWidth(gridWidth, u, p);
    for (int c = kFirstPairCol; c < kFormulaCols; ++c)
        if (g.ColWidth(c) != 0) g.setColWidth(c, w);
    g.setColWidth(5, w);
    g.setColWidth(6, w);
    g.setWordWrap(true);
    return true;
}

void clsReportDesign::GetGridDetails_WithF(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth) {
    if (vFlagVal == "RATIO_WF") {
        SetGridHeadingWithFormula(vGrid, vFlagVal, gridWidth);
        DesignRatio(vGrid);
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
    clsDBCalculation(ctx_).clsFinanceRatio_withF(Tables::DBCMATmpTable);
    QString columns = "RecID,cFormula";
    for (int i = 0; i < YearValues::Count; ++i)
        columns += QString(",f_%1,%2").arg(QString(YearColumns[i]).mid(1), YearColumns[i]);
    QSqlQuery q = ctx_.db.query("SELECT " + columns + " FROM " + Database::quoteIdentifier(Tables::DBCMATmpTable) +
                                " ORDER BY RecID");
    const int last = vGrid.Rows() - 1;
    while (q.next()) {
        const int r = int(q.value(0).toDouble()) + 1;
        if (r < 2 || r > last) continue;
        vGrid.setTextMatrix(r, 6, q.value(1).toString());
        for (int k = 0; k < YearValues::Count; ++k) {
            vGrid.setTextMatrix(r, kFirstPairCol + 2 * k, q.value(2 + 2 * k).toString());
            vGrid.setTextMatrix(r, kFirstPairCol + 2 * k + 1, FormatAmount(q.value(3 + 2 * k).toDouble(), "0.00"));
        }
    }
    MarkStockRatiosNotApplicable(vGrid, "RATIO_WF");
    vGrid.setWordWrap(true);
}
