#include "panels/PanelStore.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/FiguresStoreGrid.h"
#include "grid/FormatAmount.h"
#include "panels/PanelLayout.h"

PanelStore::PanelStore(AppContext& ctx, const QString& code) : ctx_(ctx), code_(code.toUpper()) {}

QString PanelStore::ValuationFlagColumn(const QString& code) {
    const QString c = code.toUpper();
    if (c == fc::ClosingRawMaterial) return "nClsStkR";
    if (c == fc::ClosingWip) return "nClsStkW";
    if (c == fc::ClosingFinished) return "nClsStkF";
    return {};
}

PanelStore::Flags PanelStore::LoadFlags() const {
    Flags f;
    QSqlQuery q = ctx_.db.query("SELECT nQDTLCal,nClsStkR,nClsStkW,nClsStkF FROM " +
                                    QString(Tables::DBCMAAdditionalInfo) + " WHERE cCodeNo=? AND nProjID=?",
                                ProjectKey::Current(ctx_.state).params());
    if (!q.next()) return f;
    f.found = true;
    f.calc = q.value(0).toInt() == 1;
    const int column = code_ == fc::ClosingWip ? 2 : code_ == fc::ClosingFinished ? 3 : 1;
    f.valuation = q.value(column).toInt() == 1;
    return f;
}

void PanelStore::StoreFlag(const QString& column, bool on) {
    // Only the four flag columns are ever named here.
    if (column != "nQDTLCal" && column != "nClsStkR" && column != "nClsStkW" && column != "nClsStkF") return;
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    ctx_.db.exec(
        "UPDATE " + QString(Tables::DBCMAAdditionalInfo) + " SET " + column + "=? WHERE cCodeNo=? AND nProjID=?",
        {on ? 1 : 0, ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId});
    tx.commit();
}

void PanelStore::LoadGridValues(FlexGridModel& grid, bool freeRows, const QString& numberFormat) const {
    if (grid.Cols() < 13 || ctx_.state.UnitType + ctx_.state.ProjectionYears == 0) return;
    QList<FigureRow> rows = FiguresStore(ctx_).rows(code_);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FigureRow& a, const FigureRow& b) { return a.RecID < b.RecID; });
    auto fill = [&](int r, const FigureRow& row) {
        grid.setTextMatrix(r, 0, QString::number(row.RecID, 'g', 15));
        grid.setTextMatrix(r, 1, QString::number(row.nIGDID, 'g', 15));
        grid.setTextMatrix(r, 2, row.cParticular);
        for (int y = 0; y < YearValues::Count && 3 + y < grid.Cols(); ++y)
            grid.setTextMatrix(r, 3 + y, FormatAmount(row.values[y], numberFormat));
    };
    if (freeRows) {
        // The stored rows take the place of the fixed rows; the empty entry row stays last.
        if ((code_ == fc::ApplicantBankBorrowings || code_ == fc::OtherBankBorrowings) && !rows.isEmpty())
            grid.setRows(3);
        int next = 2;
        for (const FigureRow& row : rows) {
            grid.setRows(grid.Rows() + 1);
            fill(next++, row);
        }
        return;
    }
    for (const FigureRow& row : rows) {
        for (int r = 2; r < grid.Rows(); ++r) {
            if (!grid.TextMatrix(r, 1).isEmpty() && grid.ValueMatrix(r, 1) == row.nIGDID) {
                fill(r, row);
                break;
            }
        }
    }
}

bool PanelStore::RowHasValue(const FlexGridModel& grid, int row) {
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString t = grid.TextMatrix(row, c);
        if (!t.isEmpty() && t != "0") return true;
    }
    return false;
}

bool PanelStore::SaveGridValues(FlexGridModel& grid, bool freeRows, int unitType) {
    // Without years in use the grid is not laid out: there is nothing to store.
    if (grid.Cols() < 13 || ctx_.state.UnitType + ctx_.state.ProjectionYears == 0) return false;
    const FlexGridModel before = grid;
    // A value typed into the entry row is kept: the row joins the stored rows and a new entry row follows.
    if (freeRows && grid.Rows() > 2 && RowHasValue(grid, grid.Rows() - 1)) grid.setRows(grid.Rows() + 1);
    const int last = freeRows ? grid.Rows() - 2 : grid.Rows() - 1;
    for (int r = 2; r <= last; ++r) {
        if (grid.TextMatrix(r, 2).size() <= ParticularLength) continue;
        grid = before;
        throw std::runtime_error(QString("The particulars of row %1 are longer than %2 characters.")
                                     .arg(r - 1)
                                     .arg(ParticularLength)
                                     .toStdString());
    }
    bool matched = false;
    try {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        FiguresStore store(ctx_);
        StoreGridRows(store, code_, grid, 2, last, [&](FiguresStore& st, FigureRow& row, bool stored, int r) {
            matched = WriteGridRowYears(st, row, stored, grid, r);
        });
        CarryClosingToOpening(grid, unitType);
        tx.commit();
    } catch (...) {
        grid = before;
        throw;
    }
    return matched;
}

void PanelStore::CarryClosingToOpening(const FlexGridModel& grid, int unitType) {
    const QString opening = PanelLayout::OpeningCodeFor(code_);
    if (opening.isEmpty() || grid.Rows() <= 2) return;
    // The first year written: nProjected1 (no actual year), nEstimated (one) or nActual2 (two); each
    // takes the closing of the year before it, with one actual year skipping the empty nActual2.
    const int firstYear = unitType <= 0 ? 3 : unitType == 1 ? 2 : 1;
    FiguresStore store(ctx_);
    const QList<FigureRow> existing = store.rows(opening);
    QSet<double> stored, inserted, recIds;
    double maxRecId = 0;
    for (const FigureRow& r : existing) {
        stored.insert(r.nIGDID);
        recIds.insert(r.RecID);
        maxRecId = std::max(maxRecId, r.RecID);
    }
    QList<OwnedRow> rows;
    for (int r = 2; r < grid.Rows(); ++r) {
        OwnedRow row;
        row.nIGDID = grid.ValueMatrix(r, 1);
        row.caption = grid.TextMatrix(r, 2);
        for (int y = firstYear; y < YearValues::Count; ++y) {
            const int from = unitType == 1 && y == 2 ? 0 : y - 1;
            row.values[y] = grid.ValueMatrix(r, 3 + from);
        }
        if (!stored.contains(row.nIGDID)) {
            if (inserted.contains(row.nIGDID)) continue;
            // A new opening row keeps the closing row's number when the opening code has no row of it.
            const double own = grid.ValueMatrix(r, 0);
            row.recId = own != 0 && !recIds.contains(own) ? own : maxRecId + 1;
            maxRecId = std::max(maxRecId, row.recId);
            recIds.insert(row.recId);
            inserted.insert(row.nIGDID);
        }
        rows.append(row);
    }
    store.writeOwnedRows(opening, rows, stored, false, firstYear);
}

void PanelStore::DeleteAll() {
    Transaction tx(ctx_.db);
    FiguresStore(ctx_).deleteRows(code_);
    tx.commit();
}

void PanelStore::DeleteRow(double recId) {
    Transaction tx(ctx_.db);
    FiguresStore(ctx_).deleteRecord(code_, recId);
    tx.commit();
}
