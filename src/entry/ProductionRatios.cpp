/*
 * Lays out, loads, saves and deletes the current project's production ratio matrix in a
 * FlexGridModel. FormatGrid builds the empty layout from the goods items of the mode.
 * LoadRatioMatrix then writes the stored ratios and RecIDs into that layout. SaveRatioMatrix and
 * DeleteRatios change the table and then call those two again, so the grid is rebuilt from what
 * was committed. Stored cells and grid cells are paired through the text keys that cellKey builds,
 * and column 0 of each input row carries the RecID that decides between update and insert.
 */
#include "entry/ProductionRatios.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/ItemsOnFile.h"
#include "entry/DetailScheduleLayout.h"

namespace {

// A stored cell: three parts (mode or row number, input, output) as one text.
QString cellKey(const QString& first, double input, double output) {
    // Both sides of every lookup format their numbers through NumberText15, so a key read from the
    // table and one rebuilt from grid values match when the numbers are equal; the '|' keeps the
    // parts from running together.
    return first + '|' + NumberText15(input) + '|' + NumberText15(output);
}

}  // namespace

ProductionRatios::ProductionRatios(AppContext& ctx) : ctx_(ctx) {}

QString ProductionRatios::HeadingText(const QString& mode) {
    // Modes are compared upper-cased, so any case of fc::RawPerWip gets the work-in-process text;
    // every other mode, unknown ones included, gets the finished-goods text.
    if (mode.toUpper() == fc::RawPerWip)
        return "Enter Quantity of Raw Materials used for per Unit production of Work in Process";
    return "Enter Quantity of Work in Process / Raw Materials used for per Unit production of Finished Goods";
}

QString ProductionRatios::ParticularsHeading(const QString& mode) {
    return mode.toUpper() == fc::RawPerWip ? "Work in Process / Particulars" : "Finished Goods / Particulars";
}

void ProductionRatios::FormatGrid(FlexGridModel& grid, const QString& mode) const {
    // Any mode other than fc::RawPerWip, in any case, is laid out as finished goods.
    const bool finished = mode.toUpper() != fc::RawPerWip;
    // Finished goods take work in process, then raw materials (item type order); work in process
    // takes raw materials.
    const QList<GoodsItem> inputs =
        finished ? ReadGoodsItems(ctx_, fc::WipItem, fc::RawMaterialItem) : ReadGoodsItems(ctx_, fc::RawMaterialItem);
    const QList<GoodsItem> outputs = ReadGoodsItems(ctx_, finished ? fc::FinishedItem : fc::WipItem);
    grid.Clear(0, 0);
    grid.setFixedCols(0);
    // Example: 3 output items and 4 input items give 5 + 3 = 8 columns and 2 + 4 = 6 rows, with
    // inputs in rows 2 to 5 and ratios in columns 5 to 7.
    grid.setCols(FirstRatioCol + int(outputs.size()));
    grid.setRows(FirstInputRow + int(inputs.size()));
    grid.setFixedRows(FirstInputRow);
    grid.setWordWrap(true);
    grid.setRowHeight(0, 500);
    // Row 1 gets no height because it only carries the output numbers that loading and saving read
    // back through ValueMatrix(1, c).
    grid.setRowHeight(1, 0);
    // Columns 0 to 3 hold the RecID, the found flag, the input number and the mode for the code's
    // own use, so they are drawn with no width.
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, 0);
    grid.setColWidth(4, 2000);
    grid.setTextMatrix(0, 4, ParticularsHeading(mode));
    for (int i = 0; i < outputs.size(); ++i) {
        const int c = FirstRatioCol + i;
        grid.setColWidth(c, 1000);
        grid.setTextMatrix(0, c, outputs[i].cParticular);
        grid.setTextMatrix(1, c, NumberText15(outputs[i].nIGDID));
    }
    for (int i = 0; i < inputs.size(); ++i) {
        const int r = FirstInputRow + i;
        // Every input row starts as not stored (RecID 0, flag 0) until LoadRatioMatrix finds a
        // stored value for it.
        grid.setTextMatrix(r, 0, "0");
        grid.setTextMatrix(r, 1, "0");
        grid.setTextMatrix(r, 2, NumberText15(inputs[i].nIGDID));
        // The mode is written as given; LoadRatioMatrix upper-cases it again before building keys.
        grid.setTextMatrix(r, 3, mode);
        grid.setTextMatrix(r, 4, inputs[i].cParticular);
    }
    GridAlignCenter(grid);
}

void ProductionRatios::GridAlignCenter(FlexGridModel& grid) {
    // An empty grid is left alone, since the ranges below would end at column -1.
    if (grid.Cols() == 0 || grid.Rows() == 0) return;
    grid.setCell(flexcpFontBold, 0, 0, 0, grid.Cols() - 1, true);
    grid.setCell(flexcpFontSize, 0, 0, 0, grid.Cols() - 1, 9.0);
    for (int c = 0; c < grid.Cols(); ++c) grid.setFixedAlignment(c, 4);
}

void ProductionRatios::LoadRatioMatrix(FlexGridModel& grid) const {
    // One reading of the project's ratios; a cell takes the last stored row of its mode, input and
    // output, and its row the RecID of that row.
    QSqlQuery q =
        ctx_.db.query("SELECT UPPER(cType),nIGDIDr,nIGDIDc,RecID,nValue FROM " + QString(Tables::DBCMAProductRatio) +
                          " WHERE cCodeNo=? AND nProjID=? ORDER BY nIGDIDr,nIGDIDc,RecID",
                      ProjectKey::Current(ctx_.state).params());
    // The query does not filter by cType, so both modes are read and the mode in the key keeps
    // them apart. Within each input and output pair the rows come in ascending RecID, and insert
    // replaces an existing key, so the highest RecID of each cell is the one kept.
    QHash<QString, std::pair<double, double>> stored;
    while (q.next())
        stored.insert(cellKey(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()),
                      {q.value(3).toDouble(), q.value(4).toDouble()});
    // With nothing stored, the grid keeps the zeros and empty ratio cells of the layout.
    if (stored.isEmpty()) return;
    for (int r = FirstInputRow; r < grid.Rows(); ++r) {
        const QString mode = grid.TextMatrix(r, 3).toUpper();
        const double input = grid.ValueMatrix(r, 2);
        for (int c = FirstRatioCol; c < grid.Cols(); ++c) {
            // Keys are built with this row's upper-cased mode, so stored rows of the other mode
            // never match.
            const auto it = stored.constFind(cellKey(mode, input, grid.ValueMatrix(1, c)));
            if (it == stored.constEnd()) continue;
            // Column 0 is overwritten by each match in the row, so after the loop it holds the
            // RecID of the row's last matching column; SaveRatioMatrix reads it to choose update
            // or insert.
            grid.setTextMatrix(r, 0, NumberText15(it->first));
            grid.setTextMatrix(r, 1, "1");
            grid.setTextMatrix(r, c, NumberText15(it->second));
        }
    }
}

bool ProductionRatios::SaveRatioMatrix(FlexGridModel& grid, const QString& mode, QStringList* itemsLeftOut) const {
    const QString table = Tables::DBCMAProductRatio;
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    const QString upperMode = mode.toUpper();
    QStringList numbersBefore;
    // Column 0 is copied before anything changes, so the catch block can undo the RecIDs that new
    // rows get below.
    for (int r = 0; r < grid.Rows(); ++r) numbersBefore << grid.TextMatrix(r, 0);
    // Stays -1 when no statement runs, which makes the return value false.
    qint64 lastCount = -1;
    QStringList leftOut;
    try {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        // The cells stored under each row's RecID, read once.
        QSet<QString> present;  // by RecID, input and output
        QSqlQuery q =
            ctx_.db.query("SELECT nIGDIDr,RecID,nIGDIDc FROM " + table + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                          {code, project, mode});
        // These keys start with the RecID text instead of the mode, so a cell counts as present
        // only when it is stored under the RecID that the grid row carries.
        while (q.next())
            present.insert(cellKey(NumberText15(q.value(1).toDouble()), q.value(0).toDouble(), q.value(2).toDouble()));
        // The inputs and outputs of items deleted on another workstation since the grid listed them are left
        // out (read under the project's lock, which a deletion takes too).
        const bool finished = upperMode != fc::RawPerWip;
        QList<ItemsOnFile::Shown> inputs, outputs;
        for (int r = FirstInputRow; r < grid.Rows(); ++r)
            inputs.append({grid.ValueMatrix(r, 2), grid.TextMatrix(r, 4)});
        for (int c = FirstRatioCol; c < grid.Cols(); ++c)
            outputs.append({grid.ValueMatrix(1, c), grid.TextMatrix(0, c)});
        const QList<double> goneInputs = ItemsOnFile::Gone(
            ctx_, inputs, finished ? QStringList{fc::WipItem, fc::RawMaterialItem} : QStringList{fc::RawMaterialItem});
        const QList<double> goneOutputs = ItemsOnFile::Gone(ctx_, outputs, {finished ? fc::FinishedItem : fc::WipItem});
        for (const ItemsOnFile::Shown& item : inputs)
            if (goneInputs.contains(item.number)) leftOut << item.name;
        for (const ItemsOnFile::Shown& item : outputs)
            if (goneOutputs.contains(item.number)) leftOut << item.name;
        QStringList tuples;
        QVariantList inserts;
        // Each new cell adds one seven-placeholder tuple and its seven values in column order;
        // they are sent in batches after the loop.
        auto insert = [&](double input, double output, double recId, double value) {
            tuples << "(?,?,?,?,?,?,?)";
            inserts << code << project << input << output << recId << upperMode << StoredAmount(value);
        };
        for (int r = FirstInputRow; r < grid.Rows(); ++r) {
            const double input = grid.ValueMatrix(r, 2);
            if (goneInputs.contains(input)) continue;
            double recId = grid.ValueMatrix(r, 0);
            const bool storedRow = recId != 0;
            if (!storedRow) {
                // A row never stored takes its grid row minus one as its RecID (row 2 becomes 1,
                // row 5 becomes 4). The RecID is written into column 0 at once, and the catch
                // block reverts it on failure.
                recId = r - 1;
                grid.setTextMatrix(r, 0, NumberText15(recId));
            }
            for (int c = FirstRatioCol; c < grid.Cols(); ++c) {
                const double output = grid.ValueMatrix(1, c);
                if (goneOutputs.contains(output)) continue;
                const double value = grid.ValueMatrix(r, c);
                // A cell missing under a stored RecID, such as an output item added since the last
                // save, is inserted rather than updated.
                if (storedRow && present.contains(cellKey(NumberText15(recId), input, output))) {
                    // Rows are told apart by their items; the update does not look at RecID.
                    lastCount = ctx_.db.exec("UPDATE " + table +
                                                 " SET nValue=? WHERE cCodeNo=? AND nProjID=? AND nIGDIDr=? AND "
                                                 "nIGDIDc=? AND cType=?",
                                             {StoredAmount(value), code, project, input, output, mode});
                } else {
                    insert(input, output, recId, value);
                }
            }
        }
        // Inserts go 500 tuples (3500 parameters) per statement. Example: 1200 new cells give
        // statements of 500, 500 and 200 tuples, the last one taking values 7000 to 8399.
        const int chunk = 500;
        for (int start = 0; start < tuples.size(); start += chunk) {
            const QStringList part = tuples.mid(start, chunk);
            // Whichever statement runs last, an update or an insert batch, sets the count the
            // return value is judged by.
            lastCount =
                ctx_.db.exec("INSERT INTO " + table + "(cCodeNo,nProjID,nIGDIDr,nIGDIDc,RecID,cType,nValue) VALUES " +
                                 part.join(','),
                             inserts.mid(start * 7, int(part.size()) * 7));
        }
        tx.commit();
    } catch (...) {
        // Only column 0 is restored; no rows are added or removed inside the try, so the copied
        // list lines up with the grid before the error is rethrown.
        for (int r = 0; r < grid.Rows() && r < numbersBefore.size(); ++r) grid.setTextMatrix(r, 0, numbersBefore[r]);
        throw;
    }
    if (itemsLeftOut) *itemsLeftOut = leftOut;
    // After the commit the grid is laid out and loaded afresh, so column 0 and the ratios show
    // what the table now holds.
    FormatGrid(grid, mode);
    LoadRatioMatrix(grid);
    // A false return can follow a successful commit: either no cell was written, or the last
    // update matched no row.
    return lastCount > 0;
}

void ProductionRatios::DeleteRatios(FlexGridModel& grid, const QString& mode) const {
    Transaction tx(ctx_.db);
    // Only rows of the given mode are removed; rebuilding and reloading afterwards leaves the grid
    // showing what remains.
    ctx_.db.exec("DELETE FROM " + QString(Tables::DBCMAProductRatio) + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                 ProjectKey::Current(ctx_.state).params() + QVariantList{mode});
    tx.commit();
    FormatGrid(grid, mode);
    LoadRatioMatrix(grid);
}
