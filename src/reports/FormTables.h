#pragma once
#include "reports/ReportTable.h"

// The lines of the CMA forms and the analyses that the fills and totals address, one key set per form
// (a form's manufacturing and trading layouts share it), and the tables that place them.
//
// To add a line to a form: put it into the form's table (FormTables.cpp) where the form shows it. A
// caption alone needs nothing more. A line with figures gets a key here; a total of other lines takes
// its rule in the table (Sum(...).less({...}), RatioOf, PercentOf, GrowthOf, LowerOf), any other line
// is written by the form's filler in clsReportData by its key. Rows follow from the places in the table.

namespace form2 {
enum Line : int {
    // Trading and service projects.
    DomesticSales,
    ExportSales,
    SalesSubTotal,
    SalesGrowth,
    DutyDrawback,
    CashAssistance,
    CommissionReceived,
    OtherIncomeSubTotal,
    GrossIncomeTotal,
    Purchases,
    OtherTradingExpenses,
    PurchasesSubTotal,
    OpeningStock,
    StockSubTotal,
    ClosingStock,
    CostOfSales,
    SellingExpenses,
    ProfitBeforeInterest,
    Interest,
    Depreciation,
    OperatingProfit,  // after interest (and depreciation)
    // Manufacturing projects (with the shared lines above).
    SalesTotal,
    ExciseDuty,
    NetSales,
    RawMaterialImported,
    RawMaterialIndigenous,
    SparesImported,
    SparesIndigenous,
    PowerAndFuel,
    DirectLabour,
    OtherManufacturingExpenses,
    ManufacturingSubTotal,
    OpeningWip,
    WipSubTotal,
    ClosingWip,
    CostOfProduction,
    OpeningFinishedGoods,
    ClosingFinishedGoods,
    CostSubTotal,
    // Below the operating profit, in both layouts.
    NonOperatingIncomeFirst,
    NonOperatingIncomeOther,
    NonOperatingIncomeTotal,
    NonOperatingExpensesFirst,
    NonOperatingExpensesOther,
    NonOperatingExpensesTotal,
    NetNonOperating,
    ProfitBeforeTax,
    TaxProvision,
    NetProfit,
    DividendPaid,
    DividendRate,
    RetainedProfit,
    RetainedShare,
    // The quarterly break-up of sales (trading and service).
    DomesticQuarter1,
    DomesticQuarter2,
    DomesticQuarter3,
    DomesticQuarter4,
    DomesticQuarters,
    ExportQuarter1,
    ExportQuarter2,
    ExportQuarter3,
    ExportQuarter4,
    ExportQuarters,
    QuartersTotal,
};
}  // namespace form2

namespace form3 {
enum Line : int {
    ApplicantBank,
    OtherBanks,
    BillsPurchased,
    BankBorrowings,
    OtherShortTermBorrowing,
    SundryCreditors,
    CustomerAdvances,
    TaxProvision,
    DividendPayable,
    StatutoryLiabilities,
    TermInstalments,
    OtherCurrentLiabilities,
    SubTotalB,
    CurrentLiabilities,
    Debentures,
    PreferenceShares,
    TermLoans,
    DeferredPaymentCredits,
    TermDeposits,
    DirectorsLoans,
    OtherTermLiabilities,
    TermLiabilities,
    OutsideLiabilities,
    ShareCapital,
    GeneralReserve,
    RevaluationReserve,
    OtherReserves,
    ProfitAndLoss,
    NetWorth,
    TotalLiabilities,
    CashAndBank,
    GovernmentSecurities,
    FixedDeposits,
    DomesticReceivables,
    ExportReceivables,
    DeferredReceivablesDue,
    RawMaterialImported,
    RawMaterialIndigenous,
    StockInProcess,
    FinishedGoods,
    SparesImported,
    SparesIndigenous,
    SupplierAdvances,
    AdvanceTax,
    OtherCurrentAssets,
    CurrentAssets,
    GrossBlock,
    DepreciationToDate,
    NetBlock,
    SubsidiaryInvestments,
    OtherInvestments,
    CapitalAdvances,
    DeferredReceivables,
    OtherNonCurrentInvestments,
    ObsoleteStock,
    OtherNonCurrentAssets,
    NonCurrentAssets,
    IntangibleAssets,
    TotalAssets,
    TangibleNetWorth,
    NetWorkingCapital,
    NetWorkingCapitalCheck,
    CurrentRatio,
    OutsideToTangibleNetWorth,
    ArrearsOfDepreciation,
    ArrearsOfDividends,
    GratuityLiability,
    DisputedLiabilities,
    BillsAccepted,
    OtherContingentLiabilities,
};
}  // namespace form3

namespace form4 {
enum Line : int {
    RawMaterialImported,  // manufacturing
    RawMaterialImportedMonths,
    RawMaterialIndigenous,
    RawMaterialIndigenousMonths,
    SparesImported,
    SparesImportedMonths,
    SparesIndigenous,
    SparesIndigenousMonths,
    StockInProcess,
    StockInProcessMonths,
    FinishedGoods,
    FinishedGoodsMonths,
    StockInTrade,  // trading and service
    StockInTradeMonths,
    DomesticReceivables,
    DomesticReceivablesMonths,
    ExportReceivables,
    ExportReceivablesMonths,
    SupplierAdvances,
    OtherCurrentAssets,
    CurrentAssets,
    Creditors,
    CreditorsMonths,
    CustomerAdvances,
    StatutoryLiabilities,
    OtherCurrentLiabilities,
    CurrentLiabilities,
};
}  // namespace form4

namespace form5 {
enum Line : int {
    CurrentAssets,
    OtherCurrentLiabilities,
    WorkingCapitalGap,
    MinimumMargin,
    NetWorkingCapital,
    AssessedFinance,
    GapLessNetWorkingCapital,
    PermissibleFinance,
    Shortfall,
    // The Nayak Committee form (with the first three above).
    OperatingCycle,
    LiquidSurplus,
    ProjectedTurnover,
    SurplusShare,
    BankFinance,
    MarginMoney,
    MarginRatio,
};
}  // namespace form5

namespace form6 {
enum Line : int {
    NetProfit,
    Depreciation,
    CapitalIncrease,
    TermLiabilitiesIncrease,
    FixedAssetsDecrease,
    NonCurrentAssetsDecrease,
    OtherSources,
    SourcesTotal,
    NetLoss,
    TermLiabilitiesDecrease,
    FixedAssetsIncrease,
    NonCurrentAssetsIncrease,
    DividendPayments,
    OtherUses,
    UsesTotal,
    LongTermSurplus,
    CurrentAssetsChange,
    CurrentLiabilitiesChange,
    WorkingCapitalGapChange,
    NetSurplus,
    BankBorrowing,
    NetSales,
    RawMaterials,
    StockInProcess,
    FinishedGoods,
    ExportReceivables,
    DomesticReceivables,
    StoresAndSpares,
    OtherCurrentAssets,
};
}  // namespace form6

namespace debtequity {
enum Line : int {
    Debentures,  // the term liabilities, their seven heading rows in order
    PreferenceShares,
    TermLoan,
    DeferredPaymentCredits,
    TermDeposits,
    DirectorsLoans,
    OtherTermLiabilities,
    DebtTotal,
    ShareCapital,
    Reserves,
    EquityTotal,
    DebtEquityRatio,
};
}  // namespace debtequity

namespace breakeven {
enum Line : int {
    Sales,
    GoodsSoldVariable,
    OtherVariable,
    VariableTotal,
    Contribution,
    PvRatio,
    BreakEvenSales,
};
}  // namespace breakeven

const ReportTable& Form2Table(bool manufacturing);
const ReportTable& Form3Table();
const ReportTable& Form4Table(bool manufacturing);
// Both methods of lending; the first line names the Form IV line of the project's layout.
const ReportTable& Form5Table(bool manufacturing);
const ReportTable& Form5NayakTable();
const ReportTable& Form6Table();
// The loan from directors counts as debt, or (the project's setting) as equity.
const ReportTable& DebtEquityTable(bool directorsAreEquity);
const ReportTable& BreakEvenTable();
// The statements copied line by line (a line's key is the statement's RecID).
const ReportTable& CashFlowTable();
const ReportTable& RatioTable();
const ReportTable& DscrTable();

// The statement lines that the fills mark beyond their figures (keys are RecIDs).
namespace statementLine {
constexpr int ClosingCash = 24;            // cash flow: closing cash and cash equivalents
constexpr int RawMaterialTurnover = 12;    // ratios: stock turnover of raw material
constexpr int WorkInProcessTurnover = 13;  // ratios: stock turnover of work in process
constexpr int FinishedGoodsTurnover = 14;  // ratios: stock turnover of finished or traded goods
constexpr int DebtServiceCoverage = 13;    // DSCR: the debt service coverage ratio
}  // namespace statementLine
