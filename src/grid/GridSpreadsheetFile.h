#pragma once
#include <QString>

#include "platform/Spreadsheet.h"

class FlexGridModel;

// The grid's spreadsheet file format (SaveGrid format 6): every row and column of the grid as plain
// cells, numbers as numbers, column widths in proportion.
Spreadsheet PlainGridSheet(const FlexGridModel& grid);
bool SaveGridAsSpreadsheet(const FlexGridModel& grid, const QString& file, QString* error = nullptr);
// Makes SaveGrid(file, 6, ...) write that format; called once at start-up.
void RegisterGridSpreadsheetFormat();
