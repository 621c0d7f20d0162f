#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <stdexcept>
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
    // The items whose figures another workstation stored since the grid listed its items, as the saves since the
    // last call found them; taking them forgets them.
    QStringList TakeItemsAddedElsewhere() { return std::exchange(itemsAddedElsewhere_, {}); }
    // Deletes every stored row of the code and shows the empty rows.
    void DeleteAll(FlexGridModel& grid);
    // The Delete key outside the editor on a grid of free rows: a stored row is deleted at once (after
    // `confirm` says yes) and leaves the grid; a new row leaves the grid unless it is the entry row.
    // Returns true when the grid changed. A fixed grid's cell is emptied by the grid control as an edit
    // of the cell (the window's GridDeleteKey), so that the rules run on it: nothing here.
    bool DeleteKey(FlexGridModel& grid, int row, int col, const std::function<bool()>& confirm);

    // The rules of the grid on screen.
    PanelRules Rules(FlexGridModel& grid, bool autoBox);

    // The click of the quantity box: stores nQDTLCal and, when checked, computes the closing quantities. Cleared,
    // the closings the box computed become the user's own, as the statement used them at that moment (computed
    // again under the project's lock), and the grid is stored with them. True when the grid was stored.
    bool CalcClicked(FlexGridModel& grid, bool checked);
    // The click of the valuation box on a closing-stock code: stores its flag (not for traded goods)
    // and, when checked, values the closing stock; cleared on a code with a flag, the valued closings become the
    // user's own as they are stored, and the grid is stored with them. On the other codes it stores and computes
    // nothing. Either way flags() holds the click until the next load, so that the box shows it. True when the
    // grid was stored.
    bool ValuationClicked(FlexGridModel& grid, bool checked);
    // The valuation box cleared where it stores no flag: the figures it placed in the grid become the user's own (the
    // holding periods and allocation ratios its fill copied, the traded goods' valued closings), stored by the next
    // save. True when the grid holds such figures not stored yet.
    bool KeepFilledAsTyped(FlexGridModel& grid);
    // Thrown by BoxClicked when another workstation stored figures of the schedule since the grid was loaded.
    struct StoredMeanwhile : std::runtime_error {
        StoredMeanwhile() : std::runtime_error(Message) {}
        static constexpr const char* Message =
            "Figures of this schedule were saved on another computer while the question was up. They are shown now "
            "(the figures you typed stay as you typed them), and the question is asked again over them.";
    };
    // The user's click of a box, after he agreed to what a tick would write over (PlanOfTick): CalcClicked or
    // ValuationClicked, the flag and the computation in one transaction. A tick that computes first makes sure,
    // under the project's lock, that the schedule is stored as the grid was loaded: when another workstation stored
    // figures of it meanwhile, nothing is stored, the grid takes those figures (a cell typed here keeps its typing)
    // and StoredMeanwhile is thrown, so that the user is told and asked again.
    bool BoxClicked(FlexGridModel& grid, bool calcBox, bool checked);
    // The items whose estimated and projected closings the ticked box of the code on screen computes (shown as the
    // statements use them, taking no typing); empty while no such box is ticked.
    const QSet<double>& computedClosings() const { return computedClosings_; }

    // What ticking the quantity box (`calcBox`) or the valuation box would write over the figures typed in the
    // grid on screen, worked out before anything is stored: the computation runs on a copy of the grid in a
    // transaction that is rolled back. It names the items whose figures would become 0 for want of holding days.
    // Empty when the tick computes nothing on the code on screen.
    OverwritePlan PlanOfTick(const FlexGridModel& grid, bool calcBox);

    // The valuations: the grid stored, then the code's closing stock valued year by year on the openings the years
    // before close on, over the closings typed (ClosingStockValuation), in one transaction; a failure leaves the
    // stored rows and the grid as before. The closing quantities: ProjectionYears + UnitType + 1 passes, each
    // computing from what is stored, writing the grid and saving it, in one transaction. Each runs on its own code
    // only.
    void ValueTradedClosingStock(FlexGridModel& grid);
    void ValueRawMaterialClosingStock(FlexGridModel& grid);
    void ValueWorkInProcessClosingStock(FlexGridModel& grid);
    void ValueFinishedGoodsClosingStock(FlexGridModel& grid);
    void AutoCalcClosingQty(FlexGridModel& grid);

private:
    // Stores the grid on screen under its code in one transaction, after the project's lock (which reads the amount
    // format stored now), and keeps the rows it left out; on a failure the grid is as the user left it.
    bool storeGrid(FlexGridModel& grid);
    // Inside the save's transaction, after the lock: a reserve's roll in the amount format stored now.
    void followStoredFormat(FlexGridModel& grid);
    void layoutGrid(FlexGridModel& grid);
    void loadGridValues(FlexGridModel& grid);
    // The tick the user agreed to: the grid stored, the code's closing stock valued over the closings typed in it,
    // and shown as stored.
    void valueClosingStock(FlexGridModel& grid, const QString& closingCode);
    // The box of the code on screen has the program compute its closings: the closing quantities while nQDTLCal is
    // set, a raw-material, work-in-process or finished-goods closing stock while its valuation flag is set.
    bool computesClosings() const;
    // After a load: the items whose closings the ticked box computes, and for the quantities the statement's
    // closings of the estimated and projected years as derived cells.
    void showComputedClosings(FlexGridModel& grid);
    // A load of the window (an opening, a side-panel switch): a valued closing stock valued again from what is
    // stored, as every statement values it before reading it, and shown as stored.
    void refreshValuedClosings(FlexGridModel& grid);
    // Clearing the ticked box: in one transaction under the project's lock, the computed closings as the
    // statements use them now become the user's figures in the grid, `clearFlag` stores the flag and the grid is
    // stored.
    void keepComputedClosings(FlexGridModel& grid, const std::function<void()>& clearFlag);
    // Read under the lock: every stored figure of the grid's rows is the one the grid was loaded with.
    bool storedAsLoaded() const;
    // The figures stored since the grid was loaded, put into the cells the user has not typed into.
    void takeStoredMeanwhile(FlexGridModel& grid);
    // Runs the passes of a computation in one transaction; `write` puts one pass's results into the grid.
    // Runs a store of the grid's figures; when it fails, the grid, what it was loaded with, the computed closings
    // and the flags are put back as they were.
    void storeOrPutBack(FlexGridModel& grid, const std::function<void()>& store);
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
    QSet<double> computedClosings_;
    FlexGridModel loaded_;  // the grid as the last load filled it, before anything was computed into it
    QStringList itemsLeftOut_;
    QStringList itemsAddedElsewhere_;
};
