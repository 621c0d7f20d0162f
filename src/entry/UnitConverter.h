#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "grid/FlexGridModel.h"

// Restating a statement grid's amounts in another unit (FigureUnit: 0 rupees, 1 thousands, 2 lakhs,
// 3 crores) than the one the project's figures were entered in.
struct UnitConversion {
    double factor = 1;
    int decimals = 0;
};

// Factor and decimals from the input unit to the shown unit; none for the same unit or a unit
// outside 0 to 3.
std::optional<UnitConversion> ConversionFor(int inputUnit, int shownUnit);

// "Rupees", "Thousand", "Lakhs", or "Crores" for any other value.
QString FigureUnitName(int unit);

// Rows 2 to the last and columns 3 to the last take the source's value at the same place times the
// factor, rounded to the decimals with a half going to the even digit, as plain number text; an
// empty or non-numeric source cell counts 0. Rows listed in skipRows stay as they are.
void ScaleGridValues(FlexGridModel& grid, const FlexGridModel& source, double factor, int decimals,
                     const QList<int>& skipRows = {});

// Copies the source into the grid and, unless the unit is the input unit (or there is no
// conversion), scales it. Returns false when the grid shows the source unchanged.
bool ConvertToUnit(FlexGridModel& grid, const FlexGridModel& source, int unit, int inputUnit,
                   const QList<int>& skipRows = {});

// A value as plain text with at most `decimals` places: no exponent, no trailing zeros.
QString PlainNumberText(double value, int decimals);
