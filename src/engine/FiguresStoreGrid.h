#pragma once
#include <QString>

#include "engine/FiguresStore.h"

// Helpers for storing the rows of an entry grid through the figures store. The grid (FlexGridModel, from the
// grid layer, which the engine does not link) holds per row the RecID in column 0 (empty until stored), the
// nIGDID in column 1, the particulars in column 2 and the ten years from column 3.

// Hands rows `first` to `last` of the grid to `write(store, row, stored, gridRow)`, inside the caller's
// transaction: each row with its code, numbers and particulars, and its RecID: the stored one (`stored`) or
// the next number of the code, which is written into column 0.
template <class Grid, class Write>
void StoreGridRows(FiguresStore& store, const QString& code, Grid& grid, int first, int last, Write&& write) {
    double next = store.maxRecId(code) + 1;
    for (int r = first; r <= last; ++r) {
        FigureRow row;
        row.cType = code;
        row.nIGDID = grid.ValueMatrix(r, 1);
        row.cParticular = grid.TextMatrix(r, 2);
        const double recId = grid.ValueMatrix(r, 0);
        if (recId != 0) {
            row.RecID = recId;
        } else {
            row.RecID = next++;
            grid.setTextMatrix(r, 0, QString::number(row.RecID, 'g', 15));
        }
        write(store, row, recId != 0, r);
    }
}

// Writes a grid row with its ten years (from column 3): updates the stored row or inserts a new one. True when
// the statement inserted the row or matched a stored one.
template <class Grid>
bool WriteGridRowYears(FiguresStore& store, FigureRow& row, bool stored, const Grid& grid, int gridRow) {
    for (int y = 0; y < YearValues::Count; ++y)
        row.values[y] = 3 + y < grid.Cols() ? grid.ValueMatrix(gridRow, 3 + y) : 0;
    if (stored) return store.updateRow(row) > 0;
    store.insertRows({row});
    return true;
}
