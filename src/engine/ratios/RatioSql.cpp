/*
 * Shared helpers for the ratio tables. They turn figures into decimal texts and bound decimal
 * operands, join value expressions with their bound values, and write ratio rows as one INSERT ...
 * SELECT ... UNION ALL statement. BuildRatioWorkTables must run before ReadRatioSources reads the
 * three work tables, and before DropRatioWorkTables removes them. Yearly sums and term-loan
 * repayments are read from the detail tables under the current project's key.
 */
#include "engine/ratios/RatioSql.h"

#include <QSqlQuery>
#include <cmath>
#include <map>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/WorkTables.h"
#include "engine/clsDBCalculation.h"
#include "grid/HeldAmount.h"

// Text and values are joined alike, so a+b binds a's values before b's, in the same order as their
// placeholders in the text.
RatioExpr operator+(const RatioExpr& a, const RatioExpr& b) {
    RatioExpr sum;
    sum.sql = a.sql + b.sql;
    sum.params = a.params + b.params;
    return sum;
}

QString RatioNumberText(double value) {
    // A figure of the ratios is an amount, a sum, difference or average of amounts, or a ratio: six decimals
    // hold every digit it has. Beyond them lies only the binary tail of a sum (3.18000000000001), which
    // neither the text nor the operand the server divides by carries.
    if (std::fabs(value) < 1e9) value = std::round(value * 1e6) / 1e6;
    // A tiny negative such as -0.0000001 rounds to -0.0, which compares equal to 0 and is passed
    // on as plain 0.0.
    return PlainAmountText(value == 0 ? 0.0 : value);
}

RatioExpr RatioOperand(double value) {
    const QString text = RatioNumberText(value);
    const qsizetype point = text.indexOf('.');
    // The scale is the number of characters after the point. For "-1234.5" the point is at 5 of 7
    // characters, so the scale is 1 and there are five digits, giving CAST(? AS DECIMAL(65,1))
    // bound to that text.
    const qsizetype scale = point < 0 ? 0 : text.size() - point - 1;
    qsizetype digits = 0;
    for (const QChar ch : text) digits += ch.isDigit() ? 1 : 0;
    // The most digits and decimals a decimal of the server holds.
    constexpr int MaxDigits = 65;
    constexpr int MaxScale = 30;
    RatioExpr operand;
    if (digits <= MaxDigits && scale <= MaxScale) {
        operand.sql = "CAST(? AS DECIMAL(" + QString::number(MaxDigits) + "," + QString::number(scale) + "))";
        operand.params << text;
    } else {
        // A text longer than any server decimal can hold falls back to binding the double itself.
        operand.sql = "?";
        operand.params << value;
    }
    return operand;
}

// The expression's bound values stay in place between the two literal halves.
RatioExpr RatioValue(const RatioExpr& expression) { return "ROUND(IFNULL(" + expression + ",0),2)"; }

int RatioPreviousYear(int i, int unitType) {
    // Worked cases: i=1 gives 0 and i=3 gives 2, while i=2 gives 0 only when unitType is 1 and
    // gives 1 for any other unitType.
    if (i <= 0) return -1;
    if (i == 2) return unitType == 1 ? 0 : 1;
    return i - 1;
}

RatioBusyCursor::RatioBusyCursor(ProgramState& state) : busy_(state.BusyCursor) {
    if (busy_) busy_(true);
}

RatioBusyCursor::~RatioBusyCursor() {
    if (busy_) busy_(false);
}

void WriteRatioRows(Database& db, const QString& table, const std::vector<RatioRow>& rows, bool withTexts) {
    // There is no column list, so each SELECT's items must follow the table's column order: RecID,
    // caption, the optional formula, then for each year the optional text followed by the value.
    QString sql = "INSERT INTO " + WorkTableIdentifier(table) + " ";
    QVariantList params;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RatioRow& row = rows[k];
        // Each row is a SELECT with its own FROM clause, so a row with a clause can insert many
        // rows while a row without one inserts exactly one.
        if (k > 0) sql += " UNION ALL ";
        sql += "SELECT ?,?";
        params << row.recId << row.caption;
        if (withTexts) {
            sql += ",?";
            params << row.formula;
        }
        for (int i = 0; i < YearValues::Count; ++i) {
            if (withTexts) {
                sql += ",?";
                // QStringList::value gives an empty text for a year beyond the list.
                params << row.texts.value(i);
            }
            // A row with fewer than ten value expressions writes the literal 0 for the remaining
            // years.
            const RatioExpr value = i < row.values.size() ? row.values.at(i) : RatioExpr("0");
            sql += "," + value.sql;
            params += value.params;
        }
        sql += row.from;
        params += row.fromParams;
    }
    db.exec(sql, params);
}

YearValues RatioSources::P(int n) const {
    YearValues v;
    clsDBCalculation::GetRecordYearValues(pnl, n, v);
    return v;
}

YearValues RatioSources::L(int n) const {
    YearValues v;
    clsDBCalculation::GetRecordYearValues(bscr, n, v);
    return v;
}

YearValues RatioSources::A(int n) const {
    YearValues v;
    clsDBCalculation::GetRecordYearValues(bsdr, n, v);
    return v;
}

void BuildRatioWorkTables(AppContext& ctx) {
    clsDBCalculation engine(ctx);
    // The business nature is compared in upper case, so any casing of MANUFACTURER selects the
    // manufacturing account.
    if (ctx.state.BusinessNature.toUpper() == "MANUFACTURER")
        engine.clsFuncGetPnLMFC(Tables::TableTmpPnL);
    else
        engine.clsFuncGetPnLTrad(Tables::TableTmpPnL);
    engine.clsFuncGetBalSheetCr(Tables::TableTmpBSCR);
    engine.clsFuncGetBalSheetDr(Tables::TableTmpBSDR);
}

RatioSources ReadRatioSources(AppContext& ctx) {
    RatioSources s;
    s.mfr = ctx.state.BusinessNature.toUpper() == "MANUFACTURER";
    s.unitType = ctx.state.UnitType;
    s.pnl = StatementTable::Read(ctx.db, Tables::TableTmpPnL);
    s.bscr = StatementTable::Read(ctx.db, Tables::TableTmpBSCR);
    s.bsdr = StatementTable::Read(ctx.db, Tables::TableTmpBSDR);
    // Current assets and liabilities, added in row order as the server sums them.
    for (int n : {4, 5, 6, 7, 8}) s.CA = s.CA + s.A(n);
    for (int n : {4, 5, 6, 7}) s.CL = s.CL + s.L(n);

    // A project without a settings row counts as one with no actual year and no directors' loans in
    // the net worth.
    const ProjectKey key = ProjectKey::Current(ctx.state);
    QSqlQuery q = ctx.db.query(
        QString("SELECT nUnitType,nLoanDir FROM %1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAAdditionalInfo),
        key.params());
    if (q.next()) {
        s.settingsUnit = q.value(0).toInt();
        s.loanDir = q.value(1).toInt();
    }
    // The directors' loans are read only when nLoanDir is 1; any other value leaves DL
    // default-constructed.
    if (s.loanDir == 1)
        s.DL = ProjectionSum(ctx, OfCode(fc::TermLiabilities, fc::TermLiabilitiesRows::LoanFromDirectors));
    s.NP = ProjectionSum(ctx, OfCode(fc::ProvisionForTax, fc::TaxRows::ProfitAfterTax));
    return s;
}

void DropRatioWorkTables(Database& db) {
    WorkTables::Drop(db, {Tables::TableTmpPnL, Tables::TableTmpBSCR, Tables::TableTmpBSDR});
}

YearValues ProjectionSum(AppContext& ctx, const QString& condition) {
    QSqlQuery q =
        ctx.db.query("SELECT " + YearSumList() + FromFigures(condition), ProjectKey::Current(ctx.state).params());
    return q.next() ? ReadYearValues(q, 0) : YearValues{};
}

YearValues LoanInterestSum(AppContext& ctx, const QString& cType) {
    QSqlQuery q = ctx.db.query(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=?")
                                   .arg(YearSumList(), Tables::DBCMAInterestDtl),
                               ProjectKey::Current(ctx.state).params() << cType);
    return q.next() ? ReadYearValues(q, 0) : YearValues{};
}

YearValues TermLoanRepayments(AppContext& ctx, bool withInstalments) {
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    // Year-end balances of each loan, by loan number, as the balance sheet shows them: each balance row in
    // the amount format, so that a year's repayment is the fall of the balances the reader sees even when
    // the rows hold more decimals than the format shows.
    const QString format = ctx.state.AmountFormat;
    std::map<double, YearValues> balances;
    QSqlQuery b = ctx.db.query(
        QString("SELECT RecID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND nIGDID=0 AND cType IN (%3) GROUP BY "
                "RecID,cType")
            .arg(YearSumList(), Tables::DBCMAProjectionDtl,
                 withInstalments ? QString("'%1','%2'").arg(fc::TermLoanBalances, fc::InstalmentBalances)
                                 : QString("'%1'").arg(fc::TermLoanBalances)),
        key);
    while (b.next()) {
        YearValues& loan = balances[b.value(0).toDouble()];
        loan = StoredAmounts(loan + HeldAmounts(ReadYearValues(b, 1), format));
    }

    YearValues total;
    QSqlQuery loans = ctx.db.query(QString("SELECT nIntID,MAX(nAmount) FROM %1 WHERE cCodeNo=? AND nProjID=? AND "
                                           "cType=? GROUP BY nIntID")
                                       .arg(Tables::DBCMAInterestDtl),
                                   QVariantList(key) << fc::TermLoan);

    while (loans.next()) {
        const auto it = balances.find(loans.value(0).toDouble());
        if (it == balances.end()) continue;  // no balance rows: nothing repaid
        const double amount = HeldAmount(loans.value(1).toDouble(), format);
        const YearValues& bal = it->second;
        total[0] += bal[0] != 0 ? amount - bal[0] : 0;
        // Worked example with amount 100 and balances 80, 60, 0, 0: the repayments are 20, 20, 60,
        // 0, because a zero year-end balance repays the whole previous balance. A first nonzero
        // balance after zero years repays the amount minus that balance, so balances 0 then 90
        // give repayments 0 then 10.
        for (int y = 1; y < YearValues::Count; ++y) {
            const double prev = bal[y - 1];
            if (bal[y] != 0)
                total[y] += prev != 0 ? prev - bal[y] : amount - bal[y];
            else
                total[y] += prev;
        }
    }
    return StoredAmounts(total);
}

QString FromWorkRow(const QString& table, int recId) {
    // The RecID is written into the text as a number, so the clause binds no values.
    return " FROM " + WorkTableIdentifier(table) + " WHERE RecID=" + QString::number(recId);
}

QString FromFigures(const QString& condition) {
    return QString(" FROM %1 WHERE cCodeNo=? AND nProjID=? AND %2").arg(Tables::DBCMAProjectionDtl, condition);
}
