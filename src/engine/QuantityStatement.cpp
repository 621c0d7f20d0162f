/*
 * Builds the quantity statement: for each item and year, opening stock, production, total, sales,
 * closing stock and holding days, written into a work table. GetDetailStatement reads the entered
 * opening, closing and holding quantities, the quantities sold, the items and, for a manufacturer,
 * the production ratios. It keeps only items that have the entries they need.
 * BuildQuantityStatement then works year by year, carrying each year's closing stock into the next
 * year's opening. For manufacturers it runs two consumption passes that turn the outputs'
 * production into the inputs' usage. The rows are inserted in chunks of 500.
 */
#include "engine/QuantityStatement.h"

#include <QHash>
#include <QMap>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/BalanceSheetMath.h"
#include "engine/EngineSql.h"
#include "engine/WorkTables.h"

namespace EngineCalc {

namespace {

// Returns -1 for a name outside the year columns; the builder skips such years.
int YearIndex(const QString& column) {
    for (int i = 0; i < YearValues::Count; ++i)
        if (column == YearColumns[i]) return i;
    return -1;
}

// One consumption pass over the rows of a year: every input item used by an output that has a row
// this year takes as consumption the sum of the outputs' production times the ratio.
void ConsumptionPass(QList<QuantityRow>& rows, const QList<ProductionRatio>& ratios, bool automatic, bool actual,
                     const QHash<double, QString>& itemTypes, bool second) {
    // Maps each item to its index in this year's rows.
    QHash<double, int> rowOf;
    for (int i = 0; i < rows.size(); ++i) rowOf.insert(rows[i].nIGDID, i);
    QMap<double, double> consumption;  // by input item
    for (const ProductionRatio& r : ratios) {
        // The first pass uses every InputsPerFinished ratio; the second keeps InputsPerFinished
        // ratios whose output is a finished item and RawPerWip ratios whose output is a WIP item.
        if (!second && r.cType != fc::InputsPerFinished) continue;
        if (second) {
            const QString outType = itemTypes.value(r.output);
            const bool used = (r.cType == fc::InputsPerFinished && outType == fc::FinishedItem) ||
                              (r.cType == fc::RawPerWip && outType == fc::WipItem);
            if (!used) continue;
        }
        // A ratio counts only when both of its items have a row this year.
        if (!rowOf.contains(r.input) || !rowOf.contains(r.output)) continue;
        // An output producing 100 at ratio 0.5 adds 50 to the input's usage; several outputs
        // accumulate.
        consumption[r.input] += rows[rowOf.value(r.output)].nPROD * r.value;
    }
    for (auto it = consumption.begin(); it != consumption.end(); ++it) {
        QuantityRow& row = rows[rowOf.value(it.key())];
        const double used = it.value();
        // The usage replaces the item's sales figure. In projected automatic years the closing
        // stock becomes holding × usage / 360: 36 days and 500 used give 50.
        row.nSALE = used;
        if (automatic && !actual) row.nCSSTK = ServerRound2(row.nHLSTK * used / 360.0);
        row.nTOTAL = used + row.nCSSTK;
        // Production is usage + closing - opening, for example 500+50-30=520. The second pass
        // reads nPROD after the first pass has rewritten it, so derived production feeds the next
        // consumption.
        row.nPROD = used + row.nCSSTK - row.nOPSTK;
    }
}

void SetTotals(QList<QuantityRow>& rows) {
    for (QuantityRow& r : rows) {
        r.nTOTAL = r.nSALE + r.nCSSTK;
        r.nPROD = r.nSALE + r.nCSSTK - r.nOPSTK;
    }
}

}  // namespace

QList<QuantityRow> BuildQuantityStatement(const QList<QuantityItem>& items, const QList<ProductionRatio>& ratios,
                                          const QStringList& years, bool automatic, bool manufacturer) {
    QHash<double, QString> itemTypes;
    // Types are stored upper-cased for the second pass's comparisons with item codes.
    for (const QuantityItem& item : items) itemTypes.insert(item.nIGDID, item.cType.toUpper());

    QList<QuantityRow> all;
    QList<QuantityRow> previous;
    for (const QString& year : years) {
        const int y = YearIndex(year);
        if (y < 0) continue;
        // "nActual1" minus its last character is "nActual", so it is an actual year; "nProjected3"
        // is not.
        const bool actual = year.left(year.size() - 1) == "nActual";
        QList<QuantityRow> rows;
        for (const QuantityItem& item : items) {
            QuantityRow r;
            r.nIGDID = item.nIGDID;
            r.cType = item.cType;
            r.cYearHead = year;
            r.cParticular = item.cParticular;
            r.nOPSTK = item.opening[y];
            r.nSALE = item.hasSales ? item.sales[y] : 0;
            r.nHLSTK = automatic ? item.holding[y] : 0;
            // The entered closing stock is used in actual years or when not automatic; otherwise
            // it is sales × holding / 360 rounded to 2 places, or 0 without sales.
            if (!automatic || actual)
                r.nCSSTK = item.closing[y];
            else
                r.nCSSTK = item.hasSales ? ServerRound2(item.sales[y] * item.holding[y] / 360.0) : 0;
            rows.append(r);
        }
        // The opening stock of a later year is the closing stock of the year before.
        for (QuantityRow& r : rows)
            for (const QuantityRow& p : previous)
                if (p.nIGDID == r.nIGDID) {
                    r.nOPSTK = p.nCSSTK;
                    break;
                }
        // Totals are set before the passes, because they read each output's nPROD.
        SetTotals(rows);
        if (manufacturer) {
            ConsumptionPass(rows, ratios, automatic, actual, itemTypes, false);
            ConsumptionPass(rows, ratios, automatic, actual, itemTypes, true);
        }
        // Recomputed after the passes; for consumed items this repeats the pass's own arithmetic.
        SetTotals(rows);
        all += rows;
        // The next year opens from these rows' closing stock, derived values included.
        previous = rows;
    }
    return all;
}

void GetDetailStatement(AppContext& ctx, const QString& tableName) {
    const ProgramState& st = ctx.state;
    Database& db = ctx.db;
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    const QStringList years = YearsInUse(st.UnitType, st.ProjectionYears);
    const bool automatic =
        db.scalar("SELECT nQDTLCal FROM " + QString(Tables::DBCMAAdditionalInfo) + " WHERE cCodeNo=? AND nProjID=?",
                  key)
            .toInt() == 1;
    // The nature is compared upper-cased, so its letter case does not matter.
    const bool manufacturer = st.BusinessNature.toUpper() == "MANUFACTURER";

    // The quantities entered per item; the first row of a code counts.
    struct Entered {
        bool opening = false, closing = false, holding = false;
        YearValues o, c, h;
    };
    QHash<double, Entered> entered;
    QSqlQuery q =
        db.query("SELECT UPPER(cType),nIGDID," + ::YearColumnList() + " FROM " + QString(Tables::DBCMAProjectionDtl) +
                     " WHERE cCodeNo=? AND nProjID=? AND cType IN (?,?,?) ORDER BY RecID",
                 QVariantList(key) << fc::OpeningQuantity << fc::ClosingQuantity << fc::ClosingStockDays);
    while (q.next()) {
        Entered& e = entered[q.value(1).toDouble()];
        const QString code = q.value(0).toString();
        // The query selects only the three codes, so anything that is neither opening nor closing
        // is the holding entry.
        bool& seen = code == fc::OpeningQuantity ? e.opening : code == fc::ClosingQuantity ? e.closing : e.holding;
        YearValues& v = code == fc::OpeningQuantity ? e.o : code == fc::ClosingQuantity ? e.c : e.h;
        // Rows come in RecID order, so the first row of each code per item wins.
        if (!seen) v = ReadYearValues(q, 2);
        seen = true;
    }
    QHash<double, YearValues> sales;
    q = db.query("SELECT nIGDID," + ::YearColumnList() + " FROM " + QString(Tables::DBCMADirectExp) +
                     " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY RecID",
                 QVariantList(key) << fc::QuantitySold);
    while (q.next())
        if (!sales.contains(q.value(0).toDouble())) sales.insert(q.value(0).toDouble(), ReadYearValues(q, 1));

    QList<QuantityItem> items;
    q = db.query("SELECT nIGDID,cType,cParticular FROM " + QString(Tables::DBCMAItemGoodsDtl) +
                     " WHERE cCodeNo=? AND nProjID=? "
                     "ORDER BY cType,nIGDID",
                 key);
    while (q.next()) {
        const double id = q.value(0).toDouble();
        const Entered e = entered.value(id);
        // Items lacking an opening or closing entry, or a holding entry in automatic mode, are
        // left out of the statement.
        if (!e.opening || !e.closing || (automatic && !e.holding)) continue;
        QuantityItem item;
        item.nIGDID = id;
        item.cType = q.value(1).toString();
        item.cParticular = q.value(2).toString();
        item.opening = e.o;
        item.closing = e.c;
        item.holding = e.h;
        item.hasSales = sales.contains(id);
        // An item without sales gets default YearValues, and hasSales keeps its sales at 0 in the
        // builder.
        item.sales = sales.value(id);
        items.append(item);
    }

    QList<ProductionRatio> ratios;
    if (manufacturer) {
        q = db.query("SELECT UPPER(cType),nIGDIDr,nIGDIDc,nValue FROM " + QString(Tables::DBCMAProductRatio) +
                         " WHERE cCodeNo=? AND "
                         "nProjID=? AND cType IN (?,?) ORDER BY cType,nIGDIDr,nIGDIDc",
                     QVariantList(key) << fc::InputsPerFinished << fc::RawPerWip);

        while (q.next())
            ratios.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    }

    const QList<QuantityRow> rows = BuildQuantityStatement(items, ratios, years, automatic, manufacturer);

    const QString t = WorkTableIdentifier(tableName);
    // The work table is emptied before the new rows go in.
    WorkTables::MakeEmpty(db, tableName, QuantityTableLayout);
    // Each chunk binds at most 5000 values; 1200 rows are inserted as 500, 500 and 200.
    const int chunk = 500;
    for (int start = 0; start < rows.size(); start += chunk) {
        QStringList tuples;
        QVariantList params;
        for (int i = start; i < rows.size() && i < start + chunk; ++i) {
            const QuantityRow& r = rows[i];
            tuples << "(?,?,?,?,?,?,?,?,?,?)";
            params << r.nIGDID << r.cType << r.cYearHead << r.cParticular << r.nOPSTK << r.nPROD << r.nTOTAL << r.nSALE
                   << r.nCSSTK << r.nHLSTK;
        }
        db.exec("INSERT INTO " + t +
                    "(nIGDID,cType,cYearHead,cParticular,nOPSTK,nPROD,nTOTAL,nSALE,nCSSTK,nHLSTK) VALUES " +
                    tuples.join(','),
                params);
    }
}

}  // namespace EngineCalc
