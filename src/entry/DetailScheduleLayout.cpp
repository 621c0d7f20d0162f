/*
 * Builds the layout of a detail schedule window: its captions and Auto box, the particulars rows,
 * the entry mode and the number format of its figures. Codes with a fixed set of rows get their
 * row ids and captions from a table. Item codes get them from goods items read through
 * ReadGoodsItems, and the creditors and debtors schedules add a total, percentage and amount
 * triplet below those items. FormatGridParticular sets the rows the grid uses, and it returns at
 * once on a grid with fewer than 13 columns. paintRow and GreyTermLoansRow then shade rows in
 * LockedColour, and IsInstalmentsRow finds the instalments row by the id in column 1.
 */
#include "entry/DetailScheduleLayout.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/AppContext.h"
#include "core/CurrentProject.h"
#include "core/FigureCodes.h"
#include "core/ProgramState.h"
#include "grid/GridHelpers.h"

// Reads the goods items of the current project for the two type filters, one GoodsItem per query
// row in the order the query returns them; an empty list when the query yields no row.
QList<GoodsItem> ReadGoodsItems(AppContext& ctx, const QString& type, const QString& secondType) {
    QSqlQuery q;
    CurrentProject(ctx).OpenItemGoodsList(q, type, secondType);
    QList<GoodsItem> items;
    // Fields are read by column name, so the query opened by OpenItemGoodsList must supply nIGDID,
    // cType and cParticular.
    while (q.next())
        items << GoodsItem{q.value("nIGDID").toDouble(), q.value("cType").toString(),
                           q.value("cParticular").toString()};
    return items;
}

namespace DetailScheduleLayout {

namespace {

// Compared in upper case, so any spelling case of the word counts as a manufacturer.
bool manufacturer(const ProgramState& s) { return s.BusinessNature.toUpper() == "MANUFACTURER"; }

// A fixed row's id goes to grid column 1 and its caption to column 2.
struct FixedRow {
    int nIGDID;
    QString caption;
};

// Fixed rows per code, from grid row 2 on; the grid gets two rows more (headings) plus spares.
struct FixedLayout {
    // Total rows given to the grid: two heading rows plus one per fixed row, e.g. 7 term liability
    // rows give 9; the other current assets layout gets one row more (3 rows, 6 grid rows).
    int gridRows;
    QList<FixedRow> rows;
};

// The twenty codes that open a detail schedule; IsDetailCode tests membership here.
const QStringList& Codes() {
    static const QStringList codes = {
        fc::InstalledCapacity,     fc::SalesPrice,           fc::PurchasePrice,           fc::ShareCapital,
        fc::TermLiabilities,       fc::SundryCreditors,      fc::OtherCurrentLiabilities, fc::ProvisionForTax,
        fc::AdditionalInformation, fc::NonCurrentAssets,     fc::IntangibleAssets,        fc::Investments,
        fc::StockInHand,           fc::SundryDebtors,        fc::OtherCurrentAssets,      fc::CashAndBank,
        fc::NonOperatingIncome,    fc::NonOperatingExpenses, fc::RawMaterialConsumed,     fc::StoresAndSpares};
    return codes;
}

// Fixed rows start at grid row 2 in table order, so their positions are the row numbers the
// schedule calculation uses. For example, tax reads profit from row 2, tax % from row 3 and
// dividend % from row 6. Returns nullopt for codes whose rows come from goods items or are typed
// freely.
std::optional<FixedLayout> fixedLayout(const QString& code, const ProgramState& s) {
    if (code == fc::TermLiabilities)
        return FixedLayout{9,
                           {{fc::TermLiabilitiesRows::Debentures, "DEBENTURES"},
                            {fc::TermLiabilitiesRows::PreferenceShares, "PREFERENCE SHARES"},
                            {fc::TermLiabilitiesRows::TermLoans, "TERM LOANS"},
                            {fc::TermLiabilitiesRows::DeferredPaymentCredits, "DEFERRED PAY. CREDITS"},
                            {fc::TermLiabilitiesRows::TermDeposits, "TERM DEPOSITS"},
                            {fc::TermLiabilitiesRows::LoanFromDirectors, "LOAN FROM DIRECTORS"},
                            {fc::TermLiabilitiesRows::OtherTermLiabilities, "OTHER TERM LIABILITIES"}}};
    if (code == fc::OtherCurrentLiabilities)
        return FixedLayout{
            8,
            {{fc::OtherCurrentLiabilitiesRows::AdvanceFromCustomers, "ADV. PAYMENT FROM CUST."},
             {fc::OtherCurrentLiabilitiesRows::DividendPayable, "DIVIDEND PAYABLE"},
             {fc::OtherCurrentLiabilitiesRows::StatutoryLiabilities, "OTHER STATUTORY LIAB."},
             {fc::OtherCurrentLiabilitiesRows::Instalments, "INSTALLMENTS ( < 1 YEARS)"},
             {fc::OtherCurrentLiabilitiesRows::OtherLiabilities, "OTHER CURRENT LIAB. AND PROB."},
             {fc::OtherCurrentLiabilitiesRows::NonTradeCreditors, "CREDITORS OTHER THAN TRADE CREDITORS"}}};
    if (code == fc::ProvisionForTax)
        return FixedLayout{8,
                           {{fc::TaxRows::ProfitBeforeTax, "NET PROFIT BEFORE TAX"},
                            {fc::TaxRows::TaxPercent, "% OF PROVISION FOR TAX"},
                            {fc::TaxRows::Tax, "PROVISION FOR TAX"},
                            {fc::TaxRows::ProfitAfterTax, "NET PROFIT AFTER TAX"},
                            {fc::TaxRows::DividendPercent, "% EQUITY DIVIDEND PAID"},
                            {fc::TaxRows::Dividend, "EQUITY DIVIDEND PAID"}}};
    if (code == fc::NonCurrentAssets)
        return FixedLayout{8,
                           {{fc::NonCurrentAssetsRows::InSubsidiaries, "INVESTMENT IN SUBSIDIARY CO."},
                            {fc::NonCurrentAssetsRows::InOthers, "INVESTMENT IN OTHERS"},
                            {fc::NonCurrentAssetsRows::CapitalGoodsAdvances, "ADVANCES TO SUPPLIERS OF CAPITAL GOODS"},
                            {fc::NonCurrentAssetsRows::DeferredReceivables, "DEFERRED RECEIVABLES"},
                            {fc::NonCurrentAssetsRows::OtherAdvances, "OTHER ADVANCES"},
                            {fc::NonCurrentAssetsRows::NonConsumableStores, "NON CONSUMABLE STORES"}}};
    // Opening 2, additions 3, net profit 4, total 5, deletions 6, closing 7: the total row 5 is
    // the sum of rows 2 to 4.
    if (code == fc::ShareCapital)
        return FixedLayout{8,
                           {{fc::CapitalRows::Opening, "OPENING BALANCE"},
                            {fc::CapitalRows::Additions, "ADDITIONS"},
                            {fc::CapitalRows::NetProfit, "ADD: NET PROFIT"},
                            {fc::CapitalRows::Total, "TOTAL"},
                            {fc::CapitalRows::Deletions, "DELETIONS"},
                            {fc::CapitalRows::Closing, "CLOSING BALANCE"}}};
    if (code == fc::AdditionalInformation)
        return FixedLayout{
            9,
            {{fc::AdditionalInformationRows::DepreciationArrears, "(A) ARREARS OF DEPRECIATION"},
             {fc::AdditionalInformationRows::ContingentLiabilities, "(B) CONTINGENT LIABILITIES"},
             {fc::AdditionalInformationRows::DividendArrears, "   (a) ARREARS OF CUMULATIVE DIVIDENDS"},
             {fc::AdditionalInformationRows::Gratuity, "   (b) GRATUITY LIAB. NOT PROVIDED FOR"},
             {fc::AdditionalInformationRows::DisputedDues, "   (c) DISPUTED EXCISE/ CUSTOM/ TAX/ LIAB."},
             {fc::AdditionalInformationRows::Guarantees, "   (d) BILLS ACCEPTED/ GUARANTEES EXTENDED TO"},
             {fc::AdditionalInformationRows::OtherLiabilities, "   (c) OTHER LIAB. NOT PROVIDED FOR"}}};
    if (code == fc::Investments)
        return FixedLayout{6,
                           {{fc::InvestmentsRows::ShortTerm, "SHORT TERM INVESTMENTS"},
                            {fc::InvestmentsRows::BankDeposits, "FIXED DEPOSITS WITH BANKS"},
                            {fc::InvestmentsRows::GovernmentSecurities, "GOVT. SECURITIES"},
                            {fc::InvestmentsRows::OtherSecurities, "OTHER SECURITIES"}}};
    if (code == fc::CashAndBank)
        return FixedLayout{4,
                           {{fc::CashAndBankRows::Cash, "CASH IN HAND"}, {fc::CashAndBankRows::Bank, "BANK BALANCE"}}};
    if (code == fc::OtherCurrentAssets)
        return FixedLayout{6,
                           {{fc::OtherCurrentAssetsRows::DeferredReceivableInstalment, "INSTALLMENT OF DEF. REC."},
                            {fc::OtherCurrentAssetsRows::SupplierAdvances, "ADVANCE TO SUPPLIERS"},
                            {fc::OtherCurrentAssetsRows::AdvanceTax, "ADVANCE PAYMENT OF TAXES"}}};
    // Consumed at row 2, percentage at 3 and amount at 4 form the base, percentage and amount
    // triplet the calculation works on.
    if (code == fc::RawMaterialConsumed)
        return FixedLayout{5,
                           {{fc::RawMaterialConsumedRows::Consumed, "RAW MAMTERIAL CONSUMED"},
                            {fc::RawMaterialConsumedRows::ImportedPercent, "% OF PURCHASE OUT OF INDIA"},
                            {fc::RawMaterialConsumedRows::Imported, "PURCHASE OUT OF INDIA"}}};
    // Manufacturing block: heading 2, opening 3, purchase 4, closing 5, consumption 6, imported %
    // 7, imported 8. Other block: heading 9 and rows 10 to 15 in the same order, which is why the
    // stores rules step through openings 3 and 10.
    if (code == fc::StoresAndSpares)
        return FixedLayout{16,
                           {{fc::StoresRows::MfcHeading, "STORE AND SPARES (USED FOR MANUFACTURING PURPOSE)"},
                            {fc::StoresRows::MfcOpening, "OPENING STOCK"},
                            {fc::StoresRows::MfcPurchase, "ADD: PURCHASE"},
                            {fc::StoresRows::MfcClosing, "LESS: CLOSING STOCK"},
                            {fc::StoresRows::MfcConsumption, "CONSUMPTION"},
                            {fc::StoresRows::MfcImportedPercent, "% OF STORES IMPORTED"},
                            {fc::StoresRows::MfcImported, "VALUE OF STORES IMPORTED"},
                            {fc::StoresRows::OtherHeading, "STORE AND SPARES (OTHERS)"},
                            {fc::StoresRows::OtherOpening, "OPENING STOCK"},
                            {fc::StoresRows::OtherPurchase, "ADD: PURCHASE"},
                            {fc::StoresRows::OtherClosing, "LESS: CLOSING STOCK"},
                            {fc::StoresRows::OtherConsumption, "CONSUMPTION"},
                            {fc::StoresRows::OtherImportedPercent, "% OF STORES IMPORTED"},
                            {fc::StoresRows::OtherImported, "VALUE OF STORES IMPORTED"}}};
    // A trader's stock is the one traded goods row; a manufacturer's has triplets based at rows 2,
    // 10 and 14, with blank separator rows at 5, 7, 9 and 13.
    if (code == fc::StockInHand) {
        if (!manufacturer(s)) return FixedLayout{3, {{fc::StockInHandRows::Finished, "TRADED GOODS"}}};
        return FixedLayout{
            17,
            {{fc::StockInHandRows::RawMaterial, "RAW MATERIAL"},
             {fc::StockInHandRows::RawImportedPercent, "% OF RAW MATERIAL (IMPORTED)"},
             {fc::StockInHandRows::RawImported, "RAW MATERIAL (IMPORTED)"},
             {fc::StockInHandRows::Separator1, ""},
             {fc::StockInHandRows::Wip, "WORK IN PROCESS"},
             {fc::StockInHandRows::Separator2, ""},
             {fc::StockInHandRows::Finished, "FINISHED GOODS"},
             {fc::StockInHandRows::Separator3, ""},
             {fc::StockInHandRows::MfcStores, "STORE AND SPARES(MFC.)"},
             {fc::StockInHandRows::MfcStoresImportedPercent, "% OF STORES AND SPARES (IMPORTED)"},
             {fc::StockInHandRows::MfcStoresImported, "STORES AND SPARES (IMPORTED)"},
             {fc::StockInHandRows::Separator4, ""},
             {fc::StockInHandRows::OtherStores, "STORE AND SPARES(OTHER)"},
             {fc::StockInHandRows::OtherStoresImportedPercent, "% OF STORES AND SPARES (OTHERS IMPORTED)"},
             {fc::StockInHandRows::OtherStoresImported, "STORES AND SPARES (OTHERS IMPORTED)"}}};
    }
    return std::nullopt;
}

// Shades a row from fromCol to the last column; a row past the grid, or a grid with no column at
// or after fromCol, is left as it is.
void paintRow(FlexGridModel& grid, int row, int fromCol) {
    if (row < grid.Rows() && grid.Cols() > fromCol)
        grid.setCell(flexcpBackColor, row, fromCol, row, grid.Cols() - 1, LockedColour());
}

}  // namespace

// A light grey, the same value on all three channels.
QColor LockedColour() { return QColor(0xE0, 0xE0, 0xE0); }

bool IsDetailCode(const QString& code) { return Codes().contains(code); }

// Starts every code with the PARTICULARS heading; the set and autoBox helpers fill the caption
// pair and turn the box on with its label.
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
    if (code == fc::InstalledCapacity) {
        set("Installed Capacity", " Details of Installed Capacity ");
        c.itemType = fc::FinishedItem;
        autoBox("Auto Calculate");
    } else if (code == fc::SalesPrice) {
        set("Sales Price", " Sales Price of Finished/Traded Goods ");
        c.particularsHeading = "FINISHED GOODS";
        c.itemType = fc::FinishedItem;
        autoBox("Auto Calculate");
    } else if (code == fc::PurchasePrice) {
        set("Purchase Price", "Purchase Price of Raw Material");
        // A trader's purchase price is listed against traded goods, read as finished items.
        c.particularsHeading = mfr ? "RAW MATERIAL" : "TRADED GOODS";
        c.itemType = mfr ? fc::RawMaterialItem : fc::FinishedItem;
        autoBox("Auto Calculate");
    } else if (code == fc::ShareCapital) {
        set("Share Capital", s.CurrentClientStatus == "01" ? "Details of Capital" : "Details of Share Capital");
    } else if (code == fc::TermLiabilities) {
        set("Term Liability", "Term Liability");
        // Here the Auto box carries another meaning and label, and the window also shows a chart
        // button.
        autoBox("Include Loan from Directors In Net Worth");
        c.showChart = true;
        c.chartCaption = "Balance TL";
    } else if (code == fc::SundryCreditors) {
        set("Sundry Creditors", "Sundry Creditors");
        c.itemType = mfr ? fc::RawMaterialItem : fc::FinishedItem;
        autoBox("Auto Calculate");
    } else if (code == fc::OtherCurrentLiabilities) {
        set("Other Current Liability", "Other Current Liability");
        c.showChart = true;
        c.chartCaption = "Balance INST";
    } else if (code == fc::ProvisionForTax) {
        set("Provision for Taxation", "Provision for Taxation and Equity Dividend Paid");
        autoBox("Auto Calculate");
    } else if (code == fc::AdditionalInformation) {
        set("Additional Information", "Additional Information");
    } else if (code == fc::NonCurrentAssets) {
        set("Non Current Assets", "Non Current Assets");
    } else if (code == fc::IntangibleAssets) {
        set("Intangible Assets", "Intangible Assets");
    } else if (code == fc::Investments) {
        set("Investment Details", "Investment Details");
    } else if (code == fc::StockInHand) {
        set("STOCK IN HAND", "STOCK IN HAND");
        autoBox("Auto Calculate");
    } else if (code == fc::SundryDebtors) {
        set("Sundry Debtors", "Sundry Debtors");
        c.particularsHeading = mfr ? "FINISHED GOODS" : "TRADED GOODS";
        c.itemType = fc::FinishedItem;
        autoBox("Auto Calculate");
    } else if (code == fc::OtherCurrentAssets) {
        set("Other Current Assets", "Other Current Assets");
    } else if (code == fc::CashAndBank) {
        set("Cash and Bank Balance", "Cash and Bank Balance Details");
    } else if (code == fc::NonOperatingIncome) {
        set("Non Operating Items", "Details of Non Operating Income");
    } else if (code == fc::NonOperatingExpenses) {
        set("Non Operating Items", "Details of Non Operating Expenses");
    } else if (code == fc::RawMaterialConsumed) {
        set("Raw Material Consumed", "Raw Material Consumed");
        autoBox("Auto Calculate");
    } else if (code == fc::StoresAndSpares) {
        set("Store and Spares (Consumed)", "Store and Spares (Consumed)");
        autoBox("Auto Calculate");
    } else {
        // A code without captions of its own shows itself.
        set(code, code);
    }
    return c;
}

// The first flag marks codes with fixed or item-filled particulars, the second marks codes whose
// rows are typed freely, and any other code gets neither.
DetailEntryMode ReadOnlyCol(const QString& code, const ProgramState&) {
    static const QStringList fixed = {
        fc::InstalledCapacity,     fc::SalesPrice,       fc::PurchasePrice,           fc::ShareCapital,
        fc::TermLiabilities,       fc::SundryCreditors,  fc::OtherCurrentLiabilities, fc::ProvisionForTax,
        fc::AdditionalInformation, fc::NonCurrentAssets, fc::SundryDebtors,           fc::Investments,
        fc::CashAndBank,           fc::StoresAndSpares,  fc::RawMaterialConsumed,     fc::StockInHand};
    static const QStringList free = {fc::IntangibleAssets, fc::OtherCurrentAssets, fc::NonOperatingIncome,
                                     fc::NonOperatingExpenses};
    if (fixed.contains(code)) return {true, false};
    if (free.contains(code)) return {false, true};
    return {false, false};
}

// An empty format for installed capacity and for every code starting with 'Q'; DetailScheduleCalc
// then formats an edited year cell as an integer.
QString NumberFormatFor(const QString& code, const QString& amountFormat) {
    if (code == fc::InstalledCapacity || code.startsWith('Q')) return QString();
    return amountFormat;
}

void FormatGridParticular(FlexGridModel& grid, const QString& code, const ProgramState& s,
                          const QList<GoodsItem>& items) {
    // Year figures sit in columns 3 to 12, so narrower grids are not laid out.
    if (grid.Cols() < 13) return;
    // setRows comes before the captions are written, so each fixed row exists before it is filled.
    if (const std::optional<FixedLayout> layout = fixedLayout(code, s)) {
        grid.setRows(layout->gridRows);
        for (int i = 0; i < layout->rows.size(); ++i) {
            grid.setTextMatrix(2 + i, 1, QString::number(layout->rows[i].nIGDID));
            grid.setTextMatrix(2 + i, 2, layout->rows[i].caption);
        }
        // Hides the net profit row (row 4) for the two client statuses compared here.
        if (code == fc::ShareCapital && (s.CurrentClientStatus == "10" || s.CurrentClientStatus == "11"))
            grid.setRowHidden(4, true);
        // The two stores heading rows (2 and 9) are greyed from the caption column on.
        if (code == fc::StoresAndSpares) {
            paintRow(grid, 2, 2);
            paintRow(grid, 9, 2);
        }
        if (code == fc::StockInHand && manufacturer(s))
            for (int r : {5, 7, 9, 13}) paintRow(grid, r, 2);
        return;
    }
    static const QStringList itemCodes = {fc::InstalledCapacity, fc::SalesPrice, fc::PurchasePrice, fc::SundryCreditors,
                                          fc::SundryDebtors};
    // Codes outside the item list keep the rows they already have.
    if (!itemCodes.contains(code)) return;  // free rows: the one empty row of the layout
    int row = 2;
    // Items fill from row 2 down, and the grid grows one row whenever the next item falls past its
    // end.
    for (const GoodsItem& item : items) {
        if (row >= grid.Rows()) grid.setRows(row + 1);
        grid.setTextMatrix(row, 1, QString::number(item.nIGDID));
        grid.setTextMatrix(row, 2, item.cParticular);
        ++row;
    }
    // The triplet follows the items, and the grid ends right after it. With 2 items: total at 4,
    // percentage at 5, amount at 6 and 7 rows in all, so Rows() - 3 is the total row and Rows() -
    // 2 the percentage row, as the calculation takes them.
    if (code == fc::SundryCreditors || code == fc::SundryDebtors) {
        const bool cr = code == fc::SundryCreditors;
        // With no items the triplet starts at row 2, giving a 5-row grid.
        const int first = items.isEmpty() ? 2 : row;
        grid.setRows(first + 3);
        grid.setTextMatrix(first, 1, QString::number(fc::TradeRows::Total));
        grid.setTextMatrix(first, 2, "TOTAL");
        grid.setTextMatrix(first + 1, 1, QString::number(fc::TradeRows::OverseasPercent));
        grid.setTextMatrix(first + 1, 2, cr ? "% OF OVERSEAS SUNDRY CREDITORS" : "% OF EXPORT RECEIVABLES");
        grid.setTextMatrix(first + 2, 1, QString::number(fc::TradeRows::Overseas));
        grid.setTextMatrix(first + 2, 2, cr ? "OVERSEAS SUNDRY CREDITORS (IMPORTED)" : "EXPORT RECEIVABLES");
    }
}

// Greys the term loans row (row 4) of term liabilities across the whole row, and any row
// IsInstalmentsRow accepts for the code.
void GreyTermLoansRow(FlexGridModel& grid, const QString& code) {
    if (code == fc::TermLiabilities) paintRow(grid, 4, 0);
    for (int r = 2; r < grid.Rows(); ++r)
        if (IsInstalmentsRow(grid, code, r)) paintRow(grid, r, 0);
}

// The eight codes for which this returns true; any other code returns false.
bool ListsEveryStoredRow(const QString& code) {
    static const QStringList codes = {
        fc::SundryCreditors,       fc::SundryDebtors,    fc::TermLiabilities, fc::OtherCurrentLiabilities,
        fc::AdditionalInformation, fc::NonCurrentAssets, fc::Investments,     fc::CashAndBank};
    return codes.contains(code);
}

// Matches the instalments row by the id in column 1, not by position, so it holds wherever that
// row stands; rows outside 2 to Rows() - 1 never match.
bool IsInstalmentsRow(const FlexGridModel& grid, const QString& code, int row) {
    return code == fc::OtherCurrentLiabilities && row >= 2 && row < grid.Rows() &&
           grid.ValueMatrix(row, 1) == fc::OtherCurrentLiabilitiesRows::Instalments;
}

}  // namespace DetailScheduleLayout
