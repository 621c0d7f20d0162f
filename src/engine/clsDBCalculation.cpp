/*
 * Carries the statement engine's shared state and helpers. It holds references to the database and
 * the program state, and decides per call between normal, sensitivity and DSCR modes, with
 * normalOnly_ overriding the program codes. The helpers gather yearly figures from the source
 * tables. They run several sums in one UNION query, copy sums straight into a work table, or
 * reduce DBCMAProjectionDtl rows with LineOfRows. The derived rows are then written back through
 * FiguresStore under the current project's key.
 */
#include "engine/clsDBCalculation.h"

#include <QScopedValueRollback>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "grid/HeldAmount.h"

// The state is held by reference, so each call sees the program codes as they are at that moment.
clsDBCalculation::clsDBCalculation(AppContext& ctx) : ctx_(ctx), db_(ctx.db), state_(ctx.state) {}

ProjectKey clsDBCalculation::key() const { return ProjectKey::Current(state_); }

// Example: with StatementType equal to the form's sensitivity code, or FlagType DscrSensitivity,
// the account uses the sensitivity figures; while normalOnly_ is set it never does.
bool clsDBCalculation::sensitivityMode(const char* statementType) const {
    if (normalOnly_) return false;
    return state_.StatementType == statementType || state_.FlagType == rpt::DscrSensitivity;
}

bool clsDBCalculation::dscrMode() const {
    if (normalOnly_) return false;
    return state_.FlagType == rpt::Dscr || state_.FlagType == rpt::DscrSensitivity;
}

void clsDBCalculation::computeNormalAccount(const QString& vTmpTableName) {
    // The rollback restores normalOnly_ on return or on an exception, so a caller already in
    // normal mode stays in it.
    const QScopedValueRollback<bool> normal(normalOnly_, true);
    if (state_.BusinessNature.toUpper() == "MANUFACTURER")
        clsFuncGetPnLMFC(vTmpTableName);
    else
        clsFuncGetPnLTrad(vTmpTableName);
}

// The account runs with costsOnly_ and normalOnly_ set, on the fixed work table DBCMATmpTable, and
// costs_ is read back afterwards.
clsDBCalculation::ManufacturingCosts clsDBCalculation::NormalManufacturingCosts() {
    const QScopedValueRollback<bool> normal(normalOnly_, true);
    const QScopedValueRollback<bool> costsOnly(costsOnly_, true);
    clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    return costs_;
}

bool clsDBCalculation::ChkEntryGoods() {
    SqlBuilder sql;
    sql << "SELECT 1 FROM " << Tables::DBCMAItemGoodsDtl << " WHERE ";
    sql.key(key()) << " LIMIT 1";
    // The scalar is valid only when a row comes back, so this is an existence check that stops at
    // the first item.
    return db_.scalar(sql.text, sql.params).isValid();
}

// A linear scan, so only the first row of a repeated RecID is ever found.
std::size_t clsDBCalculation::GetRecordYearValues(const StatementRows& rows, double recId, YearValues& values) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].RecID == recId) {
            values = rows[i].values;
            return i;
        }
    }
    return rows.size();
}

StatementRows clsDBCalculation::selectSums(const std::vector<SourceSum>& sums) {
    // Each sum is told apart by its position; the captions stay in memory. A sum of stored rows without a
    // select list of its own is the statement line of those rows (LineOfRows): its rows are read one by one.
    SqlBuilder sql;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const SourceSum& s = sums[i];
        if (i > 0) sql << " UNION ALL ";
        // With three sums the text is "SELECT 0 AS k,... UNION ALL SELECT 1 AS k,... UNION ALL
        // SELECT 2 AS k,...". The k column puts each result row back under its sum, whatever order
        // the server returns them in.
        sql << "SELECT " << QString::number(i) << " AS k," << (s.columns.isEmpty() ? YearColumnList() : s.columns)
            << " FROM " << s.table << " WHERE ";
        sql.key(key()) << s.filter;
    }
    QSqlQuery q = db_.query(sql.text, sql.params);
    std::vector<QList<YearValues>> read(sums.size());
    while (q.next()) read.at(q.value(0).toUInt()) << ReadYearValues(q, 1);
    StatementRows rows;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const SourceSum& s = sums[i];
        // A sum with its own select list gives one row: its first row, or zeros when none came
        // back. The result keeps the order of `sums`.
        const YearValues values = s.columns.isEmpty() ? LineOfRows(read[i], state_.AmountFormat)
                                  : read[i].isEmpty() ? YearValues{}
                                                      : read[i].front();
        rows.push_back(StatementRow{double(s.recId), s.caption, values});
    }
    return rows;
}

void clsDBCalculation::insertSums(const QString& table, const std::vector<SourceSum>& sums) {
    SqlBuilder sql;
    sql << "INSERT INTO " << WorkTableIdentifier(table) << "(RecID,cParticular," << YearColumnList() << ") ";
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const SourceSum& s = sums[i];
        if (i > 0) sql << " UNION ALL ";
        sql << "SELECT " << QString::number(s.recId) << ",";
        // The caption is cast to the column's width: an unsized value would take the width of the first.
        sql << "CAST(";
        // With no select list of its own, the server sums the years (YearSumList); selectSums
        // instead reads the rows and combines them with LineOfRows.
        sql.bind(s.caption) << " AS CHAR(255))," << (s.columns.isEmpty() ? YearSumList() : s.columns) << " FROM "
                            << s.table << " WHERE ";
        sql.key(key()) << s.filter;
    }
    db_.exec(sql.text, sql.params);
}

void clsDBCalculation::markSensitivityRows() {
    for (const char* table : {Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl}) {
        SqlBuilder sql;
        sql << "UPDATE " << table
            << " SET nIncrOrDecrese='Increase',nIncrOrDecPer=0 WHERE (nIncrOrDecrese IS NULL OR nIncrOrDecrese='') "
               "AND ";
        sql.key(key());
        db_.exec(sql.text, sql.params);
    }
}

clsDBCalculation::SourceSum clsDBCalculation::interestSum(int recId, const QString& caption, bool termLoansOnly) const {
    return SourceSum{recId,
                     caption,
                     Tables::DBCMAInterestDtl,
                     termLoansOnly ? QString(" and cType in ('%1','%2')").arg(fc::TermLoan, fc::OtherLoan) : QString(),
                     {}};
}

clsDBCalculation::SourceSum clsDBCalculation::cashCreditInterestSum(int recId) const {
    return SourceSum{recId, "INTEREST", Tables::DBCMAInterestDtl, QString(" and cType='%1'").arg(fc::CashCredit), {}};
}

clsDBCalculation::SourceSum clsDBCalculation::depreciationSum(int recId, const QString& caption) const {
    // One sum per year code; rows with any other code count nowhere.
    QStringList columns;
    for (int i = 0; i < YearValues::Count; ++i)
        columns << QString("IFNULL(SUM(CASE WHEN cType='%1' THEN nDepreciation+nAddDep END),0) AS %2")
                       .arg(DepreciationYearCodes[i], YearColumns[i]);
    return SourceSum{recId, caption, Tables::DBCMADepChart, {}, columns.join(',')};
}

YearValues clsDBCalculation::projectionSum(const QString& filter) {
    SqlBuilder sql;
    sql << "SELECT " << YearColumnList() << " FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    sql.key(key()) << filter;
    QSqlQuery q = db_.query(sql.text, sql.params);
    QList<YearValues> rows;
    while (q.next()) rows << ReadYearValues(q, 0);
    // The rows are combined in memory with the project's amount format, not summed by the server.
    return LineOfRows(rows, state_.AmountFormat);
}

void clsDBCalculation::insertDerivedRows(const QString& cType, const std::vector<std::pair<int, QString>>& rows,
                                         const std::vector<YearValues>& values) {
    // Row number = heading number - 1000.
    QList<OwnedRow> owned;
    // Rows and values are paired by position, so `values` needs at least as many entries as
    // `rows`. Example: (1500, "X") gives the numbers 1500 and 500.
    for (std::size_t i = 0; i < rows.size(); ++i)
        owned.append(OwnedRow{double(rows[i].first), double(rows[i].first - 1000), rows[i].second, values[i]});
    FiguresStore(ctx_, key()).insertOwnedRows(cType, owned);
}

void clsDBCalculation::updateDerivedRow(const QString& cType, int nIGDID, const YearValues& values) {
    FiguresStore(ctx_, key()).setValues(cType, nIGDID, values);
}
