#include "panels/PanelStore.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/ClosingStockValuation.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/YearGridRowStore.h"
#include "grid/GridHelpers.h"
#include "grid/StoredFigure.h"
#include "panels/PanelLayout.h"

PanelStore::PanelStore(AppContext& ctx, const QString& code) : ctx_(ctx), code_(code.toUpper()) {}

QString PanelStore::ValuationFlagColumn(const QString& code) { return ClosingStockValuation::FlagColumn(code); }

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
    YearGridRowStore(ctx_, code_).StoreProjectFlag(column, on);
}

void PanelStore::LoadGridValues(FlexGridModel& grid, bool freeRows, const QString& numberFormat) const {
    if (grid.Cols() < 13 || ctx_.state.UnitType + ctx_.state.ProjectionYears == 0) return;
    YearGridRowStore::LoadOptions options;
    options.freeRows = freeRows;
    options.numberFormat = numberFormat;
    // The bank rows of the layout give way to the stored ones.
    options.cutBack = code_ == fc::ApplicantBankBorrowings || code_ == fc::OtherBankBorrowings;
    // A holding period left blank is stored as 0 days and shows blank again: no figure the user typed.
    if (PanelLayout::IsHoldingCode(code_))
        options.placed = [&grid](int r, const FigureRow& row) {
            for (int y = 0; y < YearValues::Count && 3 + y < grid.Cols(); ++y)
                if (row.values[y] == 0) SetStoredFigure(grid, r, 3 + y, 0, QString(), row.origins[y]);
        };
    YearGridRowStore(ctx_, code_).LoadGridValues(grid, options);
}

bool PanelStore::SaveGridValues(FlexGridModel& grid, bool freeRows, int unitType) {
    // Without years in use the grid is not laid out: there is nothing to store.
    if (grid.Cols() < 13 || ctx_.state.UnitType + ctx_.state.ProjectionYears == 0) return false;
    const FlexGridModel before = grid;
    // A value typed into the entry row is kept: the row joins the stored rows and a new entry row follows.
    if (freeRows && grid.Rows() > 2 && GridRowHasValue(grid, grid.Rows() - 1)) grid.setRows(grid.Rows() + 1);
    const int last = YearGridRowStore::LastStoredRow(grid, freeRows);
    for (int r = 2; r <= last; ++r) {
        if (grid.TextMatrix(r, 2).size() <= ParticularLength) continue;
        grid = before;
        throw std::runtime_error(QString("The particulars of row %1 are longer than %2 characters.")
                                     .arg(r - 1)
                                     .arg(ParticularLength)
                                     .toStdString());
    }
    bool matched = false;
    itemsLeftOut_.clear();
    itemsAddedElsewhere_.clear();
    try {
        YearGridRowStore rows(ctx_, code_);
        rows.StoreRows(
            grid, 2, last,
            [&](FiguresStore& store, FigureRow& row, bool stored, int r) {
                matched = YearGridRowStore::WriteRowYears(store, row, stored, grid, r);
            },
            // The closing figures of items deleted on another workstation are carried nowhere.
            [&] { CarryClosingToOpening(grid, unitType, rows.ItemNumbersLeftOut()); }, !freeRows);
        itemsLeftOut_ = rows.ItemsLeftOut();
        itemsAddedElsewhere_ = rows.ItemsAddedElsewhere();
    } catch (...) {
        grid = before;
        throw;
    }
    return matched;
}

void PanelStore::CarryClosingToOpening(const FlexGridModel& grid, int unitType, const QList<double>& leftOut) {
    if (ClosingStockValuation::OpeningCodeFor(code_).isEmpty()) return;
    // Each closing as stored (never as its format shows it), so that the next year opens on it in any format.
    QList<ClosingStockValuation::Closing> closings;
    for (int r = 2; r < grid.Rows(); ++r) {
        if (leftOut.contains(grid.ValueMatrix(r, 1))) continue;
        ClosingStockValuation::Closing closing;
        closing.nIGDID = grid.ValueMatrix(r, 1);
        closing.recId = grid.ValueMatrix(r, 0);
        closing.caption = grid.TextMatrix(r, 2);
        for (int y = 0; y < YearValues::Count && 3 + y < grid.Cols(); ++y)
            closing.values[y] = StoredFigure(grid, r, 3 + y);
        closings.append(closing);
    }
    ClosingStockValuation::CarryToOpening(ctx_, code_, closings, unitType);
}
