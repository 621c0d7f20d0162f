#pragma once
#include <QString>
#include <QStringList>

#include "grid/FlexGridModel.h"

class AppContext;

// The production ratio matrix: for each output item, the quantity of each input item used per unit
// of it. Mode "PRFIN": work in process and raw materials (rows) per finished good (columns); mode
// "PRWRK": raw materials per work-in-process item. Stored in DBCMAProductRatio, one row per mode,
// input and output; the quantitative statement multiplies production by these ratios.
//
// Grid: row 0 the headings, row 1 (no height) the output items' numbers from column 5 on, one row per
// input item from row 2: column 0 the stored RecID ("0" until a stored value is found), 1 "1" once one
// was found, 2 the input's number, 3 the mode, 4 its name, 5 on the ratios.
class ProductionRatios {
public:
    explicit ProductionRatios(AppContext& ctx);

    static constexpr int FirstRatioCol = 5;
    static constexpr int FirstInputRow = 2;

    // The heading label's text and the particulars heading of a mode.
    static QString HeadingText(const QString& mode);
    static QString ParticularsHeading(const QString& mode);

    // Clears the grid and lays it out for the mode: columns from its output items, rows from its
    // input items (in item type, then item number order).
    void FormatGrid(FlexGridModel& grid, const QString& mode) const;
    // Every heading cell bold, 9 point and centred.
    static void GridAlignCenter(FlexGridModel& grid);
    // Fills the matrix with the stored ratios of the mode.
    void LoadRatioMatrix(FlexGridModel& grid) const;
    // Stores every cell of the mode (an empty cell as 0) in one transaction: a row with a stored
    // RecID updates its ratios (inserting those missing), a row without one takes its grid row - 1 as
    // RecID and inserts every ratio, zeros included. Then lays out and loads the grid again. True when
    // the last statement matched or added a row. On a failure nothing is stored, the grid is as before
    // and the error goes to the caller. The cells of an item deleted on another workstation since the
    // grid was laid out (as an input or an output) are not stored; the names of those items go to
    // `itemsLeftOut`.
    bool SaveRatioMatrix(FlexGridModel& grid, const QString& mode, QStringList* itemsLeftOut = nullptr) const;
    // Deletes the stored ratios of the mode (the other mode's stay), then lays out and loads the grid.
    void DeleteRatios(FlexGridModel& grid, const QString& mode) const;

private:
    AppContext& ctx_;
};
