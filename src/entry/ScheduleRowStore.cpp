#include "entry/ScheduleRowStore.h"

#include <algorithm>

#include "core/AppContext.h"
#include "engine/FiguresStore.h"
#include "grid/FormatAmount.h"

ScheduleRowStore::ScheduleRowStore(AppContext& ctx, const QString& code) : ctx_(ctx), code_(code.toUpper()) {}

void ScheduleRowStore::LoadGridValues(FlexGridModel& grid, bool freeRows, const QString& numberFormat,
                                      bool cutBack) const {
    QList<FigureRow> rows = FiguresStore(ctx_).rows(code_);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FigureRow& a, const FigureRow& b) { return a.RecID < b.RecID; });
    if (freeRows && cutBack && !rows.isEmpty()) grid.setRows(3);
    auto fill = [&](int r, const FigureRow& row) {
        const QString format = row.cParticular.contains('%') ? QString("0.00") : numberFormat;
        grid.setTextMatrix(r, 0, QString::number(row.RecID, 'g', 15));
        grid.setTextMatrix(r, 1, QString::number(row.nIGDID, 'g', 15));
        grid.setTextMatrix(r, 2, row.cParticular);
        for (int y = 0; y < YearValues::Count && 3 + y < grid.Cols(); ++y)
            grid.setTextMatrix(r, 3 + y, FormatAmount(row.values[y], format));
    };
    int counter = 2;
    for (const FigureRow& row : rows) {
        if (freeRows) {
            grid.setRows(grid.Rows() + 1);
            fill(counter++, row);
            continue;
        }
        for (int r = 2; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, 1).isEmpty() ? row.nIGDID == 0 : grid.ValueMatrix(r, 1) == row.nIGDID) {
                fill(r, row);
                break;
            }
        }
    }
}

bool ScheduleRowStore::SaveGridValues(FlexGridModel& grid, bool freeRows, const std::function<void()>& more) {
    const int last = freeRows ? grid.Rows() - 2 : grid.Rows() - 1;
    QStringList numbersBefore;
    for (int r = 0; r < grid.Rows(); ++r) numbersBefore << grid.TextMatrix(r, 0);
    int statements = 0;
    try {
        Transaction tx(ctx_.db);
        FiguresStore store(ctx_);
        double next = store.maxRecId(code_) + 1;
        for (int r = 2; r <= last; ++r) {
            FigureRow row;
            row.cType = code_;
            row.nIGDID = grid.ValueMatrix(r, 1);
            row.cParticular = grid.TextMatrix(r, 2);
            for (int y = 0; y < YearValues::Count; ++y)
                row.values[y] = 3 + y < grid.Cols() ? grid.ValueMatrix(r, 3 + y) : 0;
            const double recId = grid.ValueMatrix(r, 0);
            if (recId != 0) {
                row.RecID = recId;
                store.updateRow(row);
            } else {
                row.RecID = next++;
                grid.setTextMatrix(r, 0, QString::number(row.RecID, 'g', 15));
                store.insertRows({row});
            }
            ++statements;
        }
        if (more) more();
        tx.commit();
    } catch (...) {
        for (int r = 0; r < grid.Rows() && r < numbersBefore.size(); ++r) grid.setTextMatrix(r, 0, numbersBefore[r]);
        throw;
    }
    return statements > 0;
}

void ScheduleRowStore::DeleteAll() {
    Transaction tx(ctx_.db);
    FiguresStore(ctx_).deleteRows(code_);
    tx.commit();
}

void ScheduleRowStore::DeleteRow(double recId) {
    Transaction tx(ctx_.db);
    FiguresStore(ctx_).deleteRecord(code_, recId);
    tx.commit();
}
