#pragma once

// Every code of the project's figures, written once: the detail codes (cType) of the yearly figures and
// of the other per-project tables, the fixed heading rows (nIGDID) of each detail code, the statement
// codes (StatementType) and the screen and report codes an opener hands to the next window (FlagType).
// The year codes of the depreciation chart are DepreciationYearCodes (core/YearValues.h).
namespace fc {

// Balance sheet, liabilities (DBCMAProjectionDtl).
inline constexpr const char* ShareCapital = "SHRCAP";           // capital, or share capital of a company
inline constexpr const char* GeneralReserve = "RAS-GEN";        // reserves and surplus: general reserve
inline constexpr const char* RevaluationReserve = "RAS-REV";    // reserves and surplus: revaluation reserve
inline constexpr const char* OtherReserve = "RAS-OTR";          // reserves and surplus: other reserves
inline constexpr const char* ProfitAndLossReserve = "RAS-PNL";  // reserves and surplus: profit and loss balance
inline constexpr const char* TermLiabilities = "TRMLIA";        // debentures, term loans and other term liabilities
inline constexpr const char* ApplicantBankBorrowings = "STB-APPBNK";  // short-term borrowings from the applicant bank
inline constexpr const char* OtherBankBorrowings = "STB-OTRBNK";      // short-term borrowings from other banks
inline constexpr const char* OtherBorrowings = "STB-OTHERS";          // other short-term borrowings
inline constexpr const char* SundryCreditors = "SNDCRD";              // trade creditors per item
inline constexpr const char* OtherCurrentLiabilities = "OCULIA";      // instalments due, statutory and other dues
inline constexpr const char* ProvisionForTax = "PRVTAX";  // profit before tax, provision for tax and equity dividend
inline constexpr const char* AdditionalInformation = "ADDINF";  // arrears of depreciation and contingent liabilities

// Balance sheet, assets (DBCMAProjectionDtl).
inline constexpr const char* NonCurrentAssets = "NCUAST";    // investments in subsidiaries, deferred receivables
inline constexpr const char* IntangibleAssets = "ITGAST";    // intangible assets, free rows
inline constexpr const char* Investments = "INVDTL";         // short-term investments, deposits and securities
inline constexpr const char* StockInHand = "STKHND";         // closing stocks of the year and their imported part
inline constexpr const char* SundryDebtors = "SNDDEB";       // trade debtors per item
inline constexpr const char* OtherCurrentAssets = "OCUAST";  // advances and other current assets
inline constexpr const char* CashAndBank = "CSHBNK";         // cash in hand and bank balance

// Profit and loss account: item-wise amounts with growth percentages (DBCMADirectExp).
inline constexpr const char* Sales = "SLSAMT";               // sales per finished or traded item, with total and export
inline constexpr const char* OtherIncome = "OTRINC";         // other operating income
inline constexpr const char* Purchases = "PURAMT";           // purchases per raw material or traded item
inline constexpr const char* DirectExpenses = "EXPDIR";      // direct (manufacturing) expenses
inline constexpr const char* IndirectExpenses = "EXPINDIR";  // indirect (administrative and selling) expenses
inline constexpr const char* QuantitySold = "QSALES";        // quantity sold per finished item

// Profit and loss account: stocks and other lines (DBCMAProjectionDtl).
inline constexpr const char* OpeningStock = "STK-OPNSTK";        // opening stock of traded goods per item
inline constexpr const char* ClosingStock = "STK-CLSSTK";        // closing stock of traded goods per item
inline constexpr const char* OpeningRawMaterial = "RM-OPNSTK";   // opening stock of raw material per item
inline constexpr const char* ClosingRawMaterial = "RM-CLSSTK";   // closing stock of raw material per item
inline constexpr const char* OpeningWip = "WIP-OPNSTK";          // opening stock of work in process per item
inline constexpr const char* ClosingWip = "WIP-CLSSTK";          // closing stock of work in process per item
inline constexpr const char* OpeningFinished = "FG-OPNSTK";      // opening stock of finished goods per item
inline constexpr const char* ClosingFinished = "FG-CLSSTK";      // closing stock of finished goods per item
inline constexpr const char* RawMaterialConsumed = "PEROINDIA";  // raw material consumed and its part bought abroad
inline constexpr const char* StoresAndSpares = "STRSPR";         // stores and spares: stocks, purchase, consumption
inline constexpr const char* NonOperatingIncome = "NOPINC";      // non-operating income, free rows
inline constexpr const char* NonOperatingExpenses = "NOPEXP";    // non-operating expenses, free rows
inline constexpr const char* DomesticSales = "BRKDMESTIC";       // break-up of sales: domestic sales by quarter
inline constexpr const char* ExportSales = "BREXPORT";           // break-up of sales: export sales by quarter

// Quantities, prices and periods per item (DBCMAProjectionDtl).
inline constexpr const char* InstalledCapacity = "INSCAP";  // installed capacity per finished item
inline constexpr const char* SalesPrice = "SLSPRC";         // sales price per finished item
inline constexpr const char* PurchasePrice = "PURPRC";      // purchase price per raw material or traded item
inline constexpr const char* OpeningQuantity = "QOPSTK";    // opening stock quantity per item
inline constexpr const char* ClosingQuantity = "QCSSTK";    // closing stock quantity per item
inline constexpr const char* ClosingStockDays = "HCLSTK";   // holding period of the closing stock in days, per item
inline constexpr const char* CreditorDays = "HSNDCR";       // holding period of the sundry creditors in days, per item
inline constexpr const char* DebtorDays = "HSNDDR";         // holding period of the sundry debtors in days, per item
inline constexpr const char* RawToWipAllocation = "AR-RMWIP";       // raw material allocated among work in process
inline constexpr const char* WipToFinishedAllocation = "AR-WIPFG";  // work in process allocated among finished goods

// Yearly balances of each loan (RecID the loan number), written by the loan window; the engine sums them
// into TermLiabilitiesRows::TermLoans, OtherCurrentLiabilitiesRows::Instalments and BorrowingsRows::CashCredit.
inline constexpr const char* TermLoanBalances = "TL-INTBAL";      // term-loan balances
inline constexpr const char* InstalmentBalances = "INST-INTBAL";  // instalments due within a year
inline constexpr const char* CashCreditBalances = "CC-INTBAL";    // cash-credit balances

// Production ratios (DBCMAProductRatio).
inline constexpr const char* InputsPerFinished = "PRFIN";  // inputs per unit of each finished good
inline constexpr const char* RawPerWip = "PRWRK";          // raw material per unit of each work-in-process item

// Kinds of the items of goods (DBCMAItemGoodsDtl).
inline constexpr const char* RawMaterialItem = "IGDXRW";  // raw material
inline constexpr const char* WipItem = "IGDWRK";          // work in process
inline constexpr const char* FinishedItem = "IGDFIN";     // finished or traded goods

// Loans (DBCMAInterestDtl).
inline constexpr const char* CashCredit = "BBCASHCR";  // cash credit
inline constexpr const char* TermLoan = "BBTRMLON";    // term loan
inline constexpr const char* OtherLoan = "BBOTRLON";   // other loan

// Heads of the cost of project (DBCMAProjectCost).
inline constexpr const char* Land = "LAND";
inline constexpr const char* Building = "BLDING";
inline constexpr const char* ImportedMachinery = "IMPMAC";    // plant and machinery, imported
inline constexpr const char* IndigenousMachinery = "INDMAC";  // plant and machinery, indigenous
inline constexpr const char* FurnitureAndFixtures = "FURFIX";
inline constexpr const char* OtherAssets = "OTRAST";

// Heads of the means of finance (DBCMAMeansFinance).
inline constexpr const char* PromotersContribution = "PROOWN";  // promoters' and owners' contribution
inline constexpr const char* LongTermLoans = "LTLOAN";          // long-term loans other than the proposed loan
inline constexpr const char* OtherFinance = "OTRLON";           // other means of finance
inline constexpr const char* ProposedLoan = "PROLON";           // the loan proposed

// Fixed heading rows (nIGDID) per detail code: the same number names a different line under each code.
// Below the first heading row a row is an item of goods, 0 a row the user added.
inline constexpr int FirstHeadingRow = 1001;

// ShareCapital and the four reserves (and a partner's capital account in DBCMAProjPartnerDtl).
namespace CapitalRows {
inline constexpr int Opening = 1001;
inline constexpr int Additions = 1002;
inline constexpr int NetProfit = 1003;  // written by the engine
inline constexpr int Total = 1004;
inline constexpr int Deletions = 1005;
inline constexpr int Closing = 1006;
}  // namespace CapitalRows

namespace TermLiabilitiesRows {
inline constexpr int Debentures = 1001;
inline constexpr int PreferenceShares = 1002;
inline constexpr int TermLoans = 1003;  // the sum of the term-loan balances, written by the engine
inline constexpr int DeferredPaymentCredits = 1004;
inline constexpr int TermDeposits = 1005;
inline constexpr int LoanFromDirectors = 1006;
inline constexpr int OtherTermLiabilities = 1007;
}  // namespace TermLiabilitiesRows

namespace BorrowingsRows {               // the three short-term borrowing codes
inline constexpr int BillsMemo = 1001;   // of which bills purchased and discounted: left out of the total
inline constexpr int CashCredit = 1002;  // applicant bank: the sum of the cash-credit balances
}  // namespace BorrowingsRows

namespace OtherCurrentLiabilitiesRows {
inline constexpr int AdvanceFromCustomers = 1001;
inline constexpr int DividendPayable = 1002;
inline constexpr int StatutoryLiabilities = 1003;
inline constexpr int Instalments = 1004;  // instalments due within a year, written by the engine
inline constexpr int OtherLiabilities = 1005;
inline constexpr int NonTradeCreditors = 1006;
}  // namespace OtherCurrentLiabilitiesRows

namespace TaxRows {  // ProvisionForTax
inline constexpr int ProfitBeforeTax = 1001;
inline constexpr int TaxPercent = 1002;
inline constexpr int Tax = 1003;
inline constexpr int ProfitAfterTax = 1004;
inline constexpr int DividendPercent = 1005;
inline constexpr int Dividend = 1006;
}  // namespace TaxRows

namespace NonCurrentAssetsRows {
inline constexpr int InSubsidiaries = 1001;
inline constexpr int InOthers = 1002;
inline constexpr int CapitalGoodsAdvances = 1003;
inline constexpr int DeferredReceivables = 1004;
inline constexpr int OtherAdvances = 1005;
inline constexpr int NonConsumableStores = 1006;
}  // namespace NonCurrentAssetsRows

namespace InvestmentsRows {
inline constexpr int ShortTerm = 1001;
inline constexpr int BankDeposits = 1002;
inline constexpr int GovernmentSecurities = 1003;
inline constexpr int OtherSecurities = 1004;
}  // namespace InvestmentsRows

namespace CashAndBankRows {
inline constexpr int Cash = 1001;  // balanced by the program so that the balance sheet balances
inline constexpr int Bank = 1002;
}  // namespace CashAndBankRows

namespace OtherCurrentAssetsRows {
inline constexpr int DeferredReceivableInstalment = 1001;
inline constexpr int SupplierAdvances = 1002;
inline constexpr int AdvanceTax = 1003;
}  // namespace OtherCurrentAssetsRows

namespace RawMaterialConsumedRows {
inline constexpr int Consumed = 1001;  // written by the engine
inline constexpr int ImportedPercent = 1002;
inline constexpr int Imported = 1003;
}  // namespace RawMaterialConsumedRows

namespace StoresRows {  // StoresAndSpares: manufacturing stores 1001-1007, other stores 1008-1014
inline constexpr int MfcOpening = 1001;
inline constexpr int MfcPurchase = 1002;
inline constexpr int MfcClosing = 1003;
inline constexpr int MfcConsumption = 1004;
inline constexpr int MfcImportedPercent = 1005;
inline constexpr int MfcImported = 1006;
inline constexpr int MfcHeading = 1007;
inline constexpr int OtherHeading = 1008;
inline constexpr int OtherOpening = 1009;
inline constexpr int OtherPurchase = 1010;
inline constexpr int OtherClosing = 1011;
inline constexpr int OtherConsumption = 1012;
inline constexpr int OtherImportedPercent = 1013;
inline constexpr int OtherImported = 1014;
}  // namespace StoresRows

namespace StockInHandRows {  // the stock of a year is RawMaterial + Wip + Finished + MfcStores + OtherStores
inline constexpr int RawMaterial = 1001;
inline constexpr int Wip = 1002;
inline constexpr int Finished = 1003;  // traded goods for a trader
inline constexpr int MfcStores = 1004;
inline constexpr int RawImportedPercent = 1005;
inline constexpr int RawImported = 1006;
inline constexpr int MfcStoresImportedPercent = 1007;
inline constexpr int MfcStoresImported = 1008;
inline constexpr int OtherStoresImportedPercent = 1009;
inline constexpr int OtherStoresImported = 1010;
inline constexpr int OtherStores = 1012;
inline constexpr int Separator1 = 2001;  // blank rows between the groups (manufacturer)
inline constexpr int Separator2 = 2002;
inline constexpr int Separator3 = 2003;
inline constexpr int Separator4 = 2004;
}  // namespace StockInHandRows

namespace TradeRows {  // SundryCreditors and SundryDebtors, after the item rows
inline constexpr int Total = 1001;
inline constexpr int OverseasPercent = 1002;
inline constexpr int Overseas = 1003;  // imported creditors, export receivables
}  // namespace TradeRows

namespace AdditionalInformationRows {
inline constexpr int DepreciationArrears = 1001;
inline constexpr int ContingentLiabilities = 1002;
inline constexpr int DividendArrears = 1003;
inline constexpr int Gratuity = 1004;
inline constexpr int DisputedDues = 1005;
inline constexpr int Guarantees = 1006;
inline constexpr int OtherLiabilities = 1007;
}  // namespace AdditionalInformationRows

namespace SalesRows {  // Sales, after the item rows
inline constexpr int Total = 1001;
inline constexpr int ExportPercent = 1002;
inline constexpr int Export = 1003;
inline constexpr int ExcisePercent = 1004;  // manufacturer only
inline constexpr int Excise = 1005;         // manufacturer only
}  // namespace SalesRows

namespace PurchasesRows {
inline constexpr int Total = 1001;  // after the item rows
}

namespace OtherIncomeRows {
inline constexpr int DutyDrawback = 1001;
inline constexpr int CashAssistance = 1002;
inline constexpr int Commission = 1003;
}  // namespace OtherIncomeRows

namespace DirectExpensesRows {
inline constexpr int FactoryWages = 1001;
inline constexpr int PowerAndFuel = 1002;
}  // namespace DirectExpensesRows

namespace SalesBreakUpRows {  // DomesticSales and ExportSales
inline constexpr int Quarter1 = 1001;
inline constexpr int Quarter2 = 1002;
inline constexpr int Quarter3 = 1003;
inline constexpr int Quarter4 = 1004;
inline constexpr int Total = 1005;
}  // namespace SalesBreakUpRows

}  // namespace fc

// Statement codes of the statement viewer (StatementType), and the two halves of the balance sheet
// that its drill-down tells apart.
namespace stmt {
inline constexpr const char* ManufacturingAccount = "PNLMFC";         // manufacturing profit and loss account
inline constexpr const char* TradingAccount = "PNLTRD";               // trading profit and loss account
inline constexpr const char* ManufacturingSensitivity = "PNLMFC-SA";  // its sensitivity statement
inline constexpr const char* TradingSensitivity = "PNLTRD-SA";        // its sensitivity statement
inline constexpr const char* BalanceSheet = "BSHT";
inline constexpr const char* Liabilities = "BSHTCR";  // balance sheet, liabilities side
inline constexpr const char* Assets = "BSHTDR";       // balance sheet, assets side
}  // namespace stmt

// Screen codes (FlagType) of windows that show no detail code of their own.
namespace win {
inline constexpr const char* CreateProject = "CRPROJ";  // the project window creates a project
inline constexpr const char* SelectProject = "SLPROJ";  // the project window selects a project
inline constexpr const char* LoanSanction = "MIS";      // the loan sanction window
inline constexpr const char* Depreciation = "DEPREC";   // depreciation chart, from the profit and loss line
inline constexpr const char* FixedAssets = "FXDAST";    // depreciation chart, from the fixed assets line
inline constexpr const char* Partners = "ADDPNR";       // the partners grid of the project settings
}  // namespace win

// Report codes (FlagType) of the report viewer.
namespace rpt {
inline constexpr const char* Form1 = "FORM1";  // particulars of existing and proposed limits (bank limits window)
inline constexpr const char* Form2 = "FORM2";  // operating statement
inline constexpr const char* Form3 = "FORM3";  // analysis of the balance sheet
inline constexpr const char* Form4 = "FORM4";  // current assets and current liabilities
inline constexpr const char* Form5 = "FORM5";  // maximum permissible bank finance, Method I
inline constexpr const char* Form5Method2 = "FORM5II";  // the same, Method II
inline constexpr const char* Form5Nayak = "FORM5III";   // the same, by the Nayak Committee norms
inline constexpr const char* Form6 = "FORM6";           // funds flow statement
inline constexpr const char* CashFlow = "CASHFLOW";
inline constexpr const char* Ratios = "RATIO";                    // financial ratios
inline constexpr const char* RatiosWithCalculation = "RATIO_WF";  // financial ratios with formula and calculation
inline constexpr const char* Dscr = "FR-DSCR";                    // debt service coverage ratio
inline constexpr const char* DscrSensitivity = "FR-DSCR-SA";      // the same on the sensitivity statement
inline constexpr const char* DebtEquity = "FR-DEA";               // debt-equity analysis
inline constexpr const char* BreakEven = "BR_EVEN";               // break-even analysis
inline constexpr const char* ProjectReport = "CRPROJ";            // cost of project and means of finance
inline constexpr const char* InterestChart = "BBTRMLON";          // interest chart of one loan
inline constexpr const char* Preparing = "Temp";  // the combined print's first load: lays out and prints nothing
// The blank forms: laid out without figures, printed without the preparer's footer.
inline constexpr const char* BlankForm2 = "BLKFORM2";
inline constexpr const char* BlankForm3 = "BLKFORM3";
inline constexpr const char* BlankForm4 = "BLKFORM4";
inline constexpr const char* BlankForm5 = "BLKFORM5";
inline constexpr const char* BlankForm6 = "BLKFORM6";
inline constexpr const char* BlankRatios = "BLKRATIO";
inline constexpr const char* BlankCashFlow = "BLKCASHFLOW";
}  // namespace rpt
