#include "engine/SundryCrDr.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/HeldAmount.h"

namespace EngineCalc {

namespace {

// A stored row of the schedule, with the item (or heading) number it stands under.
struct Stored : StoredFigureRow {
    double nIGDID = 0;
    YearOrigins origins;
};

// The schedule's rows as stored, in heading then row order.
QList<Stored> readSchedule(AppContext& ctx, const QString& code) {
    QList<Stored> rows;
    for (const FigureRow& r : FiguresStore(ctx).rows(code)) {
        Stored s;
        s.RecID = r.RecID;
        s.cParticular = r.cParticular;
        s.nIncrOrDecrese = r.nIncrOrDecrese;
        s.nIncrOrDecPer = r.nIncrOrDecPer;
        s.values = r.values;
        s.nIGDID = r.nIGDID;
        s.origins = r.origins;
        rows.append(s);
    }
    return rows;
}

void storeTotals(AppContext& ctx, const QString& code, const QList<Stored>& rows) {
    if (rows.isEmpty()) return;
    // The TOTAL is the rows as the schedule shows them, added up.
    QList<YearValues> lines;
    int below = 0;
    QList<const Stored*> totals;
    for (const Stored& r : rows) {
        if (r.nIGDID < fc::FirstHeadingRow) {
            ++below;
            lines << r.values;
        } else if (r.nIGDID == fc::TradeRows::Total) {
            totals.append(&r);
        }
    }
    const YearValues total = StoredAmounts(ShownTotal(lines, {}, ctx.state.AmountFormat));
    FiguresStore store(ctx);
    const bool totalStands =
        totals.size() == 1 && totals[0]->cParticular == "TOTAL" && StoredAsIs(totals[0]->values, total);
    if (!totalStands) {
        if (totals.size() == 1) {
            store.updateRow(code, fc::TradeRows::Total, totals[0]->RecID, "TOTAL", total);
        } else {
            // None, or several left by an older program: one row, numbered after the rows it adds up.
            store.deleteRows(code, fc::TradeRows::Total);
            store.insertOwnedRows(code, {{double(fc::TradeRows::Total), double(below + 1), "TOTAL", total}});
        }
    }
}

// Keeps one row per item of the schedule where older data holds an item twice or more: the row of the lowest
// RecID stays, and each of its years before `storedFrom` (the user's) takes the figure of the last row that
// holds one, the row the window showed. Returns true when it changed a row.
bool MergeRepeatedItemRows(AppContext& ctx, const QString& code, const QList<Stored>& rows, int storedFrom) {
    QMap<double, QList<const Stored*>> byItem;
    for (const Stored& r : rows)
        if (r.nIGDID > 0 && r.nIGDID < fc::FirstHeadingRow) byItem[r.nIGDID].append(&r);
    bool changed = false;
    FiguresStore store(ctx);
    for (auto it = byItem.cbegin(); it != byItem.cend(); ++it) {
        QList<const Stored*> same = it.value();
        if (same.size() < 2) continue;
        std::sort(same.begin(), same.end(), [](const Stored* a, const Stored* b) { return a->RecID < b->RecID; });
        const Stored* kept = same.first();
        YearValues values = kept->values;
        YearOrigins origins = kept->origins;
        for (int y = 0; y < storedFrom; ++y)
            for (auto r = same.crbegin(); r != same.crend(); ++r)
                if ((*r)->values[y] != 0) {
                    values[y] = (*r)->values[y];
                    origins[y] = (*r)->origins[y];
                    break;
                }
        for (int i = 1; i < same.size(); ++i) store.deleteRow(code, it.key(), same[i]->RecID);
        // The years the user's kept their origin with their figure; the later ones are the engine's.
        for (int y = storedFrom; y < YearValues::Count; ++y) origins[y] = FigureOrigin::Placed;
        store.updateRow(code, it.key(), kept->RecID, kept->cParticular, values, 0, origins);
        changed = true;
    }
    return changed;
}

}  // namespace

void StoreSundryTotals(AppContext& ctx, const QString& code) {
    storeTotals(ctx, code, readSchedule(ctx, code));
    // The overseas amount follows the total through its percentage (shown at two decimals), as the window works
    // it out when it shows the schedule: total as shown x percentage / 100, rounded to 2 decimals, as shown.
    const QList<Stored> rows = readSchedule(ctx, code);
    const QString format = ctx.state.AmountFormat;
    YearValues total, percent;
    QList<const Stored*> overseas;
    for (const Stored& r : rows) {
        if (r.nIGDID == fc::TradeRows::Total) total = r.values;
        if (r.nIGDID == fc::TradeRows::OverseasPercent) percent = r.values;
        if (r.nIGDID == fc::TradeRows::Overseas) overseas.append(&r);
    }
    if (overseas.isEmpty()) return;
    YearValues amount;
    for (int y = 0; y < YearValues::Count; ++y)
        amount[y] = HeldAmount(RoundHalfUp(HeldAmount(total[y], format) * HeldAmount(percent[y], 2) / 100, 2), format);
    amount = StoredAmounts(amount);
    FiguresStore store(ctx);
    for (const Stored* r : overseas)
        if (!StoredAsIs(r->values, amount))
            store.updateRow(code, fc::TradeRows::Overseas, r->RecID, r->cParticular, amount);
}

bool CalcSundryCrDr(AppContext& ctx, const QString& vSNDRY) {
    const bool creditors = vSNDRY == "CR";
    const QString option = creditors ? DerivedRows::CreditorsFromDaysFlag : DerivedRows::DebtorsFromDaysFlag;
    const QString holding = creditors ? fc::CreditorDays : fc::DebtorDays;
    const QString amount = creditors ? fc::Purchases : fc::Sales;
    const QString target = creditors ? fc::SundryCreditors : fc::SundryDebtors;
    Database& db = ctx.db;
    const QVariantList key = ProjectKey::Current(ctx.state).params();

    // One reading, told apart by its first column: 0 the project's choice (without a settings row it has not
    // chosen computed figures and the entered rows stay), 1 the items that have both a holding period and an
    // amount row, in ascending item number, 2 the rows of the schedule as stored. A holding-period row without a
    // day in any year is no holding period: the window stores an item left blank that way, and the item is left
    // out like one without a row.
    QStringList values, days;
    for (const char* c : YearColumns) {
        values << QString("IFNULL(ROUND(A.%1*H.%1/360,2),0)").arg(c);
        days << QString("IFNULL(H.%1,0)<>0").arg(c);
    }
    const QString zeros = QStringList(YearValues::Count, "0").join(',');
    const QString figures = Tables::DBCMAProjectionDtl;
    QVariantList params = key;
    params << key << holding << amount << fc::FirstHeadingRow;
    params << key << target;
    QSqlQuery q = db.query(
        "SELECT 0," + option + ",0,0,''," + zeros + ",'',0 FROM " + QString(Tables::DBCMAAdditionalInfo) +
            " WHERE cCodeNo=? AND nProjID=? UNION ALL SELECT 1,H.nIGDID,H.RecID,A.RecID,A.cParticular," +
            values.join(',') + ",'',0 FROM " + figures + " H JOIN " + QString(Tables::DBCMADirectExp) +
            " A ON A.cCodeNo=H.cCodeNo AND A.nProjID=H.nProjID AND A.nIGDID=H.nIGDID"
            " WHERE H.cCodeNo=? AND H.nProjID=? AND H.cType=? AND A.cType=? AND H.nIGDID>0 AND H.nIGDID<? AND (" +
            days.join(" OR ") +
            ")"
            " UNION ALL SELECT 2,nIGDID,RecID,0,cParticular," +
            ::YearColumnList() + ",nIncrOrDecrese,nIncrOrDecPer FROM " + figures +
            " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY 1,2,3,4",
        params);
    struct Item {
        double nIGDID;
        QString name;
        YearValues values;
    };
    bool computed = false;
    QList<Item> items;
    QList<Stored> rowsNow;
    while (q.next()) {
        const int part = q.value(0).toInt();
        if (part == 0) {
            computed = q.value(1).toInt() == 1;
            continue;
        }
        if (part == 1) {
            const double id = q.value(1).toDouble();
            if (!items.isEmpty() && items.last().nIGDID == id) continue;  // one row per item
            items.append({id, q.value(4).toString(), ReadYearValues(q, 5)});
            continue;
        }
        Stored r;
        r.RecID = q.value(2).toDouble();
        r.cParticular = q.value(4).toString();
        r.nIncrOrDecrese = q.value(5 + YearValues::Count).toString();
        r.nIncrOrDecPer = q.value(6 + YearValues::Count).toDouble();
        r.values = ReadYearValues(q, 5);
        r.nIGDID = q.value(1).toDouble();
        rowsNow.append(r);
    }
    if (!computed) return false;

    // Which years the engine writes into an item row: all ten into a row it inserts, the estimated and projected
    // years into a stored one. The two actual years of a stored row stay as they are, whatever their figure: written
    // once (typed, or computed when the row was inserted), they never follow a later computation or format.
    const DerivedRows::Entry* entry = DerivedRows::EntryFor(target, 1);  // any item row
    const int firstShown = DerivedRows::FirstShownYear(ctx.state.UnitType);
    const int storedFrom = entry ? DerivedRows::FirstWrittenYear(*entry, true, firstShown) : 2;
    // The years written at every computation are held as the amount format shows them, so that the total is the sum
    // of the shown items; the actual years a new row takes are the figures as the server rounds them, whatever the
    // format of the day, so that the same typed figures give the same row whatever formats the project went through.
    for (Item& item : items) {
        const YearValues held = HeldAmounts(item.values, ctx.state.AmountFormat);
        for (int y = storedFrom; y < YearValues::Count; ++y) item.values[y] = held[y];
    }

    Transaction tx(db);
    // A schedule that holds an item twice (stored by an older program beside the engine's own row) keeps one
    // row per item: the first one, with the actual years the window showed (its last row) unless those are
    // empty, where the other row's figures stand.
    if (MergeRepeatedItemRows(ctx, target, rowsNow, storedFrom)) rowsNow = readSchedule(ctx, target);

    // The item rows already stored, by item number.
    QSet<double> stored;
    for (const Stored& r : rowsNow)
        if (r.nIGDID > 0 && r.nIGDID < fc::FirstHeadingRow) stored.insert(r.nIGDID);

    // The item rows are written only when one would change. An item left out of the computation (no holding
    // period or no amount row) keeps its row as it stands, and rows of the user's own (nIGDID 0) are never touched.
    bool unchanged = true;
    for (const Item& item : items) {
        bool found = false;
        for (const Stored& r : rowsNow) {
            if (r.nIGDID != item.nIGDID) continue;
            found = true;
            unchanged = unchanged && r.cParticular == item.name && StoredAsIs(r.values, item.values, storedFrom);
        }
        unchanged = unchanged && found;
    }
    if (!unchanged) {
        QList<OwnedRow> rows;
        int position = 0;
        for (const Item& item : items) rows.append({item.nIGDID, double(++position), item.name, item.values});
        // A new item row takes all ten values; an existing one keeps the figures of its two actual years.
        FiguresStore(ctx).writeOwnedRows(target, rows, stored, true, storedFrom);
        rowsNow = readSchedule(ctx, target);
    }
    // The total of every row below the headings, whatever wrote it, with the overseas amount.
    storeTotals(ctx, target, rowsNow);
    tx.commit();
    return true;
}

}  // namespace EngineCalc
