#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "core/YearValues.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"

class AppContext;
class Database;
struct ProgramState;

// Pieces shared by the ratio tables and the DSCR statement: the number texts of figures, the rows
// they insert and the sources they read.

// A value expression of a ratio row: statement text with the figures it takes bound to its
// placeholders, in order. A text without figures converts to one.
struct RatioExpr {
    RatioExpr() = default;
    RatioExpr(const QString& text) : sql(text) {}  // NOLINT: texts and expressions are joined freely
    RatioExpr(const char* text) : sql(text) {}     // NOLINT
    QString sql;
    QVariantList params;
};
RatioExpr operator+(const RatioExpr& a, const RatioExpr& b);

// A figure as it shows in a calculation text: plain decimals, up to 15 significant digits and six
// decimals (no binary tail), a leading minus.
QString RatioNumberText(double value);
// A figure as an operand of a ratio expression the server evaluates. Its number text is bound and read
// as an exact decimal of the text's own scale, as a number written out in the statement would be, so
// the server's decimal arithmetic and rounding apply; a figure no decimal can hold is bound as a double.
RatioExpr RatioOperand(double value);
// "ROUND(IFNULL(e,0),2)": the value of a ratio; a division by zero gives 0.
RatioExpr RatioValue(const RatioExpr& expression);

// The year before year i in the ratio tables: none (-1) for the first actual year; for the
// estimated year the first actual year when one actual year is in use, else the second.
int RatioPreviousYear(int i, int unitType);

// Shows the busy cursor while a ratio table is computed, and takes it away on every exit.
class RatioBusyCursor {
public:
    explicit RatioBusyCursor(ProgramState& state);
    ~RatioBusyCursor();
    RatioBusyCursor(const RatioBusyCursor&) = delete;
    RatioBusyCursor& operator=(const RatioBusyCursor&) = delete;

private:
    std::function<void(bool)> busy_;
};

// One ratio row: its number, caption and formula, and per year the calculation text and the value
// expression. Without `from` the row is one row of literal values; with it, one row is written per
// source row the clause selects (or one, when the values aggregate).
struct RatioRow {
    RatioRow(int id, const QString& cParticular, const QString& cFormula)
        : recId(id), caption(cParticular), formula(cFormula) {}

    int recId = 0;
    QString caption;
    QString formula;
    QStringList texts;        // ten calculation texts (empty: none)
    QList<RatioExpr> values;  // ten value expressions
    QString from;             // " FROM ... WHERE ..." or empty
    QVariantList fromParams;
};

// Inserts the rows into the ratio table by one statement: with the formula and the calculation texts
// (the table with calculation) or with the values only (a statement table).
void WriteRatioRows(Database& db, const QString& table, const std::vector<RatioRow>& rows, bool withTexts);
inline void WriteRatioRow(Database& db, const QString& table, const RatioRow& row, bool withTexts) {
    WriteRatioRows(db, table, {row}, withTexts);
}

// What the ratio rows read of the current project.
struct RatioSources {
    bool mfr = false;      // manufacturing accounts
    int unitType = 0;      // actual years in use (UnitType)
    int settingsUnit = 0;  // nUnitType of the project's settings row (0 without one)
    int loanDir = 0;       // nLoanDir of the settings row (0 without one)
    StatementRows pnl, bscr, bsdr;
    YearValues CA, CL, DL;
    YearValues NP;  // the net profit after tax of the tax schedule

    // Row n of the profit and loss account, the liabilities side and the assets side (zeros without it).
    YearValues P(int n) const;
    YearValues L(int n) const;
    YearValues A(int n) const;
};

// Builds the three work tables of the current project (the account in the form of its business,
// then the liabilities side, then the assets side).
void BuildRatioWorkTables(AppContext& ctx);
// Reads the work tables, the current assets and liabilities, the settings, the directors' loans and the
// net profit after tax.
RatioSources ReadRatioSources(AppContext& ctx);
// Drops the three work tables.
void DropRatioWorkTables(Database& db);

// The year's sums over the project's rows of the yearly figures that meet the condition (our own
// text of codes and numbers, after the project key).
YearValues ProjectionSum(AppContext& ctx, const QString& condition);
// The year's sum of the yearly interest of the project's loans of a type.
YearValues LoanInterestSum(AppContext& ctx, const QString& cType);

// The repayment of the project's term loans in each year, from their year-end balances (the loan
// balance, plus the instalments due within a year when `withInstalments`). A loan without balance
// rows repays nothing; a rising balance repays a negative amount.
YearValues TermLoanRepayments(AppContext& ctx, bool withInstalments);

// " FROM <work table> WHERE RecID=<n>" (the work tables are ours; n is a number).
QString FromWorkRow(const QString& table, int recId);
// " FROM DBCMAProjectionDtl WHERE cCodeNo=? AND nProjID=? AND <condition>" (the key bound after it).
QString FromFigures(const QString& condition);
