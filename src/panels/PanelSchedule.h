#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "core/TypedOverwrite.h"
#include "grid/FlexGridModel.h"
#include "panels/PanelLayout.h"
#include "panels/PanelRules.h"
#include "panels/PanelStore.h"

class AppContext;

// The panel schedules window's work without its widgets: the group of codes chosen by the opening
// code, the code on screen (which follows the side-panel clicks and is the only code its grid is saved
// under), the grid's rebuilds, saves and deletions, the stored flags of the check boxes and the
// closing-stock valuations and closing-quantity runs.
class PanelSchedule {
public:
    PanelSchedule(AppContext& ctx, const QString& openingCode);

    const QString& openingCode() const { return openingCode_; }
    const QString& code() const { return code_; }
    const QString& numberFormat() const { return numberFormat_; }
    const PanelLayout::EntryMode& mode() const { return mode_; }
    const PanelLayout::Captions& captions() const { return captions_; }
    // The flags read by the last load (found false: the boxes keep their state).
    const PanelStore::Flags& flags() const { return flags_; }
    PanelLayout::Group group() const { return PanelLayout::GroupFor(openingCode_); }

    // Lays out the year grid (the window shares its width out); unset: the model's layout.
    std::function<void(FlexGridModel&)> layout;

    // The captions of the code on screen; opens the item list of codes with item rows.
    void SetCaptions();
    // Layout, fixed or item rows, stored values and flags, the grey cash-credit row, an allocation's
    // remainder.
    void Rebuild(FlexGridModel& grid);
    // Rebuild, and for the reserves the totals, the roll-forward and a save; an allocation whose
    // remainder was not stored as it stands is saved too.
    void UpdateGrid(FlexGridModel& grid);
    // A side-panel click: saves the grid on screen (even unchanged), then shows the item's code, with
    // the reserves' totals and save and the sales break-up's fourth quarter. False for a key not in the
    // panel (the code stays; the grid is rebuilt for it).
    bool SwitchTo(FlexGridModel& grid, const QString& key, int currentRow);

    // Stores the grid (rows, then the carry forward of a closing code) and shows what is stored.
    bool SaveGridValues(FlexGridModel& grid);
    // The particulars of the rows the saves since the last call left out because their items were deleted on
    // another workstation; taking them forgets them.
    QStringList TakeItemsLeftOut() { return std::exchange(itemsLeftOut_, {}); }
    // Deletes every stored row of the code and shows the empty rows.
    void DeleteAll(FlexGridModel& grid);
    // The Delete key outside the editor on a grid of free rows: a stored row is deleted at once (after
    // `confirm` says yes) and leaves the grid; a new row leaves the grid unless it is the entry row.
    // Returns true when the grid changed. A fixed grid's cell is emptied by the grid control as an edit
    // of the cell (the window's GridDeleteKey), so that the rules run on it: nothing here.
    bool DeleteKey(FlexGridModel& grid, int row, int col, const std::function<bool()>& confirm);

    // The rules of the grid on screen.
    PanelRules Rules(FlexGridModel& grid, bool autoBox);

    // The click of the quantity box: stores nQDTLCal and, when checked, computes the closing quantities.
    void CalcClicked(FlexGridModel& grid, bool checked);
    // The click of the valuation box on a closing-stock code: stores its flag (not for traded goods)
    // and, when checked, values the closing stock; on the other codes it stores and computes nothing.
    // Either way flags() holds the click until the next load, so that the box shows it.
    void ValuationClicked(FlexGridModel& grid, bool checked);

    // What ticking the quantity box (`calcBox`) or the valuation box would write over the figures typed in the
    // grid on screen, worked out before anything is stored: the computation runs on a copy of the grid in a
    // transaction that is rolled back. It names the items whose figures would become 0 for want of holding days.
    // Empty when the tick computes nothing on the code on screen.
    OverwritePlan PlanOfTick(const FlexGridModel& grid, bool calcBox);

    // The valuations and the closing quantities: ProjectionYears + UnitType + 1 passes, each computing
    // from what is stored, writing the grid and saving it, all in one transaction; a failing pass leaves
    // the stored rows and the grid as before the run. Each runs on its own code only.
    void ValueTradedClosingStock(FlexGridModel& grid);
    void ValueRawMaterialClosingStock(FlexGridModel& grid);
    void ValueWorkInProcessClosingStock(FlexGridModel& grid);
    void ValueFinishedGoodsClosingStock(FlexGridModel& grid);
    void AutoCalcClosingQty(FlexGridModel& grid);
    // Every closing stock of the project that is valued from holding periods (its valuation flag stored: raw
    // material, work in process, finished goods, in this order) valued again from what is stored, so that the
    // valued years stand at the amount format in use after a change of the project's settings.
    static void RevalueClosingStocks(AppContext& ctx);

private:
    void layoutGrid(FlexGridModel& grid);
    void loadGridValues(FlexGridModel& grid);
    void valueClosingStock(FlexGridModel& grid, const QString& closingCode);
    // Runs the passes of a computation in one transaction; `write` puts one pass's results into the grid.
    void runPasses(FlexGridModel& grid, const std::function<void()>& before,
                   const std::function<void(FlexGridModel&)>& write);
    int rowOfItem(const FlexGridModel& grid, double nIGDID) const;

    AppContext& ctx_;
    QString openingCode_;
    QString code_;
    QString numberFormat_;
    PanelLayout::EntryMode mode_;
    PanelLayout::Captions captions_;
    QList<PanelLayout::GoodsItem> items_;
    PanelStore::Flags flags_;
    bool remainderChanged_ = false;  // the last rebuild gave an allocation's last item another share
    QStringList itemsLeftOut_;
};
