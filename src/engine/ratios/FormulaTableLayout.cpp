#include "engine/ratios/FormulaTableLayout.h"

#include "core/Database.h"
#include "core/YearValues.h"
#include "engine/EngineSql.h"

QString FormulaTableLayout::TextColumn(int i) { return "f_" + QString(YearColumns[i]).mid(1); }

void FormulaTableLayout::Create(Database& db, const QString& name) {
    const QString quoted = WorkTableIdentifier(name);
    QString columns = "RecID DOUBLE NOT NULL,cParticular VARCHAR(255) NOT NULL,cFormula VARCHAR(255) NOT NULL";
    for (int i = 0; i < YearValues::Count; ++i)
        columns += "," + TextColumn(i) + " VARCHAR(255) NOT NULL," + YearColumns[i] + " Double NOT NULL";
    db.execText("DROP TEMPORARY TABLE IF EXISTS " + quoted);
    db.execText("CREATE TEMPORARY TABLE IF NOT EXISTS " + quoted + "(" + columns + ")");
}
