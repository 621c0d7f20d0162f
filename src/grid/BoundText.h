#pragma once
#include <QString>

#include "grid/FlexGridModel.h"

// Texts bound into statements: the text columns are NOT NULL, so an empty text is bound as an empty
// text, never as NULL (an unset grid cell or an empty box gives a null QString).
inline QString BoundText(const QString& text) { return text.isNull() ? QString("") : text; }
inline QString BoundText(const FlexGridModel& grid, int row, int col) { return BoundText(grid.TextMatrix(row, col)); }
