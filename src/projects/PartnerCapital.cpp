/*
 * Builds, computes and stores the partners' capital-account grid: one seven-row block per partner,
 * a name row and then opening, additions, net profit, total, deletions and closing, across ten
 * year columns. Load runs FormatGridPDtl, FillPartnerBlocks, LoadCapitalValues and
 * ComputeCapitalTotals in that order, and each later step returns early unless the 14-column
 * layout is there. LoadCapitalValues runs the profit and loss engine, overlays stored rows matched
 * by partner and row code, then writes the net-profit shares. SaveCapitalRows rolls the accounts
 * again under the project lock through followStoredFormat, stores them through NumberedRowGrid and
 * rebuilds. gridFormat_ records the amount format the shares were computed in, and reportFailures_
 * chooses between prompting on engine errors and rethrowing them.
 */
#include "projects/PartnerCapital.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "core/YearValues.h"
#include "engine/BalanceSheetMath.h"
#include "engine/CapitalRoll.h"
#include "engine/EngineSql.h"
#include "engine/NumberedRowGrid.h"
#include "engine/clsDBCalculation.h"
#include "grid/BoundText.h"
#include "grid/HeldAmount.h"
#include "grid/YearGridLayouts.h"

namespace {

QString quoted(const char* table) { return Database::quoteIdentifier(table); }

// Column 0 holds RecID, 1 nPID, 2 the row code stored as nIGDID, 3 the caption, and 4 to 13 the
// ten years.
constexpr int IdCol = 0;
constexpr int PartnerCol = 1;
constexpr int RowCodeCol = 2;
constexpr int CaptionCol = 3;
constexpr int FirstYearCol = 4;
constexpr int LastYearCol = 13;
// Each block is one name row plus six account lines. Blocks start under the two fixed heading
// rows.
constexpr int BlockRows = 7;
constexpr int FirstBlockRow = 2;

// Line i of a block has the row code OpeningBalance + i.
const char* const BlockCaptions[6] = {"OPENING BALANCE", "ADDITIONS", "ADD: NET PROFIT",
                                      "TOTAL",           "DELETIONS", "CLOSING BALANCE"};

// "Add : Net Profit" and "ADD: NET PROFIT" both become "ADD:NETPROFIT", so spacing differences in
// stored captions still match.
QString normalised(const QString& caption) {
    QString s = caption.toUpper();
    s.remove(' ');
    return s;
}

}  // namespace

PartnerCapital::PartnerCapital(AppContext& ctx) : ctx_(ctx) {}

void PartnerCapital::SetShareCapitalCaptions(ProgramState& state) { state.ParticularsHeading = "PARTICULARS"; }

double PartnerCapital::ProfitShare(double sharePercent, double retainedProfit) {
    return EngineCalc::PartnerProfitShare(sharePercent, retainedProfit);
}

void PartnerCapital::FormatGridPDtl(FlexGridModel& g, const ProgramState& s, int gridWidthTwips, int cols,
                                    int particularsCol) {
    (void)cols;
    g.Clear(0, 0);
    if (s.UnitType + s.ProjectionYears == 0) return;
    const int n = 14;
    const int p = particularsCol;
    g.setFixedCols(0);
    g.setCols(n);
    g.setRows(2);
    g.setFixedRows(2);
    g.setWordWrap(true);
    g.setRowHeightMin(300);
    g.setRowHeight(0, 400);
    g.setMergeCells(flexMergeFixedOnly);
    g.setMergeRow(-1, false);
    g.setMergeCol(-1, false);
    g.setMergeRow(0, true);
    g.setMergeCol(p, true);
    g.setMergeCol(p + 1, true);
    g.setMergeCol(n - 1, true);

    g.setTextMatrix(0, 1, "Mode");
    g.setTextMatrix(0, p, s.ParticularsHeading);
    g.setTextMatrix(1, p, s.ParticularsHeading);
    // Year columns start just right of the particulars column. With particularsCol 3 the ten years
    // fill columns 4 to 13, and the n bound stops the loop if a larger particulars column is
    // passed.
    for (int k = 0; k < 10 && p + 1 + k < n; ++k) {
        const int c = p + 1 + k;
        g.setTextMatrix(0, c, k < 2 ? "ACTUAL" : k == 2 ? "ESTIMATED" : "PROJECTED YEARS");
        g.setTextMatrix(1, c, YearCaption(s, k));
    }
    g.setCell(flexcpFontBold, 0, 0, 0, n - 1, true);
    g.setCell(flexcpFontSize, 0, 0, 0, n - 1, 9.0);
    g.setCell(flexcpAlignment, 0, 0, 1, n - 1, 4);

    // By year index: k 0 is shown when UnitType is at least 1, k 1 only when it is 2, k 2 always,
    // and later years while k - 2 is at most ProjectionYears.
    auto shown = [&](int k) {
        if (k == 0) return s.UnitType >= 1;
        if (k == 1) return s.UnitType == 2;
        if (k == 2) return true;
        return k - 2 <= s.ProjectionYears;
    };
    int share = 1000;
    if (gridWidthTwips > 0)
        share = int(RoundHalfEven(
            double(gridWidthTwips) / (s.UnitType + s.ProjectionYears + 3) - (10 - s.UnitType - s.ProjectionYears), 0));
    for (int c = 0; c < p; ++c) g.setColWidth(c, 0);
    g.setColWidth(p, 2 * share);
    for (int k = 0; k < 10 && p + 1 + k < n; ++k) g.setColWidth(p + 1 + k, shown(k) ? share : 0);
}

int PartnerCapital::FillPartnerBlocks(FlexGridModel& g) {
    if (g.Cols() != 14) return 0;
    QSqlQuery q = ctx_.db.query(
        "SELECT nPID, cName FROM " + quoted(Tables::DBCMAPartnerDtl) + " WHERE cCodeNo=? AND nProjID=? ORDER BY nPID",
        ProjectKey::Current(ctx_.state).params());
    QList<QPair<qint64, QString>> partners;
    while (q.next()) partners.append({q.value(0).toLongLong(), q.value(1).toString()});
    // With three partners this gives 23 rows, and the blocks start at rows 2, 9 and 16.
    g.setRows(BlockRows * int(partners.size()) + FirstBlockRow);
    const QColor first(235, 250, 245);
    const QColor second(215, 250, 255);
    for (int k = 0; k < partners.size(); ++k) {
        const int top = FirstBlockRow + BlockRows * k;
        g.setTextMatrix(top, CaptionCol, partners[k].second.toUpper());
        g.setCell(flexcpFontBold, top, CaptionCol, true);
        g.setCell(flexcpForeColor, top, 0, top, g.Cols() - 1, QColor(Qt::black));
        g.setCell(flexcpBackColor, top, 0, top, g.Cols() - 1, g.BackColorFixed());
        for (int i = 0; i < 6; ++i) {
            const int r = top + 1 + i;
            // Column 0 (RecID) stays blank here. LoadCapitalValues fills it only for lines that
            // have a stored row, so the others are inserted on save.
            g.setTextMatrix(r, PartnerCol, QString::number(partners[k].first));
            g.setTextMatrix(r, RowCodeCol, QString::number(OpeningBalance + i));
            g.setTextMatrix(r, CaptionCol, BlockCaptions[i]);
        }
        // Alternate blocks take the two colours by partner index parity.
        g.setCell(flexcpBackColor, top + 1, 0, top + 6, g.Cols() - 1, k % 2 == 0 ? first : second);
    }
    return int(partners.size());
}

void PartnerCapital::LoadCapitalValues(FlexGridModel& g) {
    if (g.Cols() != 14) return;
    // The profit and loss account comes first: for a partnership it posts every partner's share of the
    // current profit and rolls the accounts, so the rows read below already hold the current figures.
    YearValues retained{};
    // False only when an engine failure was prompted. The stored values still load, but no shares
    // are written.
    const bool computed = computeRetainedProfit(retained);
    QSqlQuery q = ctx_.db.query("SELECT * FROM " + quoted(Tables::DBCMAProjPartnerDtl) +
                                    " WHERE cCodeNo=? And nProjID=? And cType=? Order by nPID, nIGDID",
                                ProjectKey::Current(ctx_.state).params() + QVariantList{QString(DetailCode)});
    while (q.next()) {
        const double pid = q.value("nPID").toDouble();
        const double code = q.value("nIGDID").toDouble();
        // A linear search for the line with the same partner and row code. A stored row with no
        // matching line is skipped.
        for (int r = FirstBlockRow; r < g.Rows(); ++r) {
            if (g.ValueMatrix(r, PartnerCol) != pid || g.ValueMatrix(r, RowCodeCol) != code) continue;
            g.setTextMatrix(r, IdCol, NumberText15(q.value("RecID").toDouble()));
            g.setTextMatrix(r, PartnerCol, NumberText15(pid));
            g.setTextMatrix(r, RowCodeCol, NumberText15(code));
            g.setTextMatrix(r, CaptionCol, q.value("cParticular").toString());
            for (int k = 0; k < 10; ++k)
                g.setTextMatrix(r, FirstYearCol + k, NumberText15(q.value(YearColumns[k]).toDouble()));
            break;
        }
    }
    if (computed) NetProfitShare(g, retained);
}

bool PartnerCapital::computeRetainedProfit(YearValues& retained) {
    const bool manufacturer = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    try {
        clsDBCalculation engine(ctx_);
        if (manufacturer)
            engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
        else
            engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    } catch (const DbError& e) {
        // With reporting off the error goes to the caller, which is how followStoredFormat makes a
        // failing engine fail the save.
        if (!reportFailures_) throw;
        ctx_.prompt->message(e.description(), Prompt::Icon::Critical);
        return false;
    }
    // The RecID read depends on the business nature. If no row comes back, retained keeps the
    // caller's zeroed values and true is still returned.
    QSqlQuery q =
        ctx_.db.query("SELECT * FROM " + quoted(Tables::DBCMATmpTable) + " WHERE RecID=?", {manufacturer ? 24 : 16});
    if (q.next())
        for (int k = 0; k < 10; ++k) retained[k] = q.value(YearColumns[k]).toDouble();
    return true;
}

void PartnerCapital::NetProfitShare(FlexGridModel& g, const YearValues& retained) {
    // Only a partnership's profit is shared out; any other client keeps the loaded amounts.
    if (ctx_.state.CurrentClientStatus != "03") return;
    // The shares as the engine posts them: all partners together, so that they add up to the profit.
    QList<double> partners;
    // percents is parallel to partners, both in nPID order, so index i links a partner to its
    // shares.
    QList<YearValues> percents;
    QSqlQuery q = ctx_.db.query(
        "SELECT * FROM " + quoted(Tables::DBCMAPartnerDtl) + " WHERE cCodeNo=? And nProjID=? ORDER BY nPID",
        ProjectKey::Current(ctx_.state).params());
    while (q.next()) {
        partners.append(q.value("nPID").toDouble());
        YearValues percent;
        for (int k = 0; k < 10; ++k) percent[k] = q.value(YearColumns[k]).toDouble();
        percents.append(percent);
    }
    const QList<YearValues> shares = EngineCalc::PartnerProfitShares(percents, retained, ctx_.state.AmountFormat);
    // Records the format these shares were computed in, which followStoredFormat compares against
    // at save time.
    gridFormat_ = ctx_.state.AmountFormat;
    const QString target = normalised("ADD : NET PROFIT");
    for (int r = FirstBlockRow; r < g.Rows(); ++r) {
        if (normalised(g.TextMatrix(r, CaptionCol)) != target) continue;
        // Only the net-profit lines are overwritten. A line whose partner is not in the partner
        // table keeps its loaded amounts.
        const qsizetype i = partners.indexOf(g.ValueMatrix(r, PartnerCol));
        if (i < 0) continue;
        for (int k = 0; k < 10; ++k) g.setTextMatrix(r, FirstYearCol + k, NumberText15(shares[i][k]));
    }
}

void PartnerCapital::ComputeCapitalTotals(FlexGridModel& g, int unitType) {
    if (g.Cols() != 14 || g.Rows() < FirstBlockRow + BlockRows) return;
    const int blocks = (g.Rows() - FirstBlockRow) / BlockRows;
    // Columns 4 and 5 are the two actual years. UnitType 0 starts at the estimated year in column
    // 6, and UnitType 1 goes from 4 straight to 6, skipping the hidden column 5.
    const int firstCol = unitType >= 1 ? 4 : 6;
    auto next = [&](int y) { return (unitType == 1 && y == 4) ? 6 : y + 1; };
    for (int y = firstCol; y <= LastYearCol; y = next(y)) {
        for (int b = 0; b < blocks; ++b) {
            const int top = FirstBlockRow + BlockRows * b;
            // Total is opening plus additions plus net profit. With 100, 50 and 25.5 and deletions
            // of 20.25, the total is 175.5 and the closing is 155.25.
            const double total = g.ValueMatrix(top + 1, y) + g.ValueMatrix(top + 2, y) + g.ValueMatrix(top + 3, y);
            // Rounded to paisa as the engine's roll of the accounts rounds it.
            const double closing = RoundHalfUp(total - g.ValueMatrix(top + 5, y), 2);
            g.setTextMatrix(top + 4, y, NumberText15(total));
            g.setTextMatrix(top + 6, y, NumberText15(closing));
            // The closing becomes the next processed year's opening. Columns are processed left to
            // right, so each year's total already uses the carried opening.
            if (next(y) <= LastYearCol) g.setTextMatrix(top + 1, next(y), NumberText15(closing));
        }
    }
}

CellKind PartnerCapital::KindOf(int unitType, int row, int col, const DerivedRows::Conditions& derived) {
    if (row < FirstBlockRow) return CellKind::Heading;
    const int line = (row - FirstBlockRow) % BlockRows;
    if (line == 0) return CellKind::Heading;
    if (col <= CaptionCol) return CellKind::Locked;
    // The rows the program derives: the partner's share of the profit, the total, the closing balance and
    // every opening after the first year.
    if (col <= LastYearCol &&
        DerivedRows::IsDerived(derived, DetailCode, OpeningBalance + line - 1, col - FirstYearCol,
                               DerivedRows::FirstShownYear(unitType), Tables::DBCMAProjPartnerDtl))
        return CellKind::Computed;
    return CellKind::Typed;
}

void PartnerCapital::Load(FlexGridModel& g, int gridWidthTwips) {
    // Order matters: each step reads what the one before left in the grid.
    ctx_.state.FlagType = DetailCode;
    SetShareCapitalCaptions(ctx_.state);
    FormatGridPDtl(g, ctx_.state, gridWidthTwips);
    FillPartnerBlocks(g);
    LoadCapitalValues(g);
    ComputeCapitalTotals(g, ctx_.state.UnitType);
}

// Load's sequence without setting FlagType and without ComputeCapitalTotals.
void PartnerCapital::rebuild(FlexGridModel& g, int gridWidthTwips) {
    SetShareCapitalCaptions(ctx_.state);
    FormatGridPDtl(g, ctx_.state, gridWidthTwips);
    FillPartnerBlocks(g);
    LoadCapitalValues(g);
}

bool PartnerCapital::SaveCapitalRows(FlexGridModel& g, int gridWidthTwips) {
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Database& db = ctx_.db;
    const QString table = quoted(Tables::DBCMAProjPartnerDtl);
    const QString detail = DetailCode;
    QStringList assignments, columns;
    for (const char* c : YearColumns) {
        assignments << QString(c) + "=?";
        columns << c;
    }
    auto amounts = [&](int r) {
        QVariantList v;
        for (int c = FirstYearCol; c <= LastYearCol; ++c) v << g.ValueMatrix(r, c);
        return v;
    };
    // A full copy of the grid, restored if storing throws.
    const FlexGridModel before = g;
    NumberedRowGrid::Save save;
    // Row 2 is the first partner's name row, so account lines start at row 3. This grid has no
    // trailing blank entry row.
    save.firstRow = 3;
    save.blankLastRow = false;
    // The name rows hold no partner number and are not saved.
    save.skip = [&](int r) { return g.ValueMatrix(r, PartnerCol) == 0; };
    // The lock reads the amount format stored now; the rows the roll computes are computed in it before they are
    // stored, whatever format the grid computed them in.
    save.lockFirst = [&] {
        RequireCurrentProject(ctx_.db, ctx_.state);
        followStoredFormat(g);
    };
    save.maxStored = [&] {
        return db
            .scalar(
                "SELECT ifnull(MAX(RecID),0) As MaxRec FROM " + table + " WHERE cCodeNo=? And nProjID=? AND cType=?",
                {code, project, detail})
            .toLongLong();
    };
    save.update = [&](int r, qint64 id) {
        QVariantList params = amounts(r);
        // The amounts bind first for the SET clause, followed by the WHERE keys, nPID included.
        params << code << project << detail << g.ValueMatrix(r, PartnerCol) << id;
        return db.exec("UPDATE " + table + " SET " + assignments.join(", ") +
                           " WHERE cCodeNo=? And nProjID=? And cType=? And nPID=? And RecID=?",
                       params);
    };
    save.insert = [&](int r, qint64 id) {
        // The row code is stored as nIGDID and the caption as cParticular. Ten amounts follow,
        // filling the 17 placeholders.
        QVariantList params{code, project, g.ValueMatrix(r, RowCodeCol), g.ValueMatrix(r, PartnerCol),
                            id,   detail,  BoundText(g, r, CaptionCol)};
        params << amounts(r);
        return db.exec("INSERT INTO " + table + " (cCodeNo, nProjID, nIGDID, nPID, RecID, cType, cParticular, " +
                           columns.join(", ") + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       params);
    };
    NumberedRowGrid::Outcome out;
    try {
        out = NumberedRowGrid::SaveRows(db, g, save, ctx_.prompt);
    } catch (...) {
        // Nothing stored: the grid as the user left it.
        g = before;
        throw;
    }
    // The rebuild reads the stored rows back, so lines inserted just now show their RecIDs.
    rebuild(g, gridWidthTwips);
    return out.matched;
}

void PartnerCapital::followStoredFormat(FlexGridModel& g) {
    if (g.Cols() != 14 || g.Rows() < FirstBlockRow + BlockRows) return;
    const QString format = ctx_.state.AmountFormat;
    // A partnership's shares of the profit computed at load in another format: computed again from the profit and
    // loss account in this one (a failure fails the save).
    if (format != gridFormat_ && ctx_.state.CurrentClientStatus == "03") {
        YearValues retained{};
        // Reporting is turned off so that an engine failure throws instead of prompting. The
        // previous setting comes back on both paths.
        const bool report = reportFailures_;
        reportFailures_ = false;
        try {
            computeRetainedProfit(retained);
        } catch (...) {
            reportFailures_ = report;
            throw;
        }
        reportFailures_ = report;
        NetProfitShare(g, retained);
    }
    gridFormat_ = format;
    // Every partner's account rolled as the engine rolls it: the lines as the format shows them, the closing
    // rounded to paisa and opening the next year.
    const int blocks = (g.Rows() - FirstBlockRow) / BlockRows;
    // All six lines go into the schedule with unused actual years dropped. Only the opening, total
    // and closing come back from the roll, so additions, net profit and deletions keep their grid
    // values.
    for (int b = 0; b < blocks; ++b) {
        const int top = FirstBlockRow + BlockRows * b;
        EngineCalc::CapitalSchedule s;
        for (int i = 0; i < 6; ++i) {
            for (int k = 0; k < 10; ++k) s[i][k] = g.ValueMatrix(top + 1 + i, FirstYearCol + k);
            EngineCalc::DropUnusedActualYears(s[i], ctx_.state.UnitType);
        }
        // The decimals come from the stored format that was just read under the lock.
        EngineCalc::RollCapitalYears(s, ctx_.state.UnitType, true, AmountDecimals(format));
        for (int i = 0; i < 6; ++i) {
            if (i != EngineCalc::Opening && i != EngineCalc::Total && i != EngineCalc::Closing) continue;
            for (int k = 0; k < 10; ++k) g.setTextMatrix(top + 1 + i, FirstYearCol + k, NumberText15(s[i][k]));
        }
    }
}

void PartnerCapital::DeleteCapitalRows(FlexGridModel& g, int gridWidthTwips) {
    {
        Transaction tx(ctx_.db);
        ctx_.db.exec(
            "DELETE FROM " + quoted(Tables::DBCMAProjPartnerDtl) + " WHERE cCodeNo=? And nProjID=? And cType=?",
            ProjectKey::Current(ctx_.state).params() + QVariantList{QString(DetailCode)});
        tx.commit();
    }
    rebuild(g, gridWidthTwips);
}

// Loads a grid that is never shown, at the default width, with reporting off so that engine
// failures throw. The save then stores the accounts as rolled in the stored format.
void PartnerCapital::RebuildPartnersCapital(AppContext& ctx) {
    PartnerCapital capital(ctx);
    capital.setReportFailures(false);
    FlexGridModel grid;
    capital.Load(grid);
    capital.SaveCapitalRows(grid);
}
