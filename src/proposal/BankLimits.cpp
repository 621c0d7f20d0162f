/*
 * Builds, saves and deletes the current project's bank limit rows in an eight-column grid whose
 * rows 0 to 2 are headings: row 0 holds the captions, row 1 holds MINIMUM, MAXIMUM and the balance
 * date, and row 2 holds the column numbers, with limits from row 3 on. SetupLimitGrid fills the
 * grid from the table. SaveLimitRows and DeleteLimitRow hand the grid to NumberedRowGrid with
 * callbacks that hold this table's SQL. DeleteCurrentRow deletes by RecID and then rebuilds
 * through SetupLimitGrid. Every statement is keyed by the current client code and project id.
 */
#include "proposal/BankLimits.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/NumberedRowGrid.h"
#include "grid/BoundText.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

namespace {
QString table() { return Database::quoteIdentifier(Tables::DBCMALimitBank); }
// The stored columns behind grid columns 3 to 7, in that order; the load, the update and the
// insert all follow this order.
const char* const Amounts[5] = {"nExistLimit", "nBalMin", "nBalMax", "nBalanceOS", "nLimitRequest"};
}  // namespace

BankLimits::BankLimits(AppContext& ctx) : ctx_(ctx) {}

// Row 1, column 6 lies under the "Balance o/s as on" caption.
void BankLimits::SetBalanceDate(FlexGridModel& g, const QString& date) { g.setTextMatrix(1, 6, date); }

QString BankLimits::SetupLimitGrid(FlexGridModel& g, bool editing) {
    g.Clear();
    g.setMergeCells(flexMergeNever);
    g.setFixedCols(0);
    g.setCols(8);
    g.setRows(editing ? 4 : 3);
    g.setFixedRows(3);
    g.setRowHeight(0, 1000);
    g.setWordWrap(true);
    g.setCell(flexcpFontBold, 0, 0, 0, 7, true);
    g.setCell(flexcpFontSize, 0, 0, 0, 7, 9.0);
    // Column 0 is zero wide when editing, so the RecID it then holds is hidden.
    const int widths[8] = {editing ? 0 : 600, 3165, 1275, 1230, 1230, 1230, 1230, 1230};
    for (int c = 0; c < 8; ++c) g.setColWidth(c, widths[c]);
    const QString utilised = "Extent to which limits were utilized during the last 12 months";
    const QString headings[8] = {editing ? "RecID" : "S.No",
                                 "Name of bank Financial Institution",
                                 "Nature of Facility",
                                 "Existing Limits",
                                 utilised,
                                 utilised,
                                 "Balance o/s as on",
                                 "Limits now requested"};
    for (int c = 0; c < 8; ++c) {
        g.setTextMatrix(0, c, headings[c]);
        g.setTextMatrix(2, c, QString("(%1)").arg(c + 1));
    }
    // Columns 4 and 5 share one caption in row 0; these two words split it.
    g.setTextMatrix(1, 4, "MINIMUM");
    g.setTextMatrix(1, 5, "MAXIMUM");

    QString date;
    QSqlQuery q = ctx_.db.query("SELECT * FROM " + table() + " WHERE cCodeNo=? And nProjID=?",
                                ProjectKey::Current(ctx_.state).params());
    int serial = 0;
    while (q.next()) {
        // Only the first row's cBalDate is shown and returned; the dates of later rows are
        // ignored.
        if (serial == 0) {
            date = q.value("cBalDate").toString();
            SetBalanceDate(g, date);
        }
        ++serial;
        const int r = editing ? g.Rows() - 1 : g.Rows();
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(r, 0, editing ? QString::number(q.value("RecID").toLongLong()) : QString::number(serial));
        g.setTextMatrix(r, 1, q.value("cBankName").toString());
        g.setTextMatrix(r, 2, q.value("cNature").toString());
        // SetStoredFigure gets both the raw value and its AmountFormat text for each amount.
        for (int k = 0; k < 5; ++k)
            SetStoredFigure(g, r, 3 + k, q.value(Amounts[k]).toDouble(),
                            FormatAmount(q.value(Amounts[k]).toDouble(), ctx_.state.AmountFormat));
    }
    g.setCell(flexcpAlignment, 1, 0, 2, 7, 4);
    g.setMergeRow(0, true);
    return date;
}

bool BankLimits::SaveLimitRows(FlexGridModel& g, const QString& date) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    NumberedRowGrid::Save save;
    // Rows 0 to 2 are headings, so the save reads limits from row 3 on.
    save.firstRow = 3;
    save.textLimits = TextLimits();
    save.lockFirst = [&] { RequireCurrentProject(ctx_.db, ctx_.state); };
    // The highest RecID the project holds; ifnull makes it 0 for a project without limits.
    save.maxStored = [&] {
        return db
            .scalar("SELECT ifnull(MAX(RecID),0) As MaxRec FROM " + table() + " WHERE cCodeNo=? And nProjID=?",
                    {code, project})
            .toLongLong();
    };
    auto amounts = [&](int r) {
        QVariantList v;
        for (int c = 3; c <= 7; ++c) v << StoredFigure(g, r, c);
        return v;
    };
    save.update = [&](int r, qint64 id) {
        // Bound in placeholder order: the date, bank and nature, then the five amounts, then the
        // key and RecID. Every row gets the same date from the box.
        QVariantList p{BoundText(date), BoundText(g, r, 1), BoundText(g, r, 2)};
        p << amounts(r) << code << project << id;
        return db.exec("UPDATE " + table() +
                           " SET cBalDate=?, cBankName=?, cNature=?, nExistLimit=?, nBalMin=?, nBalMax=?, "
                           "nBalanceOS=?, nLimitRequest=? WHERE cCodeNo=? And nProjID=? And RecID=?",
                       p);
    };
    save.insert = [&](int r, qint64 id) {
        QVariantList p{code, project, id, BoundText(date), BoundText(g, r, 1), BoundText(g, r, 2)};
        p << amounts(r);
        return db.exec("INSERT INTO " + table() +
                           " (cCodeNo, nProjID, RecID, cBalDate, cBankName, cNature, nExistLimit, nBalMin, nBalMax, "
                           "nBalanceOS, nLimitRequest) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       p);
    };
    const auto out = NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
    if (out.matched) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    return out.matched;
}

bool BankLimits::DeleteLimitRow(FlexGridModel& g, const GridCursor& cursor, int keyCode) {
    NumberedRowGrid::Delete del;
    del.firstRow = 3;
    del.question = "Are you sure you want to DELETE this record";
    del.deleteSaved = [&](qint64 id) {
        ctx_.db.exec("DELETE FROM " + table() + " WHERE cCodeNo=? And nProjID=? And RecID=?",
                     ProjectKey::Current(ctx_.state).params() + QVariantList{id});
    };
    const auto r = NumberedRowGrid::DeleteRow(ctx_.db, g, cursor, keyCode, *ctx_.prompt, del);
    return r == NumberedRowGrid::Deleted::Unsaved || r == NumberedRowGrid::Deleted::Saved;
}

QString BankLimits::DeleteCurrentRow(FlexGridModel& g, int row) {
    if (ctx_.prompt->question("Are You Sure, You Want To Delete The Records", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question) != Prompt::Answer::Yes)
        return QString();
    // Rows 0 to 2 are headings and carry no RecID, so 0 is bound for them.
    const qint64 id = row >= 3 ? NumberedRowGrid::RowId(g, row) : 0;
    ctx_.db.exec("DELETE FROM " + table() + " WHERE cCodeNo=? And nProjID=? And RecID=?",
                 ProjectKey::Current(ctx_.state).params() + QVariantList{id});
    // Rebuilds in editing mode, so the grid again shows RecIDs in column 0 and a blank entry row.
    return BoundText(SetupLimitGrid(g, true));
}
