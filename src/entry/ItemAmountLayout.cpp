#include "entry/ItemAmountLayout.h"

#include <QStringList>

#include "core/ProgramState.h"

namespace ItemAmountLayout {

namespace {

bool serviceBusiness(const ProgramState& s) {
    return s.BusinessNature.compare("Service Industry", Qt::CaseInsensitive) == 0;
}
bool manufacturer(const ProgramState& s) { return s.BusinessNature.toUpper() == "MANUFACTURER"; }
bool manufacturingView(const ProgramState& s) { return s.StatementType == "PNLMFC" || s.StatementType == "PNLMFC-SA"; }
bool tradingView(const ProgramState& s) { return s.StatementType == "PNLTRD" || s.StatementType == "PNLTRD-SA"; }

void putRow(FlexGridModel& grid, int row, const QString& nIGDID, const QString& caption, int typeCol = -1,
            const QString& type = {}) {
    if (row >= grid.Rows()) grid.setRows(row + 1);
    grid.setTextMatrix(row, 1, nIGDID);
    grid.setTextMatrix(row, 2, caption);
    if (typeCol >= 0) grid.setTextMatrix(row, typeCol, type);
}

}  // namespace

bool IsExpenseCode(const QString& code) { return code == "EXPDIR" || code == "EXPINDIR"; }

Captions SetCaptions(const QString& code, const ProgramState& s) {
    Captions c;
    if (code == "QSALES") {
        c = {"Quantitative Sales", "QUANTITATIVE SALES INPUT", "PARTICULARS", "IGDFIN", false};
    } else if (code == "SLSAMT") {
        const bool service = serviceBusiness(s);
        c = {service ? "Gross Receipt Details" : "Sales Amount Details",
             service ? "GROSS RECEIPT DETAILS" : "SALES AMOUNT DETAILS", "PARTICULARS", "IGDFIN", true};
    } else if (code == "PURAMT") {
        c = {"Purchase Amount", "Purchase Amount of Raw Material", tradingView(s) ? "TRADED GOODS" : "RAW MATERIAL",
             manufacturingView(s) ? "IGDXRW"
             : tradingView(s)     ? "IGDFIN"
                                  : "",
             true};
    } else if (code == "OTRINC") {
        c = {"Other Income", "Other Income", "PARTICULARS", "", false};
    } else if (code == "EXPDIR") {
        c = {"Direct Expenses", "PARTICULARS OF DIRECT EXPENSES", "PARTICULARS", "", true};
    } else if (code == "EXPINDIR") {
        c = {"Indirect Expenses", "DETAILS OF INDIRECT EXPENSES OTHER THAN DEPRECIATION AND INTEREST", "PARTICULARS",
             "", true};
    }
    return c;
}

DetailEntryMode ReadOnlyCol(const QString& code, const ProgramState& s) {
    if (code == "QSALES" || code == "SLSAMT") return {true, false};
    if (IsExpenseCode(code)) return {false, true};
    if (code == "OTRINC" && s.StatementType == "PNLMFC") return {false, true};
    if (code == "OTRINC" && s.StatementType == "PNLTRD") return {true, false};
    return {false, false};
}

void BuildFixedRows(FlexGridModel& grid, const QString& code, const ProgramState& s, const QList<GoodsItem>& items) {
    if (grid.Cols() < 22) return;
    if (code == "EXPDIR") {
        // The expense type column exists in the expense layout only.
        const int typeCol = grid.Cols() == 23 ? 3 : -1;
        grid.setRows(5);
        putRow(grid, 2, "1001", "Factory Wages", typeCol, "Variable");
        putRow(grid, 3, "1002", "Power & Fuel", typeCol, "Variable");
        return;
    }
    if (code == "OTRINC") {
        grid.setRows(5);
        putRow(grid, 2, "1001", "DUTY DRAW-BACK");
        putRow(grid, 3, "1002", "CASH ASSISTANCE");
        putRow(grid, 4, "1003", "COMMISSION AND BROKERAGE RECEIVED");
        return;
    }
    if (code != "QSALES" && code != "PURAMT" && code != "SLSAMT") return;
    int row = 2;
    for (const GoodsItem& item : items) putRow(grid, row++, QString::number(item.nIGDID), item.cParticular);
    if (code != "SLSAMT") return;
    putRow(grid, row++, "1001", "TOTAL");
    if (manufacturer(s)) {
        putRow(grid, row++, "1002", "% of Export Sales");
        putRow(grid, row++, "1003", "Amt of Export Sales");
        putRow(grid, row++, "1004", "% of Excise Duty");
        putRow(grid, row++, "1005", "Amt of Excise Duty");
    } else if (serviceBusiness(s)) {
        putRow(grid, row++, "1002", "% of Gross Receipts(Overseas)");
        putRow(grid, row++, "1003", "Amt of Gross Receipts(Overseas)");
    } else {
        putRow(grid, row++, "1002", "% of Export Sales");
        putRow(grid, row++, "1003", "Amt of Export Sales");
    }
    grid.setRows(row);
}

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

bool IsSensitivityEditRefused(const FlexGridModel& grid, int row, int col) {
    return col == 2 || col > 4 || IsSensitivitySpecialRow(grid.TextMatrix(row, 2));
}

bool IsEditRefused(const FlexGridModel& grid, const QString& code, int row, int col) {
    if (col != 2) return false;
    if (code == "EXPDIR" && grid.ValueMatrix(row, 1) > 1000) return true;
    return code == "SLSAMT" || code == "QSALES";
}

}  // namespace ItemAmountLayout
