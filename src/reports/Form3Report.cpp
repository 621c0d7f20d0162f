// Form III, the analysis of the balance sheet: its lines, its layout and its filler.
#include <functional>

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/HeadingRows.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

using heading_rows::isNotBillsMemo;
using heading_rows::isOtherCurrentAsset;
using heading_rows::isStockImported;

namespace {

// Grid column of the first year's figure; year i of a line sits at kFirstYearCol + i, which is how
// the domestic receivables step reads back the export cells.
constexpr int kFirstYearCol = clsReportDesign::FirstYearCol;
// Highest year column; form3Figures sizes its grid to kLastYearCol + 1 columns so that this index
// is a valid cell.
constexpr int kLastYearCol = clsReportDesign::LastYearCol;

}  // namespace

// The section headings carry their caption as the serial too.
const ReportTable& Form3Table() {
    using namespace form3;
    static const ReportTable table = NamedLines(
        LineNames,
        {
            {NoKey, "Current Liabilites", 1, "Current Liabilites"},
            {NoKey, "1.", 2,
             "Short-Term borrowings from banks (including bills purchased Discount & excess borrowings placed on "
             "repayment "
             "basis)"},
            {ApplicantBank, "(i.)", 3, "From applicant bank"},
            {OtherBanks, "(ii.)", 3, "From other banks"},
            {BillsPurchased, "(iii.) ", 3, "(Of which BP & BD)"},
            {BankBorrowings, " ", 3, "Sub-Total(A)", Sum(ApplicantBank, OtherBanks)},
            {OtherShortTermBorrowing, "2.", 2, "Short-term borrowing from others"},
            {SundryCreditors, "3.", 2, "Sundry creditors(trade)"},
            {CustomerAdvances, "4.", 2, "Advance payments from customers/deposits from dealers"},
            {TaxProvision, "5.", 2, "Provision for taxation"},
            {DividendPayable, "6.", 2, "Dividend payable"},
            {StatutoryLiabilities, "7.", 2, "Other statutory liabilities (due within one year)"},
            {TermInstalments, "8.", 2, "Deposits/Instalments of term loans/DPGs/debentures,etc. (due within one year)"},
            {OtherCurrentLiabilities, "9.", 2,
             "Other current liabilites & provisions (Due within 1 year)(Specify major items)"},
            {SubTotalB, " ", 2, "Sub-Total(B)",
             Sum(OtherShortTermBorrowing, SundryCreditors, CustomerAdvances, TaxProvision, DividendPayable,
                 StatutoryLiabilities, TermInstalments, OtherCurrentLiabilities)},
            {CurrentLiabilities, "10.", 2, "Total current Liabilites(Total 1 To 9)", Sum(BankBorrowings, SubTotalB)},
            {NoKey, "Term Liabilites", 1, "Term Liabilites"},
            {Debentures, "11.", 2, "Debentures(not maturing within one Year"},
            {PreferenceShares, "12.", 2, "Preference Shares (redeemable after one year)"},
            {TermLoans, "13.", 2, "Term loans (excluding instalments payable within one years)"},
            {DeferredPaymentCredits, "14.", 2, "Deferred Payment Credits (excluding instalments due within one year)"},
            {TermDeposits, "15.", 2, "Terms deposits (repayment after 1 year)"},
            {DirectorsLoans, "16.", 2, "From Directors & relatives"},
            {OtherTermLiabilities, "17.", 2, "Other terms liabilities"},
            {TermLiabilities, "18.", 2, "Total terms liabilities(Add 11 to 17)",
             Sum(Debentures, PreferenceShares, TermLoans, DeferredPaymentCredits, TermDeposits, DirectorsLoans,
                 OtherTermLiabilities)},
            {OutsideLiabilities, "19.", 2, "Total Outside Liabilites(10+18)", Sum(CurrentLiabilities, TermLiabilities)},
            {NoKey, "Net worth", 1, "Net worth"},
            {ShareCapital, "20.", 2, "Ordinary share capital"},
            {GeneralReserve, "21.", 2, "General reserve"},
            {RevaluationReserve, "22.", 2, "Revaluation Reserve"},
            {OtherReserves, "23.", 2, "Other reserves(excluding provision)"},
            {ProfitAndLoss, "24.", 2, "Surplus (+) or deficit (-) in profit and  Loss account"},
            {NetWorth, "25.", 2, "Net Worth",
             Sum(ShareCapital, GeneralReserve, RevaluationReserve, OtherReserves, ProfitAndLoss)},
            {TotalLiabilities, "26.", 2, "Total Liabilities (19+25)", Sum(NetWorth, OutsideLiabilities)},
            {NoKey, "Current Assets", 1, "Current Assets"},
            {CashAndBank, "27.", 2, "Cash and bank balances"},
            {NoKey, "28.", 2, "Investment(other than long-term investments"},
            {GovernmentSecurities, "(i.)", 3, "Government & other Trust securities"},
            {FixedDeposits, "(ii.)", 3, "Fixed deposits with banks"},
            {NoKey, "29.", 2, " "},
            {DomesticReceivables, "(i.)", 3,
             "Receivables other than deferred and exports(including bills purchased & discounted by banks)"},
            {ExportReceivables, "(ii.)", 3, "Export receivables (including bills purchased/ discounted by banks)"},
            {DeferredReceivablesDue, "30.", 2, "Instalments of deferred receivables (due within one year)"},
            {NoKey, "31.", 2, "Inventory"},
            {NoKey, "(i.)", 3, "Raw material(including stores and other items used in the process manufacture)"},
            {RawMaterialImported, "(a.)", 4, "Imported"},
            {RawMaterialIndigenous, "(b.)", 4, "Indigenous"},
            {StockInProcess, "(ii.)", 3, "Stock-in process"},
            {FinishedGoods, "(iii.)", 3, "Finished goods"},
            {NoKey, "(iv.)", 3, "Other consumable spares"},
            {SparesImported, "(a.)", 4, "Imported"},
            {SparesIndigenous, "(b.)", 4, "Indigenous"},
            {SupplierAdvances, "32.", 2, "Advance to suppliers of raw material stores/spares"},
            {AdvanceTax, "33.", 2, "Advances payment of taxes"},
            {OtherCurrentAssets, "34.", 2, "Other current assets (specify major items)"},
            {CurrentAssets, "35.", 2, "Total Current Assets(add 27 To 34)",
             Sum(CashAndBank, GovernmentSecurities, FixedDeposits, DomesticReceivables, ExportReceivables,
                 DeferredReceivablesDue, RawMaterialImported, RawMaterialIndigenous, StockInProcess, FinishedGoods,
                 SparesImported, SparesIndigenous, SupplierAdvances, AdvanceTax, OtherCurrentAssets)},
            {NoKey, "Fixed Assets", 1, "Fixed Assets"},
            {GrossBlock, "36.", 2, "Gross Block (land & bulding, machinery,Cap.work-in-progress)"},
            {DepreciationToDate, "37.", 2, "Depreciation to date"},
            {NetBlock, "38.", 2, "Net Block(36-37)", Sum(GrossBlock).less({DepreciationToDate})},
            {NoKey, "Other Non-Current Assets", 1, "Other Non-Current Assets"},
            {NoKey, "39.", 2, "Investments/book debts/advances/ deposits which are not Current Assets"},
            {NoKey, "(i.)", 3, " "},
            {SubsidiaryInvestments, "(a.)", 4, "Investments in subsidiary companies/affiliates "},
            {OtherInvestments, "(b.)", 4, "Others"},
            {CapitalAdvances, "(ii.)", 3, "Advances to suppliers of capital goods & contractors"},
            {DeferredReceivables, "(iii.)", 3, "Deferred receivables (maturity exceeding one year)"},
            {OtherNonCurrentInvestments, "(iv.)", 3, "Other"},
            {ObsoleteStock, "40.", 2, "Obsolete stock"},
            {OtherNonCurrentAssets, "41.", 2, "Other non-current assets including dues from directors"},
            {NonCurrentAssets, "42.", 2, "Total other non-current Assets (Total of 39 To 41)",
             Sum(SubsidiaryInvestments, OtherInvestments, CapitalAdvances, DeferredReceivables,
                 OtherNonCurrentInvestments, ObsoleteStock, OtherNonCurrentAssets)},
            {IntangibleAssets, "43.", 2,
             "Intangible assets (patents,goodwill, preliminary expenses, bad/ doubtful debts not provided for, etc."},
            {TotalAssets, "44.", 2, "Total Assets (35+38+42+43)",
             Sum(CurrentAssets, NetBlock, NonCurrentAssets, IntangibleAssets)},
            {TangibleNetWorth, "45.", 2, "Tangible Net worth(25-43)", Sum(NetWorth).less({IntangibleAssets})},
            {NetWorkingCapital, "46.", 2, "Net Working Capital [(18+25) -(38+42+43)] Tally With ",
             Sum(TermLiabilities, NetWorth).less({NetBlock, NonCurrentAssets, IntangibleAssets})},
            {NetWorkingCapitalCheck, " ", 2, "Net Working Capital (35-10)",
             Sum(CurrentAssets).less({CurrentLiabilities})},
            {CurrentRatio, "47.", 2, "Current Ratio (Items 35/10)", RatioOf(CurrentAssets, CurrentLiabilities)},
            {OutsideToTangibleNetWorth, "48.", 2, "Total Outside Liabilities/ Tangible Net worth(19/45)",
             RatioOf(OutsideLiabilities, TangibleNetWorth)},
            {NoKey, "Additional Infomation", 1, "Additional Infomation"},
            {ArrearsOfDepreciation, "(A.)", 2, "Arrears of depreciation"},
            {NoKey, "(B.)", 2, " Contingent liabilities"},
            {ArrearsOfDividends, "(a.)", 3, "Arrears of cumulative dividends"},
            {GratuityLiability, "(b.)", 3, "Gratuity liability not provided for"},
            {DisputedLiabilities, "(c.)", 3, "Disputed excise/customs/tax /liabilities"},
            {BillsAccepted, "(d.)", 3,
             "Bills accepted/guarantees extended to accommodate associate/sister concerns or other third parties"},
            {OtherContingentLiabilities, "(e.)", 3, "Other liabilities not provided for"},
        });
    // Callers hold a reference to the static table, not a copy, and turn keys into rows through
    // RowsOf.
    return table;
}

// Captions come from the same table the filler uses, so designed rows and filled rows line up.
void clsReportDesign::DesignForm3(FlexGridModel& g) { WriteReportLines(g, Form3Table()); }

// Delegates with the shared table so fillForm3 and its final ApplyRules work on one row layout.
void clsReportData::FillForm3(FlexGridModel& g) { fillForm3(g, Form3Table()); }

// Writes every leaf line from the stored figures and leaves totals and ratios to ApplyRules at the
// end. Order matters in one place: ExportReceivables must be written before DomesticReceivables,
// which reads the export cells back from the grid.
void clsReportData::fillForm3(FlexGridModel& g, const ReportTable& t) {
    using namespace form3;
    // row turns a line key into its grid row in t.
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);
    // Sums, year by year, the rows of one figure type that pass take, and writes the result to the
    // line's row.
    auto sumWhere = [&](int key, const QString& cType, const std::function<bool(const FigureRow&)>& take) {
        writeYears(g, row(key), sumOf(figures.rows(cType), take));
    };
    // Predicate that keeps every row of a type, used where a line takes the whole of a figure
    // type.
    auto all = [](const FigureRow&) { return true; };

    // Current liabilities.
    sumWhere(ApplicantBank, fc::ApplicantBankBorrowings, isNotBillsMemo);
    // Bills memo rows are filtered out of both bank lines and shown only on line (iii.), so
    // Sub-Total(A) does not count them twice.
    sumWhere(OtherBanks, fc::OtherBankBorrowings, isNotBillsMemo);
    // Memorandum: in no total.
    writeYears(g, row(BillsPurchased),
               figures.sum(fc::ApplicantBankBorrowings, fc::BorrowingsRows::BillsMemo) +
                   figures.sum(fc::OtherBankBorrowings, fc::BorrowingsRows::BillsMemo));
    sumWhere(OtherShortTermBorrowing, fc::OtherBorrowings, all);
    // Single-row lines take one heading row of a figure type through fillFirstFigure.
    fillFirstFigure(g, row(SundryCreditors), fc::SundryCreditors, fc::TradeRows::Total);
    // Customer advances, dividend, statutory liabilities and instalments each take one heading row
    // of other current liabilities. The sumWhere below gathers two further heading rows, so none
    // of these six feeds more than one line.
    fillFirstFigure(g, row(CustomerAdvances), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::AdvanceFromCustomers);
    fillFirstFigure(g, row(TaxProvision), fc::ProvisionForTax, fc::TaxRows::Tax);
    fillFirstFigure(g, row(DividendPayable), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::DividendPayable);
    fillFirstFigure(g, row(StatutoryLiabilities), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::StatutoryLiabilities);
    fillFirstFigure(g, row(TermInstalments), fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments);
    sumWhere(OtherCurrentLiabilities, fc::OtherCurrentLiabilities, [](const FigureRow& r) {
        return r.nIGDID == fc::OtherCurrentLiabilitiesRows::OtherLiabilities ||
               r.nIGDID == fc::OtherCurrentLiabilitiesRows::NonTradeCreditors;
    });

    // Term liabilities, their seven heading rows in order.
    const int term[] = {Debentures,   PreferenceShares, TermLoans,           DeferredPaymentCredits,
                        TermDeposits, DirectorsLoans,   OtherTermLiabilities};
    // The heading ids are taken as consecutive from Debentures: k = 0 gives Debentures, k = 6
    // gives Debentures + 6 for OtherTermLiabilities. Reordering term[] or the ids would put
    // figures on the wrong lines. The count 7 must match the array.
    for (int k = 0; k < 7; ++k)
        fillFirstFigure(g, row(term[k]), fc::TermLiabilities, fc::TermLiabilitiesRows::Debentures + k);

    // Net worth: a partnership's capital is the partners' closing balances.
    if (ctx_.state.CurrentClientStatus == "03") {
        // The status is compared as exact text, with no trimming. partnersLine supplies the
        // closing-balance values for each year.
        writeYears(g, row(ShareCapital), partnersLine(fc::CapitalRows::Closing));
    } else {
        // Every other constitution sums the closing rows of share capital.
        writeYears(g, row(ShareCapital), figures.sum(fc::ShareCapital, fc::CapitalRows::Closing));
    }
    // Each reserve line takes the closing row of its own figure type.
    fillFirstFigure(g, row(GeneralReserve), fc::GeneralReserve, fc::CapitalRows::Closing);
    fillFirstFigure(g, row(RevaluationReserve), fc::RevaluationReserve, fc::CapitalRows::Closing);
    fillFirstFigure(g, row(OtherReserves), fc::OtherReserve, fc::CapitalRows::Closing);
    fillFirstFigure(g, row(ProfitAndLoss), fc::ProfitAndLossReserve, fc::CapitalRows::Closing);

    // Current assets.
    sumWhere(CashAndBank, fc::CashAndBank, all);
    // The short-term, government and other securities rows all go to line (i.). Bank deposits go
    // only to line (ii.), so no investment row is counted twice.
    sumWhere(GovernmentSecurities, fc::Investments, [](const FigureRow& r) {
        return r.nIGDID == fc::InvestmentsRows::ShortTerm || r.nIGDID == fc::InvestmentsRows::GovernmentSecurities ||
               r.nIGDID == fc::InvestmentsRows::OtherSecurities;
    });
    fillFirstFigure(g, row(FixedDeposits), fc::Investments, fc::InvestmentsRows::BankDeposits);
    // Written here, ahead of the domestic receivables, because that step reads these cells from
    // the grid.
    fillFirstFigure(g, row(ExportReceivables), fc::SundryDebtors, fc::TradeRows::Overseas);
    // Domestic receivables: the total debtors less the export receivables, both as shown.
    for (const FigureRow& r : figures.rows(fc::SundryDebtors, fc::TradeRows::Total)) {
        // The export values are read from the grid as they now stand, not from the figures. With
        // no total-debtors row the loop never runs and the domestic line is not written.
        YearValues exportShown;
        for (int i = 0; i < YearValues::Count; ++i)
            exportShown[i] = CellValue(g, row(ExportReceivables), kFirstYearCol + i);
        // For example, total debtors 500 with 120 shown as export gives 380 in that year.
        writeYears(g, row(DomesticReceivables), ShownLinesTotal({r.values}, {exportShown}));
    }
    fillFirstFigure(g, row(DeferredReceivablesDue), fc::OtherCurrentAssets,
                    fc::OtherCurrentAssetsRows::DeferredReceivableInstalment);
    // Fetched once and reused by the stock lines below.
    const QList<FigureRow> stock = figures.rows(fc::StockInHand);
    // Imported raw material is the sum of the stock rows that isStockImported accepts.
    writeYears(g, row(RawMaterialImported), sumOf(stock, isStockImported));
    {
        // Indigenous raw material is (raw material + manufacturing stores) less (raw imported +
        // stores imported), e.g. (300 + 50) - (80 + 10) = 260. It is written only when all four
        // rows exist; otherwise the line is left unwritten.
        const FigureRow* rm = firstOf(stock, fc::StockInHandRows::RawMaterial);
        const FigureRow* stores = firstOf(stock, fc::StockInHandRows::MfcStores);
        const FigureRow* rmImported = firstOf(stock, fc::StockInHandRows::RawImported);
        const FigureRow* storesImported = firstOf(stock, fc::StockInHandRows::MfcStoresImported);
        if (rm && stores && rmImported && storesImported)
            writeYears(g, row(RawMaterialIndigenous),
                       ShownLinesTotal({rm->values, stores->values}, {rmImported->values, storesImported->values}));
    }
    fillFirstFigure(g, row(StockInProcess), fc::StockInHand, fc::StockInHandRows::Wip);
    fillFirstFigure(g, row(FinishedGoods), fc::StockInHand, fc::StockInHandRows::Finished);
    // The imported spares line takes the other-stores-imported row. The indigenous line below
    // subtracts that same row from other stores, so both must exist for it to be written.
    fillFirstFigure(g, row(SparesImported), fc::StockInHand, fc::StockInHandRows::OtherStoresImported);
    {
        const FigureRow* other = firstOf(stock, fc::StockInHandRows::OtherStores);
        const FigureRow* otherImported = firstOf(stock, fc::StockInHandRows::OtherStoresImported);
        if (other && otherImported)
            writeYears(g, row(SparesIndigenous), ShownLinesTotal({other->values}, {otherImported->values}));
    }
    fillFirstFigure(g, row(SupplierAdvances), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
    fillFirstFigure(g, row(AdvanceTax), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::AdvanceTax);
    sumWhere(OtherCurrentAssets, fc::OtherCurrentAssets, isOtherCurrentAsset);

    // Fixed assets from the depreciation chart: companies ("10", "11") show the closing cost and
    // accumulated depreciation, every other constitution the block and the year's depreciation.
    bool numeric = false;
    // The status is trimmed and then parsed. Text that does not parse leaves numeric false, so the
    // client is not treated as a company. "03" parses to 3, which is not a company.
    const int status = ctx_.state.CurrentClientStatus.trimmed().toInt(&numeric);
    const bool company = numeric && (status == 10 || status == 11);
    // The quoted strings name depreciation chart columns; for other constitutions the depreciation
    // line adds two columns, nDepreciation and nAddDep.
    FillFromDepChart(g, row(GrossBlock), company ? "nCloseWDVCost" : "nTotal");
    FillFromDepChart(g, row(DepreciationToDate), company ? "nCloseWDVAccDep" : "nDepreciation+nAddDep");

    // Other non-current assets, their six heading rows in order; the rest (heading 0) last.
    const int nonCurrent[] = {SubsidiaryInvestments, OtherInvestments,           CapitalAdvances,
                              DeferredReceivables,   OtherNonCurrentInvestments, ObsoleteStock};
    // The ids are taken as consecutive from InSubsidiaries: k = 5 gives InSubsidiaries + 5 for
    // ObsoleteStock. The count 6 must match the array.
    for (int k = 0; k < 6; ++k)
        fillFirstFigure(g, row(nonCurrent[k]), fc::NonCurrentAssets, fc::NonCurrentAssetsRows::InSubsidiaries + k);
    writeYears(g, row(OtherNonCurrentAssets), figures.sum(fc::NonCurrentAssets, 0));
    sumWhere(IntangibleAssets, fc::IntangibleAssets, all);

    // Additional information.
    fillFirstFigure(g, row(ArrearsOfDepreciation), fc::AdditionalInformation,
                    fc::AdditionalInformationRows::DepreciationArrears);
    // The contingent lines are filled from consecutive ids starting at DividendArrears: k = 4
    // gives DividendArrears + 4 for OtherContingentLiabilities.
    const int contingent[] = {ArrearsOfDividends, GratuityLiability, DisputedLiabilities, BillsAccepted,
                              OtherContingentLiabilities};
    // The count 5 must match the array.
    for (int k = 0; k < 5; ++k)
        fillFirstFigure(g, row(contingent[k]), fc::AdditionalInformation,
                        fc::AdditionalInformationRows::DividendArrears + k);

    // Works out the Sum, less and RatioOf lines of t from the leaf cells written above, so it must
    // stay the last step.
    ApplyRules(g, t);
}

// Builds a standalone grid with no design captions, filled through the same path as the displayed
// form, and returns it by value.
FlexGridModel clsReportData::form3Figures() {
    FlexGridModel form3;
    // One column past kLastYearCol, so every year column exists before filling writes to it.
    form3.setCols(kLastYearCol + 1);
    // The row count comes from the same table the filler uses, so every row(key) falls inside the
    // grid.
    form3.setRows(ReportGridRows(Form3Table()));
    FillForm3(form3);
    return form3;
}
