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

namespace {

// True when `stored` is `computed` as some amount format holds it (every digit, or 0 to 8 decimals).
bool ComputedAtSomePrecision(double stored, double computed) {
    if (stored == StoredAmount(computed)) return true;
    for (int decimals = 0; decimals <= 8; ++decimals)
        if (stored == StoredAmount(HeldAmount(computed, decimals))) return true;
    return false;
}

}  // namespace

void CalcSundryCrDr(AppContext& ctx, const QString& vSNDRY) {
    const bool creditors = vSNDRY == "CR";
    const QString option = creditors ? "nSunCr" : "nSunDr";
    const QString holding = creditors ? fc::CreditorDays : fc::DebtorDays;
    const QString amount = creditors ? fc::Purchases : fc::Sales;
    const QString target = creditors ? fc::SundryCreditors : fc::SundryDebtors;
    Database& db = ctx.db;
    const QVariantList key = ProjectKey::Current(ctx.state).params();

    // One reading, told apart by its first column: 0 the project's choice (without a settings row it has not
    // chosen computed figures and the entered rows stay), 1 the items that have both a holding period and an
    // amount row, in ascending item number, 2 the rows of the schedule as stored, 3 the total row that the end
    // of this run would insert over the item rows as they stand.
    struct Stored : StoredFigureRow {
        double nIGDID = 0;
    };
    QStringList values;
    for (const char* c : YearColumns) values << QString("IFNULL(ROUND(A.%1*H.%1/360,2),0)").arg(c);
    const QString zeros = QStringList(YearValues::Count, "0").join(',');
    const QString figures = Tables::DBCMAProjectionDtl;
    QVariantList params = key;
    params << key << holding << amount << fc::FirstHeadingRow;
    params << key << target;
    params << key << target << fc::FirstHeadingRow;
    QSqlQuery q = db.query(
        "SELECT 0," + option + ",0,0,''," + zeros + ",'',0 FROM " + QString(Tables::DBCMAAdditionalInfo) +
            " WHERE cCodeNo=? AND nProjID=? UNION ALL SELECT 1,H.nIGDID,H.RecID,A.RecID,A.cParticular," +
            values.join(',') + ",'',0 FROM " + figures + " H JOIN " + QString(Tables::DBCMADirectExp) +
            " A ON A.cCodeNo=H.cCodeNo AND A.nProjID=H.nProjID AND A.nIGDID=H.nIGDID"
            " WHERE H.cCodeNo=? AND H.nProjID=? AND H.cType=? AND A.cType=? AND H.nIGDID>0 AND H.nIGDID<?"
            " UNION ALL SELECT 2,nIGDID,RecID,0,cParticular," +
            ::YearColumnList() + ",nIncrOrDecrese,nIncrOrDecPer FROM " + figures +
            " WHERE cCodeNo=? AND nProjID=? AND cType=? UNION ALL SELECT 3,0,COUNT(*)+1,0,'TOTAL'," + YearSumList() +
            ",'',0 FROM " + figures + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID<? ORDER BY 1,2,3,4",
        params);
    struct Item {
        double nIGDID;
        QString name;
        YearValues values;
        YearValues computed;  // as the server rounds them, before the amount format holds them
    };
    bool computed = false;
    QList<Item> items;
    QList<Stored> rowsNow;
    Stored totalNow{};
    while (q.next()) {
        const int part = q.value(0).toInt();
        if (part == 0) {
            computed = q.value(1).toInt() == 1;
            continue;
        }
        if (part == 1) {
            const double id = q.value(1).toDouble();
            if (!items.isEmpty() && items.last().nIGDID == id) continue;  // one row per item
            // Held as the amount format shows them, so that the total is the sum of the shown items.
            const YearValues rounded = ReadYearValues(q, 5);
            items.append({id, q.value(4).toString(), HeldAmounts(rounded, ctx.state.AmountFormat), rounded});
            continue;
        }
        const Stored r{{q.value(2).toDouble(), q.value(4).toString(), q.value(5 + YearValues::Count).toString(),
                        q.value(6 + YearValues::Count).toDouble(), ReadYearValues(q, 5)},
                       q.value(1).toDouble()};
        if (part == 3)
            totalNow = r;
        else
            rowsNow.append(r);
    }
    if (!computed) return;

    // The item rows already stored, by item number.
    QSet<double> stored;
    for (const Stored& r : rowsNow)
        if (r.nIGDID > 0 && r.nIGDID < fc::FirstHeadingRow) stored.insert(r.nIGDID);

    // An existing item row keeps its two actual years: the user's figures. Those the engine computed when it
    // inserted the row, at the precision of the amount format of that time, follow the format in use (a fresh
    // row would take them so); a figure that is no such rounding of the computed one was typed and stays.
    QList<std::pair<double, YearValues>> actualYears;
    for (const Item& item : items) {
        for (const Stored& r : rowsNow) {
            if (r.nIGDID != item.nIGDID) continue;
            YearValues v = r.values;
            bool follows = false;
            for (int y = 0; y < 2; ++y) {
                if (v[y] == StoredAmount(item.values[y]) || !ComputedAtSomePrecision(v[y], item.computed[y])) continue;
                v[y] = item.values[y];
                follows = true;
            }
            if (follows) actualYears.append({item.nIGDID, v});
        }
    }

    // Nothing is written when every item row and the total stand as this run would leave them: each
    // computed item stored with its name and amounts (the actual years are the user's), no other item row,
    // and one total row as the insert below would make it.
    {
        QSet<double> computedIds;
        for (const Item& item : items) computedIds.insert(item.nIGDID);
        bool unchanged = true;
        int totals = 0;
        for (const Stored& r : rowsNow) {
            if (r.nIGDID == fc::TradeRows::Total) {
                ++totals;
                unchanged = unchanged && r.RecID == totalNow.RecID && r.cParticular == totalNow.cParticular &&
                            UnmarkedForSensitivity(r.nIncrOrDecrese, r.nIncrOrDecPer) &&
                            SameStoredAmounts(r.values, totalNow.values);
            } else if (r.nIGDID > 0 && r.nIGDID < fc::FirstHeadingRow) {
                unchanged = unchanged && computedIds.contains(r.nIGDID);
            }
        }
        for (const Item& item : items) {
            bool found = false;
            for (const Stored& r : rowsNow) {
                if (r.nIGDID != item.nIGDID) continue;
                found = true;
                unchanged = unchanged && r.cParticular == item.name && StoredAsIs(r.values, item.values, 2);
            }
            unchanged = unchanged && found;
        }
        if (unchanged && totals == 1 && actualYears.isEmpty()) return;
    }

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
    for (const auto& [id, v] : actualYears)
        db.exec("UPDATE " + QString(Tables::DBCMAProjectionDtl) + " SET " + QString(YearColumns[0]) + "=?," +
                    YearColumns[1] + "=? WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?",
                QVariantList{StoredAmount(v[0]), StoredAmount(v[1])} + key + QVariantList{target, id});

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
