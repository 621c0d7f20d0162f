#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "core/AppContext.h"
#include "core/YearValues.h"
#include "engine/StatementTable.h"

// Small helpers of the engine tests.

// One stored row of DBCMAProjectionDtl.
struct StoredRow {
    int nIGDID = 0;
    int RecID = 0;
    QString cParticular;
    YearValues values;
    QString mark;
    double percent = 0;
};

// Every row of a code of the current project, ordered by nIGDID and RecID.
std::vector<StoredRow> StoredRows(AppContext& ctx, const QString& cType);
// Writes one row of DBCMAProjectionDtl or DBCMADirectExp for the current project.
void PutProjectionRow(AppContext& ctx, const QString& cType, int nIGDID, int recId, const QString& caption,
                      const YearValues& values, const QString& mark = {}, double percent = 0);
void PutDirectRow(AppContext& ctx, const QString& cType, int nIGDID, int recId, const QString& caption,
                  const YearValues& values, const QString& mark = {}, double percent = 0);
// The same amount in every year.
YearValues Flat(double amount);
// The amount in one year, 0 elsewhere.
YearValues OneYear(int year, double amount);
// The row of a statement with that number (fails the test when there is none).
StatementRow RowOf(const StatementRows& rows, double recId);
// Makes a bare project current: the client code and status, project 1.
void MakeCurrent(AppContext& ctx, const QString& code, const QString& status = "01", const QString& nature = "Trader");
// Writes the amounts of a golden file's F line (F|table|cType|column|value|ten amounts|direction|
// percentage) into the one sample row it names (by cParticular or nIGDID, or the only row of the code
// when column is '-'); a direction of '-' leaves direction and percentage as they are.
void ApplyGoldenFigures(AppContext& ctx, const QStringList& f);
