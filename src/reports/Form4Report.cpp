// Form IV, the comparative statement of current assets and current liabilities: its lines, its layout
// and its filler.
#include <QStringList>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/HeadingRows.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

using heading_rows::isDeferredOrAdvanceTax;
using heading_rows::isDividendOrStatutory;
using heading_rows::isInstalmentOrOther;
using heading_rows::isNotSupplierAdvance;
using heading_rows::isOtherCurrentAsset;
using heading_rows::isStockImported;

namespace {

// Highest year column; form4Figures sizes its grid to one past it.
constexpr int kLastYearCol = clsReportDesign::LastYearCol;

}  // namespace

// Both tables are built on the first call, whatever the argument. The two share key names from
// form4, but a key sits on a different row in each, so design and fill must pick the same table.
// Each months line follows the amount line it describes. OtherCurrentLiabilities is a sub-line
// under caption 13 in the manufacturer table, but item 10 in the trading table.
const ReportTable& Form4Table(bool manufacturing) {
    using namespace form4;
    static const ReportTable manufacturer = NamedLines(
        LineNames,
        {
            {NoKey, "A.", 1, "Current Assets"},
            {NoKey, "1.", 2, "Raw Material (including stores and other items used in the process of manufacture)"},
            {RawMaterialImported, "(a.)", 3, "Imported"},
            {RawMaterialImportedMonths, " ", 3, "(Months' consumption:)"},
            {RawMaterialIndigenous, "(b.)", 3, "Indeginous"},
            {RawMaterialIndigenousMonths, " ", 3, "(Months' consumption:)"},
            {NoKey, "2.", 2, "Other consumable spares, excluding those included in 1 above."},
            {SparesImported, "(a.)", 3, "Imported"},
            {SparesImportedMonths, " ", 3, "(Months' consumption:)"},
            {SparesIndigenous, "(b.)", 3, "Indeginous"},
            {SparesIndigenousMonths, " ", 3, "(Months' consumption:)"},
            {StockInProcess, "3.", 2, "Stock-in-Process."},
            {StockInProcessMonths, " ", 3, "(Months' cost of Sales:)"},
            {FinishedGoods, "4.", 2, "Finished Goods"},
            {FinishedGoodsMonths, " ", 3, "(Months' cost of Sales:)"},
            {DomesticReceivables, "5.", 2,
             "Receivables other than export and deferred receivables (including bills purchased & discounted by "
             "bankers"},
            {DomesticReceivablesMonths, " ", 3, "(Months' domestic sales:)"},
            {ExportReceivables, "6.", 2, "Export receivables (including bills purchased & discounted)"},
            {ExportReceivablesMonths, " ", 3, "(Months' export sales:)"},
            {SupplierAdvances, "7.", 2, "Advance to suppliers of raw materials and stores / spares, consumables"},
            {OtherCurrentAssets, "8.", 2,
             "Other current assets including cash and bank balances & deferred receivables due within one year "
             "(specify "
             "major items)"},
            {CurrentAssets, "9.", 2, "Total current Assets (To agree with item 35 in Form III)",
             Sum(RawMaterialImported, RawMaterialIndigenous, SparesImported, SparesIndigenous, StockInProcess,
                 FinishedGoods, DomesticReceivables, ExportReceivables, SupplierAdvances, OtherCurrentAssets)},
            {NoKey, "B.", 1, "Current Liabilities (Other than bank borrowing for working capital)"},
            {Creditors, "10.", 2, "Creditors for purchase of raw materials, stores & consumable spares"},
            {CreditorsMonths, " ", 3, "(Months' purchases:)"},
            {CustomerAdvances, "11.", 2, "Advances  from customers/ deposits from trader"},
            {StatutoryLiabilities, "12.", 2, "Statutory liabilities"},
            {NoKey, "13.", 2, "Other current liabilities (Specify major items)"},
            {OtherCurrentLiabilities, " ", 3,
             "Short-term borrowing, unsecured loans, dividend payable, instalments of TL. DPG, Public "
             "deposits,debentures, "
             "etc."},
            {CurrentLiabilities, "14.", 2, "Total",
             Sum(Creditors, CustomerAdvances, StatutoryLiabilities, OtherCurrentLiabilities)},
            {NoKey, " ", 3, "(To agree with sub-total B- Form III)"},
        });
    static const ReportTable trading = NamedLines(
        LineNames,
        {
            {NoKey, "A.", 1, "Current Assets"},
            {StockInTrade, "1.", 2, "Stock-in-Trade:"},
            {StockInTradeMonths, " ", 3, "(Months' cost of Sales:)"},
            {DomesticReceivables, "2.", 2,
             "Receivables other than export and deferred receivables (including bills purchased & discounted by "
             "bankers"},
            {DomesticReceivablesMonths, " ", 3, "(Months' domestic sales:)"},
            {ExportReceivables, "3.", 2, "Export receivables (including bills purchased & discounted)"},
            {ExportReceivablesMonths, " ", 3, "(Months' export sales:)"},
            {SupplierAdvances, "4.", 2, "Advance to suppliers of raw materials and stores/ spares, consumables"},
            {OtherCurrentAssets, "5.", 2,
             "Other current assets including cash and bank balances & deferred receivables due within one year "
             "(specify "
             "major items)"},
            {CurrentAssets, "6.", 2, "Total current Assets (To agree with item 35 in Form III)",
             Sum(StockInTrade, DomesticReceivables, ExportReceivables, SupplierAdvances, OtherCurrentAssets)},
            {NoKey, "B.", 1, "Current Liabilities (Other than bank borrowing for working capital)"},
            {Creditors, "7.", 2, "Sundry Creditors (trade)"},
            {CreditorsMonths, " ", 3, "(Months' purchases:)"},
            {CustomerAdvances, "8.", 2, "Advances payment from customers/ deposits from dealers"},
            {StatutoryLiabilities, "9.", 2, "Statutory liabilities"},
            {OtherCurrentLiabilities, "10.", 2,
             "Other current liabilities (Specify major items such as Short-term borrowing, unsecured loans, dividend "
             "payable, instalments of TL. DPG, Public deposits,debentures, etc."},
            {CurrentLiabilities, "11.", 2, "Total (To agree with sub-total B- Form III)",
             Sum(Creditors, CustomerAdvances, StatutoryLiabilities, OtherCurrentLiabilities)},
        });
    // Returns a reference to the chosen static table.
    return manufacturing ? manufacturer : trading;
}

// The design side chooses with IsManufacturing and the data side with isManufacturing. Rows line
// up only while the two agree.
void clsReportDesign::DesignForm4(FlexGridModel& g) { WriteReportLines(g, Form4Table(IsManufacturing())); }

// Fills through the branch that matches the table, then applies the totals once for either branch.
void clsReportData::FillForm4(FlexGridModel& g) {
    const ReportTable& table = Form4Table(isManufacturing());
    if (isManufacturing())
        fillForm4Manufacturing(g, table);
    else
        fillForm4Trading(g, table);
    ApplyRules(g, table);
}

// Opens the total-debtors figures and writes them into the domestic line with the export line
// subtracted. The export line must therefore be filled before this is called.
void clsReportData::receivableRows(FlexGridModel& g, const ReportTable& t) {
    // The domestic receivables are the total less the export receivables as shown.
    OpenFigures(fc::SundryDebtors, fc::TradeRows::Total);
    AddRecordsetToGridRow(g, ReportRow(t, form4::DomesticReceivables), ReportRow(t, form4::ExportReceivables), "-");
}

// Each months line divides its amount line by a sales divisor for each year.
void clsReportData::receivableMonthsRows(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    // Export receivables are set against export sales.
    monthsRow(g, row(ExportReceivablesMonths), row(ExportReceivables), firstSales(fc::SalesRows::Export));
    const auto total = firstSales(fc::SalesRows::Total);
    const auto exports = firstSales(fc::SalesRows::Export);
    // The domestic divisor is total sales less export sales, e.g. 1200 - 200 = 1000. It is set
    // only when both figures exist; otherwise an empty optional is passed.
    std::optional<YearValues> domestic;
    if (total && exports) domestic = *total - *exports;
    monthsRow(g, row(DomesticReceivablesMonths), row(DomesticReceivables), domestic);
}

void clsReportData::otherLiabilityRows(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);
    fillFirstFigure(g, row(CustomerAdvances), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::AdvanceFromCustomers);
    const QList<FigureRow> other = figures.rows(fc::OtherCurrentLiabilities);
    const int statutory = row(StatutoryLiabilities);
    // This write must come first: the next step adds the tax provision onto the statutory row's
    // current contents, using that row as both target and source.
    writeYears(g, statutory, sumOf(other, isDividendOrStatutory));
    OpenFigures(fc::ProvisionForTax, fc::TaxRows::Tax);
    AddRecordsetToGridRow(g, statutory, statutory, "+");
    // The instalment and other heading rows are written first; all other borrowings are then added
    // on top.
    writeYears(g, row(OtherCurrentLiabilities), sumOf(other, isInstalmentOrOther));
    addToRow(g, row(OtherCurrentLiabilities), figures.sum(fc::OtherBorrowings));
}

// Shared by the full fill and by form4Figures. It fills only the current asset lines, and its
// branches follow the same flag that picks the table.
void clsReportData::form4CurrentAssets(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);
    // joinedDifference combines (type, heading) pairs, with the first list added and the second
    // subtracted. The line is written only when it returns values; otherwise it stays untouched.
    auto joined = [&](int key, const QList<std::pair<QString, double>>& plus,
                      const QList<std::pair<QString, double>>& minus) {
        if (const auto v = joinedDifference(plus, minus)) writeYears(g, row(key), *v);
    };
    if (isManufacturing()) {
        const QList<FigureRow> stock = figures.rows(fc::StockInHand);
        writeYears(g, row(RawMaterialImported), sumOf(stock, isStockImported));
        // Indigenous raw material is (raw material + manufacturing stores) less their imported
        // rows.
        joined(RawMaterialIndigenous,
               {{fc::StockInHand, fc::StockInHandRows::RawMaterial}, {fc::StockInHand, fc::StockInHandRows::MfcStores}},
               {{fc::StockInHand, fc::StockInHandRows::RawImported},
                {fc::StockInHand, fc::StockInHandRows::MfcStoresImported}});
        // The imported-stores row is both the imported spares line and the part taken off other
        // stores for the indigenous line.
        fillFirstFigure(g, row(SparesImported), fc::StockInHand, fc::StockInHandRows::OtherStoresImported);
        joined(SparesIndigenous, {{fc::StockInHand, fc::StockInHandRows::OtherStores}},
               {{fc::StockInHand, fc::StockInHandRows::OtherStoresImported}});
        fillFirstFigure(g, row(StockInProcess), fc::StockInHand, fc::StockInHandRows::Wip);
        fillFirstFigure(g, row(FinishedGoods), fc::StockInHand, fc::StockInHandRows::Finished);
        // Export receivables first: the domestic receivables are the total less them as shown. Without an
        // export receivables row the long form shows zeros.
        if (!fillFirstFigure(g, row(ExportReceivables), fc::SundryDebtors, fc::TradeRows::Overseas))
            writeYears(g, row(ExportReceivables), YearValues{});
        // Runs after the export line is set, because it subtracts that line's cells.
        receivableRows(g, t);
        fillFirstFigure(g, row(SupplierAdvances), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
        writeYears(g, row(OtherCurrentAssets), figures.sum(fc::Investments));
        addToRow(g, row(OtherCurrentAssets), figures.sum(fc::CashAndBank));
        addToRow(g, row(OtherCurrentAssets), sumOf(figures.rows(fc::OtherCurrentAssets), isNotSupplierAdvance));
        return;
    }
    // A trader's stock-in-trade takes the finished-goods stock row.
    fillFirstFigure(g, row(StockInTrade), fc::StockInHand, fc::StockInHandRows::Finished);
    // Unlike the manufacturer branch, a missing export row gets no zero fill here.
    fillFirstFigure(g, row(ExportReceivables), fc::SundryDebtors, fc::TradeRows::Overseas);
    receivableRows(g, t);
    fillFirstFigure(g, row(SupplierAdvances), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
    // Fetched once for the two filtered sums added below.
    const QList<FigureRow> assets = figures.rows(fc::OtherCurrentAssets);
    writeYears(g, row(OtherCurrentAssets), figures.sum(fc::Investments));
    addToRow(g, row(OtherCurrentAssets), figures.sum(fc::CashAndBank));
    addToRow(g, row(OtherCurrentAssets), sumOf(assets, isDeferredOrAdvanceTax));
    addToRow(g, row(OtherCurrentAssets), sumOf(assets, isOtherCurrentAsset));
}

// Fills only the current asset lines, with no months or liability lines and no P&L build, then
// works out the totals.
FlexGridModel clsReportData::form4Figures() {
    const ReportTable& table = Form4Table(isManufacturing());
    FlexGridModel form4;
    form4.setCols(kLastYearCol + 1);
    form4.setRows(ReportGridRows(table));
    form4CurrentAssets(form4, table);
    ApplyRules(form4, table);
    return form4;
}

void clsReportData::fillForm4Manufacturing(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    // Builds the manufacturing P&L into the work table, which must happen before it is read on the
    // next line.
    clsDBCalculation(ctx_).clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    const StatementRows account = StatementTable::Read(ctx_.db, Tables::DBCMATmpTable);
    // GetRecordYearValues returns a position in account. A position at or past the end means no
    // such record, and an empty optional is returned.
    auto accountRow = [&](double id) -> std::optional<YearValues> {
        YearValues v;
        if (clsDBCalculation::GetRecordYearValues(account, id, v) >= account.size()) return std::nullopt;
        return v;
    };
    // Wraps firstFigure so that a missing row becomes an empty optional.
    auto firstValues = [&](const QString& cType, double id) -> std::optional<YearValues> {
        const auto r = firstFigure(cType, id);
        return r ? std::optional<YearValues>(r->values) : std::nullopt;
    };
    auto months = [&](int key, int source, const std::optional<YearValues>& divisor) {
        monthsRow(g, row(key), row(source), divisor);
    };

    // Amounts first, because each months line divides an amount line that is already in the grid.
    form4CurrentAssets(g, t);
    // The imported raw material divisor adds imported raw material consumed and imported
    // manufacturing stores, with nothing subtracted.
    months(RawMaterialImportedMonths, RawMaterialImported,
           joinedDifference({{fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Imported},
                             {fc::StoresAndSpares, fc::StoresRows::MfcImported}},
                            {}));
    // The indigenous divisor is total consumption of raw material and manufacturing stores, less
    // their imported parts.
    months(RawMaterialIndigenousMonths, RawMaterialIndigenous,
           joinedDifference({{fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Consumed},
                             {fc::StoresAndSpares, fc::StoresRows::MfcConsumption}},
                            {{fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Imported},
                             {fc::StoresAndSpares, fc::StoresRows::MfcImported}}));
    months(SparesImportedMonths, SparesImported, firstValues(fc::StoresAndSpares, fc::StoresRows::OtherImported));
    months(SparesIndigenousMonths, SparesIndigenous,
           joinedDifference({{fc::StoresAndSpares, fc::StoresRows::OtherConsumption}},
                            {{fc::StoresAndSpares, fc::StoresRows::OtherImported}}));
    // Divisors read from the statement records by id; a missing record gives an empty divisor.
    months(StockInProcessMonths, StockInProcess, accountRow(11));
    months(FinishedGoodsMonths, FinishedGoods, accountRow(14));
    // Relies on the receivable amounts written inside form4CurrentAssets.
    receivableMonthsRows(g, t);

    // The creditors amount must be in the grid before its months line divides it.
    fillFirstFigure(g, row(Creditors), fc::SundryCreditors, fc::TradeRows::Total);
    months(CreditorsMonths, Creditors, accountRow(3));
    otherLiabilityRows(g, t);
}

// The trading form builds its P&L, fills the current assets, then derives cost of sales and
// purchases from the work table for the months lines.
void clsReportData::fillForm4Trading(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    // ShowViewer is called only when it has been set.
    if (ShowViewer) ShowViewer();
    // Fills the work table that the SQL and the statement read below depend on.
    clsDBCalculation(ctx_).clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    form4CurrentAssets(g, t);
    {
        // Cost of sales: opening stock plus purchases less closing stock, worked out by the server.
        QStringList cols;
        // One aggregate per year column: records 3 and 4 are added, record 6 is subtracted, and
        // the rest count as zero. For example, 100 + 400 - 150 = 350.
        for (const char* c : YearColumns)
            cols << QString("SUM(CASE WHEN RecID IN (3,4) THEN %1 WHEN RecID=6 THEN -%1 ELSE 0 END) AS %1").arg(c);
        // The table name is quoted as an identifier. The column names come from YearColumns.
        OpenWorkTable(
            QString("SELECT %1 FROM %2").arg(cols.join(','), Database::quoteIdentifier(Tables::DBCMATmpTable)));
        // Moves to the single aggregate row so that SetMonthsFromRecordset reads it as the divisor
        // for stock-in-trade.
        ReportRecordset.MoveFirst();
        SetMonthsFromRecordset(g, row(StockInTradeMonths), row(StockInTrade));
    }
    // Relies on the receivable amounts written inside form4CurrentAssets.
    receivableMonthsRows(g, t);

    fillFirstFigure(g, row(Creditors), fc::SundryCreditors, fc::TradeRows::Total);
    {
        // The work table is read again here. Record 4 becomes the creditors divisor, and the
        // months line is written only when that record is found.
        const StatementRows account = StatementTable::Read(ctx_.db, Tables::DBCMATmpTable);
        YearValues purchases;
        if (clsDBCalculation::GetRecordYearValues(account, 4, purchases) < account.size())
            monthsRow(g, row(CreditorsMonths), row(Creditors), purchases);
    }
    otherLiabilityRows(g, t);
}
