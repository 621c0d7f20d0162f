/*
 * Loads, lays out, saves and deletes the rows of two grids: a list of items of goods filtered by a
 * kind code, and the partner list with ten yearly profit-share columns. LoadGridRows picks the
 * layout by mode. Items get three columns under one heading row, and partners get FormatGridS's 13
 * columns under three heading rows. SaveGridRows checks the partner shares first, then saveItems
 * or savePartners fills a NumberedRowGrid::Save with lock, highest-number, update and insert
 * callbacks, and the grid is reloaded. DeleteGridRow builds a NumberedRowGrid::Delete whose
 * callback removes a saved row's dependent rows before the row itself. Every statement is scoped
 * by the current client code and project id.
 */
#include "projects/ItemGoodsGrid.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DerivedRowNotes.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "core/YearValues.h"
#include "engine/FiguresStore.h"
#include "engine/NumberedRowGrid.h"
#include "grid/BoundText.h"
#include "grid/YearGridLayouts.h"

namespace {

// Table names are concatenated into the SQL text, so each one goes through the database's
// identifier quoting.
QString quoted(const char* table) { return Database::quoteIdentifier(table); }

// The ten share columns of the partner grid, in year order.
constexpr int FirstShareCol = 3;
// Columns 3 to 12 are ten columns, one for each entry of YearColumns, so c - FirstShareCol is the
// year index 0 to 9.
constexpr int LastShareCol = 12;

// A label's caption as a heading shows it: "&" marks the label's access key and is no text; "&&" is one "&".
QString withoutAccessKey(const QString& caption) {
    // Traced: "&Finished" gives "Finished", "A&&B" gives "A&B", and a lone trailing "&" is
    // dropped.
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // A final "&" has no character after it to keep, so the loop stops without appending
            // it.
            if (i + 1 >= caption.size()) break;
            // Skips the mark and falls through to append the next character, which is how "&&"
            // keeps exactly one "&".
            ++i;
        }
        out += caption.at(i);
    }
    return out;
}

}  // namespace

ItemGoodsGrid::ItemGoodsGrid(AppContext& ctx) : ctx_(ctx) {}

// Any mode that is not one of the three item codes, the partner code included, gets "Add Partner".
QString ItemGoodsGrid::ModeCaption(const QString& mode, const QString& finishedCaption) {
    if (mode == fc::RawMaterialItem) return "Raw Material";
    if (mode == fc::WipItem) return "Work in Process";
    if (mode == fc::FinishedItem) return withoutAccessKey(finishedCaption);
    return "Add Partner";
}

void ItemGoodsGrid::FormatGridS(FlexGridModel& g, ProgramState& s, int gridWidthTwips) {
    s.ParticularsHeading = "Name of Partner";
    g.Clear(0, 0);
    // With no actual and no projected years there is nothing to lay out. LoadGridRows checks for
    // 13 columns afterwards, so that no partner rows are loaded into an unset layout.
    if (s.UnitType + s.ProjectionYears == 0) return;
    const int cols = 13;
    g.setFixedCols(0);
    g.setCols(cols);
    g.setRows(4);
    g.setFixedRows(3);
    g.setWordWrap(true);
    g.setMergeCells(flexMergeFixedOnly);
    g.setMergeRow(-1, false);
    g.setMergeCol(-1, false);
    // Merging rows 0 and 1 joins equal adjacent captions, so "SHARE OF PROFIT" spans every year
    // and the ACTUAL and PROJECTED YEARS groups each show once.
    g.setMergeRow(0, true);
    g.setMergeRow(1, true);
    g.setMergeCol(2, true);
    g.setMergeCol(3, true);
    g.setMergeCol(12, true);

    g.setTextMatrix(1, 1, "Mode");
    // The name heading is written into all three heading rows so that the merged column 2 shows it
    // once.
    for (int r = 0; r < 3; ++r) g.setTextMatrix(r, 2, s.ParticularsHeading);
    for (int c = FirstShareCol; c <= LastShareCol; ++c) {
        const int index = c - FirstShareCol;
        g.setTextMatrix(0, c, "SHARE OF PROFIT");
        // Year index 0 and 1 are ACTUAL, 2 is ESTIMATED, and 3 to 9 are PROJECTED YEARS.
        g.setTextMatrix(1, c, index < 2 ? "ACTUAL" : index == 2 ? "ESTIMATED" : "PROJECTED YEARS");
        g.setTextMatrix(2, c, YearCaption(s, index));
    }
    g.setCell(flexcpFontBold, 0, 0, 0, cols - 1, true);
    g.setCell(flexcpFontSize, 0, 0, 0, cols - 1, 9.0);
    g.setCell(flexcpAlignment, 0, 0, 1, cols - 1, 4);

    // Column 3 is shown only when UnitType is at least 1, column 4 only when it is 2, column 5
    // always, and a column from 6 on only while c - 5 is at most ProjectionYears. With UnitType 1
    // and ProjectionYears 3, columns 3, 5, 6, 7 and 8 are shown.
    auto shown = [&](int c) {
        if (c == 3) return s.UnitType >= 1;
        if (c == 4) return s.UnitType == 2;
        if (c == 5) return true;
        return c - 5 <= s.ProjectionYears;
    };
    int share = 1000;
    if (gridWidthTwips > 0) {
        // The divisor counts the shown year columns (UnitType + 1 + ProjectionYears) plus two for
        // the double-width name column. With 12000 twips, UnitType 1 and ProjectionYears 3: 12000
        // / 7 - 5 = 1709.29, so share is 1709.
        const double w =
            double(gridWidthTwips) / (s.UnitType + s.ProjectionYears + 3) - (9 - s.UnitType - s.ProjectionYears);
        share = int(RoundHalfEven(w, 0));
    }
    // Column 0 holds the stored nPID and column 1 is unused. Both stay in the model with zero
    // width.
    g.setColWidth(0, 0);
    g.setColWidth(1, 0);
    g.setColWidth(2, 2 * share);
    for (int c = FirstShareCol; c <= LastShareCol; ++c) g.setColWidth(c, shown(c) ? share : 0);
}

void ItemGoodsGrid::LoadGridRows(FlexGridModel& g, const QString& mode, int gridWidthTwips) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    g.Clear(0, 0);
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setCols(3);
    // One heading row plus one blank entry row. Each fetched row below adds a row before it is
    // written, so the blank row always stays last.
    g.setRows(2);
    if (!IsPartnerMode(mode)) {
        g.setMergeCells(flexMergeNever);
        g.setTextMatrix(0, 0, "nIGDID");
        g.setTextMatrix(0, 1, "PARTICULARS");
        g.setTextMatrix(0, 2, "UNIT OF MEASUREMENT");
        QSqlQuery q = ctx_.db.query("SELECT nIGDID, cParticular, nUnit FROM " + quoted(Tables::DBCMAItemGoodsDtl) +
                                        " WHERE cCodeNo=? And nProjID=? And cType=? Order by nIGDID",
                                    {code, project, mode});
        // With two stored items the grid ends with four rows: the heading, the two items and the
        // blank entry row.
        int r = 1;
        while (q.next()) {
            g.setRows(g.Rows() + 1);
            g.setTextMatrix(r, 0, QString::number(q.value(0).toLongLong()));
            g.setTextMatrix(r, 1, q.value(1).toString());
            g.setTextMatrix(r, 2, q.value(2).toString());
            ++r;
        }
        // Column 0 keeps nIGDID for the save and delete callbacks, but is hidden.
        g.setColWidth(0, 0);
        g.setColWidth(1, 7500);
        g.setColWidth(2, 2500);
        return;
    }
    FormatGridS(g, ctx_.state, gridWidthTwips);
    // FormatGridS returns early for a project without years, and this check stops the partner load
    // in that case.
    if (g.Cols() != 13) return;
    QSqlQuery q = ctx_.db.query(
        "SELECT * FROM " + quoted(Tables::DBCMAPartnerDtl) + " WHERE cCodeNo=? And nProjID=? Order by nPID",
        {code, project});
    // Row 3 is the first row under the three heading rows that FormatGridS fixes.
    int r = 3;
    while (q.next()) {
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(r, 0, QString::number(q.value("nPID").toLongLong()));
        g.setTextMatrix(r, 2, q.value("cName").toString());
        for (int k = 0; k < 10; ++k)
            g.setTextMatrix(r, FirstShareCol + k, NumberText15(q.value(YearColumns[k]).toDouble()));
        ++r;
    }
}

bool ItemGoodsGrid::ShareColumnIsValid(const FlexGridModel& g, int col, int unitType) {
    if (col < FirstShareCol) return false;
    // These are the actual-year columns that FormatGridS hides for this UnitType, so they pass
    // without a total. Hidden projected years are still checked, because CopyShareRight fills
    // them.
    if (unitType == 0 && (col == 3 || col == 4)) return true;
    if (unitType == 1 && col == 4) return true;
    double sum = 0;
    // Every row from the first entry row to the end is summed, the trailing entry row included.
    for (int r = 3; r < g.Rows(); ++r) sum += g.ValueMatrix(r, col);
    // Through its 15-digit text, so that a remainder such as 99.99999999999999 counts as 100.
    return QString::number(sum, 'g', 15).toDouble() == 100.0;
}

void ItemGoodsGrid::CopyShareRight(FlexGridModel& g, int row, int col) {
    if (col < FirstShareCol) return;
    const QString text = g.TextMatrix(row, col);
    // Typing 25 into column 5 writes "25" into columns 6 to 12. The Cols() bound keeps a narrower
    // grid from being written past its end.
    for (int c = col + 1; c <= LastShareCol && c < g.Cols(); ++c) g.setTextMatrix(row, c, text);
}

bool ItemGoodsGrid::SaveGridRows(FlexGridModel& g, const QString& mode, int gridWidthTwips) {
    NumberedRowGrid::Outcome out;
    if (IsPartnerMode(mode)) {
        // The first failing column is named by its year caption from heading row 2, and nothing is
        // stored.
        for (int c = FirstShareCol; c <= LastShareCol; ++c) {
            if (!ShareColumnIsValid(g, c, ctx_.state.UnitType)) {
                ctx_.prompt->message("% total Should be equal to 100, Check Column " + g.TextMatrix(2, c),
                                     Prompt::Icon::Critical);
                return false;
            }
        }
        out = savePartners(g);
    } else {
        out = saveItems(g, mode);
    }
    // A refused save returns before the reload, so the user's edits stay in the grid.
    if (out.refused) return false;
    // The reload shows the rows as stored, with the numbers the save gave to new rows.
    LoadGridRows(g, mode, gridWidthTwips);
    if (out.matched) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    return out.matched;
}

NumberedRowGrid::Outcome ItemGoodsGrid::saveItems(FlexGridModel& g, const QString& mode) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    NumberedRowGrid::Save save;
    save.firstRow = 1;
    save.limit = MaxItemNumber;
    save.limitMessage = "An item number cannot be greater than 1000.";
    save.textLimits = TextLimits(mode);
    // Item numbers run over every kind of the project.
    save.lockFirst = [&] { RequireCurrentProject(ctx_.db, ctx_.state); };
    // The highest stored number is not filtered by cType.
    save.maxStored = [&] {
        return db
            .scalar("SELECT ifnull(MAX(nIGDID),0) As MaxRec FROM " + quoted(Tables::DBCMAItemGoodsDtl) +
                        " WHERE cCodeNo=? And nProjID=?",
                    {code, project})
            .toLongLong();
    };
    // The schedule rows and figures are renamed first. The item's own UPDATE comes last, and its
    // result is what the lambda returns.
    save.update = [&](int r, qint64 id) {
        const QString name = BoundText(g, r, 1);
        // The new name follows into every schedule row of the item.
        db.exec("UPDATE " + quoted(Tables::DBCMADirectExp) +
                    " SET cParticular=? WHERE cCodeNo=? And nProjID=? And nIGDID=?",
                {name, code, project, id});
        FiguresStore(ctx_).renameItemRows(double(id), name);
        return db.exec("UPDATE " + quoted(Tables::DBCMAItemGoodsDtl) +
                           " SET cParticular=?, nUnit=? WHERE cCodeNo=? And nProjID=? And cType=? And nIGDID=?",
                       {name, BoundText(g, r, 2), code, project, mode, id});
    };
    // The row is stored under the current mode as its cType, with the number the save procedure
    // passes in as id.
    save.insert = [&](int r, qint64 id) {
        return db.exec("INSERT INTO " + quoted(Tables::DBCMAItemGoodsDtl) +
                           " (cCodeNo, nProjID, nIGDID, cType, cParticular, nUnit) VALUES (?, ?, ?, ?, ?, ?)",
                       {code, project, id, mode, BoundText(g, r, 1), BoundText(g, r, 2)});
    };
    return NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
}

NumberedRowGrid::Outcome ItemGoodsGrid::savePartners(FlexGridModel& g) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    const QString table = quoted(Tables::DBCMAPartnerDtl);
    QStringList assignments;
    // The "column=?" pairs follow YearColumns order, which is the order shares() reads columns 3
    // to 12, so each value binds to its own year.
    for (const char* c : YearColumns) assignments << QString(c) + "=?";
    NumberedRowGrid::Save save;
    // No number limit is set for partners, unlike items.
    save.firstRow = 3;
    save.textLimits = TextLimits(win::Partners);
    save.lockFirst = [&] { RequireCurrentProject(ctx_.db, ctx_.state); };
    save.maxStored = [&] {
        return db
            .scalar("SELECT ifnull(MAX(nPID),0) As MaxRec FROM " + table + " WHERE cCodeNo=? And nProjID=?",
                    {code, project})
            .toLongLong();
    };
    auto shares = [&](int r) {
        QVariantList v;
        for (int c = FirstShareCol; c <= LastShareCol; ++c) v << g.ValueMatrix(r, c);
        return v;
    };
    save.update = [&](int r, qint64 id) {
        QVariantList params{BoundText(g, r, 2)};
        params << shares(r) << code << project << id;
        // Parameters bind in the SQL's order: cName, the ten shares, then code, project and nPID
        // for the WHERE clause.
        return db.exec(
            "UPDATE " + table + " SET cName=?, " + assignments.join(", ") + " WHERE cCodeNo=? And nProjID=? And nPID=?",
            params);
    };
    save.insert = [&](int r, qint64 id) {
        QVariantList params{code, project, id, BoundText(g, r, 2)};
        params << shares(r);
        QStringList cols;
        for (const char* c : YearColumns) cols << c;
        // nShareProfit is written as a literal 0. The 14 placeholders take code, project, nPID,
        // cName and the ten shares.
        return db.exec("INSERT INTO " + table + " (cCodeNo, nProjID, nPID, cName, nShareProfit, " + cols.join(", ") +
                           ") VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       params);
    };
    return NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
}

bool ItemGoodsGrid::DeleteGridRow(FlexGridModel& g, const GridCursor& cursor, const QString& mode, int keyCode) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    NumberedRowGrid::Delete del;
    del.firstRow = FirstRow(mode);
    if (IsPartnerMode(mode)) {
        del.question = "Are you sure you want to DELETE this Record";
        // The partner's capital-account rows are deleted before the partner row, under the project
        // check that runs first.
        del.deleteSaved = [&](qint64 id) {
            RequireCurrentProject(db, ctx_.state);
            db.exec("DELETE FROM " + quoted(Tables::DBCMAProjPartnerDtl) + " WHERE cCodeNo=? And nProjID=? And nPID=?",
                    {code, project, id});
            db.exec("DELETE FROM " + quoted(Tables::DBCMAPartnerDtl) + " WHERE cCodeNo=? And nProjID=? And nPID=?",
                    {code, project, id});
        };
    } else {
        del.question = "Are you sure you want to DELETE this Record\n\nIt will change all Projection Report";
        del.deleteSaved = [&](qint64 id) {
            RequireCurrentProject(db, ctx_.state);
            // Production-ratio rows go when the item is on either side, nIGDIDr or nIGDIDc.
            db.exec("DELETE FROM " + quoted(Tables::DBCMAProductRatio) +
                        " WHERE cCodeNo=? And nProjID=? And (nIGDIDr=? OR nIGDIDc=?)",
                    {code, project, id, id});
            db.exec("DELETE FROM " + quoted(Tables::DBCMADirectExp) + " WHERE cCodeNo=? And nProjID=? And nIGDID=?",
                    {code, project, id});
            FiguresStore(ctx_).deleteItemRows(double(id));
            db.exec("DELETE FROM " + quoted(Tables::DBCMAItemGoodsDtl) +
                        " WHERE cCodeNo=? And nProjID=? And cType=? And nIGDID=?",
                    {code, project, mode, id});
            // The totals stored with the item's figures follow its deletion in the same transaction, before any
            // statement reads them: the item goes with its derived rows or not at all.
            if (ctx_.refreshDerivedRows) ctx_.refreshDerivedRows(ctx_);
        };
    }
    NumberedRowGrid::Deleted result = NumberedRowGrid::Deleted::Nothing;
    try {
        result = NumberedRowGrid::DeleteRow(db, g, cursor, keyCode, *ctx_.prompt, del);
    } catch (const DbError& e) {
        // The deletion's transaction was rolled back: the row stays, in the grid as stored.
        const QString told = e.serverMessage() + "\n\nNothing was deleted.";
        // The NoAnswerError type is kept so that callers catching it still do. Both branches add
        // the same "Nothing was deleted." note to the server's message.
        if (dynamic_cast<const NoAnswerError*>(&e)) throw NoAnswerError(e.statement(), told);
        throw DbError(e.statement(), told);
    }
    // What the refresh kept as stored is told now that the deletion is stored and the project free again.
    if (result == NumberedRowGrid::Deleted::Saved) TellDerivedRowNotes(ctx_);
    // True only when a row left the grid, whether saved or unsaved. Nothing and any other result
    // give false.
    return result == NumberedRowGrid::Deleted::Unsaved || result == NumberedRowGrid::Deleted::Saved;
}
