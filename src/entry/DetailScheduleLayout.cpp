#include "entry/DetailScheduleLayout.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/AppContext.h"
#include "core/CurrentProject.h"
#include "core/ProgramState.h"
#include "grid/GridHelpers.h"

QList<GoodsItem> ReadGoodsItems(AppContext& ctx, const QString& type, const QString& secondType) {
    QSqlQuery q;
    CurrentProject(ctx).OpenItemGoodsList(q, type, secondType);
    QList<GoodsItem> items;
    while (q.next())
        items << GoodsItem{q.value("nIGDID").toDouble(), q.value("cType").toString(),
                           q.value("cParticular").toString()};
    return items;
}

namespace DetailScheduleLayout {

namespace {

bool manufacturer(const ProgramState& s) { return s.BusinessNature.toUpper() == "MANUFACTURER"; }

struct FixedRow {
    int nIGDID;
    QString caption;
};

// Fixed rows per code, from grid row 2 on; the grid gets two rows more (headings) plus spares.
struct FixedLayout {
    int gridRows;
    QList<FixedRow> rows;
};

const QStringList& Codes() {
    static const QStringList codes = {"INSCAP", "SLSPRC", "PURPRC", "SHRCAP", "TRMLIA",    "SNDCRD", "OCULIA",
                                      "PRVTAX", "ADDINF", "NCUAST", "ITGAST", "INVDTL",    "STKHND", "SNDDEB",
                                      "OCUAST", "CSHBNK", "NOPINC", "NOPEXP", "PEROINDIA", "STRSPR"};
    return codes;
}

std::optional<FixedLayout> fixedLayout(const QString& code, const ProgramState& s) {
    if (code == "TRMLIA")
        return FixedLayout{9,
                           {{1001, "DEBENTURES"},
                            {1002, "PREFERENCE SHARES"},
                            {1003, "TERM LOANS"},
                            {1004, "DEFERRED PAY. CREDITS"},
                            {1005, "TERM DEPOSITS"},
                            {1006, "LOAN FROM DIRECTORS"},
                            {1007, "OTHER TERM LIABILITIES"}}};
    if (code == "OCULIA")
        return FixedLayout{8,
                           {{1001, "ADV. PAYMENT FROM CUST."},
                            {1002, "DIVIDEND PAYABLE"},
                            {1003, "OTHER STATUTORY LIAB."},
                            {1004, "INSTALLMENTS ( < 1 YEARS)"},
                            {1005, "OTHER CURRENT LIAB. AND PROB."},
                            {1006, "CREDITORS OTHER THAN TRADE CREDITORS"}}};
    if (code == "PRVTAX")
        return FixedLayout{8,
                           {{1001, "NET PROFIT BEFORE TAX"},
                            {1002, "% OF PROVISION FOR TAX"},
                            {1003, "PROVISION FOR TAX"},
                            {1004, "NET PROFIT AFTER TAX"},
                            {1005, "% EQUITY DIVIDEND PAID"},
                            {1006, "EQUITY DIVIDEND PAID"}}};
    if (code == "NCUAST")
        return FixedLayout{8,
                           {{1001, "INVESTMENT IN SUBSIDIARY CO."},
                            {1002, "INVESTMENT IN OTHERS"},
                            {1003, "ADVANCES TO SUPPLIERS OF CAPITAL GOODS"},
                            {1004, "DEFERRED RECEIVABLES"},
                            {1005, "OTHER ADVANCES"},
                            {1006, "NON CONSUMABLE STORES"}}};
    if (code == "SHRCAP")
        return FixedLayout{8,
                           {{1001, "OPENING BALANCE"},
                            {1002, "ADDITIONS"},
                            {1003, "ADD: NET PROFIT"},
                            {1004, "TOTAL"},
                            {1005, "DELETIONS"},
                            {1006, "CLOSING BALANCE"}}};
    if (code == "ADDINF")
        return FixedLayout{9,
                           {{1001, "(A) ARREARS OF DEPRECIATION"},
                            {1002, "(B) CONTINGENT LIABILITIES"},
                            {1003, "   (a) ARREARS OF CUMULATIVE DIVIDENDS"},
                            {1004, "   (b) GRATUITY LIAB. NOT PROVIDED FOR"},
                            {1005, "   (c) DISPUTED EXCISE/ CUSTOM/ TAX/ LIAB."},
                            {1006, "   (d) BILLS ACCEPTED/ GUARANTEES EXTENDED TO"},
                            {1007, "   (c) OTHER LIAB. NOT PROVIDED FOR"}}};
    if (code == "INVDTL")
        return FixedLayout{6,
                           {{1001, "SHORT TERM INVESTMENTS"},
                            {1002, "FIXED DEPOSITS WITH BANKS"},
                            {1003, "GOVT. SECURITIES"},
                            {1004, "OTHER SECURITIES"}}};
    if (code == "CSHBNK") return FixedLayout{4, {{1001, "CASH IN HAND"}, {1002, "BANK BALANCE"}}};
    if (code == "OCUAST")
        return FixedLayout{
            6,
            {{1001, "INSTALLMENT OF DEF. REC."}, {1002, "ADVANCE TO SUPPLIERS"}, {1003, "ADVANCE PAYMENT OF TAXES"}}};
    if (code == "PEROINDIA")
        return FixedLayout{
            5,
            {{1001, "RAW MAMTERIAL CONSUMED"}, {1002, "% OF PURCHASE OUT OF INDIA"}, {1003, "PURCHASE OUT OF INDIA"}}};
    if (code == "STRSPR")
        return FixedLayout{16,
                           {{1007, "STORE AND SPARES (USED FOR MANUFACTURING PURPOSE)"},
                            {1001, "OPENING STOCK"},
                            {1002, "ADD: PURCHASE"},
                            {1003, "LESS: CLOSING STOCK"},
                            {1004, "CONSUMPTION"},
                            {1005, "% OF STORES IMPORTED"},
                            {1006, "VALUE OF STORES IMPORTED"},
                            {1008, "STORE AND SPARES (OTHERS)"},
                            {1009, "OPENING STOCK"},
                            {1010, "ADD: PURCHASE"},
                            {1011, "LESS: CLOSING STOCK"},
                            {1012, "CONSUMPTION"},
                            {1013, "% OF STORES IMPORTED"},
                            {1014, "VALUE OF STORES IMPORTED"}}};
    if (code == "STKHND") {
        if (!manufacturer(s)) return FixedLayout{3, {{1003, "TRADED GOODS"}}};
        return FixedLayout{17,
                           {{1001, "RAW MATERIAL"},
                            {1005, "% OF RAW MATERIAL (IMPORTED)"},
                            {1006, "RAW MATERIAL (IMPORTED)"},
                            {2001, ""},
                            {1002, "WORK IN PROCESS"},
                            {2002, ""},
                            {1003, "FINISHED GOODS"},
                            {2003, ""},
                            {1004, "STORE AND SPARES(MFC.)"},
                            {1007, "% OF STORES AND SPARES (IMPORTED)"},
                            {1008, "STORES AND SPARES (IMPORTED)"},
                            {2004, ""},
                            {1012, "STORE AND SPARES(OTHER)"},
                            {1009, "% OF STORES AND SPARES (OTHERS IMPORTED)"},
                            {1010, "STORES AND SPARES (OTHERS IMPORTED)"}}};
    }
    return std::nullopt;
}

void paintRow(FlexGridModel& grid, int row, int fromCol) {
    if (row < grid.Rows() && grid.Cols() > fromCol)
        grid.setCell(flexcpBackColor, row, fromCol, row, grid.Cols() - 1, LockedColour());
}

}  // namespace

QColor LockedColour() { return QColor(0xE0, 0xE0, 0xE0); }

bool IsLockedCell(const FlexGridModel& grid, int row, int col) {
    const QVariant v = grid.Cell(flexcpBackColor, row, col);
    return v.value<QColor>() == LockedColour() && grid.cellLook(row, col) &&
           grid.cellLook(row, col)->backColor.isValid();
}

bool IsDetailCode(const QString& code) { return Codes().contains(code); }

DetailCaptions SetCaptions(const QString& code, const ProgramState& s) {
    const bool mfr = manufacturer(s);
    DetailCaptions c;
    c.particularsHeading = "PARTICULARS";
    auto set = [&](const QString& window, const QString& heading) {
        c.windowCaption = window;
        c.heading = heading;
    };
    auto autoBox = [&](const QString& caption) {
        c.showAuto = true;
        c.autoCaption = caption;
    };
    if (code == "INSCAP") {
        set("Installed Capacity", " Details of Installed Capacity ");
        c.itemType = "IGDFIN";
        autoBox("Auto Calculate");
    } else if (code == "SLSPRC") {
        set("Sales Price", " Sales Price of Finished/Traded Goods ");
        c.particularsHeading = "FINISHED GOODS";
        c.itemType = "IGDFIN";
        autoBox("Auto Calculate");
    } else if (code == "PURPRC") {
        set("Purchase Price", "Purchase Price of Raw Material");
        c.particularsHeading = mfr ? "RAW MATERIAL" : "TRADED GOODS";
        c.itemType = mfr ? "IGDXRW" : "IGDFIN";
        autoBox("Auto Calculate");
    } else if (code == "SHRCAP") {
        set("Share Capital", s.CurrentClientStatus == "01" ? "Details of Capital" : "Details of Share Capital");
    } else if (code == "TRMLIA") {
        set("Term Liability", "Term Liability");
        autoBox("Include Loan from Directors In Net Worth");
        c.showChart = true;
        c.chartCaption = "Balance TL";
    } else if (code == "SNDCRD") {
        set("Sundry Creditors", "Sundry Creditors");
        c.itemType = mfr ? "IGDXRW" : "IGDFIN";
        autoBox("Auto Calculate");
    } else if (code == "OCULIA") {
        set("Other Current Liability", "Other Current Liability");
        c.showChart = true;
        c.chartCaption = "Balance INST";
    } else if (code == "PRVTAX") {
        set("Provision for Taxation", "Provision for Taxation and Equity Dividend Paid");
        autoBox("Auto Calculate");
    } else if (code == "ADDINF") {
        set("Additional Information", "Additional Information");
    } else if (code == "NCUAST") {
        set("Non Current Assets", "Non Current Assets");
    } else if (code == "ITGAST") {
        set("Intangible Assets", "Intangible Assets");
    } else if (code == "INVDTL") {
        set("Investment Details", "Investment Details");
    } else if (code == "STKHND") {
        set("STOCK IN HAND", "STOCK IN HAND");
        autoBox("Auto Calculate");
    } else if (code == "SNDDEB") {
        set("Sundry Debtors", "Sundry Debtors");
        c.particularsHeading = mfr ? "FINISHED GOODS" : "TRADED GOODS";
        c.itemType = "IGDFIN";
        autoBox("Auto Calculate");
    } else if (code == "OCUAST") {
        set("Other Current Assets", "Other Current Assets");
    } else if (code == "CSHBNK") {
        set("Cash and Bank Balance", "Cash and Bank Balance Details");
    } else if (code == "NOPINC") {
        set("Non Operating Items", "Details of Non Operating Income");
    } else if (code == "NOPEXP") {
        set("Non Operating Items", "Details of Non Operating Expenses");
    } else if (code == "PEROINDIA") {
        set("Raw Material Consumed", "Raw Material Consumed");
        autoBox("Auto Calculate");
    } else if (code == "STRSPR") {
        set("Store and Spares (Consumed)", "Store and Spares (Consumed)");
        autoBox("Auto Calculate");
    } else {
        // A code without captions of its own shows itself.
        set(code, code);
    }
    return c;
}

DetailEntryMode ReadOnlyCol(const QString& code, const ProgramState&) {
    static const QStringList fixed = {"INSCAP", "SLSPRC", "PURPRC",    "SHRCAP", "TRMLIA", "SNDCRD",
                                      "OCULIA", "PRVTAX", "ADDINF",    "NCUAST", "SNDDEB", "INVDTL",
                                      "CSHBNK", "STRSPR", "PEROINDIA", "STKHND"};
    static const QStringList free = {"ITGAST", "OCUAST", "NOPINC", "NOPEXP"};
    if (fixed.contains(code)) return {true, false};
    if (free.contains(code)) return {false, true};
    return {false, false};
}

QString NumberFormatFor(const QString& code, const QString& amountFormat) {
    if (code == "INSCAP" || code.startsWith('Q')) return QString();
    return amountFormat;
}

void FormatGridParticular(FlexGridModel& grid, const QString& code, const ProgramState& s,
                          const QList<GoodsItem>& items) {
    if (grid.Cols() < 13) return;
    if (const std::optional<FixedLayout> layout = fixedLayout(code, s)) {
        grid.setRows(layout->gridRows);
        for (int i = 0; i < layout->rows.size(); ++i) {
            grid.setTextMatrix(2 + i, 1, QString::number(layout->rows[i].nIGDID));
            grid.setTextMatrix(2 + i, 2, layout->rows[i].caption);
        }
        if (code == "SHRCAP" && (s.CurrentClientStatus == "10" || s.CurrentClientStatus == "11"))
            grid.setRowHidden(4, true);
        if (code == "STRSPR") {
            paintRow(grid, 2, 2);
            paintRow(grid, 9, 2);
        }
        if (code == "STKHND" && manufacturer(s))
            for (int r : {5, 7, 9, 13}) paintRow(grid, r, 2);
        return;
    }
    static const QStringList itemCodes = {"INSCAP", "SLSPRC", "PURPRC", "SNDCRD", "SNDDEB"};
    if (!itemCodes.contains(code)) return;  // free rows: the one empty row of the layout
    int row = 2;
    for (const GoodsItem& item : items) {
        if (row >= grid.Rows()) grid.setRows(row + 1);
        grid.setTextMatrix(row, 1, QString::number(item.nIGDID));
        grid.setTextMatrix(row, 2, item.cParticular);
        ++row;
    }
    if (code == "SNDCRD" || code == "SNDDEB") {
        const bool cr = code == "SNDCRD";
        const int first = items.isEmpty() ? 2 : row;
        grid.setRows(first + 3);
        grid.setTextMatrix(first, 1, "1001");
        grid.setTextMatrix(first, 2, "TOTAL");
        grid.setTextMatrix(first + 1, 1, "1002");
        grid.setTextMatrix(first + 1, 2, cr ? "% OF OVERSEAS SUNDRY CREDITORS" : "% OF EXPORT RECEIVABLES");
        grid.setTextMatrix(first + 2, 1, "1003");
        grid.setTextMatrix(first + 2, 2, cr ? "OVERSEAS SUNDRY CREDITORS (IMPORTED)" : "EXPORT RECEIVABLES");
    }
}

void GreyTermLoansRow(FlexGridModel& grid, const QString& code) {
    if (code == "TRMLIA") paintRow(grid, 4, 0);
    for (int r = 2; r < grid.Rows(); ++r)
        if (IsInstalmentsRow(grid, code, r)) paintRow(grid, r, 0);
}

bool IsInstalmentsRow(const FlexGridModel& grid, const QString& code, int row) {
    return code == "OCULIA" && row >= 2 && row < grid.Rows() && grid.ValueMatrix(row, 1) == 1004;
}

}  // namespace DetailScheduleLayout
