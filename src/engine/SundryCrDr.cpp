#include "engine/SundryCrDr.h"

#include <QSet>
#include <QStringList>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/HeldAmount.h"

namespace EngineCalc {

void CalcSundryCrDr(AppContext& ctx, const QString& vSNDRY) {
    const bool creditors = vSNDRY == "CR";
    const QString option = creditors ? "nSunCr" : "nSunDr";
    const QString holding = creditors ? fc::CreditorDays : fc::DebtorDays;
    const QString amount = creditors ? fc::Purchases : fc::Sales;
    const QString target = creditors ? fc::SundryCreditors : fc::SundryDebtors;
    Database& db = ctx.db;
    const QVariantList key = ProjectKey::Current(ctx.state).params();

    // Without a settings row the project has not chosen computed figures: the entered rows stay.
    if (db.scalar(
              "SELECT " + option + " FROM " + QString(Tables::DBCMAAdditionalInfo) + " WHERE cCodeNo=? AND nProjID=?",
              key)
            .toInt() != 1)
        return;

    // Items that have both a holding period and an amount row, in ascending item number.
    QStringList values;
    for (const char* c : YearColumns) values << QString("IFNULL(ROUND(A.%1*H.%1/360,2),0)").arg(c);
    QVariantList params = key;
    params << holding << amount << fc::FirstHeadingRow;
    QSqlQuery q = db.query("SELECT H.nIGDID,A.cParticular," + values.join(',') + " FROM " +
                               QString(Tables::DBCMAProjectionDtl) + " H JOIN " + QString(Tables::DBCMADirectExp) +
                               " A ON A.cCodeNo=H.cCodeNo AND "
                               "A.nProjID=H.nProjID AND A.nIGDID=H.nIGDID"
                               " WHERE H.cCodeNo=? AND H.nProjID=? AND H.cType=? AND A.cType=?"
                               " AND H.nIGDID>0 AND H.nIGDID<? ORDER BY H.nIGDID,H.RecID,A.RecID",
                           params);
    struct Item {
        double nIGDID;
        QString name;
        YearValues values;
    };
    QList<Item> items;
    while (q.next()) {
        const double id = q.value(0).toDouble();
        if (!items.isEmpty() && items.last().nIGDID == id) continue;  // one row per item
        // Held as the amount format shows them, so that the total is the sum of the shown items.
        items.append({id, q.value(1).toString(), HeldAmounts(ReadYearValues(q, 2), ctx.state.AmountFormat)});
    }

    // The item rows already stored, by item number.
    QSet<double> stored;
    params = key;
    params << target << fc::FirstHeadingRow;
    q = db.query("SELECT DISTINCT nIGDID FROM " + QString(Tables::DBCMAProjectionDtl) +
                     " WHERE cCodeNo=? AND nProjID=? AND cType=? "
                     "AND nIGDID>0 AND nIGDID<?",
                 params);
    while (q.next()) stored.insert(q.value(0).toDouble());

    Transaction tx(db);
    params = key;
    params << target << fc::TradeRows::Total;
    db.exec("DELETE FROM " + QString(Tables::DBCMAProjectionDtl) +
                " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?",
            params);

    QStringList marks;
    QVariantList kept;
    QList<OwnedRow> rows;
    int position = 0;
    for (const Item& item : items) {
        marks << "?";
        kept << item.nIGDID;
        rows.append({item.nIGDID, double(++position), item.name, item.values});
    }
    // A new item row takes all ten values; an existing one keeps the figures of its two actual years.
    FiguresStore(ctx).writeOwnedRows(target, rows, stored, true, 2);

    // Rows of items that are no longer computed go; rows the user added (nIGDID 0) stay.
    bool staleRows = false;
    for (double id : stored)
        if (!kept.contains(id)) staleRows = true;
    if (staleRows) {
        params = key;
        params << target << fc::FirstHeadingRow << kept;
        db.exec("DELETE FROM " + QString(Tables::DBCMAProjectionDtl) +
                    " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID>0 AND "
                    "nIGDID<?" +
                    (marks.isEmpty() ? QString() : " AND nIGDID NOT IN (" + marks.join(',') + ")"),
                params);
    }

    // The total of every row below the headings, whatever wrote it.
    params = key;
    params << fc::TradeRows::Total << target << key << target << fc::FirstHeadingRow;
    db.exec("INSERT INTO " + QString(Tables::DBCMAProjectionDtl) + "(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular," +
                ::YearColumnList() + ",nIncrOrDecrese,nIncrOrDecPer) SELECT ?,?,?,COUNT(*)+1,?,'TOTAL'," +
                YearSumList() + ",'',0 FROM " + QString(Tables::DBCMAProjectionDtl) +
                " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID<?",
            params);

    tx.commit();
}

}  // namespace EngineCalc
