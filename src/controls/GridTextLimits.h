#pragma once
#include "controls/FlexGrid.h"
#include "grid/NumberedRowGrid.h"

// Gives each text column's editor the length of the column it is saved to, so that a typed or pasted
// text never runs past what the save takes.
inline void LimitGridTexts(FlexGrid& grid, const QList<NumberedRowGrid::TextLimit>& limits) {
    for (const NumberedRowGrid::TextLimit& t : limits) grid.setColEditMaxLength(t.col, t.length);
}
