/*
 * Edits the means of finance of the current client and project, split into heads stored in cType.
 * Every query is keyed on the client code and project id held in the shared state, so those must
 * be set before any call. ShowFinanceTotals sums each head and then the whole. LoadFinanceGrid
 * shows one head's rows with their hidden RecID. SaveFinanceRows and DeleteFinanceRow hand the
 * grid to NumberedRowGrid together with SQL callbacks for this table, and a successful save
 * reloads the grid from the database.
 */
#include "clients/FinanceMeans.h"

#include <QSqlQuery>

#include "clients/BoundText.h"
#include "clients/NumberedRowGrid.h"
#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "grid/FormatAmount.h"

namespace {
// The table name is quoted as an identifier each time it is used in SQL.
QString table() { return Database::quoteIdentifier(Tables::DBCMAMeansFinance); }
}  // namespace

FinanceMeans::FinanceMeans(AppContext& ctx) : ctx_(ctx) {}

QString FinanceMeans::HeadCaption(const QString& head) {
    if (head == "PROOWN") return "Details of Promoters Contribution";
    if (head == "LTLOAN") return "Details of Long Terms Loan and Advance";
    if (head == "OTRLON") return "Details of Other Means of Finance";
    // Any head other than the three named ones gets the proposed-loans caption.
    return "Details of Proposed Loans";
}

FinanceMeans::Totals FinanceMeans::ShowFinanceTotals() {
    Totals t;
    double total = 0;
    const QString format = ctx_.state.AmountFormat;
    // t.heads gets one formatted sum per head, in the order Heads() returns them.
    for (const QString& head : Heads()) {
        const double sum = ctx_.db
                               .scalar("SELECT ifnull(SUM(nValue),0) As SumVal FROM " + table() +
                                           " WHERE cCodeNo=? And nProjID=? And cType=?",
                                       {ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId, head})
                               .toDouble();
        const QString shown = FormatAmount(sum, format);
        t.heads << shown;
        // The total adds the values as the boxes show them.
        total += CellNumber(shown);
    }
    // The grand total uses the same amount format as each head.
    t.total = FormatAmount(total, format);
    return t;
}

void FinanceMeans::LoadFinanceGrid(FlexGridModel& g, const QString& head) {
    // The grid is reset to a heading row plus one blank row for entry. Each record adds a row, so
    // three records give five rows, with rows 1 to 3 filled and row 4 blank.
    g.Clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setCols(3);
    g.setRows(2);
    g.setTextMatrix(0, 0, "RecID");
    g.setTextMatrix(0, 1, "PARTICULARS");
    g.setTextMatrix(0, 2, "AMOUNT");
    QSqlQuery q = ctx_.db.query("SELECT RecID, cParticular, nValue FROM " + table() +
                                    " WHERE cCodeNo=? And nProjID=? And cType=? Order by RecID",
                                {ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId, head});
    int r = 1;
    while (q.next()) {
        g.setRows(g.Rows() + 1);
        // RecID is kept as text in column 0 so that save and delete can find the stored row.
        g.setTextMatrix(r, 0, QString::number(q.value(0).toLongLong()));
        g.setTextMatrix(r, 1, q.value(1).toString());
        g.setTextMatrix(r, 2, FormatAmount(q.value(2).toDouble(), ctx_.state.AmountFormat));
        ++r;
    }
    // A width of zero hides the RecID column.
    g.setColWidth(0, 0);
    g.setColWidth(1, 7500);
    g.setColWidth(2, 2500);
}

bool FinanceMeans::SaveFinanceRows(FlexGridModel& g, const QString& head) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    NumberedRowGrid::Save save;
    // Column 1, captioned PARTICULARS, has a 250-character limit.
    save.textLimits = {{1, 250, "PARTICULARS"}};
    // Returns the highest RecID stored for this client, project and head, or 0 when none exists.
    // The lambdas capture locals by reference, so they are only valid during the SaveRows call.
    save.maxStored = [&] {
        return db
            .scalar(
                "SELECT ifnull(MAX(RecID),0) As MaxRec FROM " + table() + " WHERE cCodeNo=? And nProjID=? AND cType=?",
                {code, project, head})
            .toLongLong();
    };
    save.update = [&](int r, qint64 id) {
        return db.exec("UPDATE " + table() +
                           " SET cParticular=?, nValue=? WHERE cCodeNo=? And nProjID=? And cType=? "
                           "And RecID=?",
                       {BoundText(g, r, 1), g.ValueMatrix(r, 2), code, project, head, id});
    };
    save.insert = [&](int r, qint64 id) {
        return db.exec("INSERT INTO " + table() +
                           " (cCodeNo, nProjID, RecID, cType, cParticular, nValue) VALUES (?, ?, ?, ?, ?, ?)",
                       {code, project, id, head, BoundText(g, r, 1), g.ValueMatrix(r, 2)});
    };
    const auto out = NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
    // On a refusal the grid is not reloaded, so the typed rows stay for correction.
    if (out.refused) return false;
    // Reloading shows the stored amounts and the RecIDs given to new rows.
    LoadFinanceGrid(g, head);
    // The success message appears only when SaveRows reports matched, which is also what this
    // method returns.
    if (out.matched) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    return out.matched;
}

bool FinanceMeans::DeleteFinanceRow(FlexGridModel& g, const GridCursor& cursor, const QString& head, int keyCode) {
    NumberedRowGrid::Delete del;
    del.question = "Are you sure you want to DELETE this record";
    // A saved row is removed by its RecID within the current client, project and head.
    del.deleteSaved = [&](qint64 id) {
        ctx_.db.exec("DELETE FROM " + table() + " WHERE cCodeNo=? And nProjID=? And cType=? And RecID=?",
                     {ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId, head, id});
    };
    const auto r = NumberedRowGrid::DeleteRow(ctx_.db, g, cursor, keyCode, *ctx_.prompt, del);
    // Both an unsaved and a saved deletion count as true. Any other outcome returns false.
    return r == NumberedRowGrid::Deleted::Unsaved || r == NumberedRowGrid::Deleted::Saved;
}
