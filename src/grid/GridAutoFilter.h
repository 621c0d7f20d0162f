#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include "grid/FlexGridModel.h"

// The auto filter of the grid control on the cells alone: an arrow in every cell of the filter row,
// a menu of the values of a column, and rows hidden that do not match the chosen value. Filters on
// several columns narrow the rows step by step; only "(Select All)" or switching the filter off shows
// them all again.
class GridAutoFilter {
public:
    GridAutoFilter();

    // The arrow of a column without a filter, of a filtered column, and pressed while the menu is open.
    QImage Picture1;
    QImage picselected;
    QImage Image1;

    static inline const QString SelectAll = QStringLiteral("(Select All)");
    static inline const QString Blank = QStringLiteral("(Blank)");
    // Room the arrows take, twips.
    static constexpr int ArrowRoom = 100;
    // Picture alignment of the arrows (right, middle).
    static constexpr int ArrowAlignment = 7;

    // The row of the arrows: the last heading row, or row 0 when the grid has none.
    static int FilterRow(const FlexGridModel& grid);

    // Switching on: an arrow in every column's filter cell, every column and the filter row made
    // room for it. Switching off undoes that and shows every row below the headings again.
    void TurnOn(FlexGridModel& grid) const;
    void TurnOff(FlexGridModel& grid) const;

    // The filter menu of a column: "(Select All)", "(Blank)", then every text of the column's shown rows
    // below the headings that is not empty, once each (compared exactly), in row order.
    static QStringList MenuItems(const FlexGridModel& grid, int col);

    // Applies menu item `index` (0 "(Select All)", 1 "(Blank)", then the values; `caption` its text)
    // to column `col`. A value keeps the rows whose text equals it without regard to case.
    void Choose(FlexGridModel& grid, int col, int index, const QString& caption) const;
};
