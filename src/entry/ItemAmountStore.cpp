/*
 * Reads and writes the rows of one upper-cased code (the cType filter) of the current project in
 * the DBCMADirectExp table, mapped onto a grid: RecID in column 0, nIGDID in column 1, particulars
 * in column 2, then the nineteen year columns from the layout's first year column. All loads go
 * through loadRows for the amount, expense and sensitivity layouts. saveRows works on a copy of
 * the grid: it drops rows of items that are gone, adopts record numbers stored meanwhile and has
 * GrowthProjection derive the total rows, then updates or inserts each row in one transaction.
 * After a save, the caller reads the item names it collected through ItemsLeftOut and
 * ItemsAddedElsewhere. The growth-percentage and sensitivity saves update only their own columns,
 * and only in rows that already hold a record number.
 */
#include "entry/ItemAmountStore.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/ItemsOnFile.h"
#include "engine/clsDBCalculation.h"
#include "entry/GrowthProjection.h"
#include "entry/ItemAmountLayout.h"
#include "grid/FormatAmount.h"
#include "grid/GridHelpers.h"
#include "grid/StoredFigure.h"

namespace {

// The nineteen year columns in grid order: the first actual year, then percentage and amount pairs.
const QStringList& YearColumnsWithGrowth() {
    // Built once. Odd indices are growth percentages; the amount at even index k belongs to year
    // k/2, so nEstimated at index 4 is year 2.
    static const QStringList cols = {"nActual1",    "nActual2Per",    "nActual2",    "nEstimatedPer",
                                     "nEstimated",  "nProjected1Per", "nProjected1", "nProjected2Per",
                                     "nProjected2", "nProjected3Per", "nProjected3", "nProjected4Per",
                                     "nProjected4", "nProjected5Per", "nProjected5", "nProjected6Per",
                                     "nProjected6", "nProjected7Per", "nProjected7"};
    return cols;
}

// Text columns are NOT NULL: an empty cell is stored as the empty text.
QString notNull(const QString& text) { return text.isNull() ? QString("") : text; }

// The captions must match exactly. amountFormatOf gives these rows two decimals.
bool isPercentRowCaption(const QString& particulars) {
    return particulars == "% of Export Sales" || particulars == "% of Excise Duty" ||
           particulars == "% of Gross Receipts(Overseas)";
}

}  // namespace

// The code is upper-cased once, so every query and the startsWith('Q') test see one case.
ItemAmountStore::ItemAmountStore(AppContext& ctx, const QString& code, bool expenseLayout)
    : ctx_(ctx), code_(code.toUpper()), expense_(expenseLayout) {}

int ItemAmountStore::LoadAmountRows(FlexGridModel& grid, bool freeRows) const {
    // The expense layout is always loaded as free rows, whatever the caller passes.
    return loadRows(grid, freeRows || expense_, false, nullptr);
}

int ItemAmountStore::LoadExpenseRows(FlexGridModel& grid) const { return loadRows(grid, true, false, nullptr); }

int ItemAmountStore::LoadSensitivityRows(FlexGridModel& grid, bool freeRows, int* lastRow) const {
    return loadRows(grid, freeRows, true, lastRow);
}

// Returns nOptAuto of the first record read, or -1 when none is stored. In free-row mode each
// record is inserted above the blank entry row. In fixed mode each record goes to the grid row
// whose column 1 holds its nIGDID, and records with no such row are passed over.
int ItemAmountStore::loadRows(FlexGridModel& grid, bool freeRows, bool sensitivity, int* lastRow) const {
    QSqlQuery q =
        ctx_.db.query("SELECT RecID,nIGDID,nOptAuto,cParticular,nFixOrVar," + YearColumnsWithGrowth().join(',') +
                          ",nIncrOrDecrese,nIncrOrDecPer,cOrigin FROM " + QString(Tables::DBCMADirectExp) +
                          " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY RecID",
                      ProjectKey::Current(ctx_.state).params() + QVariantList{code_});
    int mode = -1;
    bool cut = false;
    const int f = sensitivity ? SensitivityFirstYearCol : firstYearCol();
    // SELECT indices: 0 to 4 are RecID to nFixOrVar and the 19 year columns are 5 to 23, so 24 is
    // nIncrOrDecrese, 25 is nIncrOrDecPer and 26 is cOrigin.
    const int directionField = 5 + int(YearColumnsWithGrowth().size());
    if (lastRow) *lastRow = -1;
    while (q.next()) {
        if (mode < 0) mode = q.value(2).toInt();
        int row = -1;
        // Reset for each record, so a last record that finds no grid row leaves -1.
        if (lastRow) *lastRow = -1;
        if (freeRows) {
            if (!cut) {
                // The grid is cut back on the first stored record only, so with nothing stored it
                // keeps its laid-out rows.
                grid.setRows(3);
                for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(2, c, QString());
                cut = true;
            }
            // Inserting at the last row pushes the blank entry row down; with rows 0 to 2, the
            // record goes to row 2 and the blank moves to row 3.
            row = grid.Rows() - 1;
            grid.AddItem(QString(), row);
        } else {
            const double item = q.value(1).toDouble();
            // The search starts below the two header rows and skips empty cells. The first match
            // wins, so a second record with the same number overwrites the same row.
            for (int r = 2; r < grid.Rows() && row < 0; ++r)
                if (!grid.TextMatrix(r, 1).isEmpty() && grid.ValueMatrix(r, 1) == item) row = r;
            if (row < 0) continue;
        }
        const QString particulars = q.value(3).toString();
        grid.setTextMatrix(row, 0, NumberText15(q.value(0).toDouble()));
        grid.setTextMatrix(row, 1, NumberText15(q.value(1).toDouble()));
        grid.setTextMatrix(row, 2, particulars);
        if (lastRow) *lastRow = row;
        if (sensitivity) {
            // The sales total, export and excise rows keep their direction and percentage cells
            // empty.
            if (!ItemAmountLayout::IsSensitivitySpecialRow(particulars)) {
                grid.setTextMatrix(row, 3, q.value(directionField).toString());
                grid.setTextMatrix(row, 4, NumberText15(q.value(directionField + 1).toDouble()));
            }
        } else if (expense_) {
            grid.setTextMatrix(row, 3, q.value(4).toString());
        }
        QList<double> years;
        for (int k = 0; k < YearColumnsWithGrowth().size(); ++k) years << q.value(5 + k).toDouble();
        putYears(grid, row, f, years, amountFormatOf(particulars, freeRows, sensitivity),
                 YearOrigins::fromText(q.value(directionField + 2)));
    }
    return mode;
}

// Only fixed amount rows, or sensitivity rows, get the special formats. The Q-code rule comes
// second, so it overrides the two-decimal captions. Free rows and the expense layout keep the
// project's amount format.
QString ItemAmountStore::amountFormatOf(const QString& particulars, bool freeRows, bool sensitivity) const {
    QString amountFormat = ctx_.state.AmountFormat;
    if (!freeRows && (!expense_ || sensitivity)) {
        if (isPercentRowCaption(particulars)) amountFormat = "0.00";
        if (code_.startsWith('Q')) amountFormat.clear();
    }
    return amountFormat;
}

// Stops at the grid's last column, so a narrower grid drops the later years. Rows without known
// origins get the default YearOrigins.
void ItemAmountStore::putYears(FlexGridModel& grid, int row, int firstCol, const QList<double>& years,
                               const QString& amountFormat, const YearOrigins& origins) {
    for (int k = 0; k < years.size() && firstCol + k < grid.Cols(); ++k) {
        const bool percent = k % 2 == 1;
        // A growth percentage has no origin of its own; an amount takes its year's.
        SetStoredFigure(grid, row, firstCol + k, years[k],
                        FormatAmount(years[k], percent ? QString("0.00") : amountFormat),
                        percent ? FigureOrigin::Unknown : origins[k / 2]);
    }
}

// Reads only the amount columns (firstCol, firstCol+2, and so on; for firstCol 3 that is 3, 5, 7).
// Years beyond the grid keep their default origin.
YearOrigins ItemAmountStore::originsOf(const FlexGridModel& grid, int row, int firstCol) {
    YearOrigins origins;
    for (int y = 0; y < YearValues::Count; ++y) {
        const int c = firstCol + 2 * y;
        if (c < grid.Cols()) origins[y] = FigureOriginOf(grid, row, c);
    }
    return origins;
}

bool ItemAmountStore::SaveAmountRows(FlexGridModel& grid, bool freeRows, bool autoMode, bool derivedRowsOnly) {
    return saveRows(grid, freeRows, autoMode, derivedRowsOnly);
}

bool ItemAmountStore::SaveExpenseRows(FlexGridModel& grid, bool autoMode) {
    return saveRows(grid, true, autoMode, false);
}

// Rows arrive in RecID order, so for a repeated nIGDID the later record replaces the earlier in
// `latest`.
QList<ItemAmountStore::StoredItemRow> ItemAmountStore::adoptRowsStoredElsewhere(FlexGridModel& stored, int last,
                                                                                QSet<int>& skipped,
                                                                                const QStringList& itemTypes) {
    // Each fixed row as stored now, as the window loads it: of two rows of one number, the later.
    QHash<double, StoredItemRow> latest;
    QSqlQuery q = ctx_.db.query("SELECT RecID,nIGDID," + YearColumnsWithGrowth().join(',') + " FROM " +
                                    QString(Tables::DBCMADirectExp) +
                                    " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID>0 ORDER BY RecID",
                                ProjectKey::Current(ctx_.state).params() + QVariantList{code_});
    while (q.next()) {
        StoredItemRow row;
        row.recId = q.value(0).toDouble();
        for (int k = 0; k < YearColumnsWithGrowth().size(); ++k) row.years << q.value(2 + k).toDouble();
        latest.insert(q.value(1).toDouble(), row);
    }
    // Row 1 of the grid marks percentage columns with "%". Only amount cells decide whether a row
    // holds figures.
    const auto holdsFigures = [&](const FlexGridModel& g, int r) {
        for (int c = firstYearCol(); c < g.Cols(); ++c)
            if (g.TextMatrix(1, c) != "%" && g.ValueMatrix(r, c) != 0) return true;
        return false;
    };
    QList<double> listed, listedEmpty;
    for (int r = 2; r <= last; ++r) {
        const double number = stored.ValueMatrix(r, 1);
        // Rows already left out, and rows without a positive item number, are neither adopted nor
        // listed.
        if (skipped.contains(r) || number <= 0) continue;
        const auto it = latest.constFind(number);
        if (stored.ValueMatrix(r, 0) == 0 && it != latest.constEnd()) {
            // The window loaded the row before another workstation stored it: the stored row takes what this window
            // holds (one row a number, never a second), except that an item without a figure here leaves the
            // figures stored there as they are, counted with the rows stored elsewhere.
            if (ItemsOnFile::IsItemNumber(number) && !holdsFigures(stored, r)) {
                // The row is skipped and its number is kept in listedEmpty rather than listed.
                // StoredButNotListed therefore returns it, so its stored figures are counted in
                // the totals.
                skipped.insert(r);
                listedEmpty << number;
                for (int c = firstYearCol(); c < stored.Cols(); ++c) stored.setTextMatrix(r, c, QString());
                continue;
            }
            stored.setTextMatrix(r, 0, NumberText15(it->recId));
        }
        // Only item numbers count as listed; heading and derived rows never do.
        if (ItemsOnFile::IsItemNumber(number)) listed << number;
    }
    QList<StoredItemRow> elsewhere;
    for (const ItemsOnFile::Shown& item :
         ItemsOnFile::StoredButNotListed(ctx_, Tables::DBCMADirectExp, code_, listed, itemTypes)) {
        StoredItemRow row = latest.value(item.number);
        row.number = item.number;
        row.name = item.name;
        // Marks items the window did list, so saveRows keeps them out of itemsAddedElsewhere_.
        row.listed = listedEmpty.contains(item.number);
        elsewhere << row;
    }
    return elsewhere;
}

void ItemAmountStore::deriveFromItems(FlexGridModel& stored, const QList<StoredItemRow>& elsewhere,
                                      bool autoMode) const {
    const GrowthProjection::Settings settings =
        GrowthProjection::SettingsFor(ctx_.state, code_, GrowthProjection::Layout::Amounts, autoMode);
    // With nothing stored elsewhere, the total is summed over the grid's own rows.
    if (elsewhere.isEmpty()) {
        GrowthProjection(stored, settings).SumSalesTotal();
        return;
    }
    // The rows of the other items go above the total in a copy, as a load would place them; the total and the
    // rows after it, summed there, come back into the rows the save writes.
    FlexGridModel counted = stored;
    // The rows from the total to the end; with 12 rows and the total at row 9, below is 3.
    const int below = counted.Rows() - GrowthProjection(counted, settings).SalesTotalRow();
    for (const StoredItemRow& row : elsewhere) {
        // Recomputed on each pass, so every added row lands just above the total.
        const int r = counted.Rows() - below;
        counted.AddItem(QString(), r);
        counted.setTextMatrix(r, 1, NumberText15(row.number));
        counted.setTextMatrix(r, 2, row.name);
        putYears(counted, r, firstYearCol(), row.years, amountFormatOf(row.name, false, false));
    }
    // When summing reports failure, the stored copy keeps the grid's own figures in the total
    // rows.
    if (!GrowthProjection(counted, settings).SumSalesTotal()) return;
    // Both grids share the same rows after the total, so they are matched counting from the end; k
    // = 1 is the last row of each.
    for (int k = 1; k <= below; ++k)
        for (int c = firstYearCol(); c < stored.Cols(); ++c)
            SetStoredFigure(stored, stored.Rows() - k, c, StoredFigure(counted, counted.Rows() - k, c),
                            counted.TextMatrix(counted.Rows() - k, c), FigureOriginOf(counted, counted.Rows() - k, c));
}

bool ItemAmountStore::saveRows(FlexGridModel& grid, bool freeRows, bool autoMode, bool derivedRowsOnly) {
    itemsLeftOut_.clear();
    itemsAddedElsewhere_.clear();
    const int f = firstYearCol();
    // The blank entry row of free rows is not stored; a last row that holds what the user typed is.
    int last = grid.Rows() - 1;
    // With five rows and an empty row 4, last becomes 3. A row 4 holding typing is kept.
    if ((freeRows || expense_) && last >= 2 && !LineHoldsTyping(grid, last, f)) --last;
    QStringList numbersBefore;
    // New record numbers are written into the user's grid before commit; this snapshot lets the
    // catch put column 0 back.
    for (int r = 0; r < grid.Rows(); ++r) numbersBefore << grid.TextMatrix(r, 0);
    const QString table = Tables::DBCMADirectExp;
    const QStringList& years = YearColumnsWithGrowth();
    int statements = 0;
    QStringList leftOut;
    QList<StoredItemRow> elsewhere;
    try {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        // What is stored: the grid as shown, less the rows of items deleted on another workstation since the
        // window listed them (read under the project's lock, which a deletion takes too), with the totals and the
        // rows that follow them derived from every item row stored for the code: the window's and those of items
        // another workstation added (or gave a freed number) and saved figures for meanwhile.
        FlexGridModel stored = grid;
        QSet<int> skipped;
        // The checks for gone items and for rows stored elsewhere apply only to the fixed amount
        // layout.
        if (!freeRows && !expense_) {
            QList<ItemsOnFile::Shown> shown;
            for (int r = 2; r <= last; ++r) shown.append({stored.ValueMatrix(r, 1), stored.TextMatrix(r, 2)});
            const QString itemType = ItemAmountLayout::SetCaptions(code_, ctx_.state).itemType;
            const QStringList itemTypes = itemType.isEmpty() ? QStringList() : QStringList{itemType};
            const QList<double> gone = ItemsOnFile::Gone(ctx_, shown, itemTypes);
            for (int r = 2; r <= last && !gone.isEmpty(); ++r) {
                if (!gone.contains(stored.ValueMatrix(r, 1))) continue;
                skipped.insert(r);
                leftOut << stored.TextMatrix(r, 2);
                // Blanking the year cells keeps a gone item out of the derived totals.
                for (int c = f; c < stored.Cols(); ++c) stored.setTextMatrix(r, c, QString());
            }
            elsewhere = adoptRowsStoredElsewhere(stored, last, skipped, itemTypes);
        }
        deriveFromItems(stored, elsewhere, autoMode);
        // Numbering continues from the highest stored RecID of the code, read inside the
        // transaction; with a maximum of 7, the first new row is 8.
        double next =
            ctx_.db
                .scalar("SELECT IFNULL(MAX(RecID),0) FROM " + table + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                        ProjectKey::Current(ctx_.state).params() + QVariantList{code_})
                .toDouble() +
            1;
        for (int r = 2; r <= last; ++r) {
            if (skipped.contains(r)) continue;
            // With derivedRowsOnly, rows whose nIGDID is below fc::FirstHeadingRow (the item rows)
            // are not written.
            if (derivedRowsOnly && stored.ValueMatrix(r, 1) < fc::FirstHeadingRow) continue;
            QVariantList values;
            for (int k = 0; k < years.size(); ++k)
                values << StoredAmount(f + k < stored.Cols() ? StoredFigure(stored, r, f + k) : 0);
            const QVariant origins = originsOf(stored, r, f).stored();
            // Only the expense layout has a Fix/Var column; other layouts store the empty text.
            const QString fixOrVar = notNull(expense_ ? stored.TextMatrix(r, 3) : QString());
            const double recId = stored.ValueMatrix(r, 0);
            if (recId != 0) {
                QStringList sets;
                for (const QString& c : years) sets << c + "=?";
                // nOptAuto is stored as 0 in Auto mode and 1 otherwise.
                QVariantList params{autoMode ? 0 : 1, notNull(stored.TextMatrix(r, 2)), fixOrVar};
                params << values << origins << ctx_.state.CurrentClientCode << ctx_.state.CurrentProjectId << code_
                       << recId;
                ctx_.db.exec("UPDATE " + table + " SET nOptAuto=?,cParticular=?,nFixOrVar=?," + sets.join(',') +
                                 ",cOrigin=? WHERE cCodeNo=? AND nProjID=? AND cType=? AND RecID=?",
                             params);
            } else {
                // The new number goes into the visible grid, so the window's next save updates
                // this row instead of inserting it again.
                grid.setTextMatrix(r, 0, NumberText15(next));
                QVariantList params{ctx_.state.CurrentClientCode,
                                    ctx_.state.CurrentProjectId,
                                    stored.ValueMatrix(r, 1),
                                    next,
                                    code_,
                                    autoMode ? 0 : 1,
                                    notNull(stored.TextMatrix(r, 2)),
                                    fixOrVar};
                params << values << origins;
                ctx_.db.exec("INSERT INTO " + table +
                                 "(cCodeNo,nProjID,nIGDID,RecID,cType,nOptAuto,cParticular,nFixOrVar," +
                                 years.join(',') + ",nIncrOrDecrese,nIncrOrDecPer,cOrigin) VALUES(?,?,?,?,?,?,?,?," +
                                 QStringList(years.size(), "?").join(',') + ",'',0,?)",
                             params);
                ++next;
            }
            // Counts updates and inserts alike; the return value reports whether any row statement
            // ran.
            ++statements;
        }
        tx.commit();
    } catch (...) {
        // Only the rows present in the snapshot are restored; the error is then rethrown to the
        // caller.
        for (int r = 0; r < grid.Rows() && r < numbersBefore.size(); ++r) grid.setTextMatrix(r, 0, numbersBefore[r]);
        throw;
    }
    // Set only after commit, so after a failure both lists stay as cleared at the start.
    itemsLeftOut_ = leftOut;
    for (const StoredItemRow& row : elsewhere)
        if (!row.listed) itemsAddedElsewhere_ << row.name;
    return statements > 0;
}

// Writes only the odd-index columns; for example k = 1 writes nActual2Per from grid column f+1.
void ItemAmountStore::SaveGrowthPercents(const FlexGridModel& grid) {
    const int f = firstYearCol();
    const QStringList& years = YearColumnsWithGrowth();
    QStringList sets;
    for (int k = 1; k < years.size(); k += 2) sets << years[k] + "=?";
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    for (int r = 2; r < grid.Rows(); ++r) {
        const double recId = grid.ValueMatrix(r, 0);
        // Rows never stored have no record to update and are passed over silently.
        if (recId == 0) continue;
        QVariantList params;
        for (int k = 1; k < years.size(); k += 2)
            params << StoredAmount(f + k < grid.Cols() ? StoredFigure(grid, r, f + k) : 0);
        params << ctx_.state.CurrentClientCode << ctx_.state.CurrentProjectId << code_ << recId;
        ctx_.db.exec("UPDATE " + QString(Tables::DBCMADirectExp) + " SET " + sets.join(',') +
                         " WHERE cCodeNo=? AND nProjID=? AND cType=? AND RecID=?",
                     params);
    }
    tx.commit();
}

qint64 ItemAmountStore::SaveSensitivityRows(const FlexGridModel& grid, bool freeRows, QStringList* notStored) {
    // In free-row mode the last grid row is the entry row and is never stored.
    const int last = freeRows ? grid.Rows() - 2 : grid.Rows() - 1;
    qint64 lastCount = -1;
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    for (int r = 2; r <= last; ++r) {
        const QString particulars = grid.TextMatrix(r, 2);
        const bool special = ItemAmountLayout::IsSensitivitySpecialRow(particulars);
        const QString direction = special ? QString("") : notNull(grid.TextMatrix(r, 3));
        const double percent = special ? 0 : grid.ValueMatrix(r, 4);
        const double recId = grid.ValueMatrix(r, 0);
        if (recId == 0) {
            // Only rows stored in the normal view can take a direction; the user hears of those dropped.
            if (notStored && !special && (!direction.isEmpty() || percent != 0)) *notStored << particulars;
            continue;
        }
        // Overwritten on each row, so the return value is the count of the final update only.
        lastCount = ctx_.db.exec("UPDATE " + QString(Tables::DBCMADirectExp) +
                                     " SET nIncrOrDecrese=?,nIncrOrDecPer=? WHERE cCodeNo=? AND nProjID=? AND "
                                     "cType=? AND RecID=?",
                                 {direction, StoredAmount(percent), ctx_.state.CurrentClientCode,
                                  ctx_.state.CurrentProjectId, code_, recId});
    }
    tx.commit();
    return lastCount;
}

// amounts[0] is nEstimated and amounts[1] to amounts[7] are nProjected1 to nProjected7, matching
// SELECT indices 3 to 10.
QList<ItemAmountStore::StoredRow> ItemAmountStore::StoredRows(bool itemsOnly) const {
    QSqlQuery q = ctx_.db.query(
        "SELECT RecID,nIGDID,cParticular,nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,"
        "nProjected6,nProjected7 FROM " +
            QString(Tables::DBCMADirectExp) + " WHERE cCodeNo=? AND nProjID=? AND cType=?" +
            (itemsOnly ? QString(" AND nIGDID<%1").arg(fc::FirstHeadingRow) : QString()) + " ORDER BY RecID",

        ProjectKey::Current(ctx_.state).params() + QVariantList{code_});
    QList<StoredRow> rows;
    while (q.next()) {
        StoredRow r;
        r.RecID = q.value(0).toDouble();
        r.nIGDID = q.value(1).toDouble();
        r.cParticular = q.value(2).toString();
        for (int k = 0; k < 8; ++k) r.amounts[k] = q.value(3 + k).toDouble();
        rows << r;
    }
    return rows;
}

void ItemAmountStore::RecomputePnL(AppContext& ctx) {
    clsDBCalculation engine(ctx);
    // Business nature is compared upper-cased. Anything other than a manufacturer is computed as
    // trading.
    if (ctx.state.BusinessNature.toUpper() == "MANUFACTURER")
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
}

void ItemAmountStore::DeleteRow(double recId) {
    // The current-project check runs inside the transaction, before the delete.
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    ctx_.db.exec(
        "DELETE FROM " + QString(Tables::DBCMADirectExp) + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND RecID=?",
        ProjectKey::Current(ctx_.state).params() + QVariantList{code_, recId});
    tx.commit();
}

// Removes every row of the code for the current project.
void ItemAmountStore::DeleteAll() {
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    ctx_.db.exec("DELETE FROM " + QString(Tables::DBCMADirectExp) + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                 ProjectKey::Current(ctx_.state).params() + QVariantList{code_});
    tx.commit();
}
