/*
 * Builds the column list of the ratio table with calculation texts and hands it to
 * WorkTables::MakeEmpty.
 */
#include "engine/ratios/FormulaTableLayout.h"

#include "core/Database.h"
#include "core/YearValues.h"
#include "engine/EngineSql.h"
#include "engine/WorkTables.h"

// Drops the first character of the year's value column and prefixes "f_", so nActual1 gives
// f_Actual1.
QString FormulaTableLayout::TextColumn(int i) { return "f_" + QString(YearColumns[i]).mid(1); }

void FormulaTableLayout::Create(Database& db, const QString& name) {
    QString columns = "RecID DOUBLE NOT NULL,cParticular VARCHAR(255) NOT NULL,cFormula VARCHAR(255) NOT NULL";
    for (int i = 0; i < YearValues::Count; ++i)
        columns += "," + TextColumn(i) + " VARCHAR(255) NOT NULL," + YearColumns[i] + " Double NOT NULL";
    WorkTables::MakeEmpty(db, name, "(" + columns + ")");
}
