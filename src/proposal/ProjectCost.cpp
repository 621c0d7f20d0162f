/*
 * Reads and writes the current project's assets, grouped by head in DBCMAProjectCost, and each
 * asset's expenditure lines in DBCMAProjectExp, which are tied to an asset by nPCID and cType.
 * LoadAssetGrid lays out one grid row per stored asset with its summed expenditure and leaves a
 * blank entry row last. ComputeAssetValue keeps VALUE and TOTAL in step as cells are edited.
 * SaveAssetRows hands the row walk to NumberedRowGrid through callbacks and then reloads the grid,
 * while deleting an asset removes its expenditure first. One asset's expenditure grid is delegated
 * to ParticularLines, and ShowCostTotals adds asset values and expenditure per head.
 */
#include "proposal/ProjectCost.h"

#include <QSqlQuery>
#include <cmath>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/NumberedRowGrid.h"
#include "grid/BoundText.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

namespace {
// Quoted table names, rebuilt on each call and spliced into every statement below.
QString assets() { return Database::quoteIdentifier(Tables::DBCMAProjectCost); }
QString expenses() { return Database::quoteIdentifier(Tables::DBCMAProjectExp); }
// Background of the EXPENDITURE and TOTAL columns, whose figures are computed rather than typed.
const QColor Grey = FlexColor(0xE0E0E0);
}  // namespace

ProjectCost::ProjectCost(AppContext& ctx) : ctx_(ctx) {}

// Any code other than the five checked here, fc::OtherAssets included, gets the other-assets
// caption.
QString ProjectCost::HeadCaption(const QString& head) {
    if (head == fc::Land) return "DETAILS OF LAND";
    if (head == fc::Building) return "DETAILS OF BUILDING";
    if (head == fc::ImportedMachinery) return "Details of Plant & Machinery (Imported)";
    if (head == fc::IndigenousMachinery) return "Details of Plant & Machinery (Indigenuos)";
    if (head == fc::FurnitureAndFixtures) return "Details of Furniture & Fixtures.";
    return "Details of Other Assets";
}

// Each head's figure is the sum of its asset values plus the sum of the expenditure booked against
// that head; for example, Land assets of 100000 and Land expenditure of 25000 give 125000.
// SumHeads formats the heads and the total with AmountFormat.
ProjectCost::Totals ProjectCost::ShowCostTotals() {
    return SumHeads(Heads(), ctx_.state.AmountFormat, [&](const QString& head) {
        // The current project's values are followed by the head, filling the three placeholders in
        // order; ifnull turns a head with no rows into 0 instead of NULL.
        const QVariantList p = ProjectKey::Current(ctx_.state).params() + QVariantList{head};
        const double cost = ctx_.db
                                .scalar("SELECT ifnull(SUM(nValue),0) As SumVal FROM " + assets() +
                                            " WHERE cCodeNo=? And nProjID=? And cType=?",
                                        p)
                                .toDouble();
        const double spent = ctx_.db
                                 .scalar("SELECT ifnull(SUM(nValue),0) As SumVal FROM " + expenses() +
                                             " WHERE cCodeNo=? And nProjID=? And cType=?",
                                         p)
                                 .toDouble();
        return cost + spent;
    });
}

void ProjectCost::LoadAssetGrid(FlexGridModel& g, const QString& head) {
    const QString format = ctx_.state.AmountFormat;
    g.Clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setCols(10);
    // Row 0 holds the headings and row 1 starts as the blank entry row, which each record pushes
    // down. With three assets the data fill rows 1 to 3, Rows() ends at 5, and row 4 stays blank.
    g.setRows(2);
    const char* headings[10] = {"nPCID",
                                "DESCRIPTION",
                                "SUPPLIER NAME AND ADDRESS",
                                "UNIT OF MEASUREMENT",
                                "NUMBER",
                                "AREA",
                                "RATE",
                                "VALUE",
                                "EXPENDITURE",
                                "TOTAL"};
    for (int c = 0; c < 10; ++c) g.setTextMatrix(0, c, headings[c]);
    QSqlQuery q =
        ctx_.db.query("SELECT * FROM " + assets() + " WHERE cCodeNo=? And nProjID=? And cType=? Order by nPCID",
                      ProjectKey::Current(ctx_.state).params() + QVariantList{head});
    int r = 1;
    while (q.next()) {
        g.setRows(g.Rows() + 1);
        const qint64 id = q.value("nPCID").toLongLong();
        // Expenditure is summed per asset with one query per row, matching both the asset number
        // and the head.
        const double spent = ctx_.db
                                 .scalar("SELECT ifnull(SUM(nValue),0) As SumVal FROM " + expenses() +
                                             " WHERE cCodeNo=? And nProjID=? And nPCID=? And cType=?",
                                         ProjectKey::Current(ctx_.state).params() + QVariantList{id, head})
                                 .toDouble();
        const double value = q.value("nValue").toDouble();
        g.setTextMatrix(r, ColId, QString::number(id));
        g.setTextMatrix(r, ColDescription, q.value("cDescription").toString());
        g.setTextMatrix(r, ColSupplier, q.value("cSupNameAdd").toString());
        g.setTextMatrix(r, ColUnit, q.value("cUnit").toString());
        g.setTextMatrix(r, ColNumber, NumberText15(q.value("nNumber").toDouble()));
        g.setTextMatrix(r, ColArea, NumberText15(q.value("nArea").toDouble()));
        // Rate and value keep the raw stored number beside the displayed text; the rate always
        // shows two decimals, and the value uses AmountFormat.
        SetStoredFigure(g, r, ColRate, q.value("nRate").toDouble(), FormatAmount(q.value("nRate").toDouble(), "0.00"));
        SetStoredFigure(g, r, ColValue, value, FormatAmount(value, format));
        g.setTextMatrix(r, ColExpenditure, FormatAmount(spent, format));
        g.setTextMatrix(r, ColTotal, FormatAmount(value + spent, format));
        ++r;
    }
    // The grey runs from row 1 through the last row, blank entry row included, over EXPENDITURE
    // and TOTAL, the same columns named in LockedColumns.
    g.setCell(flexcpBackColor, 1, ColExpenditure, g.Rows() - 1, ColTotal, Grey);
    const bool area = ByArea(head);
    // For land and building the description widens, the supplier and number columns get width 0
    // and AREA shows; other heads give AREA width 0 instead. These widths are paired with the
    // hidden flags set below.
    const int widths[10] = {0,
                            area ? 3500 : 2500,
                            area ? 0 : 1200,
                            area ? 1500 : 1300,
                            area ? 0 : 1200,
                            area ? 1200 : 0,
                            1200,
                            1200,
                            1200,
                            1200};
    for (int c = 0; c < 10; ++c) g.setColWidth(c, widths[c]);
    g.setColHidden(ColId, true);
    g.setColHidden(ColSupplier, area);
    g.setColHidden(ColNumber, area);
    g.setColHidden(ColArea, !area);
    // The taller heading row and word wrap let the long headings fit inside their column widths.
    g.setRowHeight(0, 600);
    g.setWordWrap(true);
    g.setCell(flexcpAlignment, 0, 0, 0, 9, 4);
    g.setCell(flexcpFontBold, 0, 0, 0, 9, true);
}

bool ProjectCost::ComputeAssetValue(FlexGridModel& g, int row, int editedCol, const QString& head) const {
    const QString format = ctx_.state.AmountFormat;
    // Land and building multiply the rate by AREA; other heads multiply it by NUMBER.
    const int quantityCol = ByArea(head) ? ColArea : ColNumber;
    // A figure walked through and left as it was changes nothing.
    const std::optional<QString> before = g.TextBeforeEdit(row, editedCol);
    // With no text from before the edit the cell counts as changed. Otherwise the earlier text is
    // read as a number and compared with the cell's current value, so retyping the same figure
    // skips the recalculation.
    const bool changed = !before || CellNumber(*before) != g.ValueMatrix(row, editedCol);
    const double rate = g.ValueMatrix(row, ColRate);
    // Example: rate 250 and number 4 give value 1000. Editing NUMBER while RATE is 0 leaves a
    // typed VALUE untouched, but editing RATE always recomputes, so a RATE set to 0 makes VALUE 0.
    if (changed && (editedCol == ColRate || (editedCol == quantityCol && rate != 0))) {
        const double value = rate * g.ValueMatrix(row, quantityCol);
        // The negated comparison refuses a NaN product too. On refusal VALUE and TOTAL are left as
        // they were.
        if (!(std::fabs(value) <= MaxTypedAmount)) {
            const TypedNumber beyond{TypedNumber::BeyondBound, value, false};
            ctx_.prompt->message(TypedNumberMessage(beyond, QString()), Prompt::Icon::Information);
            g.setTextMatrix(row, editedCol, before.value_or(QString()));
            return false;
        }
        g.setTextMatrix(row, ColValue, FormatAmount(value, format));
    }
    // TOTAL is rebuilt after every edit, changed or not; for example, expenditure 500 and value
    // 1000 give 1500.
    g.setTextMatrix(row, ColTotal,
                    FormatAmount(g.ValueMatrix(row, ColExpenditure) + g.ValueMatrix(row, ColValue), format));
    return true;
}

bool ProjectCost::SaveAssetRows(FlexGridModel& g, const QString& head, bool showMessage) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    NumberedRowGrid::Save save;
    save.textLimits = AssetTextLimits();
    // Asset numbers run over every head of the project.
    save.lockFirst = [&] { RequireCurrentProject(ctx_.db, ctx_.state); };
    // The highest nPCID is taken over the whole project with no cType filter, and is 0 before the
    // first asset is stored.
    save.maxStored = [&] {
        return db
            .scalar("SELECT ifnull(MAX(nPCID),0) As MaxRec FROM " + assets() + " WHERE cCodeNo=? And nProjID=?",
                    {code, project})
            .toLongLong();
    };
    // The seven bound values follow the column order of both the SET list and the INSERT list.
    // Update appends the key after them, and insert puts the key before them.
    auto values = [&](int r) {
        return QVariantList{BoundText(g, r, ColDescription), BoundText(g, r, ColSupplier), BoundText(g, r, ColUnit),
                            g.ValueMatrix(r, ColNumber),     g.ValueMatrix(r, ColArea),    StoredFigure(g, r, ColRate),
                            StoredFigure(g, r, ColValue)};
    };
    save.update = [&](int r, qint64 id) {
        QVariantList p = values(r);
        p << code << project << head << id;
        return db.exec("UPDATE " + assets() +
                           " SET cDescription=?, cSupNameAdd=?, cUnit=?, nNumber=?, nArea=?, nRate=?, nValue=? "
                           "WHERE cCodeNo=? And nProjID=? And cType=? And nPCID=?",
                       p);
    };
    save.insert = [&](int r, qint64 id) {
        QVariantList p{code, project, id, head};
        p << values(r);
        return db.exec("INSERT INTO " + assets() +
                           " (cCodeNo, nProjID, nPCID, cType, cDescription, cSupNameAdd, cUnit, nNumber, nArea, nRate, "
                           "nValue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       p);
    };
    const auto out = NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
    // A refused save returns before the reload, so the grid keeps what was typed.
    if (out.refused) return false;
    // Reloading replaces the rows with what is stored, new asset numbers included, before the
    // message is shown.
    LoadAssetGrid(g, head);
    if (out.matched && showMessage) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    return out.matched;
}

bool ProjectCost::DeleteAssetRow(FlexGridModel& g, const GridCursor& cursor, const QString& head, int keyCode) {
    NumberedRowGrid::Delete del;
    del.question = "Are you sure you want to DELETE this record";
    // The expenditure lines are removed before their asset, both matched by project, head and
    // asset number.
    del.deleteSaved = [&](qint64 id) {
        const QVariantList p = ProjectKey::Current(ctx_.state).params() + QVariantList{head, id};
        ctx_.db.exec("DELETE FROM " + expenses() + " WHERE cCodeNo=? And nProjID=? And cType=? And nPCID=?", p);
        ctx_.db.exec("DELETE FROM " + assets() + " WHERE cCodeNo=? And nProjID=? And cType=? And nPCID=?", p);
    };
    const auto r = NumberedRowGrid::DeleteRow(ctx_.db, g, cursor, keyCode, *ctx_.prompt, del);
    // Only the Unsaved and Saved outcomes count as a deletion; any other outcome returns false.
    return r == NumberedRowGrid::Deleted::Unsaved || r == NumberedRowGrid::Deleted::Saved;
}

// Built afresh for each call, so loading, saving and deleting one asset's expenditure all filter
// on the same asset number and head.
ParticularLines ProjectCost::expenditure(const QString& head, qint64 asset) const {
    return ParticularLines(ctx_, {Tables::DBCMAProjectExp, {"nPCID", "cType"}, {asset, head}, "VALUE", 7000, 2000});
}

void ProjectCost::LoadExpenditureGrid(FlexGridModel& g, const QString& head, qint64 asset) {
    expenditure(head, asset).Load(g);
}

bool ProjectCost::SaveExpenditureRows(FlexGridModel& g, const QString& head, qint64 asset) {
    return expenditure(head, asset).Save(g);
}

bool ProjectCost::DeleteExpenditureRow(FlexGridModel& g, const GridCursor& cursor, const QString& head, qint64 asset,
                                       int keyCode) {
    return expenditure(head, asset).DeleteRow(g, cursor, keyCode);
}
