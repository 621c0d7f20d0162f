/*
 * Works out, for each code of the item-wise amounts window and the project's business nature and
 * statement type, the captions, the entry mode, the fixed rows from row 2 on and what each cell of
 * the amount, expense or sensitivity grid is. BuildFixedRows writes each row's number into column
 * 1 and its caption into column 2. KindOf and IsEditRefused later tell items, fixed heads and the
 * sales total apart by that number, while the sensitivity checks go by the caption alone. No state
 * is kept: each function reads the grid model and program state it is given.
 */
#include "entry/ItemAmountLayout.h"

#include <QStringList>

#include "core/FigureCodes.h"
#include "core/ProgramState.h"

namespace ItemAmountLayout {

namespace {

// Business nature is compared without regard to case here and upper-cased in manufacturer, so
// "service industry" or "Manufacturer" match as well.
bool serviceBusiness(const ProgramState& s) {
    return s.BusinessNature.compare("Service Industry", Qt::CaseInsensitive) == 0;
}
bool manufacturer(const ProgramState& s) { return s.BusinessNature.toUpper() == "MANUFACTURER"; }
// The manufacturing and trading views each cover the account and its sensitivity statement alike.
bool manufacturingView(const ProgramState& s) {
    return s.StatementType == stmt::ManufacturingAccount || s.StatementType == stmt::ManufacturingSensitivity;
}
bool tradingView(const ProgramState& s) {
    return s.StatementType == stmt::TradingAccount || s.StatementType == stmt::TradingSensitivity;
}

// Grows the grid when the row lies past the last one, so any number of items fits; the type column
// is written only when typeCol is 0 or more, and the row's other cells stay as they are.
void putRow(FlexGridModel& grid, int row, const QString& nIGDID, const QString& caption, int typeCol = -1,
            const QString& type = {}) {
    if (row >= grid.Rows()) grid.setRows(row + 1);
    grid.setTextMatrix(row, 1, nIGDID);
    grid.setTextMatrix(row, 2, caption);
    if (typeCol >= 0) grid.setTextMatrix(row, typeCol, type);
}

}  // namespace

bool IsExpenseCode(const QString& code) { return code == fc::DirectExpenses || code == fc::IndirectExpenses; }

// An unlisted code keeps the defaults of Captions; the last field of each set is showFrame2.
Captions SetCaptions(const QString& code, const ProgramState& s) {
    Captions c;
    if (code == fc::QuantitySold) {
        c = {"Quantitative Sales", "QUANTITATIVE SALES INPUT", "PARTICULARS", fc::FinishedItem, false};
    } else if (code == fc::Sales) {
        const bool service = serviceBusiness(s);
        c = {service ? "Gross Receipt Details" : "Sales Amount Details",
             service ? "GROSS RECEIPT DETAILS" : "SALES AMOUNT DETAILS", "PARTICULARS", fc::FinishedItem, true};
    } else if (code == fc::Purchases) {
        // Under a view that is neither manufacturing nor trading the item type stays empty, so no
        // item list is read for the purchases.
        c = {"Purchase Amount", "Purchase Amount of Raw Material", tradingView(s) ? "TRADED GOODS" : "RAW MATERIAL",
             manufacturingView(s) ? fc::RawMaterialItem
             : tradingView(s)     ? fc::FinishedItem
                                  : "",
             true};
    } else if (code == fc::OtherIncome) {
        c = {"Other Income", "Other Income", "PARTICULARS", "", false};
    } else if (code == fc::DirectExpenses) {
        c = {"Direct Expenses", "PARTICULARS OF DIRECT EXPENSES", "PARTICULARS", "", true};
    } else if (code == fc::IndirectExpenses) {
        c = {"Indirect Expenses", "DETAILS OF INDIRECT EXPENSES OTHER THAN DEPRECIATION AND INTEREST", "PARTICULARS",
             "", true};
    }
    return c;
}

// Sales and quantities set the first flag, the expense codes the second; other income follows the
// sales under the trading account and the expenses under the manufacturing account, while its
// sensitivity statements set neither.
DetailEntryMode ReadOnlyCol(const QString& code, const ProgramState& s) {
    if (code == fc::QuantitySold || code == fc::Sales) return {true, false};
    if (IsExpenseCode(code)) return {false, true};
    if (code == fc::OtherIncome && s.StatementType == stmt::ManufacturingAccount) return {false, true};
    if (code == fc::OtherIncome && s.StatementType == stmt::TradingAccount) return {true, false};
    return {false, false};
}

void BuildFixedRows(FlexGridModel& grid, const QString& code, const ProgramState& s, const QList<GoodsItem>& items) {
    // A grid under 22 columns has not been laid out yet; it is left untouched.
    if (grid.Cols() < 22) return;
    if (code == fc::DirectExpenses) {
        // The expense type column exists in the expense layout only.
        const int typeCol = grid.Cols() == 23 ? 3 : -1;
        // Five rows cut off whatever an earlier load left; for the direct expenses row 4 stays
        // empty after the two heads.
        grid.setRows(5);
        putRow(grid, 2, QString::number(fc::DirectExpensesRows::FactoryWages), "Factory Wages", typeCol, "Variable");
        putRow(grid, 3, QString::number(fc::DirectExpensesRows::PowerAndFuel), "Power & Fuel", typeCol, "Variable");
        return;
    }
    if (code == fc::OtherIncome) {
        grid.setRows(5);
        putRow(grid, 2, QString::number(fc::OtherIncomeRows::DutyDrawback), "DUTY DRAW-BACK");
        putRow(grid, 3, QString::number(fc::OtherIncomeRows::CashAssistance), "CASH ASSISTANCE");
        putRow(grid, 4, QString::number(fc::OtherIncomeRows::Commission), "COMMISSION AND BROKERAGE RECEIVED");
        return;
    }
    // The indirect expenses and any other code get no fixed rows.
    if (code != fc::QuantitySold && code != fc::Purchases && code != fc::Sales) return;
    int row = 2;
    // Items fill rows in list order; for example 3 items take rows 2 to 4.
    for (const GoodsItem& item : items) putRow(grid, row++, QString::number(item.nIGDID), item.cParticular);
    if (code != fc::Sales) return;
    // Tracing 3 items for a manufacturer: TOTAL on row 5, export rows 6 and 7, excise rows 8 and
    // 9, 10 rows in all, so the total is fifth from the bottom; without excise it is row 5 of 8,
    // third from the bottom.
    putRow(grid, row++, QString::number(fc::SalesRows::Total), "TOTAL");
    if (manufacturer(s)) {
        putRow(grid, row++, QString::number(fc::SalesRows::ExportPercent), "% of Export Sales");
        putRow(grid, row++, QString::number(fc::SalesRows::Export), "Amt of Export Sales");
        putRow(grid, row++, QString::number(fc::SalesRows::ExcisePercent), "% of Excise Duty");
        putRow(grid, row++, QString::number(fc::SalesRows::Excise), "Amt of Excise Duty");
    } else if (serviceBusiness(s)) {
        putRow(grid, row++, QString::number(fc::SalesRows::ExportPercent), "% of Gross Receipts(Overseas)");
        putRow(grid, row++, QString::number(fc::SalesRows::Export), "Amt of Gross Receipts(Overseas)");
    } else {
        putRow(grid, row++, QString::number(fc::SalesRows::ExportPercent), "% of Export Sales");
        putRow(grid, row++, QString::number(fc::SalesRows::Export), "Amt of Export Sales");
    }
    grid.setRows(row);
}

// The list is built once; captions are upper-cased first, so the mixed-case captions
// BuildFixedRows writes match.
bool IsSensitivitySpecialRow(const QString& particulars) {
    static const QStringList special = {"TOTAL",
                                        "% OF EXPORT SALES",
                                        "AMT OF EXPORT SALES",
                                        "% OF EXCISE DUTY",
                                        "AMT OF EXCISE DUTY",
                                        "% OF GROSS RECEIPTS(OVERSEAS)",
                                        "AMT OF GROSS RECEIPTS(OVERSEAS)"};
    return special.contains(particulars.toUpper());
}

// Names (column 2), every amount column past 4 and all special rows are refused, which leaves only
// the direction (3) and percentage (4) of ordinary rows.
bool IsSensitivityEditRefused(const FlexGridModel& grid, int row, int col) {
    return col == 2 || col > 4 || IsSensitivitySpecialRow(grid.TextMatrix(row, 2));
}

// The total is checked before the column tests so that its amounts come out Computed and not
// Typed.
CellKind KindOf(const FlexGridModel& grid, const QString& code, const DetailEntryMode& mode, int row, int col) {
    // The sales total (its number is above every item's; its caption is the stored one) is the items' sum.
    if (code == fc::Sales && grid.ValueMatrix(row, 1) == fc::SalesRows::Total)
        return col <= 2 ? CellKind::Locked : CellKind::Computed;
    if (col < 2) return CellKind::Locked;
    if (col == 2)
        return mode.particularsLocked || IsEditRefused(grid, code, row, col) ? CellKind::Locked : CellKind::Typed;
    // A column with a list of choices (the expense type) is a Choice.
    return grid.ColComboList(col).isEmpty() ? CellKind::Typed : CellKind::Choice;
}

bool IsEditRefused(const FlexGridModel& grid, const QString& code, int row, int col) {
    if (col != 2) return false;
    // A listed item's name is the item list's.
    if (code == fc::Purchases && grid.ValueMatrix(row, 1) != 0) return true;
    if (code == fc::DirectExpenses && grid.ValueMatrix(row, 1) > 1000) return true;
    return code == fc::Sales || code == fc::QuantitySold;
}

}  // namespace ItemAmountLayout
