#pragma once
#include "reports/ReportTable.h"

// The lines of the CMA forms and the analyses that the fills and totals address, one key set per form
// (a form's manufacturing and trading layouts share it), and the tables that place them.
//
// Each table stands in its report's own file (Form2Report.cpp to Form6Report.cpp, AnalysisReports.cpp),
// beside the layout and the filler. Its captions are those of the bank's formats (their spelling
// included): a line's place in its table is its place on the form.
//
// To add a line to a form: put it into the form's table where the form shows it. A caption alone needs
// nothing more. A line with figures gets a key here; a total of other lines takes its rule in the table
// (Sum(...).less({...}), RatioOf, PercentOf, GrowthOf, LowerOf), any other line is written by the form's
// filler, in the same file, by its key. Rows follow from the places in the table.
//
// Each form's keys are listed once, in the form's QYL_..._LINES list below; the list gives both the key
// and the line's name (its key as text), by which the tests' expected forms address the line.

#define QYL_LINE_KEY(name) name,
#define QYL_LINE_NAME(name) #name,

#define QYL_FORM2_LINES(X)                                       \
    /* Trading and service projects. */                          \
    X(DomesticSales)                                             \
    X(ExportSales)                                               \
    X(SalesSubTotal)                                             \
    X(SalesGrowth)                                               \
    X(DutyDrawback)                                              \
    X(CashAssistance)                                            \
    X(CommissionReceived)                                        \
    X(OtherIncomeSubTotal)                                       \
    X(GrossIncomeTotal)                                          \
    X(Purchases)                                                 \
    X(OtherTradingExpenses)                                      \
    X(PurchasesSubTotal)                                         \
    X(OpeningStock)                                              \
    X(StockSubTotal)                                             \
    X(ClosingStock)                                              \
    X(CostOfSales)                                               \
    X(SellingExpenses)                                           \
    X(ProfitBeforeInterest)                                      \
    X(Interest)                                                  \
    X(Depreciation)                                              \
    X(OperatingProfit) /* after interest (and depreciation) */   \
    /* Manufacturing projects (with the shared lines above). */  \
    X(SalesTotal)                                                \
    X(ExciseDuty)                                                \
    X(NetSales)                                                  \
    X(RawMaterialImported)                                       \
    X(RawMaterialIndigenous)                                     \
    X(SparesImported)                                            \
    X(SparesIndigenous)                                          \
    X(PowerAndFuel)                                              \
    X(DirectLabour)                                              \
    X(OtherManufacturingExpenses)                                \
    X(ManufacturingSubTotal)                                     \
    X(OpeningWip)                                                \
    X(WipSubTotal)                                               \
    X(ClosingWip)                                                \
    X(CostOfProduction)                                          \
    X(OpeningFinishedGoods)                                      \
    X(ClosingFinishedGoods)                                      \
    X(CostSubTotal)                                              \
    /* Below the operating profit, in both layouts. */           \
    X(NonOperatingIncomeFirst)                                   \
    X(NonOperatingIncomeOther)                                   \
    X(NonOperatingIncomeTotal)                                   \
    X(NonOperatingExpensesFirst)                                 \
    X(NonOperatingExpensesOther)                                 \
    X(NonOperatingExpensesTotal)                                 \
    X(NetNonOperating)                                           \
    X(ProfitBeforeTax)                                           \
    X(TaxProvision)                                              \
    X(NetProfit)                                                 \
    X(DividendPaid)                                              \
    X(DividendRate)                                              \
    X(RetainedProfit)                                            \
    X(RetainedShare)                                             \
    /* The quarterly break-up of sales (trading and service). */ \
    X(DomesticQuarter1)                                          \
    X(DomesticQuarter2)                                          \
    X(DomesticQuarter3)                                          \
    X(DomesticQuarter4)                                          \
    X(DomesticQuarters)                                          \
    X(ExportQuarter1)                                            \
    X(ExportQuarter2)                                            \
    X(ExportQuarter3)                                            \
    X(ExportQuarter4)                                            \
    X(ExportQuarters)                                            \
    X(QuartersTotal)
namespace form2 {
enum Line : int { QYL_FORM2_LINES(QYL_LINE_KEY) };
inline constexpr const char* LineNames[] = {QYL_FORM2_LINES(QYL_LINE_NAME)};
}  // namespace form2

#define QYL_FORM3_LINES(X)        \
    X(ApplicantBank)              \
    X(OtherBanks)                 \
    X(BillsPurchased)             \
    X(BankBorrowings)             \
    X(OtherShortTermBorrowing)    \
    X(SundryCreditors)            \
    X(CustomerAdvances)           \
    X(TaxProvision)               \
    X(DividendPayable)            \
    X(StatutoryLiabilities)       \
    X(TermInstalments)            \
    X(OtherCurrentLiabilities)    \
    X(SubTotalB)                  \
    X(CurrentLiabilities)         \
    X(Debentures)                 \
    X(PreferenceShares)           \
    X(TermLoans)                  \
    X(DeferredPaymentCredits)     \
    X(TermDeposits)               \
    X(DirectorsLoans)             \
    X(OtherTermLiabilities)       \
    X(TermLiabilities)            \
    X(OutsideLiabilities)         \
    X(ShareCapital)               \
    X(GeneralReserve)             \
    X(RevaluationReserve)         \
    X(OtherReserves)              \
    X(ProfitAndLoss)              \
    X(NetWorth)                   \
    X(TotalLiabilities)           \
    X(CashAndBank)                \
    X(GovernmentSecurities)       \
    X(FixedDeposits)              \
    X(DomesticReceivables)        \
    X(ExportReceivables)          \
    X(DeferredReceivablesDue)     \
    X(RawMaterialImported)        \
    X(RawMaterialIndigenous)      \
    X(StockInProcess)             \
    X(FinishedGoods)              \
    X(SparesImported)             \
    X(SparesIndigenous)           \
    X(SupplierAdvances)           \
    X(AdvanceTax)                 \
    X(OtherCurrentAssets)         \
    X(CurrentAssets)              \
    X(GrossBlock)                 \
    X(DepreciationToDate)         \
    X(NetBlock)                   \
    X(SubsidiaryInvestments)      \
    X(OtherInvestments)           \
    X(CapitalAdvances)            \
    X(DeferredReceivables)        \
    X(OtherNonCurrentInvestments) \
    X(ObsoleteStock)              \
    X(OtherNonCurrentAssets)      \
    X(NonCurrentAssets)           \
    X(IntangibleAssets)           \
    X(TotalAssets)                \
    X(TangibleNetWorth)           \
    X(NetWorkingCapital)          \
    X(NetWorkingCapitalCheck)     \
    X(CurrentRatio)               \
    X(OutsideToTangibleNetWorth)  \
    X(ArrearsOfDepreciation)      \
    X(ArrearsOfDividends)         \
    X(GratuityLiability)          \
    X(DisputedLiabilities)        \
    X(BillsAccepted)              \
    X(OtherContingentLiabilities)
namespace form3 {
enum Line : int { QYL_FORM3_LINES(QYL_LINE_KEY) };
inline constexpr const char* LineNames[] = {QYL_FORM3_LINES(QYL_LINE_NAME)};
}  // namespace form3

#define QYL_FORM4_LINES(X)                     \
    X(RawMaterialImported) /* manufacturing */ \
    X(RawMaterialImportedMonths)               \
    X(RawMaterialIndigenous)                   \
    X(RawMaterialIndigenousMonths)             \
    X(SparesImported)                          \
    X(SparesImportedMonths)                    \
    X(SparesIndigenous)                        \
    X(SparesIndigenousMonths)                  \
    X(StockInProcess)                          \
    X(StockInProcessMonths)                    \
    X(FinishedGoods)                           \
    X(FinishedGoodsMonths)                     \
    X(StockInTrade) /* trading and service */  \
    X(StockInTradeMonths)                      \
    X(DomesticReceivables)                     \
    X(DomesticReceivablesMonths)               \
    X(ExportReceivables)                       \
    X(ExportReceivablesMonths)                 \
    X(SupplierAdvances)                        \
    X(OtherCurrentAssets)                      \
    X(CurrentAssets)                           \
    X(Creditors)                               \
    X(CreditorsMonths)                         \
    X(CustomerAdvances)                        \
    X(StatutoryLiabilities)                    \
    X(OtherCurrentLiabilities)                 \
    X(CurrentLiabilities)
namespace form4 {
enum Line : int { QYL_FORM4_LINES(QYL_LINE_KEY) };
inline constexpr const char* LineNames[] = {QYL_FORM4_LINES(QYL_LINE_NAME)};
}  // namespace form4

#define QYL_FORM5_LINES(X)                                       \
    X(CurrentAssets)                                             \
    X(OtherCurrentLiabilities)                                   \
    X(WorkingCapitalGap)                                         \
    X(MinimumMargin)                                             \
    X(NetWorkingCapital)                                         \
    X(AssessedFinance)                                           \
    X(GapLessNetWorkingCapital)                                  \
    X(PermissibleFinance)                                        \
    X(Shortfall)                                                 \
    /* The Nayak Committee form (with the first three above). */ \
    X(OperatingCycle)                                            \
    X(LiquidSurplus)                                             \
    X(ProjectedTurnover)                                         \
    X(SurplusShare)                                              \
    X(BankFinance)                                               \
    X(MarginMoney)                                               \
    X(MarginRatio)
namespace form5 {
enum Line : int { QYL_FORM5_LINES(QYL_LINE_KEY) };
inline constexpr const char* LineNames[] = {QYL_FORM5_LINES(QYL_LINE_NAME)};
}  // namespace form5

#define QYL_FORM6_LINES(X)                                                       \
    X(NetProfit)                                                                 \
    X(Depreciation)                                                              \
    X(CapitalIncrease)                                                           \
    X(TermLiabilitiesIncrease)                                                   \
    X(FixedAssetsDecrease)                                                       \
    X(NonCurrentAssetsDecrease)                                                  \
    X(OtherSources)                                                              \
    X(SourcesTotal)                                                              \
    X(NetLoss)                                                                   \
    X(TermLiabilitiesDecrease)                                                   \
    X(FixedAssetsIncrease)                                                       \
    X(NonCurrentAssetsIncrease)                                                  \
    X(DividendPayments)                                                          \
    X(OtherUses)                                                                 \
    X(UsesTotal)                                                                 \
    X(LongTermSurplus)                                                           \
    X(CurrentAssetsChange)                                                       \
    X(CurrentLiabilitiesChange)                                                  \
    X(WorkingCapitalGapChange)                                                   \
    X(NetSurplus)                                                                \
    X(BankBorrowing)                                                             \
    X(NetSales)                                                                  \
    X(RawMaterials)                                                              \
    X(StockInProcess)                                                            \
    X(FinishedGoods)                                                             \
    X(ExportReceivables)                                                         \
    X(DomesticReceivables)                                                       \
    X(StoresAndSpares)                                                           \
    X(OtherCurrentAssets)                                                        \
    /* The headings: the form shows 0 on every line, its headings among them. */ \
    X(SourcesHeading)                                                            \
    X(SourcesDecreaseHeading)                                                    \
    X(UsesHeading)                                                               \
    X(UsesIncreaseHeading)                                                       \
    X(ChangesHeading)                                                            \
    X(BreakUpHeading)                                                            \
    X(StockChangesHeading)                                                       \
    X(ReceivablesChangesHeading)
namespace form6 {
enum Line : int { QYL_FORM6_LINES(QYL_LINE_KEY) };
inline constexpr const char* LineNames[] = {QYL_FORM6_LINES(QYL_LINE_NAME)};
}  // namespace form6

#define QYL_DEBTEQUITY_LINES(X)                                                 \
    X(Debentures) /* the term liabilities, their seven heading rows in order */ \
    X(PreferenceShares)                                                         \
    X(TermLoan)                                                                 \
    X(DeferredPaymentCredits)                                                   \
    X(TermDeposits)                                                             \
    X(DirectorsLoans)                                                           \
    X(OtherTermLiabilities)                                                     \
    X(DebtTotal)                                                                \
    X(ShareCapital)                                                             \
    X(Reserves)                                                                 \
    X(EquityTotal)                                                              \
    X(DebtEquityRatio)
namespace debtequity {
enum Line : int { QYL_DEBTEQUITY_LINES(QYL_LINE_KEY) };
inline constexpr const char* LineNames[] = {QYL_DEBTEQUITY_LINES(QYL_LINE_NAME)};
}  // namespace debtequity

#define QYL_BREAKEVEN_LINES(X) \
    X(Sales)                   \
    X(GoodsSoldVariable)       \
    X(OtherVariable)           \
    X(VariableTotal)           \
    X(Contribution)            \
    X(PvRatio)                 \
    X(BreakEvenSales)
namespace breakeven {
enum Line : int { QYL_BREAKEVEN_LINES(QYL_LINE_KEY) };
inline constexpr const char* LineNames[] = {QYL_BREAKEVEN_LINES(QYL_LINE_NAME)};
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
