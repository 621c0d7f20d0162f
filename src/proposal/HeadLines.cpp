/*
 * SumHeads formats one sum per head and totals the formatted values. ParticularLines loads, saves
 * and deletes particular-and-amount lines for any table keyed by client code, project id and the
 * Layout's extra key columns. where() and keyParams() produce the clause and its bound values in
 * the same order. Save and delete hand the grid to NumberedRowGrid with callbacks holding the SQL.
 */
#include "proposal/HeadLines.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "engine/EngineSql.h"
#include "engine/NumberedRowGrid.h"
#include "grid/BoundText.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

HeadTotals SumHeads(const QStringList& heads, const QString& format,
                    const std::function<double(const QString& head)>& sumOf) {
    HeadTotals t;
    double total = 0;
    for (const QString& head : heads) {
        // If the format showed whole numbers, sums of 10.4 and 10.4 would each show as 10 and
        // total 20, not 21.
        const QString shown = FormatAmount(sumOf(head), format);
        t.heads << shown;
        // The total adds the values as the boxes show them.
        total += CellNumber(shown);
    }
    t.total = FormatAmount(total, format);
    return t;
}

ParticularLines::ParticularLines(AppContext& ctx, Layout layout) : ctx_(ctx), layout_(std::move(layout)) {}

QString ParticularLines::where() const {
    QString w = "cCodeNo=? And nProjID=?";
    // Key columns are appended in Layout order, so {"cType"} gives "cCodeNo=? And nProjID=? And
    // cType=?"; keyValues must follow the same order.
    for (const QString& c : layout_.keyColumns) w += " And " + c + "=?";
    return w;
}

QVariantList ParticularLines::keyParams() const { return ProjectKey::Current(ctx_.state).params() + layout_.keyValues; }

void ParticularLines::Load(FlexGridModel& g) const {
    g.Clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setCols(3);
    g.setRows(2);
    g.setTextMatrix(0, 0, "RecID");
    g.setTextMatrix(0, 1, "PARTICULARS");
    g.setTextMatrix(0, 2, layout_.amountHeading);
    QSqlQuery q = ctx_.db.query("SELECT RecID, cParticular, nValue FROM " + Database::quoteIdentifier(layout_.table) +
                                    " WHERE " + where() + " Order by RecID",
                                keyParams());
    // Row 1 starts as the blank entry row; each record fills the current last row and a new blank
    // row is appended after it.
    int r = 1;
    while (q.next()) {
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(r, 0, QString::number(q.value(0).toLongLong()));
        g.setTextMatrix(r, 1, q.value(1).toString());
        SetStoredFigure(g, r, 2, q.value(2).toDouble(), FormatAmount(q.value(2).toDouble(), ctx_.state.AmountFormat));
        ++r;
    }
    g.setColWidth(0, 0);
    g.setColWidth(1, layout_.particularWidth);
    g.setColWidth(2, layout_.amountWidth);
}

bool ParticularLines::Save(FlexGridModel& g) const {
    Database& db = ctx_.db;
    const QString table = Database::quoteIdentifier(layout_.table);
    const QVariantList key = keyParams();
    NumberedRowGrid::Save save;
    save.textLimits = TextLimits();
    save.lockFirst = [&] { RequireCurrentProject(ctx_.db, ctx_.state); };
    // The highest RecID under the whole key, or 0 when the key has no lines.
    save.maxStored = [&] {
        return db.scalar("SELECT ifnull(MAX(RecID),0) As MaxRec FROM " + table + " WHERE " + where(), key).toLongLong();
    };
    save.update = [&](int r, qint64 id) {
        // Values go in SET order first, then the key, then RecID, matching the placeholders left
        // to right.
        return db.exec("UPDATE " + table + " SET cParticular=?, nValue=? WHERE " + where() + " And RecID=?",
                       QVariantList{BoundText(g, r, 1), StoredFigure(g, r, 2)} + key + QVariantList{id});
    };
    save.insert = [&](int r, qint64 id) {
        QString columns = "cCodeNo, nProjID";
        QString marks = "?, ?";
        // Column names follow the same order as keyParams, so each key value lines up with its
        // column.
        for (const QString& c : layout_.keyColumns) {
            columns += ", " + c;
            marks += ", ?";
        }
        return db.exec(
            "INSERT INTO " + table + " (" + columns + ", RecID, cParticular, nValue) VALUES (" + marks + ", ?, ?, ?)",
            key + QVariantList{id, BoundText(g, r, 1), StoredFigure(g, r, 2)});
    };
    const auto out = NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
    // A refused save returns without reloading, so the grid keeps what was typed.
    if (out.refused) return false;
    // Reloading puts the stored RecIDs of new lines into column 0 before the message is shown.
    Load(g);
    if (out.matched) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    return out.matched;
}

bool ParticularLines::DeleteRow(FlexGridModel& g, const GridCursor& cursor, int keyCode) const {
    NumberedRowGrid::Delete del;
    del.question = "Are you sure you want to DELETE this record";
    del.deleteSaved = [&](qint64 id) {
        ctx_.db.exec("DELETE FROM " + Database::quoteIdentifier(layout_.table) + " WHERE " + where() + " And RecID=?",
                     keyParams() + QVariantList{id});
    };
    const auto r = NumberedRowGrid::DeleteRow(ctx_.db, g, cursor, keyCode, *ctx_.prompt, del);
    return r == NumberedRowGrid::Deleted::Unsaved || r == NumberedRowGrid::Deleted::Saved;
}
