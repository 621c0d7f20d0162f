#include "engine/FiguresStore.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/AppContext.h"
#include "core/Tables.h"

namespace {

const QString kTable = Tables::DBCMAProjectionDtl;

QString columns() { return "nIGDID,RecID,cType,cParticular," + YearColumnList() + ",nIncrOrDecrese,nIncrOrDecPer"; }

// A text column is NOT NULL: an empty text is stored as such, never as NULL.
QString text(const QString& value) { return value.isNull() ? QString("") : value; }

FigureRow readRow(const QSqlQuery& q) {
    FigureRow r;
    r.nIGDID = q.value(0).toDouble();
    r.RecID = q.value(1).toDouble();
    r.cType = q.value(2).toString();
    r.cParticular = q.value(3).toString();
    r.values = ReadYearValues(q, 4);
    r.nIncrOrDecrese = q.value(14).toString();
    r.nIncrOrDecPer = q.value(15).toDouble();
    return r;
}

}  // namespace

FiguresStore::FiguresStore(AppContext& ctx)
    : FiguresStore(ctx, ProjectKey{ctx.state.CurrentClientCode, ctx.state.CurrentProjectId}) {}

FiguresStore::FiguresStore(AppContext& ctx, ProjectKey key) : ctx_(ctx), key_(std::move(key)) {}

QList<FigureRow> FiguresStore::rows(const QString& cType, std::optional<double> nIGDID) const {
    SqlBuilder b;
    b << "SELECT " << columns() << " FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    if (nIGDID) {
        b << " AND nIGDID=";
        b.bind(*nIGDID);
    }
    b << " ORDER BY nIGDID, RecID";
    QSqlQuery q = ctx_.db.query(b.text, b.params);
    QList<FigureRow> out;
    while (q.next()) out << readRow(q);
    return out;
}

QList<FigureRow> FiguresStore::rows(const QStringList& cTypes) const {
    QList<FigureRow> out;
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
    SqlBuilder b;
    b << "SELECT " << YearSumList() << " FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    if (nIGDID) {
        b << " AND nIGDID=";
        b.bind(*nIGDID);
    }
    QSqlQuery q = ctx_.db.query(b.text, b.params);
    return q.next() ? ReadYearValues(q, 0) : YearValues{};
}

bool FiguresStore::exists(const QString& cType, std::optional<double> nIGDID) const {
    SqlBuilder b;
    b << "SELECT COUNT(*) FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    if (nIGDID) {
        b << " AND nIGDID=";
        b.bind(*nIGDID);
    }
    return ctx_.db.scalar(b.text, b.params).toLongLong() > 0;
}

void FiguresStore::replaceRows(const QString& cType, const QList<FigureRow>& newRows, std::optional<double> nIGDID) {
    Transaction t(ctx_.db);
    deleteRows(cType, nIGDID);
    QList<FigureRow> typed = newRows;
    for (FigureRow& r : typed) r.cType = cType;
    insertRows(typed);
    t.commit();
}

void FiguresStore::insertRows(const QList<FigureRow>& newRows) {
    if (newRows.isEmpty()) return;
    Transaction t(ctx_.db);
    const QString sql =
        "INSERT INTO " + kTable + "(cCodeNo,nProjID," + columns() + ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    for (const FigureRow& r : newRows) {
        QVariantList p{text(key_.code), key_.project, r.nIGDID, r.RecID, text(r.cType), text(r.cParticular)};
        for (int i = 0; i < YearValues::Count; ++i) p << StoredAmount(r.values[i]);
        p << text(r.nIncrOrDecrese) << StoredAmount(r.nIncrOrDecPer);
        ctx_.db.exec(sql, p);
    }
    t.commit();
}

qint64 FiguresStore::deleteRows(const QString& cType, std::optional<double> nIGDID) {
    SqlBuilder b;
    b << "DELETE FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    if (nIGDID) {
        b << " AND nIGDID=";
        b.bind(*nIGDID);
    }
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::setValues(const QString& cType, double nIGDID, const YearValues& values) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET ";
    for (int i = 0; i < YearValues::Count; ++i) {
        if (i) b << ",";
        b << YearColumns[i] << "=";
        b.bind(StoredAmount(values[i]));
    }
    b << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    b << " AND nIGDID=";
    b.bind(nIGDID);
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::updateRow(const QString& cType, double nIGDID, double RecID, const QString& cParticular,
                               const YearValues& values, int firstYear) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET cParticular=";
    b.bind(cParticular);
    for (int i = std::max(0, firstYear); i < YearValues::Count; ++i) {
        b << "," << YearColumns[i] << "=";
        b.bind(StoredAmount(values[i]));
    }
    b << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    b << " AND nIGDID=";
    b.bind(nIGDID);
    b << " AND RecID=";
    b.bind(RecID);
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::deleteRow(const QString& cType, double nIGDID, double RecID) {
    SqlBuilder b;
    b << "DELETE FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    b << " AND nIGDID=";
    b.bind(nIGDID);
    b << " AND RecID=";
    b.bind(RecID);
    return ctx_.db.exec(b.text, b.params);
}

double FiguresStore::maxRecId(const QString& cType) const {
    SqlBuilder b;
    b << "SELECT IFNULL(MAX(RecID),0) FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    return ctx_.db.scalar(b.text, b.params).toDouble();
}

qint64 FiguresStore::updateRow(const FigureRow& row) {
    SqlBuilder b;
    b << "UPDATE " << kTable << " SET cParticular=";
    b.bind(text(row.cParticular));
    for (int i = 0; i < YearValues::Count; ++i) {
        b << "," << YearColumns[i] << "=";
        b.bind(StoredAmount(row.values[i]));
    }
    b << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(row.cType);
    b << " AND RecID=";
    b.bind(row.RecID);
    b << " AND nIGDID=";
    b.bind(row.nIGDID);
    return ctx_.db.exec(b.text, b.params);
}

qint64 FiguresStore::deleteRecord(const QString& cType, double recId) {
    SqlBuilder b;
    b << "DELETE FROM " << kTable << " WHERE ";
    b.key(key_);
    b << " AND cType=";
    b.bind(cType);
    b << " AND RecID=";
    b.bind(recId);
    return ctx_.db.exec(b.text, b.params);
}
