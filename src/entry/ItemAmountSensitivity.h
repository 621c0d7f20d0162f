#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "entry/DetailScheduleLayout.h"
#include "entry/GrowthProjection.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The item-wise amounts under the sensitivity statements: per row a direction ("Increase" or
// "Decrease") and a percentage, and the estimated and projected amounts as they come out after the
// change. Only the direction and the percentage are stored; the shown amounts are computed from the
// stored ones at every load, edit and save. It works on the grid model; the window lays it out.
class ItemAmountSensitivity {
public:
    // Lays out the 24-column sensitivity grid (the window passes its control's layout).
    using Layout = std::function<void(FlexGridModel&)>;

    ItemAmountSensitivity(AppContext& ctx, FlexGridModel& grid, const QString& code);

    const DetailEntryMode& mode() const { return mode_; }

    // The whole load: layout, fixed rows, the stored rows with the change applied, the sales total.
    void LoadSensitivityLayout(const Layout& layout = {});
    // Reads the stored rows into the laid-out grid and applies the change.
    void LoadSensitivityRows();
    // The estimated and projected amounts of every stored row with a direction, from the stored
    // amounts (applying again does not compound); the actual years and the percentages stay.
    void ApplySensitivity();
    // After an edit of a direction or percentage: formats, applies, and keeps the sales total and the
    // export and excise rows in step. False when the typed percentage was refused (nothing else runs).
    bool AfterEditSensitivity(const GridCursor& cursor);
    // What each cell of the layout is: only the direction (a choice) and the percentage of rows other
    // than the sales total, export and excise rows take typing.
    CellKind KindOf(int row, int col) const;
    // Stores the directions and percentages in one transaction, then recomputes the profit and loss
    // account (and asks the statement viewer to lay itself out again) when the last statement matched
    // a row, and loads the grid again. True in that case. Rows that were never stored in the normal
    // view keep nothing; those the user gave a direction or percentage are listed in `notStored`.
    bool SaveSensitivityRows(QStringList& notStored, const Layout& layout = {});

    // The GrowthProjection rule on this layout (Auto mode: the percentage columns hidden).
    GrowthProjection rule(bool autoMode = true) const;

private:
    void sumSalesTotal();

    AppContext& ctx_;
    FlexGridModel& grid_;
    QString code_;
    DetailEntryMode mode_;
};
