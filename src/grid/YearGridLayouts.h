#pragma once
#include <QString>
#include <concepts>

#include "grid/FlexGridModel.h"

class QSqlRecord;
struct ProgramState;

// The year grids of the entry and statement windows: row number and "Mode" columns of width 0, the
// particulars, then one column per year under "ACTUAL", "ESTIMATED" and "PROJECTED YEARS" over
// "31/03/" and the year. The project settings (UnitType, ProjectionYears, BaseYear) decide the captions
// and which columns are hidden (width 0); ParticularsHeading heads the particulars. A project without
// years in use (UnitType + ProjectionYears = 0) leaves the grid cleared and empty; every layout then
// returns false.
//
// gridWidthTwips is the width of the grid control: the layouts that share it out over the shown
// columns do so only when it is above 0.

// Every layout keeps the particulars in column 2; they are stored in cParticular, of this length.
constexpr int YearGridParticularCol = 2;
constexpr int YearGridParticularLength = 250;

// The year caption of a year column: "31/03/" followed by the year. index 0 and 1 are the actual
// years, 2 the estimated year, 3 to 9 the projected years.
QString YearCaption(const ProgramState& state, int index);

// 13 columns: particulars in 2, years in 3 to 12. twoSided lays out the balance sheet's two sides in
// 22 rows: the liabilities under rows 0 and 1, the assets under rows 11 and 12.
bool FormatYearGrid(FlexGridModel& grid, const ProgramState& state, bool twoSided, int gridWidthTwips = 0);
// Shares the width out over the shown columns of a grid that FormatYearGrid laid out, keeping its cells
// (for a grid whose control changed its width).
void ShareYearGridWidth(FlexGridModel& grid, const ProgramState& state, int gridWidthTwips);
// 22 columns: a growth percentage ("%") before each year after the first.
bool FormatExpenseGrid(FlexGridModel& grid, const ProgramState& state);
// 23 columns: column 3 "Exp Type" (Fixed or Variable), then the expense layout.
bool FormatExpenseTypeGrid(FlexGridModel& grid, const ProgramState& state);
// 24 columns: column 3 "Increase / Decrease", column 4 "% Age", then the expense layout.
bool FormatIncreaseGrid(FlexGridModel& grid, const ProgramState& state);
// 15 columns: the sensitivity layout of the detail schedules. The flag is not used.
bool FormatIncreaseGridFlag(FlexGridModel& grid, const ProgramState& state, bool flag = false, int gridWidthTwips = 0);

// A grid control is laid out through controls/YearGridControlLayouts.h, which adds what the control itself
// needs and gives the balance sheet's two sides only to the balance sheet: handing a control to the layouts
// of this header does not compile.
template <class Control>
concept GridControl = std::derived_from<Control, FlexGridModel> && !std::same_as<Control, FlexGridModel>;
template <GridControl Control>
bool FormatYearGrid(Control&, const ProgramState&, bool, int = 0) = delete;
template <GridControl Control>
bool FormatExpenseGrid(Control&, const ProgramState&) = delete;
template <GridControl Control>
bool FormatExpenseTypeGrid(Control&, const ProgramState&) = delete;
template <GridControl Control>
bool FormatIncreaseGrid(Control&, const ProgramState&) = delete;
template <GridControl Control>
bool FormatIncreaseGridFlag(Control&, const ProgramState&, bool = false, int = 0) = delete;

// Writes the ten year amounts of a row of figures (nActual1 .. nProjected7) into ten cells of the grid
// row from firstCol on, each as its plain number text, "0" when the amount is 0 or missing.
void FillGridYearRow(FlexGridModel& grid, const QSqlRecord& figures, int gridRow, int firstCol);
