/*
 * Builds and fills the statement viewer's grid: captions in column 2 from row 2 on, and the yearly
 * amounts in columns 3 to 12, read from the calculation engine's work tables. FormatGridParticular
 * sizes and captions the grid for the current StatementType, and RefreshStatement then fills it.
 * For an account, FillStatement runs the engine routine of that account. For the balance sheet,
 * one cash balancing computes both halves, which are then read back in a single query. ShowSection
 * places each work-table row at offset + RecID + 1, where the assets start 11 rows below the
 * liabilities. When a section fails, its year cells and those of every later section are emptied
 * before the exception goes on.
 */
#include "entry/StatementViewer.h"

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FormatAmount.h"
#include "grid/GridHelpers.h"

namespace {

// The captions in grid order, with entry i going to row i + 2, so these 17 entries fill rows 2 to
// 18 of the 19 rows CaptionsFor gives. Entry 0 stays blank here because RowCaptions fills it on a
// copy.
const QStringList& TradingCaptions() {
    static const QStringList rows = {
        "",  // sales or gross receipts, by the business nature
        "OTHER INCOME",
        "OPENING STOCK",
        "ADD: PURCHASE",
        "ADD: DIRECT EXPENSES",
        "LESS : CLOSING STOCK",
        "INDIRECT EXPENSES",
        "OPERATING PROFIT BEFORE INT. DEPRECIATION",
        "INTEREST",
        "DEPRECIATION",
        "OPERATING PROFIT AFTER INT. DEPRECIATION",
        "ADD : NON OPERATING INCOME",
        "LESS : NON OPERATING EXPENSES",
        "PROFIT BEFORE TAX",
        "NET PROFIT APPROPRIATION",
        "RETAINED PROFIT",
        "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES",
    };
    return rows;
}

// There are 26 entries for rows 2 to 27 of the 28 rows CaptionsFor gives. Entry 0 (row 2, sales)
// and entry 4 (row 6, raw material consumed) are the cells ShowSection divides to fill the last
// entry's row, row 27.
const QStringList& ManufacturingCaptions() {
    static const QStringList rows = {
        "SALES (NET OF RETURN AND EXCISE DUTY)",
        "OPENING STOCK OF RAW MATERIAL",
        "ADD : PURCHASES OF RAW MATERIAL",
        "LESS : CLOSING STOCK",
        "RAW MATERIAL CONSUMED",
        "STORE AND SPARES CONSUMED",
        "ADD : DIRECT EXPENSES",
        "FACTORY COST",
        "ADD: OPENING STOCK OF WORK IN PROCESS",
        "LESS: CLOSING STOCK OF WORK IN PROCESS",
        "COST OF PRODUCTION",
        "ADD: OPENING STOCK OF FINISHED GOODS",
        "LESS: CLOSING STOCK OF FINISHED GOODS",
        "COST OF SALES",
        "INDIRECT EXPENSES",
        "OPERATING PROFIT BEFORE INT. DEPRECIATION",
        "INTEREST",
        "DEPRECIATION",
        "OPERATING PROFIT AFTER INT. DEPRECIATION",
        "ADD : NON OPERATING INCOME",
        "LESS : NON OPERATING EXPENSES",
        "PROFIT BEFORE TAX",
        "NET PROFIT APPROPRIATION",
        "RETAINED PROFIT",
        "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES",
        "% OF RAW MATERIAL CONSUMED TO SALES",
    };
    return rows;
}

// This is the caption of both balance sheet totals, which land on rows 9 and 21, the rows
// ShowSection sets in bold.
const QString TotalCaption = QString(16, ' ') + "TOTAL";

// Entries 0 to 8 are the liabilities on rows 2 to 10. The two blanks fall on rows 11 and 12, which
// FormatGridParticular skips. Entries 11 to 19 are the assets on rows 13 to 21.
const QStringList& BalanceSheetCaptions() {
    static const QStringList rows = {
        "CAPITAL/ ORDINARY/ SHARE CAPITAL",
        "RESERVE AND SURPLUS",
        "TERM LIABILITIES",
        "SHORT TERM BORROWINGS",
        "SUNDRY CREDITORS",
        "OTHER CURRENT LIABILITIES",
        "PROVISION FOR TAXATION",
        TotalCaption,
        "ADDITIONAL INFORMATION",
        "",  // rows 11 and 12: the assets half's headings
        "",
        "FIXED ASSETS",
        "NON CURRENT ASSETS",
        "INTANGIBLE ASSETS",
        "INVESTMENTS",
        "STOCK IN HAND",
        "SUNDRY DEBTORS",
        "OTHER CURRENT ASSETS",
        "CASH IN HAND AND BANK BALANCE",
        TotalCaption,
    };
    return rows;
}

// An account and its sensitivity code share the same captions and the same engine routine.
bool isTrading(const QString& code) { return code == stmt::TradingAccount || code == stmt::TradingSensitivity; }
bool isManufacturing(const QString& code) {
    return code == stmt::ManufacturingAccount || code == stmt::ManufacturingSensitivity;
}

// The grid rows of a section.
void sectionRows(const FlexGridModel& grid, const QString& section, int& first, int& last) {
    if (section == stmt::Liabilities) {
        first = 2;
        last = 10;
    } else if (section == stmt::Assets) {
        first = 13;
        last = 21;
    } else {
        first = 2;
        last = grid.Rows() - 1;
    }
    last = std::min(last, grid.Rows() - 1);
}

}  // namespace

// state_ is a reference to the context's state, so every call reads StatementType, BusinessNature
// and AmountFormat as they are at that moment.
StatementViewer::StatementViewer(AppContext& ctx) : ctx_(ctx), state_(ctx.state) {}

// Each row count is the two heading rows plus the captions: 2 + 17 = 19 and 2 + 26 = 28. Only the
// two sensitivity codes offer the DSCR button.
StatementCaptions StatementViewer::CaptionsFor(const QString& statementType) {
    if (statementType == stmt::BalanceSheet) return {"Balance Sheet", "BALANCE SHEET", 0, false};
    if (statementType == stmt::TradingAccount) return {"Profit And Loss Account", "PROFIT / LOSS ACCOUNT", 19, false};
    if (statementType == stmt::ManufacturingAccount)
        return {"Profit And Loss Account", "PROFIT / LOSS ACCOUNT", 28, false};
    if (statementType == stmt::TradingSensitivity) return {"Profit And Loss Account", "SENSITIVITY ANALYSIS", 19, true};
    if (statementType == stmt::ManufacturingSensitivity)
        return {"Profit And Loss Account", "SENSITIVITY ANALYSIS", 28, true};
    return {};
}

QStringList StatementViewer::RowCaptions(const QString& statementType, const QString& businessNature) {
    if (isTrading(statementType)) {
        QStringList rows = TradingCaptions();
        // The business nature is compared in upper case, so "trader" also gives SALES. Any other
        // value, including an empty one, gives GROSS RECEIPTS.
        rows[0] = businessNature.toUpper() == "TRADER" ? "SALES" : "GROSS RECEIPTS";
        return rows;
    }
    if (isManufacturing(statementType)) return ManufacturingCaptions();
    if (statementType == stmt::BalanceSheet) return BalanceSheetCaptions();
    return {};
}

StatementCaptions StatementViewer::FormatGridParticular(FlexGridModel& grid) const {
    const StatementCaptions captions = CaptionsFor(state_.StatementType);
    // A project without years has no layout to caption.
    if (grid.Cols() < 3) return captions;
    // The balance sheet's count is 0, so it keeps the rows its layout already has.
    if (captions.rows > 0) grid.setRows(captions.rows);
    const QStringList rows = RowCaptions(state_.StatementType, state_.BusinessNature);
    // Captions that would fall beyond the grid's last row are dropped.
    for (int i = 0; i < rows.size() && i + 2 < grid.Rows(); ++i) {
        const int r = i + 2;
        // Without this skip, the two empty entries would blank whatever the layout put on rows 11
        // and 12.
        if (state_.StatementType == stmt::BalanceSheet && (r == 11 || r == 12)) continue;
        grid.setTextMatrix(r, 2, rows[i]);
    }
    return captions;
}

// The engine writes the section into the work table, and that whole table is then read back and
// shown.
void StatementViewer::FillStatement(FlexGridModel& grid, const QString& section) {
    const QString table = Tables::DBCMATmpTable;
    clsDBCalculation engine(ctx_);
    if (section == stmt::Liabilities) {
        engine.clsFuncGetBalSheetCr(table);
    } else if (section == stmt::Assets) {
        engine.clsFuncGetBalSheetDr(table);
    } else if (isTrading(section)) {
        engine.clsFuncGetPnLTrad(table);
    } else if (isManufacturing(section)) {
        engine.clsFuncGetPnLMFC(table);
    }
    ShowSection(grid, section, StatementTable::Read(ctx_.db, table));
}

void StatementViewer::ShowSection(FlexGridModel& grid, const QString& section, const StatementRows& records) {
    // The total rows are made bold only when the grid reaches them.
    if (section == stmt::Liabilities && grid.Rows() > 9) BoldGridRow(grid, 9);
    if (section == stmt::Assets && grid.Rows() > 21) BoldGridRow(grid, 21);

    const int offset = SectionOffset(section);
    const QString& format = state_.AmountFormat;
    for (const StatementRow& rec : records) {
        // For example, RecID 1 goes to row 2 in the liabilities (offset 0) and to row 13 in the
        // assets (offset 11). Records below RecID 1, records past the grid, and any grid narrower
        // than 13 columns are skipped.
        const int row = offset + int(rec.RecID) + 1;
        if (row < offset + 2 || row >= grid.Rows() || grid.Cols() < 13) continue;
        for (int y = 0; y < YearValues::Count; ++y) grid.setTextMatrix(row, 3 + y, FormatAmount(rec.values[y], format));
    }

    // The share of raw material consumed in sales, from the figures as shown.
    if (section == stmt::ManufacturingAccount && grid.Rows() > 27 && grid.Cols() >= 13) {
        // The ratio is taken from the formatted text, so it carries AmountFormat's rounding. For
        // example, 450 consumed against 1500 sales gives 30. A zero on either side gives "0"
        // without dividing.
        for (int c = 3; c <= 12; ++c) {
            const double consumed = CellNumber(grid.TextMatrix(6, c));
            const double sales = CellNumber(grid.TextMatrix(2, c));
            grid.setTextMatrix(27, c, consumed == 0 || sales == 0 ? "0" : FormatAmount(consumed / sales * 100, format));
        }
    }
}

void StatementViewer::RefreshStatement(FlexGridModel& grid) {
    // A zero sum means the project has no years, and a grid narrower than 13 columns has no year
    // columns to fill.
    if (state_.UnitType + state_.ProjectionYears == 0 || grid.Cols() < 13) return;
    const bool balanceSheet = state_.StatementType == stmt::BalanceSheet;
    // The liabilities come first, so the read at i == 0 serves both passes.
    const QStringList sections =
        balanceSheet ? QStringList{stmt::Liabilities, stmt::Assets} : QStringList{state_.StatementType};
    std::pair<StatementRows, StatementRows> halves;
    for (int i = 0; i < sections.size(); ++i) {
        try {
            if (!balanceSheet) {
                FillStatement(grid, sections[i]);
                continue;
            }
            // One cash balancing computes both halves and leaves them as they stand after it, in the work
            // tables every balancing of the cash uses (the assets' cash line and total written again when the
            // cash moved), so that the reports' balancing and this one keep the same statements prepared;
            // both are read with one statement.
            if (i == 0) {
                BalanceSheetWithCash(ctx_);
                halves = ReadBalanceSheetHalves();
            }
            // The halves read at i == 0 are reused here at i == 1, with no second balancing.
            ShowSection(grid, sections[i], sections[i] == stmt::Liabilities ? halves.first : halves.second);
        } catch (...) {
            // What is on screen must never pass for the current statement.
            for (int j = i; j < sections.size(); ++j) ClearSectionYears(grid, sections[j]);
            throw;
        }
    }
}

std::pair<StatementRows, StatementRows> StatementViewer::ReadBalanceSheetHalves() {
    const QString columns = "RecID,cParticular," + YearColumnList();
    // The leading 1 or 2 tags each half. ORDER BY 1,2 sorts by that tag and then by RecID, so each
    // half arrives in RecID order.
    QSqlQuery q = ctx_.db.query("SELECT 1," + columns + " FROM " + WorkTableIdentifier(Tables::DBCMATmpTableCR) +
                                " UNION ALL SELECT 2," + columns + " FROM " +
                                WorkTableIdentifier(Tables::DBCMATmpTableDR) + " ORDER BY 1,2");
    std::pair<StatementRows, StatementRows> halves;
    // Column 0 picks the half, column 1 is RecID, column 2 is the particular, and the year values
    // start at column 3.
    while (q.next())
        (q.value(0).toInt() == 1 ? halves.first : halves.second)
            .push_back(StatementRow{q.value(1).toDouble(), q.value(2).toString(), ReadYearValues(q, 3)});
    return halves;
}

void StatementViewer::ClearSectionYears(FlexGridModel& grid, const QString& section) {
    int first = 0;
    int last = 0;
    sectionRows(grid, section, first, last);
    for (int r = first; r <= last; ++r)
        for (int c = 3; c <= 12 && c < grid.Cols(); ++c) grid.setTextMatrix(r, c, QString());
}

// The balance sheet's heading rows 0, 1, 11 and 12, and any row after 21, have no section. For an
// account, every row, headings included, gives the account's own code.
QString StatementViewer::SectionForRow(const QString& statementType, int row) {
    if (statementType == stmt::BalanceSheet) {
        if (row >= 2 && row <= 10) return stmt::Liabilities;
        if (row >= 13 && row <= 21) return stmt::Assets;
        return {};
    }
    return statementType;
}
