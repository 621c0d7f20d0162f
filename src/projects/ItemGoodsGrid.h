#pragma once
#include <QString>

#include "core/FigureCodes.h"
#include "engine/NumberedRowGrid.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;
struct ProgramState;

// The two lists of the settings window's grid frame: the items of goods of one kind (raw materials,
// work in process, finished or traded goods) and the partners with their yearly profit shares. The
// mode is the kind's code: "IGDXRW", "IGDWRK", "IGDFIN", or "ADDPNR" for the partners.
class ItemGoodsGrid {
public:
    explicit ItemGoodsGrid(AppContext& ctx);

    static bool IsPartnerMode(const QString& mode) { return mode == win::Partners; }
    // The first entry row of the mode's grid.
    static int FirstRow(const QString& mode) { return IsPartnerMode(mode) ? 3 : 1; }
    // The grid's text columns in a mode and the lengths of their columns (cName; cParticular and nUnit).
    static QList<NumberedRowGrid::TextLimit> TextLimits(const QString& mode) {
        if (IsPartnerMode(mode)) return {{2, 250, "Name of Partner"}};
        return {{1, 250, "PARTICULARS"}, {2, 250, "UNIT OF MEASUREMENT"}};
    }

    // Clears and fills the grid with the stored rows of the mode, ending with one blank entry row.
    // gridWidthTwips shares the partner grid's width out over its shown columns.
    void LoadGridRows(FlexGridModel& grid, const QString& mode, int gridWidthTwips = 0);

    // The partner grid's layout: 13 columns, three heading rows, the shown year columns by the project's
    // settings; ParticularsHeading becomes "Name of Partner". A project without years is only cleared.
    static void FormatGridS(FlexGridModel& grid, ProgramState& state, int gridWidthTwips = 0);

    // The Save button. Partners: every year column's shares must total 100 first. Items: new numbers
    // stop at 1000. Shows "Record Saved Successfully" when the last statement matched a row, then
    // reloads the grid. Returns whether it was saved.
    bool SaveGridRows(FlexGridModel& grid, const QString& mode, int gridWidthTwips = 0);

    // The Delete key on the cursor row: an unsaved row leaves the grid; a saved item (after the question)
    // takes its production ratios, item-wise figures and yearly rows with it, and the derived rows follow
    // (refreshDerivedRows) in the same transaction under the project's lock; a saved partner its capital-account
    // rows. A failure stores nothing and says so (DbError). Returns true when the grid changed.
    bool DeleteGridRow(FlexGridModel& grid, const GridCursor& cursor, const QString& mode, int keyCode = GridKeyDelete);

    // True when the shares of a year column total 100 (a column of an actual year not in use passes).
    static bool ShareColumnIsValid(const FlexGridModel& grid, int col, int unitType);
    // A share typed into a year column stands for every later year of the row, hidden years included.
    static void CopyShareRight(FlexGridModel& grid, int row, int col);

    // The frame caption of an item mode; the finished goods take the caption of their label, without its
    // access-key mark.
    static QString ModeCaption(const QString& mode, const QString& finishedCaption);

    static constexpr int MaxItemNumber = 1000;

private:
    NumberedRowGrid::Outcome saveItems(FlexGridModel& grid, const QString& mode);
    NumberedRowGrid::Outcome savePartners(FlexGridModel& grid);

    AppContext& ctx_;
};
