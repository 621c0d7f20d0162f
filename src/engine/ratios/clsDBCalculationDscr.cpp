// The debt service coverage ratio statement.
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/clsDBCalculation.h"
#include "engine/ratios/RatioSql.h"
#include "grid/HeldAmount.h"

namespace {

// Inserts one row of literal amounts.
void putRow(Database& db, const QString& table, int recId, const QString& caption, const YearValues& values) {
    SqlBuilder sql;
    sql << "INSERT INTO " << WorkTableIdentifier(table) << "(RecID,cParticular," << YearColumnList() << ") VALUES ("
        << QString::number(recId) << ",";
    sql.bind(caption) << ",";
    sql.bindYears(values) << ")";
    db.exec(sql.text, sql.params);
}

// A ratio of two rows as the server rounds it: IFNULL(ROUND(a/b,2),0), both figures bound.
void putRatioRow(Database& db, const QString& table, int recId, const QString& caption, const YearValues& a,
                 const YearValues& b) {
    RatioExpr sql =
        "INSERT INTO " + WorkTableIdentifier(table) + "(RecID,cParticular," + YearColumnList() + ") SELECT ?,?";
    sql.params << recId << caption;
    for (int i = 0; i < YearValues::Count; ++i)
        sql = sql + ",IFNULL(ROUND(" + RatioOperand(a[i]) + "/" + RatioOperand(b[i]) + ",2),0)";
    db.exec(sql.sql, sql.params);
}

}  // namespace

void clsDBCalculation::clsFRDSCR(const QString& vTmpTableName) {
    WorkTableIdentifier(vTmpTableName);  // a name refused before anything runs
    RatioBusyCursor busy(state_);
    // The account and the statement from one state of the project, in one amount format.
    Transaction tx(db_);
    LockCurrentProject(db_, state_);
    const bool mfr = state_.BusinessNature.toUpper() == "MANUFACTURER";
    if (mfr)
        clsFuncGetPnLMFC(Tables::TableTmpPnL);
    else
        clsFuncGetPnLTrad(Tables::TableTmpPnL);
    StatementTable::Create(db_, vTmpTableName);
    const QString quoted = WorkTableIdentifier(vTmpTableName);
    const QString pnl = WorkTableIdentifier(Tables::TableTmpPnL);
    const int interestRow = mfr ? 17 : 9;
    const int depreciationRow = mfr ? 18 : 10;
    const QString into = "INSERT INTO " + quoted + "(RecID,cParticular," + YearColumnList() + ") ";

    // Funds available: net profit after tax, depreciation and the term-loan interest. The sensitivity
    // account's profit after tax is never stored: it comes from the account just computed.
    if (state_.FlagType == rpt::DscrSensitivity)
        putRow(db_, vTmpTableName, 2, "(i) Net Profit after tax", accountTax_.afterTax);
    else
        db_.exec(into + "SELECT 2,?," + YearSumList() +
                     FromFigures(OfCode(fc::ProvisionForTax, fc::TaxRows::ProfitAfterTax)),
                 QVariantList{"(i) Net Profit after tax"} + ProjectKey::Current(state_).params());
    db_.exec(into + "SELECT 3,?," + YearSumList() + " FROM " + pnl + " WHERE RecID=?",
             {"(ii) Depreciation", depreciationRow});
    db_.exec(into + "SELECT 4,?," + YearSumList() + " FROM " + pnl + " WHERE RecID=?",
             {"(iii) Interest on Term Loan", interestRow});
    // Each total is its lines as shown.
    const auto total = [&](std::initializer_list<int> rows) {
        QList<YearValues> lines;
        for (int r : rows) lines << StatementTable::ReadRow(db_, vTmpTableName, r);
        return ShownTotal(lines, {}, state_.AmountFormat);
    };
    const YearValues funds = total({2, 3, 4});
    putRow(db_, vTmpTableName, 5, "(iv) Total (i+ii+iii)", funds);

    // Debts to be serviced: the term loans' repayments and their interest.
    putRow(db_, vTmpTableName, 8, "(i) Repayment of Term Loan", TermLoanRepayments(ctx_, true));
    db_.exec(into + "SELECT 9,?," + YearSumList() + " FROM " + pnl + " WHERE RecID=?",
             {"(ii) Interest on Term Loan", interestRow});
    const YearValues debts = total({8, 9});
    putRow(db_, vTmpTableName, 10, "(iv) Total (i+ii)", debts);

    if (!dscrMode()) {
        const YearValues interest = StatementTable::ReadRow(db_, vTmpTableName, 9);
        putRatioRow(db_, vTmpTableName, 12, "INTEREST COVERAGE RATIO (A(iv)/B(ii))", StoredAmounts(funds), interest);
    }
    putRatioRow(db_, vTmpTableName, 13, "DEBTS SERVICE COVERAGE RATIO (A(iv)/B(iii))", StoredAmounts(funds),
                StoredAmounts(debts));
    tx.commit();
}
