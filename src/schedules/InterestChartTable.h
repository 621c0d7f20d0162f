#pragma once
#include <QList>
#include <QString>

class Database;

// The work table DBTmpInterestChart: the last loan schedule charted, a temporary table of this
// connection in one of two layouts. The instalment layout (periodic schedules) numbers its rows itself
// and marks the last row of each financial year (nLFDt); the monthly layout has neither column.
namespace InterestChartTable {

struct Row {
    QString date;  // "dd/mm/yyyy"
    double opening = 0;
    double instalment = 0;
    double interest = 0;
    double closing = 0;
    double annualInterest = 0;
    double principal = 0;
    bool lastOfYear = false;  // instalment layout only
};

// Drops the table and creates it in the instalment layout.
void CreateInstalmentLayout(Database& db);
// Drops the table and creates it in the monthly layout.
void CreateMonthlyLayout(Database& db);
// Appends rows to the instalment layout (RecID numbers them on).
void InsertInstalmentRows(Database& db, const QList<Row>& rows);
// Appends rows to the monthly layout, numbered from `firstRecId`.
void InsertMonthlyRows(Database& db, const QList<Row>& rows, int firstRecId = 1);
// The rows in RecID order; lastOfYear stays false in the monthly layout. Empty when there is no table.
QList<Row> ReadRows(Database& db);

}  // namespace InterestChartTable
