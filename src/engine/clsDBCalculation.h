#pragma once
#include <QString>
#include <array>
#include <vector>

#include "core/YearValues.h"
#include "engine/BalanceSheetMath.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"

class AppContext;
class Database;
struct ProgramState;

// The statement engine: each public method computes one statement of the current client and project
// from the stored yearly figures into a work table whose name the caller passes, and rewrites the
// derived schedule rows on the way. A method runs as one transaction: when a statement fails the
// error (DbError) goes to the caller and the derived rows stay as they were before the call.
//
// The mode is read from the program-wide codes at each call: StatementType "PNLMFC-SA" or
// "PNLTRD-SA" gives the sensitivity statement; FlagType "FR-DSCR" or "FR-DSCR-SA" the account on which
// the DSCR statement is built (on the sensitivity figures for "FR-DSCR-SA"); any other value the normal
// account. A sensitivity account writes none of its figures into the stored rows (tax, net profit,
// raw material consumed): those always hold the normal account's, whatever was viewed before. The
// balance sheet computes the normal account first, whatever the codes say.
class clsDBCalculation {
public:
    explicit clsDBCalculation(AppContext& ctx);

    // Trading (and service) profit and loss account, rows 1 to 17.
    void clsFuncGetPnLTrad(const QString& vTmpTableName);
    // Manufacturing profit and loss account, rows 1 to 25.
    void clsFuncGetPnLMFC(const QString& vTmpTableName);
    // True when the current project has at least one item of goods.
    bool ChkEntryGoods();
    // The normal profit and loss account of the project's form, whatever the program's codes say.
    void computeNormalAccount(const QString& vTmpTableName);
    // The normal manufacturing account's factory cost (row 8) and cost of production (row 11) from what is stored
    // now, which the valued work in process and finished goods share out: the account's lines as far as row 11,
    // kept in memory, and nothing written.
    struct ManufacturingCosts {
        YearValues factoryCost, costOfProduction;
    };
    ManufacturingCosts NormalManufacturingCosts();

    // ---- Balance sheet, derived schedules and quantitative statement (clsDBCalculationBalance.cpp) ----
    // Quantitative statement of the items of goods (QuantityTableLayout) into the work table.
    void clsFuncGetDetailStatment(const QString& vTmpTableName);
    // Term-loan total into TermLiabilitiesRows::TermLoans and the instalments into
    // OtherCurrentLiabilitiesRows::Instalments.
    void AddTrmLoan();
    // Instalments due within a year into OtherCurrentLiabilitiesRows::Instalments.
    void InstallmentsLessYr();
    // Liabilities side of the balance sheet, rows 1 to 9, after the loan totals, the applicant bank's
    // cash credit, the computed creditors and the capital and reserve rolls.
    void clsFuncGetBalSheetCr(const QString& vTmpTableName);
    // Assets side, rows 1 to 9, after the computed debtors and the stock in hand.
    void clsFuncGetBalSheetDr(const QString& vTmpTableName);
    // Sundry creditors ("CR") or debtors (any other text) from holding periods, when the project
    // computes them.
    void CalcSundryCrDr(const QString& vSNDRY = "CR");
    // ---- end of the balance-sheet members ----

    // ---- Financial ratios and DSCR (engine/ratios) ----
    // The ratio table with formulas and calculation texts (FormulaTableLayout), rows 2 to 25, then
    // the second half; the three work tables it builds are gone on return.
    void clsFinanceRatio_withF(const QString& vTmpTableName);
    // Rows 26 to 43 of the ratio table with calculation texts; drops the three work tables.
    void clsFinanceRatio_withF1(const QString& vTmpTableName);
    // The DSCR statement (StatementTableLayout), rows 2 to 13.
    void clsFRDSCR(const QString& vTmpTableName);
    // The ratio table with values only (StatementTableLayout), with the DSCR as row 29.
    void clsFinanceRatio(const QString& vTmpTableName);
    // ---- end of the ratio members ----

    // Looks for the first row numbered recId; when found, copies its ten amounts into `values` and
    // returns its position, else leaves `values` as they were and returns rows.size().
    static std::size_t GetRecordYearValues(const StatementRows& rows, double recId, YearValues& values);
    // The companion table of a profit and loss work table that holds the sensitivity scratch rows.
    static QString SensitivityWorkTable(const QString& vTmpTableName) { return vTmpTableName + "_1"; }

private:
    // One sum over source rows, as a row of a UNION query: its row number and caption, the table and
    // the condition after the project key, and optionally its own select list of ten amounts.
    struct SourceSum {
        int recId;
        QString caption;
        QString table;
        QString filter;
        QString columns;
    };

    ProjectKey key() const;
    // The account is built on the sensitivity figures: the sensitivity statement of its form, or the
    // sensitivity DSCR.
    bool sensitivityMode(const char* statementType) const;
    bool dscrMode() const;

    // Runs the sums in one query; one row each, in no particular order.
    StatementRows selectSums(const std::vector<SourceSum>& sums);
    // Inserts the sums into a work table in one statement.
    void insertSums(const QString& table, const std::vector<SourceSum>& sums);
    // Marks every unmarked row of the project "Increase" with 0 %, before a sensitivity statement.
    void markSensitivityRows();
    // Interest of the project's loans by year; only term and other loans when termLoansOnly.
    SourceSum interestSum(int recId, const QString& caption, bool termLoansOnly) const;
    // Interest of the cash-credit loans.
    SourceSum cashCreditInterestSum(int recId) const;
    // Depreciation and additional depreciation of the chart, by year code.
    SourceSum depreciationSum(int recId, const QString& caption) const;
    // The line of a PRVTAX or break-up row set read after the derived rows were written (LineOfRows).
    YearValues projectionSum(const QString& filter);

    // Derived rows.
    // The tax rows of a profit before tax by the project's stored percentages, written nowhere.
    EngineCalc::TaxAndDividend ComputeTaxAndDividend(const YearValues& profitBeforeTax);
    void UpdateTaxAndDividend(const YearValues& profitBeforeTax);
    // The tax and dividend of the account (its appropriation row), stored only for a normal account.
    YearValues appropriation(const YearValues& profitBeforeTax, bool sensitivity);
    void PostNetProfitToCapital(const YearValues& retainedProfit);
    void UpdateSalesBreakUp();
    void UpdateRawMaterialConsumed(const YearValues& consumed);

    // Inserts one derived row of DBCMAProjectionDtl (RecID = nIGDID - 1000 for the fixed rows).
    void insertDerivedRows(const QString& cType, const std::vector<std::pair<int, QString>>& rows,
                           const std::vector<YearValues>& values);
    void updateDerivedRow(const QString& cType, int nIGDID, const YearValues& values);

    // ---- Balance-sheet routines (clsDBCalculationBalance.cpp) ----
    // The year columns in use, joined by "|".
    QString GetYearColumnList() const;
    void RollCapitalSchedule(const QString& cType);
    void RollPartnersCapital();
    void UpdateStockInHand();
    static void ClearYearValues(std::array<YearValues, 6>& schedule);
    // ---- end of the balance-sheet routines ----

    AppContext& ctx_;
    Database& db_;
    ProgramState& state_;
    // Set while the balance sheet computes the normal account.
    bool normalOnly_ = false;
    // The tax rows of the last account this instance computed (stored or not).
    EngineCalc::TaxAndDividend accountTax_;
    // The costs of the last manufacturing account this instance computed.
    ManufacturingCosts costs_;
    // Set while the manufacturing account is computed for its costs alone.
    bool costsOnly_ = false;
};
