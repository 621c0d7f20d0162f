/*
 * Maps the figure codes of the panel schedules window to what it shows. Fixed code lists decide
 * entry modes and row kinds, Items holds the side-panel entries, and GroupFor picks which of them
 * appear and which is checked. CaptionsFor builds the window texts, taking some from the code
 * shown before. The code-taking functions upper-case the code first, while FindItem and
 * ClickHeading compare keys as given. BuildFixedRows fills the rows of a grid already laid out by
 * the year-grid layouts, which it detects by at least 13 columns; GreyCashCreditRow and
 * OpeningStockLockedCols then mark cells of that grid.
 */
#include "panels/PanelLayout.h"

#include <QColor>

#include "core/FigureCodes.h"

namespace PanelLayout {

namespace {

// Each reserve code gets the six-row capital roll in BuildFixedRows and locked particulars in
// EntryModeFor.
const QStringList ReserveCodes = {fc::GeneralReserve, fc::RevaluationReserve, fc::OtherReserve,
                                  fc::ProfitAndLossReserve};
// Borrowing codes get free rows in EntryModeFor.
const QStringList BorrowingCodes = {fc::ApplicantBankBorrowings, fc::OtherBankBorrowings, fc::OtherBorrowings};
// Used only by IsOpeningStockCode.
const QStringList OpeningStockCodes = {fc::OpeningQuantity, fc::OpeningStock, fc::OpeningRawMaterial, fc::OpeningWip,
                                       fc::OpeningFinished};
// Codes whose grid gets one row per goods item in BuildFixedRows, unless an earlier branch there
// takes the code. EntryModeFor locks their particulars.
const QStringList ItemCodes = {fc::ClosingStockDays, fc::CreditorDays,       fc::DebtorDays,
                               fc::OpeningQuantity,  fc::ClosingQuantity,    fc::OpeningStock,
                               fc::ClosingStock,     fc::OpeningRawMaterial, fc::OpeningWip,
                               fc::OpeningFinished,  fc::ClosingRawMaterial, fc::ClosingWip,
                               fc::ClosingFinished,  fc::RawToWipAllocation, fc::WipToFinishedAllocation};

}  // namespace

const QList<Item>& Items() {
    // Built once on first use. FindItem hands out pointers into this list, and they stay valid for
    // the rest of the run. Some keys are short panel keys and some are codes themselves.
    static const QList<Item> items = {
        {"OS", "Opening Stock", fc::OpeningStock, "Finished Goods"},
        {"CS", "Closing Stock", fc::ClosingStock, ""},
        {fc::OpeningRawMaterial, "Opening Stock", fc::OpeningRawMaterial, ""},
        {fc::OpeningWip, "Opening Stock", fc::OpeningWip, ""},
        {fc::OpeningFinished, "Opening Stock", fc::OpeningFinished, ""},
        {fc::ClosingRawMaterial, "Closing Stock", fc::ClosingRawMaterial, ""},
        {fc::ClosingWip, "Closing Stock", fc::ClosingWip, ""},
        {fc::ClosingFinished, "Closing Stock", fc::ClosingFinished, ""},
        {fc::ClosingStockDays, "Closing Stock", fc::ClosingStockDays, ""},
        {fc::CreditorDays, "Sundry Creditor", fc::CreditorDays, ""},
        {fc::DebtorDays, "Sundry Debtor", fc::DebtorDays, ""},
        {"GR", "Gen. Reserve", fc::GeneralReserve, ""},
        {"RR", "Rev. Reserve", fc::RevaluationReserve, ""},
        {"OR", "Other Reserve", fc::OtherReserve, ""},
        {"PL", "Profit/Loss", fc::ProfitAndLossReserve, ""},
        {"AB", "Applicant Bank", fc::ApplicantBankBorrowings, ""},
        {"OB", "Other Bank", fc::OtherBankBorrowings, ""},
        {"OTHERS", "Others", fc::OtherBorrowings, ""},
        {"QOS", "Opening Stock", fc::OpeningQuantity, ""},
        {"QCS", "Closing Stock", fc::ClosingQuantity, ""},
        {fc::DomesticSales, "Domestic Sales", fc::DomesticSales, ""},
        {fc::ExportSales, "Export Sales", fc::ExportSales, ""},
        {fc::RawToWipAllocation, "WORK IN PROCESS", fc::RawToWipAllocation, ""},
        {fc::WipToFinishedAllocation, "FINISHED GOODS", fc::WipToFinishedAllocation, ""},
    };
    return items;
}

const Item* FindItem(const QString& key) {
    // Linear scan; the first item with an equal key wins.
    for (const Item& item : Items())
        if (item.key == key) return &item;
    return nullptr;
}

Group GroupFor(const QString& openingCode) {
    const QString c = openingCode.toUpper();
    // Builds a two-key group. Example: ClosingWip yields the keys OpeningWip and ClosingWip with
    // ClosingWip checked.
    auto pair = [&](const QString& a, const QString& b) -> Group { return {{a, b}, c == a || c == b ? c : a}; };
    // Only the first code of the reserve and borrowing groups opens its group, with its first key
    // checked. The other reserve and borrowing codes fall through to an empty group, as any
    // unknown code does, so nothing is shown or checked.
    if (c == fc::ClosingStockDays)
        return {{fc::ClosingStockDays, fc::CreditorDays, fc::DebtorDays}, fc::ClosingStockDays};
    if (c == fc::OpeningQuantity) return {{"QOS", "QCS"}, "QOS"};
    if (c == fc::RawToWipAllocation || c == fc::WipToFinishedAllocation)
        return pair(fc::RawToWipAllocation, fc::WipToFinishedAllocation);
    if (c == fc::GeneralReserve) return {{"GR", "RR", "OR", "PL"}, "GR"};
    if (c == fc::ApplicantBankBorrowings) return {{"AB", "OB", "OTHERS"}, "AB"};
    // Opening and closing stock share the keys OS and CS and differ only in which one is checked.
    if (c == fc::OpeningStock) return {{"OS", "CS"}, "OS"};
    if (c == fc::ClosingStock) return {{"OS", "CS"}, "CS"};
    if (c == fc::OpeningRawMaterial || c == fc::ClosingRawMaterial)
        return pair(fc::OpeningRawMaterial, fc::ClosingRawMaterial);
    if (c == fc::OpeningWip || c == fc::ClosingWip) return pair(fc::OpeningWip, fc::ClosingWip);
    if (c == fc::OpeningFinished || c == fc::ClosingFinished) return pair(fc::OpeningFinished, fc::ClosingFinished);
    if (c == fc::DomesticSales || c == fc::ExportSales) return pair(fc::DomesticSales, fc::ExportSales);
    return {};
}

Captions CaptionsFor(const QString& code, bool manufacturer, const Captions& previous) {
    const QString c = code.toUpper();
    Captions k;
    // Unless given, the particulars heading is "PARTICULARS" and the item type is empty. The show
    // flags stay false unless a branch sets them.
    auto set = [&](const QString& window, const QString& heading, const QString& particulars = "PARTICULARS",
                   const QString& itemType = QString()) {
        k.windowCaption = window;
        k.heading = heading;
        k.particularsHeading = particulars;
        k.itemType = itemType;
    };
    if (c == fc::ClosingStockDays) {
        set("Holding Period", "Holding Period in Days (Closing Stock)", "PARTICULARS", "ALL");
        k.showValuation = true;
    } else if (c == fc::CreditorDays) {
        set("Holding Period", "Holding Period  in Days (Sundry Creditors)", "PARTICULARS",
            manufacturer ? fc::RawMaterialItem : fc::FinishedItem);
        k.showValuation = true;
    } else if (c == fc::DebtorDays) {
        set("Holding Period", "Holding Period in Days (Sundry Debtors)", "PARTICULARS", fc::FinishedItem);
        k.showValuation = true;
    } else if (c == fc::OpeningQuantity || c == fc::ClosingQuantity) {
        set("Quantitative Detail Input", "Quantitative Detail Input", "PARTICULARS", "ALL");
        // Only the closing quantity shows the calc control.
        k.showCalc = c == fc::ClosingQuantity;
    } else if (c == fc::RawToWipAllocation) {
        set("Allocation Ratio", "Allocation Ratio in Raw Material among Work in Process", "PARTICULARS", fc::WipItem);
        k.showValuation = true;
    } else if (c == fc::WipToFinishedAllocation) {
        set("Allocation Ratio", "Allocation Ratio in Work in Process among Finished Goods", "PARTICULARS",
            fc::FinishedItem);
        k.showValuation = true;
    } else if (c == fc::GeneralReserve) {
        set("Reserves and Surplus", "Reserves and Surplus (General Reserve)");
    } else if (c == fc::RevaluationReserve || c == fc::OtherReserve || c == fc::ProfitAndLossReserve) {
        // The window caption and the particulars heading stay; the side-panel click sets the heading.
        k = previous;
        // Example: OtherReserve maps to key "OR", whose click heading replaces the previous
        // heading.
        k.heading = ClickHeading(c == fc::RevaluationReserve ? "RR" : c == fc::OtherReserve ? "OR" : "PL");
        k.itemType.clear();
    } else if (c == fc::ApplicantBankBorrowings) {
        set("Short Term Borrowings", "Short Term Borrowings");
        k.showChart = true;
    } else if (c == fc::OtherBankBorrowings || c == fc::OtherBorrowings) {
        // Other borrowings keep every previous text; the flags taken over with them are reset
        // below.
        k = previous;
        k.itemType.clear();
    } else if (c == fc::OpeningStock || c == fc::ClosingStock) {
        const QString when = c == fc::OpeningStock ? "Opening" : "Closing";
        set("Stock in Hand",
            manufacturer ? "Value of " + when + " Stock Raw Material, Work in Process and Finished Goods"
                         : "Value of " + when + " Stock Traded Goods",
            "PARTICULARS", fc::FinishedItem);
        // Valuation is offered only for the closing side, here and in the raw-material,
        // work-in-process and finished-goods branches.
        k.showValuation = c == fc::ClosingStock;
    } else if (c == fc::OpeningRawMaterial || c == fc::ClosingRawMaterial) {
        set("Value of Stock Raw Material", "Value of Stock Raw Material",
            c == fc::OpeningRawMaterial ? "RAW-MATERIAL" : "PARTICULARS", fc::RawMaterialItem);
        k.showValuation = c == fc::ClosingRawMaterial;
    } else if (c == fc::OpeningWip || c == fc::ClosingWip) {
        set("Stock in Hand", "Value of Stock Work in Process", "PARTICULARS", fc::WipItem);
        k.showValuation = c == fc::ClosingWip;
    } else if (c == fc::OpeningFinished || c == fc::ClosingFinished) {
        set("Stock in Hand", "Value of Stock Finished Goods", "PARTICULARS", fc::FinishedItem);
        k.showValuation = c == fc::ClosingFinished;
    } else if (c == fc::DomesticSales) {
        const QString t = "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES (DOMESTIC SALES)";
        set(t, t);
    } else if (c == fc::ExportSales) {
        const QString t = "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES (EXPORT SALES)";
        set(t, t);
    } else {
        // A code outside the groups keeps what the window showed.
        k = previous;
        k.itemType.clear();
        k.showValuation = k.showCalc = k.showChart = false;
    }
    // A code that keeps the previous texts shows none of the check boxes and buttons.
    if (c == fc::RevaluationReserve || c == fc::OtherReserve || c == fc::ProfitAndLossReserve ||
        c == fc::OtherBankBorrowings || c == fc::OtherBorrowings)
        k.showValuation = k.showCalc = false;
    // Set last for every code, so only the applicant bank's borrowings show the chart, whatever
    // previous carried.
    k.showChart = c == fc::ApplicantBankBorrowings;
    return k;
}

QString ClickHeading(const QString& key) {
    // Keys are compared as given, without upper-casing.
    if (key == "GR") return "RESERVE AND SURPLUS (General Reserve)";
    if (key == "RR") return "RESERVE AND SURPLUS (Rev. Reserve)";
    if (key == "OR") return "RESERVE AND SURPLUS (Ohter Reserve)";
    if (key == "PL") return "RESERVE AND SURPLUS (P/L Reserve)";
    return {};
}

EntryMode EntryModeFor(const QString& openingCode) {
    const QString c = openingCode.toUpper();
    // The checks run in this order. Reserves lock the particulars; borrowings, sundry creditors
    // and the keys "QOS" and "QCS" give free rows; item and sales codes lock the particulars. Any
    // other code gets both flags false.
    if (ReserveCodes.contains(c)) return {true, false};
    if (BorrowingCodes.contains(c) || c == fc::SundryCreditors || c == "QOS" || c == "QCS") return {false, true};
    if (ItemCodes.contains(c) || c == fc::DomesticSales || c == fc::ExportSales) return {true, false};
    return {};
}

QString NumberFormatFor(const QString& openingCode, const QString& amountFormat) {
    const QString c = openingCode.toUpper();
    // Any upper-cased code starting with 'Q' counts, so "qcs" also gets the plain number.
    if (c == fc::ClosingStockDays || c == fc::RawToWipAllocation || c.startsWith('Q')) return QString();
    return amountFormat;
}

// Each of these tests upper-cases the code before comparing.
bool IsReserveCode(const QString& code) { return ReserveCodes.contains(code.toUpper()); }
bool IsItemCode(const QString& code) { return ItemCodes.contains(code.toUpper()); }
bool IsOpeningStockCode(const QString& code) { return OpeningStockCodes.contains(code.toUpper()); }
bool IsHoldingCode(const QString& code) {
    const QString c = code.toUpper();
    return c == fc::ClosingStockDays || c == fc::CreditorDays || c == fc::DebtorDays;
}
bool IsAllocationCode(const QString& code) {
    const QString c = code.toUpper();
    return c == fc::RawToWipAllocation || c == fc::WipToFinishedAllocation;
}
bool IsSalesBreakUpCode(const QString& code) {
    const QString c = code.toUpper();
    return c == fc::DomesticSales || c == fc::ExportSales;
}

void BuildFixedRows(FlexGridModel& grid, const QString& code, const QList<GoodsItem>& items,
                    const QString& clientStatus) {
    // A project without years in use has no grid to fill.
    if (grid.Cols() < 13) return;
    const QString c = code.toUpper();
    // Column 1 holds the row's number and column 2 its caption. Data rows start at 2, below the
    // two heading rows.
    auto put = [&](int row, int nIGDID, const QString& caption) {
        grid.setTextMatrix(row, 1, QString::number(nIGDID));
        grid.setTextMatrix(row, 2, caption);
    };
    if (ReserveCodes.contains(c)) {
        // Two heading rows plus six capital rows, numbered in order from CapitalRows::Opening to
        // Opening + 5.
        grid.setRows(8);
        const char* captions[] = {"OPENING BALANCE", "ADDITIONS", "ADD: NET PROFIT",
                                  "TOTAL",           "DELETIONS", "CLOSING BALANCE"};
        for (int i = 0; i < 6; ++i) put(2 + i, fc::CapitalRows::Opening + i, captions[i]);
        // Example: for the revaluation reserve, row 3 ADDITIONS and row 5 TOTAL stay shown and row
        // 4 is hidden. For the P/L reserve of a partnership ("03"), rows 3, 4 and 5 are all
        // hidden.
        const bool partnership = clientStatus == "03";
        grid.setRowHidden(3, c != fc::RevaluationReserve);
        grid.setRowHidden(4, c != fc::ProfitAndLossReserve || partnership);
        grid.setRowHidden(
            5, c == fc::GeneralReserve || c == fc::OtherReserve || (c == fc::ProfitAndLossReserve && partnership));
    } else if (c == fc::ApplicantBankBorrowings) {
        // Row 4 gets no number or caption here; borrowings get free rows from EntryModeFor.
        grid.setRows(5);
        put(2, fc::BorrowingsRows::BillsMemo, "(OF WHICH BP AND BD)");
        put(3, fc::BorrowingsRows::CashCredit, "CASH CREDIT LIMITES");
    } else if (c == fc::OtherBankBorrowings) {
        grid.setRows(4);
        put(2, fc::BorrowingsRows::BillsMemo, "(OF WHICH BP AND BD)");
    } else if (c == fc::OtherBorrowings) {
        // Only the heading rows and one data row, with nothing written.
        grid.setRows(3);
    } else if (c == fc::DomesticSales || c == fc::ExportSales) {
        // Quarters go in rows 2 to 5 and the total in row 6, numbered consecutively from
        // SalesBreakUpRows::Quarter1.
        grid.setRows(7);
        const char* captions[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter", "Total"};
        for (int i = 0; i < 5; ++i) put(2 + i, fc::SalesBreakUpRows::Quarter1 + i, captions[i]);

    } else if (ItemCodes.contains(c)) {
        // With no goods items only the heading rows remain. A code that matches no branch leaves
        // the row count as it was. The 'g', 15 format writes up to 15 significant digits of the
        // id.
        grid.setRows(2 + int(items.size()));
        for (int i = 0; i < items.size(); ++i) {
            grid.setTextMatrix(2 + i, 1, QString::number(items[i].nIGDID, 'g', 15));
            grid.setTextMatrix(2 + i, 2, items[i].cParticular);
        }
    }
}

void GreyCashCreditRow(FlexGridModel& grid, const QString& code) {
    // Does nothing for other codes, or for a grid without a row 3 or without columns.
    if (code.toUpper() != fc::ApplicantBankBorrowings || grid.Rows() <= 3 || grid.Cols() == 0) return;
    grid.setCell(flexcpBackColor, 3, 0, 3, grid.Cols() - 1, QColor(0xE0, 0xE0, 0xE0));
}

QString OpeningStockLockedCols(int unitType) {
    // Example: UnitType 0 or below leaves column 5, the estimated year, open; any other UnitType
    // leaves column 3, the first actual year. Neither list names columns 0 or 1.
    return unitType <= 0 ? "2,3,4,6,7,8,9,10,11,12" : "2,4,5,6,7,8,9,10,11,12";
}

}  // namespace PanelLayout
