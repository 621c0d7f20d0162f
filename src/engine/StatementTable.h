#pragma once
#include <QList>
#include <QString>
#include <initializer_list>
#include <map>
#include <vector>

#include "core/YearValues.h"

class Database;

// One row of a statement work table.
struct StatementRow {
    double RecID = 0;
    QString cParticular;
    YearValues values;
};
using StatementRows = std::vector<StatementRow>;

// A statement work table (RecID, cParticular and the ten year columns) under the name its caller
// passes. The table is TEMPORARY: it belongs to this connection, so workstations sharing a server
// never read each other's statements; it is kept for the connection and emptied for each computation
// (WorkTables). The rows of the statement being computed are kept here as the
// server will store them and are written with one statement at each flush.
//
// A statement's lines are its amounts as the amount format shows them: every line is held at the format
// when it is put (HeldAmount), and every subtotal and total is its lines as shown added up (ShownTotal), so
// the statement adds up as it is shown whatever paise the typed figures behind a line hold.
class StatementTable {
public:
    // Refuses (DbError) a name that is not a plain identifier or that names a stored table. `amountFormat`:
    // the format the statement is shown in.
    StatementTable(Database& db, const QString& name, const QString& amountFormat);

    const QString& name() const { return name_; }
    // Makes the table empty (kept and emptied, or made).
    void create();
    // Adds a row, its amounts held as the format shows them and kept as the server will store them.
    void put(int recId, const QString& caption, const YearValues& values);
    // The row's amounts as shown; zeros for a row not put.
    YearValues row(int recId) const;
    // The total of rows as shown: the `plus` rows added, the `minus` rows taken away (ShownTotal).
    YearValues total(std::initializer_list<int> plus, std::initializer_list<int> minus = {}) const;
    // The total of lines as shown, for lines kept outside the table.
    YearValues total(const QList<YearValues>& plus, const QList<YearValues>& minus = {}) const;
    // Writes the rows not yet written, in the order they were put.
    void flush();
    // Writes the rows not yet written from the lowest number to the highest, for statements whose
    // rows are computed out of order but stored first to last (readers may walk the table unsorted).
    void flushInRecIdOrder();

    // An empty work table of this layout: kept and emptied, or made.
    static void Create(Database& db, const QString& name);
    // Every row of a work table, in RecID order.
    static StatementRows Read(Database& db, const QString& name);
    // The amounts of one stored row of a work table; zeros without the row.
    static YearValues ReadRow(Database& db, const QString& name, int recId);
    // The per-year sums of the stored rows whose RecID is in `recIds`, as the server adds them.
    static YearValues SumRows(Database& db, const QString& name, const QList<int>& recIds);

private:
    Database& db_;
    QString name_;
    QString format_;
    QString quoted_;
    std::map<int, StatementRow> rows_;
    std::vector<int> pending_;
};
