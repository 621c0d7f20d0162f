/*
 * Reads and writes one project's rows of the yearly figures table with parameterised statements
 * built by SqlBuilder, and narrows each statement to the store's project key through whereCode or
 * b.key. Row columns travel in the fixed order of columns(): readRow reads them by position and
 * rowValues fills them in the same order, so the three must change together. Each write of amounts
 * also writes the per-year origin letters in cOrigin, either whole or, from a first year on,
 * spliced onto the stored letters. Owned-row writes update by heading number and insert only what
 * no update matched.
 */
#include "engine/FiguresStore.h"

#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "grid/HeldAmount.h"

namespace {

const QString kTable = Tables::DBCMAProjectionDtl;

QString columns() {
    // The positions here are what readRow reads: 0 to 3 the numbers and texts, 4 onward the ten
    // years, then 14, 15 and 16. Another column or year count shifts every later index.
    return "nIGDID,RecID,cType,cParticular," + YearColumnList() + ",nIncrOrDecrese,nIncrOrDecPer,cOrigin";
}

// "cOrigin=..." for the years from `first` on: the letters of the earlier years stay as stored (an older row's
// missing letters read as Unknown years).
SqlBuilder& assignOrigins(SqlBuilder& b, const YearOrigins& origins, int first) {
    // A write from the first year replaces all of cOrigin with the row's stored form, which is
    // NULL when every origin is Unknown.
    if (first <= 0) {
        b << "cOrigin=";
        return b.bind(origins.stored());
    }
    // The stored letters are padded with dots to the year count, so a NULL or short value still
    // has room, and then cut to the first `first` years. Example with first=3 and a NULL cOrigin:
    // '' is padded to ten dots and LEFT keeps "...". The bound seven letters of years 3 to 9 are
    // then appended.
    b << QString("cOrigin=CONCAT(LEFT(RPAD(IFNULL(cOrigin,''),%1,'.'),%2),").arg(YearValues::Count).arg(first);
    b.bind(origins.text().mid(first));
    return b << ")";
}

// A text column is NOT NULL: an empty text is stored as such, never as NULL.
QString text(const QString& value) { return value.isNull() ? QString("") : value; }

// Reads each column by position, so it holds only for a query that selects columns() unchanged.
FigureRow readRow(const QSqlQuery& q) {
    FigureRow r;
    r.nIGDID = q.value(0).toDouble();
    r.RecID = q.value(1).toDouble();
    r.cType = q.value(2).toString();
    r.cParticular = q.value(3).toString();
    r.values = ReadYearValues(q, 4);
    r.nIncrOrDecrese = q.value(14).toString();
    r.nIncrOrDecPer = q.value(15).toDouble();
    r.origins = YearOrigins::fromText(q.value(16));
    return r;
}

// " WHERE" the project's rows of a code, of one heading when given.
SqlBuilder& whereCode(SqlBuilder& b, const ProjectKey& key, const QString& cType, std::optional<double> nIGDID = {}) {
    // Leaving out nIGDID widens the match to every heading of the code.
    b << " WHERE ";
    b.key(key);
    b << " AND cType=";
    b.bind(cType);
    if (nIGDID) {
        b << " AND nIGDID=";
        b.bind(*nIGDID);
    }
    return b;
}

// The values of one stored row, the project's key first, in the order of "cCodeNo,nProjID," + columns().
QVariantList rowValues(const ProjectKey& key, const FigureRow& r) {
    // The values are in the same order as the 19 placeholders of insertRows: key code and project,
    // four row fields, ten amounts, then the two sensitivity fields and the origins.
    QVariantList p{text(key.code), key.project, r.nIGDID, r.RecID, text(r.cType), text(r.cParticular)};
    for (int i = 0; i < YearValues::Count; ++i) p << StoredAmount(r.values[i]);
    p << text(r.nIncrOrDecrese) << StoredAmount(r.nIncrOrDecPer) << r.origins.stored();
    return p;
}

// The one row of its code with the row's RecID and nIGDID.
void whereOneRow(SqlBuilder& b, const ProjectKey& key, const FigureRow& row) {
    // RecID alone does not pick one row, so the heading number is matched too.
    whereCode(b, key, row.cType);
    b << " AND RecID=";
    b.bind(row.RecID);
    b << " AND nIGDID=";
    b.bind(row.nIGDID);
}

}  // namespace

// Delegates to the second constructor with the key of the project open at construction time. Later
// changes of the current project do not move this store.
FiguresStore::FiguresStore(AppContext& ctx) : FiguresStore(ctx, ProjectKey::Current(ctx.state)) {}

FiguresStore::FiguresStore(AppContext& ctx, ProjectKey key) : ctx_(ctx), key_(std::move(key)) {}

QList<FigureRow> FiguresStore::rows(const QString& cType, std::optional<double> nIGDID) const {
    SqlBuilder b;
    b << "SELECT " << columns() << " FROM " << kTable;
    whereCode(b, key_, cType, nIGDID);
    // The ordering gives callers a stable row order, which SQL does not give without ORDER BY.
    b << " ORDER BY nIGDID, RecID";
    QSqlQuery q = ctx_.db.query(b.text, b.params);
    QList<FigureRow> out;
    while (q.next()) out << readRow(q);
    return out;
}

QList<FigureRow> FiguresStore::rows(const QStringList& cTypes) const {
    QList<FigureRow> out;
    // Returns before building the query, because an empty IN () list is not valid SQL.
    if (cTypes.isEmpty()) return out;
    SqlBuilder b;
    b << "SELECT " << columns() << " FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType IN (";
    for (int i = 0; i < cTypes.size(); ++i) {
        if (i) b << ",";
        b.bind(cTypes[i]);
    }
    b << ") ORDER BY cType, nIGDID, RecID";
    QSqlQuery q = ctx_.db.query(b.text, b.params);
    while (q.next()) out << readRow(q);
    return out;
}

YearValues FiguresStore::sum(const QString& cType, std::optional<double> nIGDID) const {
    // The single part's line is the first and only element of the result. A code without rows
    // gives the line of an empty list.
    return sums({{cType, nIGDID}}).front();
}

std::vector<YearValues> FiguresStore::sums(const std::vector<SumPart>& parts) const {
    std::vector<YearValues> out(parts.size());
    // No parts means no query, and an empty vector is returned.
    if (parts.empty()) return out;
    // Each part's rows, told apart by the part's position, each line its rows as shown (LineOfRows).
    SqlBuilder b;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) b << " UNION ALL ";
        // Each SELECT starts with its part's index. Example: parts A and B give "SELECT 0,years …
        // cType=A UNION ALL SELECT 1,years … cType=B". A row tagged 1 lands in rows[1].
        b << "SELECT " << QString::number(i) << "," << YearColumnList() << " FROM " << kTable;
        whereCode(b, key_, parts[i].cType, parts[i].nIGDID);
    }
    QSqlQuery q = ctx_.db.query(b.text, b.params);
    std::vector<QList<YearValues>> rows(parts.size());
    while (q.next()) rows.at(q.value(0).toUInt()) << ReadYearValues(q, 1);
    // Every part, including one with no rows, gets its line from LineOfRows under the current
    // amount format.
    for (std::size_t i = 0; i < parts.size(); ++i) out[i] = LineOfRows(rows[i], ctx_.state.AmountFormat);
    return out;
}

bool FiguresStore::exists(const QString& cType, std::optional<double> nIGDID) const {
    SqlBuilder b;
    b << "SELECT COUNT(*) FROM " << kTable;
    whereCode(b, key_, cType, nIGDID);
    // The row count is compared with zero, so any number of rows reads as true.
    return ctx_.db.scalar(b.text, b.params).toLongLong() > 0;
}

void FiguresStore::replaceRows(const QString& cType, const QList<FigureRow>& newRows, std::optional<double> nIGDID) {
    // The delete and the inserts are committed together, only after both have run.
    Transaction t(ctx_.db);
    deleteRows(cType, nIGDID);
    // The rows are copied so that the caller's rows keep their own cType.
    QList<FigureRow> typed = newRows;
    for (FigureRow& r : typed) r.cType = cType;
    insertRows(typed);
    t.commit();
}

void FiguresStore::insertRows(const QList<FigureRow>& newRows) {
    if (newRows.isEmpty()) return;
    Transaction t(ctx_.db);
    const QString sql =
        "INSERT INTO " + kTable + "(cCodeNo,nProjID," + columns() + ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    // Sends one INSERT per row, all inside the transaction.
    for (const FigureRow& r : newRows) ctx_.db.exec(sql, rowValues(key_, r));
    t.commit();
}

bool FiguresStore::insertRowIfNone(const FigureRow& r) {
    // The row's values, then the key, code and heading the NOT EXISTS looks for.
    const QVariantList p = rowValues(key_, r) << text(key_.code) << key_.project << text(r.cType) << r.nIGDID;
    const QString sql = "INSERT INTO " + kTable + "(cCodeNo,nProjID," + columns() +
                        ") SELECT ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,? FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM " +
                        kTable + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?)";
    return ctx_.db.exec(sql, p) > 0;
}

qint64 FiguresStore::deleteRows(const QString& cType, std::optional<double> nIGDID) {
    SqlBuilder b;
    b << "DELETE FROM " << kTable;
    whereCode(b, key_, cType, nIGDID);
    return ctx_.db.exec(b.text, b.params);
}

// No cType condition here, so rows of every code under this number are renamed.
qint64 FiguresStore::renameItemRows(double nIGDID, const QString& cParticular) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET cParticular=";
    b.bind(text(cParticular));
    b << " WHERE ";
    b.key(key_);
    b << " AND nIGDID=";
    b.bind(nIGDID);
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::deleteItemRows(double nIGDID) {
    SqlBuilder b;
    b << "DELETE FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND nIGDID=";
    b.bind(nIGDID);
    return ctx_.db.exec(b.text, b.params);
}

// No RecID condition here, so every row of the code and heading gets the same amounts and all ten
// origin letters.
qint64 FiguresStore::setValues(const QString& cType, double nIGDID, const YearValues& values,
                               const YearOrigins& origins) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET ";
    b.assignYears(values) << ",";
    assignOrigins(b, origins, 0);
    whereCode(b, key_, cType, nIGDID);
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::updateRow(const QString& cType, double nIGDID, double RecID, const QString& cParticular,
                               const YearValues& values, int firstYear, const YearOrigins& origins) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET cParticular=";
    b.bind(cParticular);
    // Clamps the first year. Example: firstYear=-2 writes from year 0. firstYear=4 writes years 4
    // to 9 and keeps the origin letters of years 0 to 3.
    const int first = std::max(0, firstYear);
    // With firstYear at or past the year count, only cParticular is set.
    if (first < YearValues::Count) {
        b << ",";
        b.assignYears(values, first) << ",";
        assignOrigins(b, origins, first);
    }
    whereCode(b, key_, cType, nIGDID);
    b << " AND RecID=";
    b.bind(RecID);
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::deleteRow(const QString& cType, double nIGDID, double RecID) {
    SqlBuilder b;
    b << "DELETE FROM " << kTable;
    whereCode(b, key_, cType, nIGDID);
    b << " AND RecID=";
    b.bind(RecID);
    return ctx_.db.exec(b.text, b.params);
}

double FiguresStore::maxRecId(const QString& cType) const {
    SqlBuilder b;
    // IFNULL makes a code without rows answer 0. StoreGridRows numbers new grid rows from this
    // value plus 1.
    b << "SELECT IFNULL(MAX(RecID),0) FROM " << kTable;
    whereCode(b, key_, cType);
    return ctx_.db.scalar(b.text, b.params).toDouble();
}

qint64 FiguresStore::updateRow(const FigureRow& row) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET cParticular=";
    b.bind(text(row.cParticular)) << ",";
    b.assignYears(row.values) << ",";
    // The origins are written from year 0, so all ten letters come from the row.
    assignOrigins(b, row.origins, 0);
    whereOneRow(b, key_, row);
    return ctx_.db.exec(b.text, b.params);
}

// Only the caption and the two sensitivity columns change, so amounts and origins stay as stored.
qint64 FiguresStore::updateSensitivity(const FigureRow& row) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET cParticular=";
    b.bind(text(row.cParticular));
    b << ",nIncrOrDecrese=";
    b.bind(text(row.nIncrOrDecrese));
    b << ",nIncrOrDecPer=";
    b.bind(StoredAmount(row.nIncrOrDecPer));
    whereOneRow(b, key_, row);
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::deleteRecord(const QString& cType, double recId) {
    SqlBuilder b;
    b << "DELETE FROM " << kTable;
    // No heading condition here, so a matching RecID under any heading of the code is deleted.
    whereCode(b, key_, cType);
    b << " AND RecID=";
    b.bind(recId);
    return ctx_.db.exec(b.text, b.params);
}

void FiguresStore::insertOwnedRows(const QString& cType, const QList<OwnedRow>& newRows) {
    // An empty list sends no statement, which also avoids an INSERT with no VALUES.
    if (newRows.isEmpty()) return;
    SqlBuilder b;
    b << "INSERT INTO " << kTable << "(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular," << YearColumnList()
      << ",nIncrOrDecrese,nIncrOrDecPer,cOrigin) VALUES ";
    for (int i = 0; i < newRows.size(); ++i) {
        const OwnedRow& r = newRows[i];
        b << (i ? ",(" : "(");
        b.bind(text(key_.code)) << ",";
        b.bind(key_.project) << ",";
        b.bind(r.nIGDID) << ",";
        b.bind(r.recId) << ",";
        b.bind(text(cType)) << ",";
        b.bind(text(r.caption)) << ",";
        // The sensitivity columns get literal '' and 0, the values of an untouched row.
        b.bindYears(r.values) << ",'',0,";
        b.bind(r.origins.stored()) << ")";
    }
    ctx_.db.exec(b.text, b.params);
}

bool FiguresStore::writeOwnedRow(const QString& cType, const OwnedRow& row, bool setCaption) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET ";
    if (setCaption) {
        b << "cParticular=";
        b.bind(text(row.caption)) << ",";
    }
    b.assignYears(row.values) << ",";
    assignOrigins(b, row.origins, 0);
    whereCode(b, key_, cType, row.nIGDID);
    // The connection counts matched rows, so an unchanged row still answers 1.
    if (ctx_.db.exec(b.text, b.params) > 0) return false;
    insertOwnedRows(cType, {row});
    return true;
}

bool FiguresStore::writeOwnedRowIfChanged(const QString& cType, const OwnedRow& row, const QList<YearValues>& stored) {
    // Nothing stored under the heading means the row is inserted.
    if (stored.isEmpty()) {
        insertOwnedRows(cType, {row});
        return true;
    }
    for (const YearValues& values : stored) {
        // The first stored row that differs from the new amounts triggers one setValues, which
        // rewrites every row of the heading. When all stored rows already match, no statement is
        // sent.
        if (StoredAsIs(values, row.values)) continue;
        setValues(cType, row.nIGDID, row.values, row.origins);
        return true;
    }
    return false;
}

void FiguresStore::writeOwnedRows(const QString& cType, const QList<OwnedRow>& rows, const QSet<double>& present,
                                  bool setCaption, int firstYear) {
    QList<OwnedRow> update, insert;
    // Headings in `present` go to the update list; the others go to the insert list.
    for (const OwnedRow& r : rows) (present.contains(r.nIGDID) ? update : insert).append(r);
    if (!update.isEmpty()) {
        // One CASE per column picks each row's value by its heading number.
        SqlBuilder b;
        b << "UPDATE " << kTable << " SET ";
        bool firstColumn = true;
        // Each call appends "name=CASE nIGDID WHEN h THEN v … END", with one WHEN per updated row.
        auto column = [&](const QString& name, const std::function<QVariant(const OwnedRow&)>& value) {
            b << (firstColumn ? "" : ",") << name << "=CASE nIGDID";
            firstColumn = false;
            for (const OwnedRow& r : update) {
                b << " WHEN ";
                b.bind(r.nIGDID) << " THEN ";
                b.bind(value(r));
            }
            b << " END";
        };
        if (setCaption) column("cParticular", [](const OwnedRow& r) { return QVariant(text(r.caption)); });
        // Example: update rows 5 and 7 with firstYear 8 write two year columns, each with WHEN 5
        // and WHEN 7.
        for (int y = firstYear; y < YearValues::Count; ++y)
            column(YearColumns[y], [y](const OwnedRow& r) { return QVariant(StoredAmount(r.values[y])); });
        if (firstYear <= 0) {
            column("cOrigin", [](const OwnedRow& r) { return r.origins.stored(); });
        } else if (firstYear < YearValues::Count) {
            // The letters of the years written; those of the earlier years stay as stored.
            b << QString(",cOrigin=CONCAT(LEFT(RPAD(IFNULL(cOrigin,''),%1,'.'),%2),CASE nIGDID")
                     .arg(YearValues::Count)
                     .arg(firstYear);
            for (const OwnedRow& r : update) {
                b << " WHEN ";
                b.bind(r.nIGDID) << " THEN ";
                b.bind(r.origins.text().mid(firstYear));
            }
            b << " END)";
        }
        // Limits the update to the listed headings. A CASE without ELSE yields NULL, so any other
        // row of the code would otherwise lose its values.
        whereCode(b, key_, cType) << " AND nIGDID IN (";
        for (int i = 0; i < update.size(); ++i) {
            if (i) b << ",";
            b.bind(update[i].nIGDID);
        }
        b << ")";
        ctx_.db.exec(b.text, b.params);
    }
    // An empty insert list returns at once inside insertOwnedRows.
    insertOwnedRows(cType, insert);
}
