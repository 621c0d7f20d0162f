#include "reports/clsReportDesign.h"

#include <QFont>
#include <QFontMetricsF>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "core/ProgramState.h"
#include "grid/FlexGridModel.h"
#include "reports/ReportCaptions.h"

namespace {

// Form II of a trading or service project, rows 2 to 60.
const ReportCaption kForm2Trading[] = {
    {2, 1, "1.", "Gross Income"},
    {3, 2, "(i.)", "Sales(net of returns)"},
    {4, 3, "(a.)", "Domestic Sales"},
    {5, 3, "(b.)", "Export Sales"},
    {6, 3, "(c.)", "Sub-total(a+b)"},
    {7, 3, "(d.)", "% rise(+) or fall(-) in sales turnover as compared to Previous Year"},
    {8, 2, "(ii.)", "Other Income"},
    {9, 3, "(a.)", "Duty Drawback"},
    {10, 3, "(b.)", "Cash assistance"},
    {11, 3, "(c.)", "Commission & brokerage received"},
    {12, 3, "(d.)", "Sub-total (a + b + c)"},
    {13, 2, "(iii.)", "Total (i) + (ii)"},
    {14, 1, "2.", "Cost of Sales"},
    {15, 2, "(i.)", "Purchases"},
    {16, 2, "(ii.)", "Other trading exp.s (carriage inward, commission and brokerage on purchase)"},
    {17, 2, "(iii.)", "Sub-total (i) + (ii)"},
    {18, 2, "(iv.)", "Add: Opening Stock"},
    {19, 2, "(v.)", "Sub-total (iii) + (iv)"},
    {20, 2, "(vi.)", "Less: Closing Stock"},
    {21, 2, "(vii.)", "Total cost of sales (v) - (vi)"},
    {22, 1, "3.", "Selling General & Administrative"},
    {23, 1, "4.", "Operating Profit (before Interest and Depriciation [1(iii) - 2(vii) - 3]"},
    {24, 1, "5.", "Interest"},
    {25, 1, "6.", "Depreciation"},
    {26, 1, "7.", "Operating Profit (after Interest Depreciation)(4-5-6)"},
    {27, 1, "8.", " "},
    {28, 2, "(i.)", "Add: Other non-operating Income"},
    {29, 3, "(a.)", ""},
    {30, 3, "(b.)", "Other than above"},
    {31, 3, "(c.)", "Sub-Total (Income)"},
    {32, 2, "(ii.)", "Less: Other non-operating exp.s"},
    {33, 3, "(a.)", ""},
    {34, 3, "(b.)", "Other than above"},
    {35, 3, "(c.)", "Sub-Total (Expenses)"},
    {36, 2, "(iii.)", "Net of other non-operating Income/Expenses [net of 8(i) - 8(ii)]"},
    {37, 1, "9.", "Profit Before TAX/Loss [7 + 8(iii)]"},
    {38, 1, "10.", "Provision for Taxes"},
    {39, 1, "11.", "Net Profit/Loss (9 - 10)"},
    {40, 1, "12.", " "},
    {41, 2, "(i.)", "Equity dividend paid"},
    {42, 2, "(ii.)", "Dividend Rate"},
    {43, 1, "13.", "Retained Profit (11 - 12)"},
    {44, 1, "14.",
     "Retained Profit/Net Profit (%)(13/11)** In Case of firms, drawing made during the year by "
     "proprietors/partners"},
    {45, 1, " ", "Additional Data"},
    {46, 2, " ", "Break-up of Sales Turnover (Inclusive of other income)"},
    {47, 3, "(a.)", "Domestic Sales"},
    {48, 4, " ", "1st Quarter"},
    {49, 4, " ", "2nd Quarter"},
    {50, 4, " ", "3rd Quarter"},
    {51, 4, " ", "4th Quarter"},
    {52, 4, " ", "Sub-Total"},
    {53, 3, "(b.)", "Export Sales"},
    {54, 4, " ", "1st Quarter"},
    {55, 4, " ", "2nd Quarter"},
    {56, 4, " ", "3rd Quarter"},
    {57, 4, " ", "4th Quarter"},
    {58, 4, " ", "Sub-Total"},
    {59, 3, " ", "Total (a) + (b)"},
    {60, 2, " ", "(To agree with 1(iii))"},
};

// Form II of a manufacturing project, rows 2 to 50.
const ReportCaption kForm2Manufacturing[] = {
    {2, 1, "1.", "Gross Income"},
    {3, 2, "(i.)", "Domestic Sales"},
    {4, 2, "(ii.)", "Export Sales"},
    {5, 3, " ", "Total"},
    {6, 1, "2.", "Less : Excise duty"},
    {7, 1, "3.", "Net sales (1 - 2)"},
    {8, 1, "4.", "% age rise(+) or fall(-) in net sales turnover as Compared to Previous Year"},
    {9, 1, "5.", "Cost of Sales"},
    {10, 2, "(i.)", "Raw material (including stores and other items used in the process of manufacture)"},
    {11, 3, "(a.)", "Imported"},
    {12, 3, "(b.)", "Indigenous"},
    {13, 2, "(ii.)", "Other spares"},
    {14, 3, "(a.)", "Imported"},
    {15, 3, "(b.)", "Indigenous"},
    {16, 2, "(iii.)", "Power and fuel"},
    {17, 2, "(iv.)", "Direct labour(factory wages and salaries)"},
    {18, 2, "(v.)", "Other mfg. expenses"},
    {19, 2, "(vi.)", "Depreciation"},
    {20, 2, "(vii.)", "Sub-total (i) to (vi)"},
    {21, 2, "(viii.)", "Add: Opening stock-in-process"},
    {22, 2, " ", "Sub-Total"},
    {23, 2, "(ix.)", "Deduct: Closing stock-in-process"},
    {24, 2, "(x.)", "Cost of production"},
    {25, 2, "(xi.)", "Add:Opening stock of finished goods"},
    {26, 2, "(xii.)", "Deduct Closing stock of Finished goods"},
    {27, 2, "(xiii.)", "Sub-total(Total cost of sales)"},
    {28, 1, "6.", "Selling General & Administrative exp.s"},
    {29, 1, "7.", "Sub-Total (5 + 6)"},
    {30, 1, "8.", "Operating profit before interest (3 - 7)"},
    {31, 1, "9.", "Interest"},
    {32, 1, "10.", "Operating profit after interest (8 - 9)"},
    {33, 1, "11.", ""},
    {34, 2, "(i.)", "Add other non-operating income"},
    {35, 3, "(a.)", " "},
    {36, 3, "(b.)", "Other than above"},
    {37, 3, " ", "Sub Tolal (Income)"},
    {38, 2, "(ii.)", "Deduct other non-operating exp.s"},
    {39, 3, "(a.)", " "},
    {40, 3, "(b.)", "Other than above"},
    {41, 3, " ", "Sub Total (Expenses)"},
    {42, 2, "(iii.)", "Net of other non-operating Income/ Expenses [net of 11(i) and 11(ii)]"},
    {43, 1, "12.", "Profit Before TAX/Loss [10 + 11(iii)]"},
    {44, 1, "13.", "Provision for Taxes"},
    {45, 1, "14.", "Net Profit/Loss (12 - 13)"},
    {46, 1, "15.", " "},
    {47, 2, "(a.)", "Equity dividend paid"},
    {48, 2, "(b.)", "Dividend Rate"},
    {49, 1, "16.", "Retained Profit (14 - 15)"},
    {50, 1, "17.", "Retained Profit/Net Profit (%) "},
};

// Form III, rows 2 to 87; the section headings carry their caption as the serial too.
const ReportCaption kForm3[] = {
    {2, 1, "Current Liabilites", "Current Liabilites"},
    {3, 2, "1.",
     "Short-Term borrowings from banks (including bills purchased Discount & excess borrowings placed on "
     "repayment basis)"},
    {4, 3, "(i.)", "From applicant bank"},
    {5, 3, "(ii.)", "From other banks"},
    {6, 3, "(iii.) ", "(Of which BP & BD)"},
    {7, 3, " ", "Sub-Total(A)"},
    {8, 2, "2.", "Short-term borrowing from others"},
    {9, 2, "3.", "Sundry creditors(trade)"},
    {10, 2, "4.", "Advance payments from customers/deposits from dealers"},
    {11, 2, "5.", "Provision for taxation"},
    {12, 2, "6.", "Dividend payable"},
    {13, 2, "7.", "Other statutory liabilities (due within one year)"},
    {14, 2, "8.", "Deposits/Instalments of term loans/DPGs/debentures,etc. (due within one year)"},
    {15, 2, "9.", "Other current liabilites & provisions (Due within 1 year)(Specify major items)"},
    {16, 2, " ", "Sub-Total(B)"},
    {17, 2, "10.", "Total current Liabilites(Total 1 To 9)"},
    {18, 1, "Term Liabilites", "Term Liabilites"},
    {19, 2, "11.", "Debentures(not maturing within one Year"},
    {20, 2, "12.", "Preference Shares (redeemable after one year)"},
    {21, 2, "13.", "Term loans (excluding instalments payable within one years)"},
    {22, 2, "14.", "Deferred Payment Credits (excluding instalments due within one year)"},
    {23, 2, "15.", "Terms deposits (repayment after 1 year)"},
    {24, 2, "16.", "From Directors & relatives"},
    {25, 2, "17.", "Other terms liabilities"},
    {26, 2, "18.", "Total terms liabilities(Add 11 to 17)"},
    {27, 2, "19.", "Total Outside Liabilites(10+18)"},
    {28, 1, "Net worth", "Net worth"},
    {29, 2, "20.", "Ordinary share capital"},
    {30, 2, "21.", "General reserve"},
    {31, 2, "22.", "Revaluation Reserve"},
    {32, 2, "23.", "Other reserves(excluding provision)"},
    {33, 2, "24.", "Surplus (+) or deficit (-) in profit and  Loss account"},
    {34, 2, "25.", "Net Worth"},
    {35, 2, "26.", "Total Liabilities (19+25)"},
    {36, 1, "Current Assets", "Current Assets"},
    {37, 2, "27.", "Cash and bank balances"},
    {38, 2, "28.", "Investment(other than long-term investments"},
    {39, 3, "(i.)", "Government & other Trust securities"},
    {40, 3, "(ii.)", "Fixed deposits with banks"},
    {41, 2, "29.", " "},
    {42, 3, "(i.)", "Receivables other than deferred and exports(including bills purchased & discounted by banks)"},
    {43, 3, "(ii.)", "Export receivables (including bills purchased/ discounted by banks)"},
    {44, 2, "30.", "Instalments of deferred receivables (due within one year)"},
    {45, 2, "31.", "Inventory"},
    {46, 3, "(i.)", "Raw material(including stores and other items used in the process manufacture)"},
    {47, 4, "(a.)", "Imported"},
    {48, 4, "(b.)", "Indigenous"},
    {49, 3, "(ii.)", "Stock-in process"},
    {50, 3, "(iii.)", "Finished goods"},
    {51, 3, "(iv.)", "Other consumable spares"},
    {52, 4, "(a.)", "Imported"},
    {53, 4, "(b.)", "Indigenous"},
    {54, 2, "32.", "Advance to suppliers of raw material stores/spares"},
    {55, 2, "33.", "Advances payment of taxes"},
    {56, 2, "34.", "Other current assets (specify major items)"},
    {57, 2, "35.", "Total Current Assets(add 27 To 34)"},
    {58, 1, "Fixed Assets", "Fixed Assets"},
    {59, 2, "36.", "Gross Block (land & bulding, machinery,Cap.work-in-progress)"},
    {60, 2, "37.", "Depreciation to date"},
    {61, 2, "38.", "Net Block(36-37)"},
    {62, 1, "Other Non-Current Assets", "Other Non-Current Assets"},
    {63, 2, "39.", "Investments/book debts/advances/ deposits which are not Current Assets"},
    {64, 3, "(i.)", " "},
    {65, 4, "(a.)", "Investments in subsidiary companies/affiliates "},
    {66, 4, "(b.)", "Others"},
    {67, 3, "(ii.)", "Advances to suppliers of capital goods & contractors"},
    {68, 3, "(iii.)", "Deferred receivables (maturity exceeding one year)"},
    {69, 3, "(iv.)", "Other"},
    {70, 2, "40.", "Obsolete stock"},
    {71, 2, "41.", "Other non-current assets including dues from directors"},
    {72, 2, "42.", "Total other non-current Assets (Total of 39 To 41)"},
    {73, 2, "43.",
     "Intangible assets (patents,goodwill, preliminary expenses, bad/ doubtful debts not provided for, etc."},
    {74, 2, "44.", "Total Assets (35+38+42+43)"},
    {75, 2, "45.", "Tangible Net worth(25-43)"},
    {76, 2, "46.", "Net Working Capital [(18+25) -(38+42+43)] Tally With "},
    {77, 2, " ", "Net Working Capital (35-10)"},
    {78, 2, "47.", "Current Ratio (Items 35/10)"},
    {79, 2, "48.", "Total Outside Liabilities/ Tangible Net worth(19/45)"},
    {80, 1, "Additional Infomation", "Additional Infomation"},
    {81, 2, "(A.)", "Arrears of depreciation"},
    {82, 2, "(B.)", " Contingent liabilities"},
    {83, 3, "(a.)", "Arrears of cumulative dividends"},
    {84, 3, "(b.)", "Gratuity liability not provided for"},
    {85, 3, "(c.)", "Disputed excise/customs/tax /liabilities"},
    {86, 3, "(d.)",
     "Bills accepted/guarantees extended to accommodate associate/sister concerns or other third parties"},
    {87, 3, "(e.)", "Other liabilities not provided for"},
};

// Form IV of a manufacturing project, rows 2 to 32.
const ReportCaption kForm4Manufacturing[] = {
    {2, 1, "A.", "Current Assets"},
    {3, 2, "1.", "Raw Material (including stores and other items used in the process of manufacture)"},
    {4, 3, "(a.)", "Imported"},
    {5, 3, " ", "(Months' consumption:)"},
    {6, 3, "(b.)", "Indeginous"},
    {7, 3, " ", "(Months' consumption:)"},
    {8, 2, "2.", "Other consumable spares, excluding those included in 1 above."},
    {9, 3, "(a.)", "Imported"},
    {10, 3, " ", "(Months' consumption:)"},
    {11, 3, "(b.)", "Indeginous"},
    {12, 3, " ", "(Months' consumption:)"},
    {13, 2, "3.", "Stock-in-Process."},
    {14, 3, " ", "(Months' cost of Sales:)"},
    {15, 2, "4.", "Finished Goods"},
    {16, 3, " ", "(Months' cost of Sales:)"},
    {17, 2, "5.",
     "Receivables other than export and deferred receivables (including bills purchased & discounted by bankers"},
    {18, 3, " ", "(Months' domestic sales:)"},
    {19, 2, "6.", "Export receivables (including bills purchased & discounted)"},
    {20, 3, " ", "(Months' export sales:)"},
    {21, 2, "7.", "Advance to suppliers of raw materials and stores / spares, consumables"},
    {22, 2, "8.",
     "Other current assets including cash and bank balances & deferred receivables due within one year (specify "
     "major items)"},
    {23, 2, "9.", "Total current Assets (To agree with item 35 in Form III)"},
    {24, 1, "B.", "Current Liabilities (Other than bank borrowing for working capital)"},
    {25, 2, "10.", "Creditors for purchase of raw materials, stores & consumable spares"},
    {26, 3, " ", "(Months' purchases:)"},
    {27, 2, "11.", "Advances  from customers/ deposits from trader"},
    {28, 2, "12.", "Statutory liabilities"},
    {29, 2, "13.", "Other current liabilities (Specify major items)"},
    {30, 3, " ",
     "Short-term borrowing, unsecured loans, dividend payable, instalments of TL. DPG, Public deposits,debentures, "
     "etc."},
    {31, 2, "14.", "Total"},
    {32, 3, " ", "(To agree with sub-total B- Form III)"},
};

// Form IV of a trading or service project, rows 2 to 18.
const ReportCaption kForm4Trading[] = {
    {2, 1, "A.", "Current Assets"},
    {3, 2, "1.", "Stock-in-Trade:"},
    {4, 3, " ", "(Months' cost of Sales:)"},
    {5, 2, "2.",
     "Receivables other than export and deferred receivables (including bills purchased & discounted by bankers"},
    {6, 3, " ", "(Months' domestic sales:)"},
    {7, 2, "3.", "Export receivables (including bills purchased & discounted)"},
    {8, 3, " ", "(Months' export sales:)"},
    {9, 2, "4.", "Advance to suppliers of raw materials and stores/ spares, consumables"},
    {10, 2, "5.",
     "Other current assets including cash and bank balances & deferred receivables due within one year (specify "
     "major items)"},
    {11, 2, "6.", "Total current Assets (To agree with item 35 in Form III)"},
    {12, 1, "B.", "Current Liabilities (Other than bank borrowing for working capital)"},
    {13, 2, "7.", "Sundry Creditors (trade)"},
    {14, 3, " ", "(Months' purchases:)"},
    {15, 2, "8.", "Advances payment from customers/ deposits from dealers"},
    {16, 2, "9.", "Statutory liabilities"},
    {17, 2, "10.",
     "Other current liabilities (Specify major items such as Short-term borrowing, unsecured loans, dividend "
     "payable, instalments of TL. DPG, Public deposits,debentures, etc."},
    {18, 2, "11.", "Total (To agree with sub-total B- Form III)"},
};

// Form V (both methods), rows 3 to 10; row 2's caption names the Form IV line of the project's form.
const ReportCaption kForm5[] = {
    {3, 1, "2.", "Current Liabilities (Other than bank borrowing) (2 to 9 of Form III)"},
    {4, 1, "3.", "Working Capital Gap (WCG)(1-2)"},
    {5, 1, "4.",
     "Minimum stipulated net working Capital i.e. 25% of WCG/25% of total current asset as the case may be "
     "depending upon the method of lending being applied (Export receivables to be excluded under both methods)"},
    {6, 1, "5.", "Actual/projected net working capital (46 in Form III)"},
    {7, 1, "6.", "Assessed Bank Finance (3-4)"},
    {8, 1, "7.", "Item 3 minus item 5"},
    {9, 1, "8.", "Maximum permissible bank finance (Item 6 or 7 whichever is Lower)"},
    {10, 1, "9.", "Excess borrowings representing shortfall in NWC(4-5)"},
};

// Form V by the Nayak Committee norms, rows 2 to 11, all at level 2.
const ReportCaption kForm5Nayak[] = {
    {2, 2, "1.", "Total Current Assets"},
    {3, 2, "2.", "Current Liabilities (Other than bank borrowing) (2 to 9 of Form III)"},
    {4, 2, "3.", "Working Capital Gap"},
    {5, 2, "4.", "Working Capital Cycle (in months)"},
    {6, 2, "5.", "Liquid Surplus"},
    {7, 2, "6.", "Projected turnover"},
    {8, 2, "7.", "% of liquid surplus to projected turnover"},
    {9, 2, "8.", "Permissible Bank Finance"},
    {10, 2, "9.", "Margin Money"},
    {11, 2, "10.", "Ratio of Margin money to bank finance"},
};

}  // namespace

clsReportDesign::clsReportDesign(const ProgramState& state) : state_(state) {}

bool clsReportDesign::IsManufacturing() const { return state_.BusinessNature.toUpper() == "MANUFACTURER"; }

int clsReportDesign::YearWidth(int gridWidth, int unitType, int projectionYears) {
    // One share per visible year and two for the caption, less a margin per share; rounded to the
    // nearest whole twip, halves to the even one.
    const double shares = unitType + projectionYears + 3;
    return int(std::nearbyint(gridWidth / shares - (100 - unitType - projectionYears)));
}

int clsReportDesign::ColumnYear(int col, int baseYear, int unitType) {
    if (col < FirstYearCol || col > LastYearCol) return 0;
    if (col == 7) return unitType >= 1 ? baseYear : 0;
    if (col == 8) return unitType == 2 ? baseYear + 1 : 0;
    return baseYear + unitType + (col - 9);
}

bool clsReportDesign::YearColumnInUse(int col, int unitType, int projectionYears) {
    if (col == 7) return unitType >= 1;
    if (col == 8) return unitType == 2;
    if (col == 9) return true;
    return col >= 10 && col < 10 + projectionYears && col <= LastYearCol;
}

bool clsReportDesign::StartHeading(FlexGridModel& g, int cols, int lastCaptionCol) {
    g.Clear(0, 0);
    if (state_.UnitType + state_.ProjectionYears == 0) return false;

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

    g.setCell(flexcpFontBold, 0, 0, 0, cols - 1, true);
    g.setCell(flexcpFontSize, 0, 0, 0, cols - 1, 9.0);
    g.setFixedAlignment(-1, 4);

    g.setFixedRows(2);
    g.setRowHeight(0, 400);
    g.setMergeCells(flexMergeFixedOnly);
    g.setMergeCompare(1);
    g.setMergeRow(0, true);
    g.setMergeRow(1, true);

    g.setTextMatrix(0, 1, "Mode");
    for (int c = 2; c <= lastCaptionCol; ++c) g.setTextMatrix(0, c, state_.ParticularsHeading);
    return true;
}

bool clsReportDesign::SetGridHeading(FlexGridModel& g, const QString& /*vFlagVal*/, int gridWidth) {
    if (!StartHeading(g, 17, 5)) return false;
    g.setColAlignment(-1, 9);
    g.setFixedCols(7);
    const int widths[9] = {0, 0, 500, 500, 500, 2000, 0, 1000, 1000};
    for (int c = 0; c < 9; ++c) g.setColWidth(c, widths[c]);

    g.setTextMatrix(0, 7, "ACTUAL");
    g.setTextMatrix(0, 8, "ACTUAL");
    g.setTextMatrix(0, 9, "ESTIMATED");
    for (int c = 10; c <= 16; ++c) {
        g.setTextMatrix(0, c, "PROJECTED YEARS");
        g.setColWidth(c, 1000);
    }

    const int u = state_.UnitType;
    const int p = state_.ProjectionYears;
    for (int c = FirstYearCol; c <= LastYearCol; ++c) {
        const int year = ColumnYear(c, state_.BaseYear, u);
        if (year > 0) g.setTextMatrix(1, c, "31/03/" + QString::number(year));
        if (!YearColumnInUse(c, u, p)) g.setColWidth(c, 0);
    }

    const int w = YearWidth(gridWidth, u, p);
    for (int c = FirstYearCol; c <= LastYearCol; ++c)
        if (g.ColWidth(c) != 0) g.setColWidth(c, w);
    g.setColWidth(5, 2 * w);
    return true;
}

void clsReportDesign::SetRowCaption(FlexGridModel& g, int row, int firstCol, int level, const QString& serial,
                                    const QString& caption, bool bold) {
    const int c = firstCol;
    switch (level) {
        case 1:
            g.setTextMatrix(row, c, serial);
            for (int k = 1; k <= 3; ++k) g.setTextMatrix(row, c + k, caption);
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
    ApplyStyle(g, {.fixedCols = 6,
                   .firstYearCol = FirstYearCol,
                   .lastYearCol = LastYearCol,
                   .headingFromCol = 6,
                   .lastCaptionCol = 5,
                   .estimatedCol = 9,
                   .lastCol = g.Cols() - 1});
}

void clsReportDesign::ApplyStyle(FlexGridModel& g, const StyleColumns& s) {
    const int last = g.Rows() - 1;
    g.setFixedCols(s.fixedCols);
    g.setBackColorFixed(FlexColor(0xFFFFFF));
    g.setGridColor(FlexColor(0xE0E0E0));
    g.setGridLinesFixed(4);
    g.setFrozenCols(1);

    for (int r = 1; r <= last; ++r) g.setMergeRow(r, true);
    g.setMergeCells(flexMergeFixedOnly);

    const QColor line = FlexColor(1);
    g.CellBorderRange(1, s.firstYearCol, 1, s.lastYearCol, line, 1, 1, 1, 1, 1, 1);
    g.CellBorderRange(0, s.headingFromCol, 1, s.lastYearCol, line, 1, 1, 1, -1, 1, 1);
    g.CellBorderRange(1, 2, 1, s.lastCaptionCol, line, -1, -1, -1, 1, -1, -1);
    g.CellBorderRange(0, s.firstYearCol, 0, s.firstYearCol, line, 1, -1, 1, -1, -1, -1);
    g.CellBorderRange(0, s.estimatedCol, 0, s.estimatedCol, line, -1, -1, 1, -1, -1, -1);

    g.setCell(flexcpBackColor, 0, 0, 1, s.lastCol, FlexColor(0xE0E0E0));
    g.setWordWrap(true);
    if (last >= 2) g.CellBorderRange(2, s.firstYearCol, last, s.firstYearCol, FlexColor(0), 1, -1, -1, -1, -1, -1);
}

bool clsReportDesign::GetGridDetails(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth) {
    if (!SetGridHeading(vGrid, vFlagVal, gridWidth)) return false;
    if (vFlagVal == "FORM2")
        DesignForm2(vGrid);
    else if (vFlagVal == "FORM3")
        DesignForm3(vGrid);
    else if (vFlagVal == "FORM4")
        DesignForm4(vGrid);
    else if (vFlagVal == "FORM5")
        DesignForm5(vGrid);
    else if (vFlagVal == "FORM5III")
        DesignForm5III(vGrid);
    else if (vFlagVal == "FORM6")
        DesignForm6(vGrid);
    else if (vFlagVal == "FR-DEA")
        DesignDebtEquity(vGrid);
    else if (vFlagVal == "BR_EVEN")
        DesignBreakEven(vGrid);
    else if (vFlagVal == "CASHFLOW")
        DesignCashFlow(vGrid);
    else if (vFlagVal == "RATIO")
        DesignRatio(vGrid);
    else if (vFlagVal == "FR-DSCR" || vFlagVal == "FR-DSCR-SA")
        DesignDSCR(vGrid);
    ApplyCommonStyle(vGrid);
    return true;
}

void clsReportDesign::DesignForm2(FlexGridModel& g) {
    if (IsManufacturing()) {
        g.setRows(51);
        WriteReportCaptions(g, kForm2Manufacturing);
    } else {
        g.setRows(61);
        WriteReportCaptions(g, kForm2Trading);
    }
}

void clsReportDesign::DesignForm3(FlexGridModel& g) {
    g.setRows(88);
    WriteReportCaptions(g, kForm3);
}

void clsReportDesign::DesignForm4(FlexGridModel& g) {
    if (IsManufacturing()) {
        g.setRows(33);
        WriteReportCaptions(g, kForm4Manufacturing);
    } else {
        g.setRows(19);
        WriteReportCaptions(g, kForm4Trading);
    }
}

void clsReportDesign::DesignForm5(FlexGridModel& g) {
    g.setRows(11);
    SetRowCaption(g, 2, 2, 1, "1.",
                  IsManufacturing() ? "Total Current Assets,(9 in Form IV)" : "Total Current Assets,(6 in Form IV)",
                  true);
    WriteReportCaptions(g, kForm5);
}

void clsReportDesign::DesignForm5III(FlexGridModel& g) {
    g.setRows(12);
    WriteReportCaptions(g, kForm5Nayak);
}

void clsReportDesign::SizeColumnsForDocument(FlexGridModel& g, double pageWidth, double fontSize) {
    // The document measures its text in twips: a font of n points is n * 20 twips high.
    QFont font("Tahoma");
    font.setPixelSize(std::max(1, qRound(fontSize * 20)));
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain(font), strong(bold);
    constexpr double cellPadding = 2 * 60 + 40;  // the document's cell padding and a little air
    constexpr double tableSlack = 60;            // the print adds this to the grid's total width

    const auto textWidth = [&](int r, int c) {
        const QFontMetricsF& m = g.Cell(flexcpFontBold, r, c).toBool() ? strong : plain;
        return m.horizontalAdvance(g.TextMatrix(r, c)) + cellPadding;
    };
    // First the texts of one column, then the texts across columns: what the other columns of such a
    // run do not already give falls to its last shown column (the captions after their serials).
    QVector<double> natural(g.Cols(), 0);
    for (const bool merged : {false, true}) {
        for (int r = 0; r < g.Rows(); ++r) {
            if (!g.isRowVisible(r)) continue;
            for (int c = 0; c < g.Cols(); ++c) {
                if (g.TextMatrix(r, c).trimmed().isEmpty()) continue;
                const FlexRange range = g.GetMergedRange(r, c);
                if ((range.col1 != range.col2) != merged || c != range.col1) continue;
                int last = -1;
                double others = 0;
                for (int k = range.col1; k <= range.col2; ++k) {
                    if (!g.isColVisible(k)) continue;
                    if (last >= 0) others += natural[last];
                    last = k;
                }
                if (last >= 0) natural[last] = std::max(natural[last], textWidth(r, c) - others);
            }
        }
    }
    int widest = -1;
    double others = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        if (!g.isColVisible(c)) continue;
        natural[c] = std::max(natural[c], cellPadding);
        if (widest < 0 || natural[c] > natural[widest]) widest = c;
    }
    if (widest < 0) return;
    for (int c = 0; c < g.Cols(); ++c)
        if (c != widest && g.isColVisible(c)) others += natural[c];
    const double room = pageWidth - tableSlack;
    const double minimumWidest = std::min(natural[widest], room / 4);
    if (others + minimumWidest <= room) {
        natural[widest] = room - others;
    } else {
        // Too many columns for the page: every column gives up the same share.
        const double scale = room / (others + minimumWidest);
        for (double& w : natural) w *= scale;
        natural[widest] = minimumWidest * scale;
    }
    for (int c = 0; c < g.Cols(); ++c)
        if (g.isColVisible(c)) g.setColWidth(c, std::max(1, int(std::floor(natural[c]))));
}

QString clsReportDesign::EstimateLineWithDate(const QString& line, const ProgramState& state) {
    if (!line.startsWith("estimate for the year")) return line;
    return line + " 31/03/" + QString::number(ColumnYear(9, state.BaseYear, state.UnitType));
}

FlexGridModel clsReportDesign::DocumentGrid(const FlexGridModel& g, const QString& orientation) {
    // A4 less the print's left and right margins (567 and 250 twips).
    const bool landscape = orientation.trimmed().toInt() == 2;
    FlexGridModel copy(g);
    SizeColumnsForDocument(copy, (landscape ? 16834 : 11909) - 567 - 250);
    return copy;
}
