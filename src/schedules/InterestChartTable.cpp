/*
 * Writes and reads the temporary work table that holds the last charted loan schedule. A Create
 * call drops any existing table and recreates it in one layout. The matching Insert call then
 * appends rows through insertRows, which packs them into multi-row INSERT statements. ReadRows
 * returns the rows in RecID order and tells the layouts apart by whether the nLFDt column exists.
 */
#include "schedules/InterestChartTable.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "core/Database.h"
#include "core/Tables.h"

namespace InterestChartTable {

namespace {

QString table() { return Database::quoteIdentifier(Tables::DBTmpInterestChart); }

// Rows go to the server in groups, so a long schedule costs a few statements.
constexpr int RowsPerStatement = 150;

// Each statement is the head followed by one rowMarks group per row, joined by commas. bind
// appends that row's values in the head's column order and receives firstIndex + i, so numbering
// runs on across statements. An empty list runs no statement.
void insertRows(Database& db, const QString& head, const QString& rowMarks, const QList<Row>& rows,
                const std::function<void(QVariantList&, const Row&, int)>& bind, int firstIndex) {
    for (int start = 0; start < rows.size(); start += RowsPerStatement) {
        const int end = std::min<int>(int(rows.size()), start + RowsPerStatement);
        QStringList marks;
        QVariantList params;
        for (int i = start; i < end; ++i) {
            marks << rowMarks;
            bind(params, rows[i], firstIndex + i);
        }
        db.exec(head + marks.join(','), params);
    }
}

}  // namespace

void CreateInstalmentLayout(Database& db) {
    db.execText("DROP TEMPORARY TABLE IF EXISTS " + table());
    db.execText("CREATE TEMPORARY TABLE " + table() +
                " (RecID int NOT NULL AUTO_INCREMENT PRIMARY KEY, cDate varchar(15) NOT NULL DEFAULT '',"
                " nOPBal double NOT NULL DEFAULT 0, nInstEMI double NOT NULL DEFAULT 0,"
                " nInterest double NOT NULL DEFAULT 0, nCLBal double NOT NULL DEFAULT 0,"
                " nAnnualInterest double NOT NULL DEFAULT 0, nPrincipalAmount double NOT NULL DEFAULT 0,"
                " nAPAmount double NOT NULL DEFAULT 0, nLFDt tinyint NOT NULL DEFAULT 0)");
}

// RecID has no AUTO_INCREMENT and no column has a default, so each insert must supply all eight
// values, RecID included.
void CreateMonthlyLayout(Database& db) {
    db.execText("DROP TEMPORARY TABLE IF EXISTS " + table());
    db.execText("CREATE TEMPORARY TABLE " + table() +
                " (RecID int NOT NULL, cDate varchar(15) NOT NULL, nOPBal double NOT NULL,"
                " nInstEMI double NOT NULL, nInterest double NOT NULL, nCLBal double NOT NULL,"
                " nAnnualInterest double NOT NULL, nPrincipalAmount double NOT NULL)");
}

void InsertInstalmentRows(Database& db, const QList<Row>& rows) {
    insertRows(
        db,
        "INSERT INTO " + table() +
            " (cDate,nOPBal,nInstEMI,nInterest,nCLBal,nAnnualInterest,nPrincipalAmount,nAPAmount,nLFDt) VALUES ",
        "(?,?,?,?,?,?,?,?,?)", rows,
        [](QVariantList& p, const Row& r, int) {
            // Both annual columns are written as 0 and the row's annualInterest is not stored;
            // nLFDt is 1 only on a year's last row.
            p << r.date << r.opening << r.instalment << r.interest << r.closing << 0.0 << r.principal << 0.0
              << (r.lastOfYear ? 1 : 0);
        },
        0);
}

void InsertMonthlyRows(Database& db, const QList<Row>& rows, int firstRecId) {
    insertRows(
        db,
        "INSERT INTO " + table() +
            " (RecID,cDate,nOPBal,nInstEMI,nInterest,nCLBal,nAnnualInterest,nPrincipalAmount) VALUES ",
        "(?,?,?,?,?,?,?,?)", rows,
        [](QVariantList& p, const Row& r, int recId) {
            // With the default first number of 1, n rows get RecIDs 1 to n.
            p << recId << r.date << r.opening << r.instalment << r.interest << r.closing << r.annualInterest
              << r.principal;
        },
        firstRecId);
}

QList<Row> ReadRows(Database& db) {
    QList<Row> rows;
    QSqlQuery q;
    try {
        q = db.query("SELECT * FROM " + table() + " ORDER BY RecID");
    } catch (const DbError&) {
        return rows;  // nothing charted on this connection yet
    }
    const QSqlRecord rec = q.record();
    const bool hasMarks = rec.indexOf("nLFDt") >= 0;
    while (q.next()) {
        Row r;
        r.date = q.value("cDate").toString();
        r.opening = q.value("nOPBal").toDouble();
        r.instalment = q.value("nInstEMI").toDouble();
        r.interest = q.value("nInterest").toDouble();
        r.closing = q.value("nCLBal").toDouble();
        r.annualInterest = q.value("nAnnualInterest").toDouble();
        r.principal = q.value("nPrincipalAmount").toDouble();
        r.lastOfYear = hasMarks && q.value("nLFDt").toInt() == 1;
        rows << r;
    }
    return rows;
}

}  // namespace InterestChartTable
