/*
 * Keeps the depreciation chart of the current project. For each year code it reads the blocks,
 * computes every block's row by the company or income-tax rule, shows the rows in a FlexGridModel,
 * and writes the year's figures and the next year's openings back with batched UPDATEs. A year's
 * opening is the year before's closing, so LoadChartGrid and RecalcAllYears walk the whole year
 * list in order, under the project lock, in one transaction. The detail grids edit one block's
 * additions and deletions, keyed by block and RecID. Every write runs in a Transaction after
 * RequireCurrentProject or LockCurrentProject.
 */
#include "schedules/DepreciationChart.h"

#include <QSqlQuery>
#include <cmath>
#include <stdexcept>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

using namespace DepreciationRules;

namespace {

// Every statement on these tables also filters on the project key (cCodeNo, nProjID) that
// projectKey supplies.
const QString kChart = Tables::DBCMADepChart;
const QString kAdd = Tables::DBCMADepAddDtl;
const QString kDel = Tables::DBCMADepDelDtl;

// Turns a null string into an empty one before it is bound as a text value.
QString text(const QString& s) { return s.isNull() ? QString("") : s; }

// Any NaN or infinite result of the parse becomes 0, so such a cell stores 0.
double number(const QString& s) {
    const double v = CellNumber(s);
    return std::isfinite(v) ? v : 0;
}

// The two values for "cCodeNo=? AND nProjID=?". Callers append further parameters with <<, in the
// order their placeholders follow.
QVariantList projectKey(const AppContext& ctx) { return ProjectKey::Current(ctx.state).params(); }

// Indexed by grid column. computeYear writes these into row 0 and then relabels or hides some
// columns for each rule; column 0 holds the block id and is always hidden.
const char* kHeadings[DepreciationChart::Columns] = {
    "nDepID",         "PARTICULARS",    "RATE",           "OPENING H. COST",    "OPN. ACC. DEP.",
    "OPENING WDV",    "ADDITION >=180", "ADDITION < 180", "DELETION >=180",     "DELETION < 180",
    "TOTAL",          "DEPRECIATION",   "ADD. DEP.",      "TOTAL DEPRECIATION", "CLOSING H. COST",
    "CLS. ACC. DEP.", "CLOSING WDV",    "Adjust Dep."};

// Throws before any statement runs, so one over-long value stops the whole save. A 260-character
// name checked against 250 is refused, and the message quotes its first 30 characters.
void refuseLong(const QString& value, int length, const QString& what) {
    if (value.size() > length)
        throw std::runtime_error(QString("%1 \"%2...\" is longer than %3 characters; nothing was saved.")
                                     .arg(what, value.left(30))
                                     .arg(length)
                                     .toStdString());
}

// The additions and deletions of every block of the project, by block.
struct BlockLines {
    // Keyed by nDepID, so computeYear can call value(b.id) and gets an empty list for a block
    // without lines.
    QMap<double, QList<Addition>> additions;
    QMap<double, QList<Deletion>> deletions;
};

// Reads the lines of every block and every date in two queries. computeYear passes the year
// separately in the rule's input.
BlockLines readLines(AppContext& ctx) {
    BlockLines lines;
    QSqlQuery a = ctx.db.query("SELECT nDepID,cAddDate,nAddAmount FROM " + kAdd + " WHERE cCodeNo=? AND nProjID=?",
                               projectKey(ctx));
    while (a.next()) lines.additions[a.value(0).toDouble()] << Addition{a.value(1).toString(), a.value(2).toDouble()};
    QSqlQuery d = ctx.db.query("SELECT nDepID,cDelDate,nDelAmount,nAccDep,nDelOptDed,cDelSrcDate FROM " + kDel +
                                   " WHERE cCodeNo=? AND nProjID=?",
                               projectKey(ctx));
    while (d.next()) {
        Deletion del;
        del.date = d.value(1).toString();
        del.amount = d.value(2).toDouble();
        del.accDep = d.value(3).toDouble();
        // Only a stored 1 marks the deletion as fullRate; any other value gives false.
        del.fullRate = d.value(4).toInt() == 1;
        del.sourceDate = d.value(5).toString();
        lines.deletions[d.value(0).toDouble()] << del;
    }
    return lines;
}

// Figures of one block for one year code.
struct YearWrite {
    // Matched against nDepID in each CASE that writeRows builds.
    double block;
    // Holds the values in the order of the column list passed to writeRows. A missing value is
    // read through QList::value and so binds 0.
    QList<double> values;
};

// Writes the columns of many blocks of one year code with one statement (a CASE per column).
void writeRows(AppContext& ctx, const QString& code, const QStringList& columns, const QList<YearWrite>& rows) {
    // With no rows the statement would end in an empty "IN ()", so nothing is sent.
    if (rows.isEmpty()) return;
    QString sql = "UPDATE " + kChart + " SET ";
    QVariantList params;
    for (int c = 0; c < columns.size(); ++c) {
        if (c) sql += ",";
        // For blocks 1 and 2 and the columns nTotal and nDepreciation, the SQL reads "nTotal=CASE
        // nDepID WHEN ? THEN ? WHEN ? THEN ? ELSE nTotal END,nDepreciation=CASE ...". Its
        // parameters are 1,t1,2,t2,1,d1,2,d2.
        sql += columns[c] + "=CASE nDepID";
        for (const YearWrite& r : rows) {
            sql += " WHEN ? THEN ?";
            params << r.block << r.values.value(c);
        }
        // The ELSE leaves any other matched row's column as it is.
        sql += " ELSE " + columns[c] + " END";
    }
    sql += " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nDepID IN (";
    // Parameters follow the placeholder order: every CASE pair first, then the project key, the
    // year code, and last the IN list.
    params << projectKey(ctx) << code;
    for (int i = 0; i < rows.size(); ++i) {
        sql += i ? ",?" : "?";
        params << rows[i].block;
    }
    sql += ")";
    ctx.db.exec(sql, params);
}

}  // namespace

// Holds a reference only, so the context must outlive the chart.
DepreciationChart::DepreciationChart(AppContext& ctx) : ctx_(ctx) {}

bool DepreciationChart::IsCompany() const {
    bool ok = false;
    // The status is trimmed first, so " 10" counts as 10. Text such as "10a" fails the conversion
    // and takes the income-tax rule.
    const int status = ctx_.state.CurrentClientStatus.trimmed().toInt(&ok);
    return ok && (status == 10 || status == 11);
}

QList<YearEntry> DepreciationChart::years() const {
    // The list comes from the base year, unit type and projection years kept in the application
    // state.
    return YearList(ctx_.state.BaseYear, ctx_.state.UnitType, ctx_.state.ProjectionYears);
}

// ---------------------------------------------------------------- chart

QString DepreciationChart::LoadChartGrid(FlexGridModel& grid, const YearEntry& year) {
    // Every year's opening comes from the closing of the year before, so the years before the one shown
    // are computed first, in order, whichever year the user chose; the years after it follow, so that the
    // statements never read a chart older than the one on screen.
    const QList<YearEntry> list = years();
    // Years are ordered by their position in YearCodes(), not by their position in the list. A
    // shown code that is absent gives -1, so every listed year is then computed after it.
    const QStringList codes = YearCodes();
    const int shown = codes.indexOf(year.code);
    // One transaction covers every year, and the lock is taken before the first read. No other
    // workstation's write can land between one year's closing and the next year's opening.
    Transaction t(ctx_.db);
    LockCurrentProject(ctx_.db, ctx_.state);
    // The other years' rows go into a throwaway grid; only the shown year's rows reach the
    // caller's grid.
    FlexGridModel scratch;
    for (const YearEntry& e : list)
        if (codes.indexOf(e.code) < shown) computeYear(scratch, e);
    const QString message = computeYear(grid, year);
    for (const YearEntry& e : list)
        if (codes.indexOf(e.code) > shown) computeYear(scratch, e);
    t.commit();
    return message;
}

QString DepreciationChart::computeYear(FlexGridModel& grid, const YearEntry& year) {
    const QString format = ctx_.state.AmountFormat;
    const bool company = IsCompany();
    // The grid is reset to a heading row and one blank row. Each block is inserted above the blank
    // row: with Rows 2, the first block takes row 1 and Rows becomes 3.
    grid.Clear();
    grid.setCols(Columns);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);

    // ORDER BY nDepID shows the blocks by number. The year code is appended for cType after the
    // project key.
    QSqlQuery q =
        ctx_.db.query("SELECT nDepID,cParticular,nDepRate,nOpenWDVCost,nOpenWDVAccDep,nAddDep,nDepAdjust FROM " +
                          kChart + " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nDepID",
                      projectKey(ctx_) << year.code);
    struct Block {
        double id, rate, cost, accDep, addDep, adjust;
        QString name;
    };
    QList<Block> blocks;
    while (q.next()) {
        blocks << Block{q.value(0).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                        q.value(5).toDouble(), q.value(6).toDouble(), q.value(1).toString()};
    }
    // Lines are read only when the year has blocks.
    const BlockLines lines = blocks.isEmpty() ? BlockLines{} : readLines(ctx_);
    // Empty for the last year, and then no opening is written forward.
    const QString next = NextYearType(year.code, ctx_.state.UnitType);
    QString message;

    QList<YearWrite> yearRows, nextRows;
    // This year's figures and the next year's openings commit together.
    Transaction t(ctx_.db);
    for (const Block& b : blocks) {
        const int row = grid.Rows() - 1;
        grid.setRows(grid.Rows() + 1);
        grid.setTextMatrix(row, 0, NumberText15(b.id));
        grid.setTextMatrix(row, 1, b.name);
        // The typed figures keep their stored values, for a save of the row's other cells.
        SetStoredFigure(grid, row, 2, b.rate, FixedDecimalText(b.rate, 2));
        SetStoredFigure(grid, row, 3, b.cost, FormatAmount(b.cost, format));
        SetStoredFigure(grid, row, 4, b.accDep, FormatAmount(b.accDep, format));
        SetStoredFigure(grid, row, 12, b.addDep, FormatAmount(b.addDep, format));
        SetStoredFigure(grid, row, 17, b.adjust, FormatAmount(b.adjust, format));
        // The stored* results go to this year's row and the next* results to the next year's
        // opening.
        double total, depreciation, closeCost, closeAccDep, nextCost, nextAccDep = 0;
        bool nextAccDepToo = false;
        if (company) {
            CompanyInput in;
            in.cost = b.cost;
            in.accDep = b.accDep;
            in.rate = b.rate;
            in.adjust = b.adjust;
            // Only DepCalcMode 1 selects straight line; any other value means WDV.
            in.straightLine = ctx_.state.DepCalcMode == 1;
            in.additions = lines.additions.value(b.id);
            in.deletions = lines.deletions.value(b.id);
            in.year = year.year;
            in.amountFormat = format;
            const CompanyResult r = ComputeBlockRowCompany(in);
            // The company result overwrites columns 4 to 16, replacing the accumulated
            // depreciation and additional depreciation text set just above.
            for (int c = 4; c <= 16; ++c) grid.setTextMatrix(row, c, r.cells[c]);
            total = r.storedTotal;
            depreciation = r.storedDepreciation;
            closeCost = r.storedCloseCost;
            closeAccDep = r.storedCloseAccDep;
            nextCost = r.nextCost;
            nextAccDep = r.nextAccDep;
            // The company rule carries both the cost and the accumulated depreciation into the
            // next year; the income-tax rule carries only the closing.
            nextAccDepToo = true;
        } else {
            IncomeTaxInput in;
            in.opening = b.cost;
            in.rate = b.rate;
            in.adjust = b.adjust;
            in.addDep = b.addDep;
            in.additions = lines.additions.value(b.id);
            in.deletions = lines.deletions.value(b.id);
            in.year = year.year;
            in.amountFormat = format;
            const IncomeTaxResult r = ComputeBlockRowIncomeTax(in);
            // Only these columns come from the income-tax result. Columns 4, 5, 14 and 15 are
            // hidden for this rule further down.
            for (int c : {6, 7, 8, 9, 10, 11, 12, 13, 16}) grid.setTextMatrix(row, c, r.cells[c]);
            total = r.storedTotal;
            depreciation = r.storedDepreciation;
            closeCost = r.storedClosing;
            // The income-tax layout has no accumulated depreciation, so 0 is stored as its
            // closing.
            closeAccDep = 0;
            nextCost = r.closing;
            // Overwritten on every block, so the caller gets the last block's message, which may
            // be empty.
            message = r.message;
        }
        yearRows << YearWrite{b.id, {total, depreciation, closeCost, closeAccDep}};
        // Each list's length must match the column list chosen for the next year at the second
        // writeRows call.
        nextRows << YearWrite{b.id, nextAccDepToo ? QList<double>{nextCost, nextAccDep} : QList<double>{nextCost}};
    }
    // The column order matches the order of the values in yearRows.
    writeRows(ctx_, year.code, {"nTotal", "nDepreciation", "nCloseWDVCost", "nCloseWDVAccDep"}, yearRows);
    if (!next.isEmpty()) {
        writeRows(ctx_, next, company ? QStringList{"nOpenWDVCost", "nOpenWDVAccDep"} : QStringList{"nOpenWDVCost"},
                  nextRows);
    }
    t.commit();

    for (int c = 0; c < Columns; ++c) grid.setTextMatrix(0, c, kHeadings[c]);
    for (int c = 0; c < Columns; ++c) grid.setColHidden(c, false);
    grid.setColHidden(0, true);
    // The company rule relabels columns 6 and 8 and hides 7, 9, 10, 12 and 13. The income-tax rule
    // relabels column 3 and hides 4, 5, 14 and 15.
    if (company) {
        grid.setTextMatrix(0, 6, "ADDITIONS");
        grid.setTextMatrix(0, 8, "DELETION");
        for (int c : {7, 9, 10, 12, 13}) grid.setColHidden(c, true);
    } else {
        grid.setTextMatrix(0, 3, "OPENING WDV");
        for (int c : {4, 5, 14, 15}) grid.setColHidden(c, true);
    }
    return message;
}

bool DepreciationChart::SaveChartRow(FlexGridModel& grid, int row, const YearEntry& year) {
    const QString name = grid.TextMatrix(row, 1);
    // A nameless row is left alone, without a transaction, and returns false.
    if (name.isEmpty()) return false;
    refuseLong(name, NameLength, "The name");
    // An id that reads as 0 makes the row a new block.
    const double id = number(grid.TextMatrix(row, 0));
    // A figure keeps its stored decimals while its cell shows it as loaded (the rate in "0.00", the amounts in
    // the amount format).
    const auto cell = [&](int c) { return StoredFigure(grid, row, c); };
    const double rate = cell(2);
    // Order: rate, opening cost, opening accumulated depreciation, total, depreciation, additional
    // depreciation, closing cost, closing accumulated depreciation, adjustment. This matches the
    // SET list of the update and the VALUES after the name in the insert.
    const QVariantList figures{rate, cell(3), cell(4), cell(10), cell(11), cell(12), cell(14), cell(15), cell(17)};
    qint64 affected = 0;
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    if (id != 0) {
        // No cType filter here, so the name changes in every year.
        ctx_.db.exec("UPDATE " + kChart + " SET cParticular=? WHERE cCodeNo=? AND nProjID=? AND nDepID=?",
                     QVariantList{name} << projectKey(ctx_) << id);
        // The rate is set in any year whose stored rate is still 0; years with a rate keep theirs.
        ctx_.db.exec("UPDATE " + kChart + " SET nDepRate=? WHERE cCodeNo=? AND nProjID=? AND nDepID=? AND nDepRate=0",
                     QVariantList{rate} << projectKey(ctx_) << id);
        // The result counts only this statement, which touches the shown year's row.
        affected = ctx_.db.exec("UPDATE " + kChart +
                                    " SET nDepRate=?,nOpenWDVCost=?,nOpenWDVAccDep=?,nTotal=?,nDepreciation=?,"
                                    "nAddDep=?,nCloseWDVCost=?,nCloseWDVAccDep=?,nDepAdjust=? WHERE cCodeNo=? AND "
                                    "nProjID=? AND nDepID=? AND cType=?",
                                QVariantList(figures) << projectKey(ctx_) << id << year.code);
    } else {
        // Next number within the shown year: blocks 1 to 4 give 5, and no blocks gives 1.
        const double newId =
            ctx_.db
                .scalar("SELECT IFNULL(MAX(nDepID),0) FROM " + kChart + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                        projectKey(ctx_) << year.code)
                .toDouble() +
            1;
        // One row per year code, each with the same figures. affected keeps the count of the last
        // insert.
        for (const QString& code : YearCodes()) {
            affected = ctx_.db.exec("INSERT INTO " + kChart +
                                        " (cCodeNo,nProjID,nDepID,cType,cParticular,nDepRate,nOpenWDVCost,"
                                        "nOpenWDVAccDep,nTotal,nDepreciation,nAddDep,nCloseWDVCost,nCloseWDVAccDep,"
                                        "nDepAdjust) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                                    projectKey(ctx_) << newId << code << name << figures);
        }
        // Recomputed before the commit. The new id then goes into column 0, so a later save of
        // this row updates it instead of inserting again.
        RecalcAllYears();
        t.commit();
        grid.setTextMatrix(row, 0, NumberText15(newId));
        return affected > 0;
    }
    // The computed columns (total, depreciation, closings, the next years' openings) as computed now, in the
    // amount format the lock has just read, not as the grid showed them when it was loaded: another workstation
    // may have changed the format since.
    RecalcAllYears();
    t.commit();
    return affected > 0;
}

void DepreciationChart::DeleteBlock(double blockId) {
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // The block's additions and deletions go before its chart rows. No cType filter, so every year
    // loses the block.
    for (const QString& table : {kAdd, kDel, kChart})
        ctx_.db.exec("DELETE FROM " + table + " WHERE cCodeNo=? AND nProjID=? AND nDepID=?", projectKey(ctx_)
                                                                                                 << blockId);
    t.commit();
}

void DepreciationChart::RecalcAllYears() {
    // Read and written under the project's lock, in one transaction (the caller's, when there is one): a block
    // saved on another workstation meanwhile is either read here or saved after this.
    Transaction t(ctx_.db);
    // The lock is taken before the method is read, so the method and the figures come from the
    // same state.
    LockCurrentProject(ctx_.db, ctx_.state);
    // The method as stored: another workstation may have changed it since this one loaded the project.
    ctx_.state.DepCalcMode = StoredMethod();
    FlexGridModel scratch;
    // Each year, in list order, writes the next year's opening before that year is computed.
    for (const YearEntry& year : years()) computeYear(scratch, year);
    t.commit();
}

void DepreciationChart::SetMethod(int method) {
    // Any value other than 1 becomes 0 (WDV).
    ctx_.state.DepCalcMode = method == 1 ? 1 : 0;
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    ctx_.db.exec("UPDATE " + QString(Tables::DBCMAAdditionalInfo) + " SET nDEPCal=? WHERE cCodeNo=? AND nProjID=?",
                 QVariantList{ctx_.state.DepCalcMode} << projectKey(ctx_));
    t.commit();
}

int DepreciationChart::StoredMethod() {
    const QVariant v =
        ctx_.db.scalar("SELECT nDEPCal FROM " + QString(Tables::DBCMAAdditionalInfo) + " WHERE cCodeNo=? AND nProjID=?",
                       projectKey(ctx_));
    // No stored row, or any value other than 1, gives 0.
    return v.isValid() && v.toInt() == 1 ? 1 : 0;
}

// ---------------------------------------------------------------- additions and deletions

void DepreciationChart::LoadDetailGrid(FlexGridModel& grid, double blockId, bool deletions) {
    const QString format = ctx_.state.AmountFormat;
    // Unhides every column of the old layout before the reset, so switching between additions and
    // deletions leaves no column hidden.
    for (int c = 0; c < grid.Cols(); ++c) grid.setColHidden(c, false);
    grid.Clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRows(2);
    if (!deletions) {
        grid.setCols(4);
        grid.setColComboList(6, "");
        QSqlQuery q = ctx_.db.query("SELECT RecID,cAddName,cAddDate,nAddAmount FROM " + kAdd +
                                        " WHERE cCodeNo=? AND nProjID=? AND nDepID=? ORDER BY RecID",
                                    projectKey(ctx_) << blockId);
        // As in the chart, each line goes above the blank last row.
        while (q.next()) {
            const int row = grid.Rows() - 1;
            grid.setRows(grid.Rows() + 1);
            grid.setTextMatrix(row, 0, NumberText15(q.value(0).toDouble()));
            grid.setTextMatrix(row, 1, q.value(1).toString());
            grid.setTextMatrix(row, 2, q.value(2).toString());
            grid.setTextMatrix(row, 3, FormatAmount(q.value(3).toDouble(), format));
        }
        const char* headings[] = {"nDepID", "NAME OF ASSET", "DATE OF ADDITIONS", "AMOUNT"};
        for (int c = 0; c < 4; ++c) grid.setTextMatrix(0, c, headings[c]);
    } else {
        grid.setCols(7);
        grid.setColComboList(6, "YES|NO");
        QSqlQuery q = ctx_.db.query("SELECT RecID,cDelName,cDelDate,cDelSrcDate,nDelAmount,nAccDep,nDelOptDed FROM " +
                                        kDel + " WHERE cCodeNo=? AND nProjID=? AND nDepID=? ORDER BY RecID",
                                    projectKey(ctx_) << blockId);
        while (q.next()) {
            const int row = grid.Rows() - 1;
            grid.setRows(grid.Rows() + 1);
            grid.setTextMatrix(row, 0, NumberText15(q.value(0).toDouble()));
            grid.setTextMatrix(row, 1, q.value(1).toString());
            grid.setTextMatrix(row, 2, q.value(2).toString());
            grid.setTextMatrix(row, 3, q.value(3).toString());
            grid.setTextMatrix(row, 4, FormatAmount(q.value(4).toDouble(), format));
            grid.setTextMatrix(row, 5, FormatAmount(q.value(5).toDouble(), format));
            // Only a stored 1 shows as YES; SaveDetailRows maps YES back to 1.
            grid.setTextMatrix(row, 6, q.value(6).toInt() == 1 ? "YES" : "NO");
        }
        const char* headings[] = {"nDepID",
                                  "NAME OF ASSET",
                                  "DATE OF DELETIONS",
                                  "SOURCE OF DEDUCTION",
                                  "AMOUNT",
                                  "ACC. DEP",
                                  "WHETHER DEDUCTION IS OUT OF ADDITION >180 DAYS"};
        for (int c = 0; c < 7; ++c) grid.setTextMatrix(0, c, headings[c]);
        // For a company the amount is historical cost and column 6 is hidden. Otherwise the source
        // date and accumulated depreciation are hidden.
        if (IsCompany()) {
            grid.setTextMatrix(0, 4, "H. COST");
            grid.setColHidden(6, true);
        } else {
            grid.setColHidden(3, true);
            grid.setColHidden(5, true);
        }
    }
    grid.setColHidden(0, true);
}

bool DepreciationChart::SaveDetailRows(FlexGridModel& grid, double blockId, bool deletions) {
    const QString& table = deletions ? kDel : kAdd;
    // Every row is checked before the transaction opens, so one over-long cell stops the save with
    // nothing written.
    for (int r = 1; r < grid.Rows(); ++r) {
        refuseLong(grid.TextMatrix(r, 1), LineNameLength, "The name");
        refuseLong(grid.TextMatrix(r, 2), deletions ? 15 : 255, "The date");
        if (deletions) refuseLong(grid.TextMatrix(r, 3), 10, "The source date");
    }
    qint64 affected = 0;
    // Rows typed before their name: kept in the grid, not stored.
    QList<QStringList> unnamed;
    QList<QPair<int, double>> numbered;
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // Read once for the block. Each insert then takes next and raises it by 1 inside the same
    // transaction.
    double next =
        ctx_.db
            .scalar("SELECT IFNULL(MAX(RecID),0) FROM " + table + " WHERE cCodeNo=? AND nProjID=? AND nDepID=?",
                    projectKey(ctx_) << blockId)
            .toDouble() +
        1;
    for (int r = 1; r < grid.Rows(); ++r) {
        const auto cell = [&](int c) { return grid.TextMatrix(r, c); };
        // Rows without a name or a readable date are set aside. The test ignores column 0, so a
        // row blank apart from its id, like the trailing blank row, is dropped.
        if (cell(1).isEmpty() || !DateFromText(cell(2)).isValid()) {
            QStringList row;
            bool any = false;
            for (int c = 0; c < grid.Cols(); ++c) {
                row << cell(c);
                if (c > 0 && !cell(c).isEmpty()) any = true;
            }
            if (any) unnamed << row;
            continue;
        }
        // Column 0 holds the RecID; 0 means a new line is inserted.
        const double id = number(cell(0));
        QVariantList values;
        if (!deletions) {
            // The value order matches the SET list and the column list below.
            values = {cell(1), text(cell(2)), number(cell(3))};
        } else {
            values = {cell(1),
                      text(cell(2)),
                      number(cell(4)),
                      number(cell(5)),
                      cell(6).trimmed().toUpper() == "YES" ? 1 : 0,
                      text(cell(3))};
        }
        if (id != 0) {
            const QString set = deletions ? "cDelName=?,cDelDate=?,nDelAmount=?,nAccDep=?,nDelOptDed=?,cDelSrcDate=?"
                                          : "cAddName=?,cAddDate=?,nAddAmount=?";
            // Overwritten on each row, so the result reflects the last statement only.
            affected = ctx_.db.exec(
                "UPDATE " + table + " SET " + set + " WHERE cCodeNo=? AND nProjID=? AND nDepID=? AND RecID=?",
                values << projectKey(ctx_) << blockId << id);
        } else {
            const QString columns = deletions ? "cDelName,cDelDate,nDelAmount,nAccDep,nDelOptDed,cDelSrcDate"
                                              : "cAddName,cAddDate,nAddAmount";
            const QString marks = deletions ? "?,?,?,?,?,?" : "?,?,?";
            affected = ctx_.db.exec("INSERT INTO " + table + " (cCodeNo,nProjID,nDepID,RecID," + columns +
                                        ") VALUES(?,?,?,?," + marks + ")",
                                    projectKey(ctx_) << blockId << next << values);
            numbered << qMakePair(r, next);
            next += 1;
        }
    }
    t.commit();
    // The reload replaces the grid with the stored lines, and the set-aside rows are then put
    // back.
    LoadDetailGrid(grid, blockId, deletions);
    for (const QStringList& row : unnamed) {
        // A stored line waiting for its date shows as typed in its own place.
        int at = -1;
        const double id = number(row.value(0));
        // A set-aside row with a RecID returns onto its stored line's row. Otherwise it is added
        // above the blank last row.
        for (int r = 1; id != 0 && r < grid.Rows() && at < 0; ++r)
            if (number(grid.TextMatrix(r, 0)) == id) at = r;
        if (at < 0) {
            at = grid.Rows() - 1;
            grid.setRows(grid.Rows() + 1);
        }
        // Copies as many cells as both the saved row and the grid have.
        for (int c = 0; c < row.size() && c < grid.Cols(); ++c) grid.setTextMatrix(at, c, row[c]);
    }
    return affected > 0;
}

std::optional<DepreciationChart::UndatedLine> DepreciationChart::FindUndatedLine(const FlexGridModel& grid,
                                                                                 bool deletions) {
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString name = grid.TextMatrix(r, 1);
        const QString date = grid.TextMatrix(r, 2);
        // Rows without a name, and rows with a readable date, pass.
        if (name.isEmpty() || DateFromText(date).isValid()) continue;
        // Text that is not a date gets kInvalidDateMessage. A blank date names the line: "Lathe"
        // among additions gives "Date of Additions cannot be blank (Lathe)".
        if (!date.trimmed().isEmpty()) return UndatedLine{r, kInvalidDateMessage};
        return UndatedLine{
            r, QString(deletions ? "Date of Deletions" : "Date of Additions") + " cannot be blank (" + name + ")"};
    }
    return std::nullopt;
}

void DepreciationChart::DeleteLine(double blockId, double recId, bool deletions) {
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // Removes one line, identified by its block and RecID.
    ctx_.db.exec("DELETE FROM " + (deletions ? kDel : kAdd) + " WHERE cCodeNo=? AND nProjID=? AND nDepID=? AND RecID=?",
                 projectKey(ctx_) << blockId << recId);
    t.commit();
}

void DepreciationChart::FillAdditionDatesList(FlexGridModel& list, double blockId) {
    list.Clear();
    list.setFixedCols(0);
    list.setCols(2);
    list.setRows(1);
    list.setFixedRows(1);
    list.setTextMatrix(0, 0, "Date of Addition");
    list.setTextMatrix(0, 1, "Addition Amount");
    // Sums amounts per distinct date text across all years of the block.
    QSqlQuery q = ctx_.db.query("SELECT cAddDate,SUM(nAddAmount) FROM " + kAdd +
                                    " WHERE cCodeNo=? AND nProjID=? AND nDepID=? GROUP BY cAddDate ORDER BY cAddDate",
                                projectKey(ctx_) << blockId);
    while (q.next()) {
        // Rows are appended after the heading; this list keeps no blank row.
        const int row = list.Rows();
        list.setRows(row + 1);
        list.setTextMatrix(row, 0, q.value(0).toString());
        list.setTextMatrix(row, 1, FormatAmount(q.value(1).toDouble(), ctx_.state.AmountFormat));
    }
}

void DepreciationChart::ValidateDeletionRow(FlexGridModel& grid, int row, double blockId, const YearEntry& year) {
    // A row outside the data rows is ignored.
    if (row < 1 || row >= grid.Rows()) return;
    QSqlQuery y = ctx_.db.query(
        "SELECT nOpenWDVCost,nOpenWDVAccDep FROM " + kChart + " WHERE cCodeNo=? AND nProjID=? AND nDepID=? AND cType=?",
        projectKey(ctx_) << blockId << year.code);
    // Without the block's row for this year there is no opening to check against, and nothing
    // changes.
    if (!y.next()) return;
    DeletionCheckInput in;
    in.amount = number(grid.TextMatrix(row, 4));
    in.accDep = number(grid.TextMatrix(row, 5));
    in.sourceDate = grid.TextMatrix(row, 3);
    in.cost = y.value(0).toDouble();
    in.openAccDep = y.value(1).toDouble();
    const double recId = number(grid.TextMatrix(row, 0));
    // The line's stored source date; empty for a line not yet saved.
    const QString storedSource =
        recId == 0
            ? QString()
            : ctx_.db
                  .scalar("SELECT cDelSrcDate FROM " + kDel + " WHERE cCodeNo=? AND nProjID=? AND nDepID=? AND RecID=?",
                          projectKey(ctx_) << blockId << recId)
                  .toString();
    QSqlQuery a =
        ctx_.db.query("SELECT cAddDate,nAddAmount FROM " + kAdd + " WHERE cCodeNo=? AND nProjID=? AND nDepID=?",
                      projectKey(ctx_) << blockId);
    while (a.next()) {
        const QString date = a.value(0).toString();
        const QDate d = StoredDate(date);
        // Only additions dated within the year count. additionDates collects the distinct date
        // texts, and sourceAdditions sums those matching the stored source date.
        if (!d.isValid() || d < year.start() || d > year.end()) continue;
        if (!in.additionDates.contains(date)) in.additionDates << date;
        if (!storedSource.isEmpty() && date == storedSource) in.sourceAdditions += a.value(1).toDouble();
    }
    QSqlQuery d = ctx_.db.query("SELECT RecID,cDelDate,nDelAmount,nAccDep,cDelSrcDate FROM " + kDel +
                                    " WHERE cCodeNo=? AND nProjID=? AND nDepID=?",
                                projectKey(ctx_) << blockId);
    while (d.next()) {
        // The line being checked is left out of the other deletions.
        if (recId != 0 && d.value(0).toDouble() == recId) continue;
        const QDate date = StoredDate(d.value(1).toString());
        if (!date.isValid() || date < year.start() || date > year.end()) continue;
        const QString source = d.value(4).toString();
        // Deletions without a source date draw on the opening figures. Those sharing this line's
        // stored source draw on that addition.
        if (source.isEmpty()) {
            in.openDeleted += d.value(2).toDouble();
            in.openDeletedAccDep += d.value(3).toDouble();
        } else if (source == storedSource) {
            in.sourceDeleted += d.value(2).toDouble();
        }
    }
    const DeletionCheckResult r = CheckCompanyDeletion(in);
    // The grid shows the corrected values even for a line not yet saved.
    grid.setTextMatrix(row, 3, r.sourceDate);
    grid.setTextMatrix(row, 4, FormatAmount(r.amount, ctx_.state.AmountFormat));
    grid.setTextMatrix(row, 5, FormatAmount(r.accDep, ctx_.state.AmountFormat));
    // A line not yet saved is corrected in the grid only.
    if (recId == 0) return;
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // The figures are read back from the cells just written, so the stored amounts are those the
    // grid displays.
    ctx_.db.exec("UPDATE " + kDel +
                     " SET nDelAmount=?,nAccDep=?,cDelSrcDate=? WHERE cCodeNo=? AND nProjID=? AND nDepID=? AND RecID=?",
                 QVariantList{number(grid.TextMatrix(row, 4)), number(grid.TextMatrix(row, 5)), text(r.sourceDate)}
                     << projectKey(ctx_) << blockId << recId);
    t.commit();
}
