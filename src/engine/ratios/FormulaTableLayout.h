#pragma once
#include <QString>

class Database;

// The ratio table with calculation texts: RecID, cParticular, cFormula and, for each of the ten
// years, the calculation text (f_Actual1 .. f_Projected7) beside the value (nActual1 .. nProjected7),
// every column NOT NULL. Rows are inserted without a column list, in this column order.
struct FormulaTableLayout {
    // The calculation-text column of year i (0 = actual year 1).
    static QString TextColumn(int i);
    // Drops the table and creates it empty (a temporary table of this connection).
    static void Create(Database& db, const QString& name);
};
