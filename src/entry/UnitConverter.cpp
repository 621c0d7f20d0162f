/*
 * Restates a grid's amounts from the unit they were entered in to another unit. ConvertToUnit
 * first copies the source into the grid. ConversionFor then gives the factor and the number of
 * decimals, and ScaleGridValues rewrites each value cell as rounded plain text.
 */
#include "entry/UnitConverter.h"

#include "core/CellNumber.h"
#include "core/ValueHelpers.h"

std::optional<UnitConversion> ConversionFor(int inputUnit, int shownUnit) {
    // The factor is the input unit's rupees divided by the shown unit's rupees. For example,
    // thousands to lakhs is 1000 / 100000 = 0.01 with decimals[1][2] = 2, so 12345 thousand
    // becomes 123.45.
    if (inputUnit < 0 || inputUnit > 3 || shownUnit < 0 || shownUnit > 3 || inputUnit == shownUnit) return std::nullopt;
    // Rupees in one unit, by unit code.
    static const double rupees[] = {1, 1000, 100000, 10000000};
    // Decimals shown for a smaller unit into a larger one; a larger into a smaller shows whole numbers.
    static const int decimals[4][4] = {
        {0, 3, 5, 6},
        {0, 0, 2, 4},
        {0, 0, 0, 2},
        {0, 0, 0, 0},
    };
    return UnitConversion{rupees[inputUnit] / rupees[shownUnit], decimals[inputUnit][shownUnit]};
}

QString FigureUnitName(int unit) {
    switch (unit) {
        case 0:
            return "Rupees";
        case 1:
            return "Thousand";
        case 2:
            return "Lakhs";
        default:
            return "Crores";
    }
}

// The 'f' format never uses an exponent. Zeros are stripped only after a decimal point, so "1200"
// keeps its zeros. A small negative such as -0.001 at 2 decimals becomes "-0.00", then "-0", then
// "0".
QString PlainNumberText(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    if (text == "-0") text = "0";
    return text;
}

void ScaleGridValues(FlexGridModel& grid, const FlexGridModel& source, double factor, int decimals,
                     const QList<int>& skipRows) {
    for (int r = 2; r < grid.Rows(); ++r) {
        if (skipRows.contains(r)) continue;
        for (int c = 3; c < grid.Cols(); ++c) {
            // Cells that lie beyond the source's size count as 0.
            const double value = r < source.Rows() && c < source.Cols() ? CellNumber(source.TextMatrix(r, c)) : 0;
            grid.setTextMatrix(r, c, PlainNumberText(RoundHalfEven(value * factor, decimals), decimals));
        }
    }
}

bool ConvertToUnit(FlexGridModel& grid, const FlexGridModel& source, int unit, int inputUnit,
                   const QList<int>& skipRows) {
    // The grid is copied first, so the skipped rows, the heading rows and columns 0 to 2 come from
    // the source, even when false is returned.
    grid = source;
    const std::optional<UnitConversion> conversion = ConversionFor(inputUnit, unit);
    if (!conversion) return false;
    ScaleGridValues(grid, source, conversion->factor, conversion->decimals, skipRows);
    return true;
}
