#include "engine/StockInHand.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/BalanceSheetMath.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/HeldAmount.h"

namespace EngineCalc {

namespace {

struct StoredRow {
    bool present = false;
    bool nonZero = false;  // any row with the heading number holds an amount
    YearValues values;     // of the first row with the heading number
    // Every row with the heading number as stored, to tell whether writing it again would change it.
    QList<StoredFigureRow> rows;
    // The heading has exactly the one row that the engine would insert.
    bool holdsInserted(const OwnedRow& row) const {
        return rows.size() == 1 && rows[0].isInserted(row.recId, row.caption, row.values);
    }
};

}  // namespace

void UpdateStockInHand(AppContext& ctx) {
    const bool manufacturer = ctx.state.BusinessNature.toUpper() == "MANUFACTURER";
    // One reading: (0) the rows of the closing-stock schedules and of the two stores rows, by source name, each
    // source's line the rows as shown (LineOfRows, as the accounts show the closing stocks), and (1) the rows of
    // the stock schedule as stored, by heading and row number.
    QMap<QString, QList<YearValues>> sourceRows;
    QMap<int, StoredRow> stored;
    QSqlQuery q = ctx.db.query(
        "SELECT 0,UPPER(cType),nIGDID," + ::YearColumnList() + ",0,'','',0 FROM " +
            QString(Tables::DBCMAProjectionDtl) +
            QString(" WHERE cCodeNo=? AND nProjID=? AND (cType IN "
                    "('%1','%2','%3','%4') OR (cType='%5' AND nIGDID IN (%6,%7)))")
                .arg(fc::ClosingRawMaterial, fc::ClosingWip, fc::ClosingFinished, fc::ClosingStock, fc::StoresAndSpares)
                .arg(fc::StoresRows::MfcClosing)
                .arg(fc::StoresRows::OtherClosing) +
            " UNION ALL SELECT 1,'',nIGDID," + ::YearColumnList() +
            ",RecID,cParticular,nIncrOrDecrese,nIncrOrDecPer FROM " + QString(Tables::DBCMAProjectionDtl) +
            " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID>=? ORDER BY 1,3," +
            QString::number(4 + YearValues::Count),
        ProjectKey::Current(ctx.state).params()
            << ProjectKey::Current(ctx.state).params() << fc::StockInHand << fc::FirstHeadingRow);

    // Rows whose heading number is no whole number are found by no update below: they count as changed.
    bool oddRows = false;
    while (q.next()) {
        if (q.value(0).toInt() == 0) {
            QString source = q.value(1).toString();
            if (source == fc::StoresAndSpares) source += QString::number(q.value(2).toInt());
            sourceRows[source] << ReadYearValues(q, 3);
            continue;
        }
        const double heading = q.value(2).toDouble();
        const int id = q.value(2).toInt();
        oddRows = oddRows || heading != id;
        StoredRow& r = stored[id];
        const YearValues v = ReadYearValues(q, 3);
        if (!r.present) r.values = v;
        r.present = true;
        for (int y = 0; y < YearValues::Count; ++y) r.nonZero = r.nonZero || v[y] != 0;
        const int more = 3 + YearValues::Count;
        r.rows.append({q.value(more).toDouble(), q.value(more + 1).toString(), q.value(more + 2).toString(),
                       q.value(more + 3).toDouble(), v});
    }

    QMap<QString, YearValues> sums;
    for (auto it = sourceRows.cbegin(); it != sourceRows.cend(); ++it)
        sums[it.key()] = LineOfRows(it.value(), ctx.state.AmountFormat);

    QSet<double> present;
    for (auto it = stored.begin(); it != stored.end(); ++it) present.insert(it.key());
    QSet<int> layout;
    QList<OwnedRow> computed;  // updated when present, else inserted
    QList<OwnedRow> inserted;  // rows that are inserted in any case
    auto main = [&](int id, int recId, const char* caption, const QString& source) {
        layout.insert(id);
        computed.append({double(id), double(recId), caption, sums.value(source)});
    };
    // A percentage row is entered by the user and created with zeros; its imported row is replaced
    // at every run.
    auto imported = [&](int pctId, int pctRecId, const char* pctCaption, int id, int recId, const char* caption,
                        const QString& source) {
        layout << pctId << id;
        YearValues share;
        if (!stored.value(pctId).present) {
            inserted.append({double(pctId), double(pctRecId), pctCaption, YearValues{}});
        } else {
            const YearValues amount = sums.value(source);
            const YearValues pct = stored.value(pctId).values;
            for (int y = 0; y < YearValues::Count; ++y)
                share[y] = HeldAmount(ImportedShare(amount[y], pct[y]), ctx.state.AmountFormat);
        }
        inserted.append({double(id), double(recId), caption, share});
    };
    auto separator = [&](int id, int recId) {
        layout.insert(id);
        if (!stored.value(id).present) inserted.append({double(id), double(recId), "", YearValues{}});
    };

    namespace row = fc::StockInHandRows;
    if (manufacturer) {
        // The two stores sums are read per closing row of the stores schedule.
        const QString mfcStores = fc::StoresAndSpares + QString::number(fc::StoresRows::MfcClosing);
        const QString otherStores = fc::StoresAndSpares + QString::number(fc::StoresRows::OtherClosing);
        main(row::RawMaterial, 1, "RAW MATERIAL", fc::ClosingRawMaterial);
        imported(row::RawImportedPercent, 2, "% OF RAW MATERIAL (IMPORTED)", row::RawImported, 3,
                 "RAW MATERIAL (IMPORTED)", fc::ClosingRawMaterial);
        separator(row::Separator1, 4);
        main(row::Wip, 5, "WORK IN PROCESS", fc::ClosingWip);
        separator(row::Separator2, 6);
        main(row::Finished, 7, "FINISHED GOODS", fc::ClosingFinished);
        separator(row::Separator3, 8);
        main(row::MfcStores, 9, "STORE AND SPARES(MFC.)", mfcStores);
        imported(row::MfcStoresImportedPercent, 10, "% OF STORES AND SPARES (IMPORTED)", row::MfcStoresImported, 11,
                 "STORES AND SPARES (IMPORTED)", mfcStores);
        separator(row::Separator4, 12);
        main(row::OtherStores, 13, "STORE AND SPARES (OTHERS)", otherStores);
        imported(row::OtherStoresImportedPercent, 14, "% OF STORES AND SPARES (OTHERS IMPORTED)",
                 row::OtherStoresImported, 15, "STORES AND SPARES (OTHERS IMPORTED)", otherStores);
    } else {
        main(row::Finished, 1, "TRADED GOODS", fc::ClosingStock);
    }

    // After a change of business nature the rows of the former layout would still be added into
    // the balance sheet: they are set to 0. The imported percentages are the user's own entries and
    // are never added, so they are kept for a return to the former nature.
    static const QSet<double> enteredPercentages{row::RawImportedPercent, row::MfcStoresImportedPercent,
                                                 row::OtherStoresImportedPercent};
    QVariantList stale;
    QStringList marks;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (layout.contains(it.key()) || !it->nonZero || enteredPercentages.contains(it.key())) continue;
        stale << it.key();
        marks << "?";
    }

    // A schedule that stands as this run would leave it is not written again.
    static const QSet<double> importedRows{row::RawImported, row::MfcStoresImported, row::OtherStoresImported};
    bool unchanged = !oddRows && stale.isEmpty();
    for (const OwnedRow& r : computed) {
        const StoredRow& s = stored.value(int(r.nIGDID));
        unchanged = unchanged && s.present && AllHold(s.rows, r.caption, r.values);
    }
    for (const OwnedRow& r : inserted)
        unchanged = unchanged && manufacturer && importedRows.contains(r.nIGDID) &&
                    stored.value(int(r.nIGDID)).holdsInserted(r);
    if (unchanged) return;

    Transaction tx(ctx.db);
    if (manufacturer) {
        ctx.db.exec("DELETE FROM " + QString(Tables::DBCMAProjectionDtl) +
                        " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID IN (?,?,?)",
                    ProjectKey::Current(ctx.state).params()
                        << fc::StockInHand << row::RawImported << row::MfcStoresImported << row::OtherStoresImported);
    }
    for (const OwnedRow& r : computed)
        if (!present.contains(r.nIGDID)) inserted.append(r);
    QList<OwnedRow> updated;
    for (const OwnedRow& r : computed)
        if (present.contains(r.nIGDID)) updated.append(r);
    FiguresStore(ctx).writeOwnedRows(fc::StockInHand, updated, present, true);
    FiguresStore(ctx).insertOwnedRows(fc::StockInHand, inserted);

    if (!stale.isEmpty()) {
        QStringList sets;
        for (const char* c : YearColumns) sets << QString("%1=0").arg(c);
        ctx.db.exec("UPDATE " + QString(Tables::DBCMAProjectionDtl) + " SET " + sets.join(',') +
                        " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID IN (" + marks.join(',') + ")",
                    ProjectKey::Current(ctx.state).params() << fc::StockInHand << stale);
    }
    tx.commit();
}

}  // namespace EngineCalc
