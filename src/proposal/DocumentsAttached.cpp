/*
 * Loads, saves and deletes the lines of documents attached to the current project, shown as a
 * hidden RecID, a serial and a particular. LoadDocuments fills the grid from the table.
 * SaveDocuments and DeleteDocument hand the grid to NumberedRowGrid with callbacks holding this
 * table's SQL, each keyed by the current client code and project id.
 */
#include "proposal/DocumentsAttached.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/NumberedRowGrid.h"
#include "grid/BoundText.h"

namespace {
QString table() { return Database::quoteIdentifier(Tables::DBCMADocAttached); }
}  // namespace

DocumentsAttached::DocumentsAttached(AppContext& ctx) : ctx_(ctx) {}

void DocumentsAttached::LoadDocuments(FlexGridModel& g) {
    g.Clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setCols(3);
    // The heading row plus a blank entry row 1. Each record fills the current last row and pushes
    // the blank down: two records take rows 1 and 2 and leave row 3 blank.
    g.setRows(2);
    g.setTextMatrix(0, 0, "RecID");
    g.setTextMatrix(0, 1, "S.No");
    g.setTextMatrix(0, 2, "PARTICULAR");
    QSqlQuery q = ctx_.db.query("SELECT RecID, cParticular FROM " + table() + " WHERE cCodeNo=? And nProjID=?",
                                ProjectKey::Current(ctx_.state).params());
    int k = 0;
    while (q.next()) {
        ++k;
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(k, 0, QString::number(q.value(0).toLongLong()));
        // Serials are counted afresh on each load, in the order the query returns rows; the query
        // has no ORDER BY.
        g.setTextMatrix(k, 1, QString::number(k));
        g.setTextMatrix(k, 2, q.value(1).toString());
    }
    g.setColWidth(0, 0);
    g.setColHidden(0, true);
    g.setColWidth(1, 600);
    g.setColWidth(2, 8000);
}

bool DocumentsAttached::SaveDocuments(FlexGridModel& g) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    NumberedRowGrid::Save save;
    // No firstRow is set, so the save uses the default of NumberedRowGrid::Save.
    save.textLimits = TextLimits();
    save.lockFirst = [&] { RequireCurrentProject(ctx_.db, ctx_.state); };
    save.maxStored = [&] {
        // The highest RecID of the project, or 0 when it has no documents.
        return db
            .scalar("SELECT ifnull(MAX(RecID),0) As MaxRec FROM " + table() + " WHERE cCodeNo=? And nProjID=?",
                    {code, project})
            .toLongLong();
    };
    save.update = [&](int r, qint64 id) {
        // Only the particular in column 2 is stored; the serial in column 1 is not.
        return db.exec("UPDATE " + table() + " SET cParticular=? WHERE cCodeNo=? And nProjID=? And RecID=?",
                       {BoundText(g, r, 2), code, project, id});
    };
    save.insert = [&](int r, qint64 id) {
        return db.exec("INSERT INTO " + table() + " (cCodeNo, nProjID, RecID, cParticular) VALUES (?, ?, ?, ?)",
                       {code, project, id, BoundText(g, r, 2)});
    };
    const auto out = NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
    if (out.matched) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    return out.matched;
}

bool DocumentsAttached::DeleteDocument(FlexGridModel& g, const GridCursor& cursor, int keyCode) {
    NumberedRowGrid::Delete del;
    del.question = "Are you sure you want to DELETE this record";
    del.deleteSaved = [&](qint64 id) {
        ctx_.db.exec("DELETE FROM " + table() + " WHERE cCodeNo=? And nProjID=? And RecID=?",
                     ProjectKey::Current(ctx_.state).params() + QVariantList{id});
    };
    const auto r = NumberedRowGrid::DeleteRow(ctx_.db, g, cursor, keyCode, *ctx_.prompt, del);
    return r == NumberedRowGrid::Deleted::Unsaved || r == NumberedRowGrid::Deleted::Saved;
}
