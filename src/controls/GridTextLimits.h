#pragma once
#include <QList>

#include "controls/FlexGrid.h"
#include "grid/ColumnTextLimit.h"

// Gives each text column's editor the length of the column it is saved to, so that a typed or pasted
// text never runs past what the save takes.
inline void LimitGridTexts(FlexGrid& grid, const QList<ColumnTextLimit>& limits) {
    for (const ColumnTextLimit& t : limits) grid.setColEditMaxLength(t.col, t.length);
}
