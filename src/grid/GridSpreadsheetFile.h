#pragma once
#include <QString>

#include "platform/Spreadsheet.h"

class FlexGridModel;

// The grid's spreadsheet file format (SaveGrid format 6): every row and column of the grid as plain
// cells, numbers as numbers, column widths in proportion.
Spreadsheet PlainGridSheet(const FlexGridModel& grid);
// The borders of an exported grid whose heading row stands on sheet row `top` (0-based) and whose
// `rows` grid rows run down from it, columns 0 to `lastCol`: a box with lines between the columns, and
// for the rows between the first and the last every edge (`allBorders`) or a box of their own.
void DrawGridBorders(Spreadsheet& sheet, int top, int rows, int lastCol, bool allBorders);
bool SaveGridAsSpreadsheet(const FlexGridModel& grid, const QString& file, QString* error = nullptr);
