#include "panels/PanelLayout.h"

#include <QColor>

namespace PanelLayout {

namespace {

const QStringList ReserveCodes = {"RAS-GEN", "RAS-REV", "RAS-OTR", "RAS-PNL"};
const QStringList BorrowingCodes = {"STB-APPBNK", "STB-OTRBNK", "STB-OTHERS"};
const QStringList OpeningStockCodes = {"QOPSTK", "STK-OPNSTK", "RM-OPNSTK", "WIP-OPNSTK", "FG-OPNSTK"};
const QStringList ItemCodes = {"HCLSTK",     "HSNDCR",     "HSNDDR",    "QOPSTK",     "QCSSTK",
                               "STK-OPNSTK", "STK-CLSSTK", "RM-OPNSTK", "WIP-OPNSTK", "FG-OPNSTK",
                               "RM-CLSSTK",  "WIP-CLSSTK", "FG-CLSSTK", "AR-RMWIP",   "AR-WIPFG"};

}  // namespace

const QList<Item>& Items() {
    static const QList<Item> items = {
        {"OS", "Opening Stock", "STK-OPNSTK", "Finished Goods"},
        {"CS", "Closing Stock", "STK-CLSSTK", ""},
        {"RM-OPNSTK", "Opening Stock", "RM-OPNSTK", ""},
        {"WIP-OPNSTK", "Opening Stock", "WIP-OPNSTK", ""},
        {"FG-OPNSTK", "Opening Stock", "FG-OPNSTK", ""},
        {"RM-CLSSTK", "Closing Stock", "RM-CLSSTK", ""},
        {"WIP-CLSSTK", "Closing Stock", "WIP-CLSSTK", ""},
        {"FG-CLSSTK", "Closing Stock", "FG-CLSSTK", ""},
        {"HCLSTK", "Closing Stock", "HCLSTK", ""},
        {"HSNDCR", "Sundry Creditor", "HSNDCR", ""},
        {"HSNDDR", "Sundry Debtor", "HSNDDR", ""},
        {"GR", "Gen. Reserve", "RAS-GEN", ""},
        {"RR", "Rev. Reserve", "RAS-REV", ""},
        {"OR", "Other Reserve", "RAS-OTR", ""},
        {"PL", "Profit/Loss", "RAS-PNL", ""},
        {"AB", "Applicant Bank", "STB-APPBNK", ""},
        {"OB", "Other Bank", "STB-OTRBNK", ""},
        {"OTHERS", "Others", "STB-OTHERS", ""},
        {"QOS", "Opening Stock", "QOPSTK", ""},
        {"QCS", "Closing Stock", "QCSSTK", ""},
        {"BRKDMESTIC", "Domestic Sales", "BRKDMESTIC", ""},
        {"BREXPORT", "Export Sales", "BREXPORT", ""},
        {"AR-RMWIP", "WORK IN PROCESS", "AR-RMWIP", ""},
        {"AR-WIPFG", "FINISHED GOODS", "AR-WIPFG", ""},
    };
    return items;
}

const Item* FindItem(const QString& key) {
    for (const Item& item : Items())
        if (item.key == key) return &item;
    return nullptr;
}

Group GroupFor(const QString& openingCode) {
    const QString c = openingCode.toUpper();
    auto pair = [&](const QString& a, const QString& b) -> Group { return {{a, b}, c == a || c == b ? c : a}; };
    if (c == "HCLSTK") return {{"HCLSTK", "HSNDCR", "HSNDDR"}, "HCLSTK"};
    if (c == "QOPSTK") return {{"QOS", "QCS"}, "QOS"};
    if (c == "AR-RMWIP" || c == "AR-WIPFG") return pair("AR-RMWIP", "AR-WIPFG");
    if (c == "RAS-GEN") return {{"GR", "RR", "OR", "PL"}, "GR"};
    if (c == "STB-APPBNK") return {{"AB", "OB", "OTHERS"}, "AB"};
    if (c == "STK-OPNSTK") return {{"OS", "CS"}, "OS"};
    if (c == "STK-CLSSTK") return {{"OS", "CS"}, "CS"};
    if (c == "RM-OPNSTK" || c == "RM-CLSSTK") return pair("RM-OPNSTK", "RM-CLSSTK");
    if (c == "WIP-OPNSTK" || c == "WIP-CLSSTK") return pair("WIP-OPNSTK", "WIP-CLSSTK");
    if (c == "FG-OPNSTK" || c == "FG-CLSSTK") return pair("FG-OPNSTK", "FG-CLSSTK");
    if (c == "BRKDMESTIC" || c == "BREXPORT") return pair("BRKDMESTIC", "BREXPORT");
    return {};
}

Captions CaptionsFor(const QString& code, bool manufacturer, const Captions& previous) {
    const QString c = code.toUpper();
    Captions k;
    auto set = [&](const QString& window, const QString& heading, const QString& particulars = "PARTICULARS",
                   const QString& itemType = QString()) {
        k.windowCaption = window;
        k.heading = heading;
        k.particularsHeading = particulars;
        k.itemType = itemType;
    };
    if (c == "HCLSTK") {
        set("Holding Period", "Holding Period in Days (Closing Stock)", "PARTICULARS", "ALL");
        k.showValuation = true;
    } else if (c == "HSNDCR") {
        set("Holding Period", "Holding Period  in Days (Sundry Creditors)", "PARTICULARS",
            manufacturer ? "IGDXRW" : "IGDFIN");
        k.showValuation = true;
    } else if (c == "HSNDDR") {
        set("Holding Period", "Holding Period in Days (Sundry Debtors)", "PARTICULARS", "IGDFIN");
        k.showValuation = true;
    } else if (c == "QOPSTK" || c == "QCSSTK") {
        set("Quantitative Detail Input", "Quantitative Detail Input", "PARTICULARS", "ALL");
        k.showCalc = c == "QCSSTK";
    } else if (c == "AR-RMWIP") {
        set("Allocation Ratio", "Allocation Ratio in Raw Material among Work in Process", "PARTICULARS", "IGDWRK");
        k.showValuation = true;
    } else if (c == "AR-WIPFG") {
        set("Allocation Ratio", "Allocation Ratio in Work in Process among Finished Goods", "PARTICULARS", "IGDFIN");
        k.showValuation = true;
    } else if (c == "RAS-GEN") {
        set("Reserves and Surplus", "Reserves and Surplus (General Reserve)");
    } else if (c == "RAS-REV" || c == "RAS-OTR" || c == "RAS-PNL") {
        // The window caption and the particulars heading stay; the side-panel click sets the heading.
        k = previous;
        k.heading = ClickHeading(c == "RAS-REV" ? "RR" : c == "RAS-OTR" ? "OR" : "PL");
        k.itemType.clear();
    } else if (c == "STB-APPBNK") {
        set("Short Term Borrowings", "Short Term Borrowings");
        k.showChart = true;
    } else if (c == "STB-OTRBNK" || c == "STB-OTHERS") {
        k = previous;
        k.itemType.clear();
    } else if (c == "STK-OPNSTK" || c == "STK-CLSSTK") {
        const QString when = c == "STK-OPNSTK" ? "Opening" : "Closing";
        set("Stock in Hand",
            manufacturer ? "Value of " + when + " Stock Raw Material, Work in Process and Finished Goods"
                         : "Value of " + when + " Stock Traded Goods",
            "PARTICULARS", "IGDFIN");
        k.showValuation = c == "STK-CLSSTK";
    } else if (c == "RM-OPNSTK" || c == "RM-CLSSTK") {
        set("Value of Stock Raw Material", "Value of Stock Raw Material",
            c == "RM-OPNSTK" ? "RAW-MATERIAL" : "PARTICULARS", "IGDXRW");
        k.showValuation = c == "RM-CLSSTK";
    } else if (c == "WIP-OPNSTK" || c == "WIP-CLSSTK") {
        set("Stock in Hand", "Value of Stock Work in Process", "PARTICULARS", "IGDWRK");
        k.showValuation = c == "WIP-CLSSTK";
    } else if (c == "FG-OPNSTK" || c == "FG-CLSSTK") {
        set("Stock in Hand", "Value of Stock Finished Goods", "PARTICULARS", "IGDFIN");
        k.showValuation = c == "FG-CLSSTK";
    } else if (c == "BRKDMESTIC") {
        const QString t = "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES (DOMESTIC SALES)";
        set(t, t);
    } else if (c == "BREXPORT") {
        const QString t = "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES (EXPORT SALES)";
        set(t, t);
    } else {
        // A code outside the groups keeps what the window showed.
        k = previous;
        k.itemType.clear();
        k.showValuation = k.showCalc = k.showChart = false;
    }
    // A code that keeps the previous texts shows none of the check boxes and buttons.
    if (c == "RAS-REV" || c == "RAS-OTR" || c == "RAS-PNL" || c == "STB-OTRBNK" || c == "STB-OTHERS")
        k.showValuation = k.showCalc = false;
    k.showChart = c == "STB-APPBNK";
    return k;
}

QString ClickHeading(const QString& key) {
    if (key == "GR") return "RESERVE AND SURPLUS (General Reserve)";
    if (key == "RR") return "RESERVE AND SURPLUS (Rev. Reserve)";
    if (key == "OR") return "RESERVE AND SURPLUS (Ohter Reserve)";
    if (key == "PL") return "RESERVE AND SURPLUS (P/L Reserve)";
    return {};
}

EntryMode EntryModeFor(const QString& openingCode) {
    const QString c = openingCode.toUpper();
    if (ReserveCodes.contains(c)) return {true, false};
    if (BorrowingCodes.contains(c) || c == "SNDCRD" || c == "QOS" || c == "QCS") return {false, true};
    if (ItemCodes.contains(c) || c == "BRKDMESTIC" || c == "BREXPORT") return {true, false};
    return {};
}

QString NumberFormatFor(const QString& openingCode, const QString& amountFormat) {
    const QString c = openingCode.toUpper();
    if (c == "HCLSTK" || c == "AR-RMWIP" || c.startsWith('Q')) return QString();
    return amountFormat;
}

bool IsReserveCode(const QString& code) { return ReserveCodes.contains(code.toUpper()); }
bool IsItemCode(const QString& code) { return ItemCodes.contains(code.toUpper()); }
bool IsOpeningStockCode(const QString& code) { return OpeningStockCodes.contains(code.toUpper()); }
bool IsHoldingCode(const QString& code) {
    const QString c = code.toUpper();
    return c == "HCLSTK" || c == "HSNDCR" || c == "HSNDDR";
}
bool IsAllocationCode(const QString& code) {
    const QString c = code.toUpper();
    return c == "AR-RMWIP" || c == "AR-WIPFG";
}
bool IsSalesBreakUpCode(const QString& code) {
    const QString c = code.toUpper();
    return c == "BRKDMESTIC" || c == "BREXPORT";
}

QString OpeningCodeFor(const QString& closingCode) {
    const QString c = closingCode.toUpper();
    if (c == "QCSSTK") return "QOPSTK";
    if (c == "STK-CLSSTK") return "STK-OPNSTK";
    if (c == "RM-CLSSTK") return "RM-OPNSTK";
    if (c == "WIP-CLSSTK") return "WIP-OPNSTK";
    if (c == "FG-CLSSTK") return "FG-OPNSTK";
    return {};
}

void BuildFixedRows(FlexGridModel& grid, const QString& code, const QList<GoodsItem>& items,
                    const QString& clientStatus) {
    // A project without years in use has no grid to fill.
    if (grid.Cols() < 13) return;
    const QString c = code.toUpper();
    auto put = [&](int row, int nIGDID, const QString& caption) {
        grid.setTextMatrix(row, 1, QString::number(nIGDID));
        grid.setTextMatrix(row, 2, caption);
    };
    if (ReserveCodes.contains(c)) {
        grid.setRows(8);
        const char* captions[] = {"OPENING BALANCE", "ADDITIONS", "ADD: NET PROFIT",
                                  "TOTAL",           "DELETIONS", "CLOSING BALANCE"};
        for (int i = 0; i < 6; ++i) put(2 + i, 1001 + i, captions[i]);
        const bool partnership = clientStatus == "03";
        grid.setRowHidden(3, c != "RAS-REV");
        grid.setRowHidden(4, c != "RAS-PNL" || partnership);
        grid.setRowHidden(5, c == "RAS-GEN" || c == "RAS-OTR" || (c == "RAS-PNL" && partnership));
    } else if (c == "STB-APPBNK") {
        grid.setRows(5);
        put(2, 1001, "(OF WHICH BP AND BD)");
        put(3, 1002, "CASH CREDIT LIMITES");
    } else if (c == "STB-OTRBNK") {
        grid.setRows(4);
        put(2, 1001, "(OF WHICH BP AND BD)");
    } else if (c == "STB-OTHERS") {
        grid.setRows(3);
    } else if (c == "BRKDMESTIC" || c == "BREXPORT") {
        grid.setRows(7);
        const char* captions[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter", "Total"};
        for (int i = 0; i < 5; ++i) put(2 + i, 1001 + i, captions[i]);
    } else if (ItemCodes.contains(c)) {
        grid.setRows(2 + int(items.size()));
        for (int i = 0; i < items.size(); ++i) {
            grid.setTextMatrix(2 + i, 1, QString::number(items[i].nIGDID, 'g', 15));
            grid.setTextMatrix(2 + i, 2, items[i].cParticular);
        }
    }
}

void GreyCashCreditRow(FlexGridModel& grid, const QString& code) {
    if (code.toUpper() != "STB-APPBNK" || grid.Rows() <= 3 || grid.Cols() == 0) return;
    grid.setCell(flexcpBackColor, 3, 0, 3, grid.Cols() - 1, QColor(0xE0, 0xE0, 0xE0));
}

QString OpeningStockLockedCols(int unitType) {
    return unitType <= 0 ? "2,3,4,6,7,8,9,10,11,12" : "2,4,5,6,7,8,9,10,11,12";
}

}  // namespace PanelLayout
