#pragma once
#include "grid/YearGridLayouts.h"

class FlexGrid;

// The layouts on a grid control: editable by keyboard and mouse, row heights fitted to the text, the
// control's own width shared out where the layout does so, and both scroll bars on.
// twoSided asks for the two sides of the balance sheet, laid out when the statement on screen
// (StatementType) is the balance sheet.
bool FormatYearGrid(FlexGrid& grid, const ProgramState& state, bool twoSided);
bool FormatExpenseGrid(FlexGrid& grid, const ProgramState& state);
bool FormatExpenseTypeGrid(FlexGrid& grid, const ProgramState& state);
bool FormatIncreaseGrid(FlexGrid& grid, const ProgramState& state);
bool FormatIncreaseGridFlag(FlexGrid& grid, const ProgramState& state, bool flag = false);
