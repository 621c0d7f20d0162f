#pragma once
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "core/AppContext.h"
#include "core/YearValues.h"

// Reading and writing the schedule rows of the current project in the table of yearly figures,
// shared by the derived-row routines of the balance sheet.
namespace EngineCalc {

// "nActual1,nActual2,...,nProjected7", each name preceded by `prefix`.
QString YearColumnNames(const QString& prefix = {});
// "IFNULL(SUM(nActual1),0),..." for the ten year columns.
QString YearSums();
// "IFNULL(ROUND(SUM(nActual1),2),0),..." for the ten year columns.
QString RoundedYearSums();
// The ten year values of the current row of `q`, from column `first` on.
YearValues ReadYears(const QSqlQuery& q, int first);
// The ten values as bound parameters, each as the server stores its plain decimal text (15
// significant digits), the form in which the engine writes amounts computed in memory.
void AppendYears(QVariantList& params, const YearValues& v);

// Client code and project of the current project, the first two bound values of every statement.
QVariantList ProjectKeyParams(const AppContext& ctx);

// Per-year sums of the rows of `cType` of the current project (0 without rows); `extraWhere`
// narrows the rows ("AND nIGDID=1003") with its own bound values.
YearValues SumProjectionRows(AppContext& ctx, const QString& cType, const QString& extraWhere = {},
                             const QVariantList& extraParams = {});

// Inserts one derived row with the given heading and row numbers and caption.
void InsertProjectionRow(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                         const YearValues& values);

// Writes a row that the engine owns, found by its heading number: every row of the code with that
// nIGDID gets the ten values (and the caption, when `setCaption`); a row with `recId` and
// `caption` is inserted only when there is none. Returns true when it inserted.
bool WriteOwnedRow(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                   const YearValues& values, bool setCaption);

// A row that the engine owns in a schedule, found by its heading number.
struct OwnedRow {
    double nIGDID = 0;
    double recId = 0;  // when inserted
    QString caption;
    YearValues values;
};
// Writes several owned rows of one code with two statements at most: the rows whose heading number
// is in `present` are updated (every row of that nIGDID gets the year values from `firstYear` on, and
// the caption when `setCaption`), the others are inserted with all ten values.
void WriteOwnedRows(AppContext& ctx, const QString& cType, const QList<OwnedRow>& rows, const QSet<double>& present,
                    bool setCaption, int firstYear = 0);
// Inserts derived rows of one code with one statement.
void InsertProjectionRows(AppContext& ctx, const QString& cType, const QList<OwnedRow>& rows);

// Drops and creates a statement work table (RecID, cParticular and the ten year columns) as a
// temporary table of this connection.
void RecreateStatementTable(AppContext& ctx, const QString& tableName);
// Inserts statement rows with bound values.
struct WorkRow {
    double recId = 0;
    QString caption;
    YearValues values;
};
void InsertStatementRows(AppContext& ctx, const QString& tableName, const QList<WorkRow>& rows);
// The ten per-year sums of the rows of a statement work table whose RecID is in `recIds`.
YearValues SumStatementRows(AppContext& ctx, const QString& tableName, const QList<int>& recIds);

}  // namespace EngineCalc
