#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/TypedOverwrite.h"
#include "engine/DerivedRows.h"
#include "engine/YearGridRowStore.h"
#include "entry/DetailScheduleCalc.h"
#include "entry/DetailScheduleLayout.h"
#include "grid/FlexGridModel.h"

class AppContext;

// The detail schedule window's work without its widgets: the layout of a code's grid, its stored rows,
// the project flag behind the check box, the edit locks, and the save and delete of the code's rows.
// The code is the one the window loaded with; every statement uses it.
class DetailSchedule {
public:
    // The answer to typing into the other current liabilities' instalments row, which the loans fill.
    static constexpr const char* InstalmentsRowMessage =
        "Instalments due within a year are filled from the term loans: enter them with Balance INST or under "
        "Interest > Term Loan Interest";

    // `sensitivityLayout`: the layout of the sensitivity statements (direction and percentage in
    // columns 3 and 4, the years from column 5), chosen at load for the life of the window.
    DetailSchedule(AppContext& ctx, const QString& code, bool sensitivityLayout = false);

    const QString& code() const { return code_; }
    bool sensitivityLayout() const { return sensitivity_; }
    const DetailCaptions& captions() const { return captions_; }
    const DetailEntryMode& mode() const { return mode_; }
    const QString& numberFormat() const { return numberFormat_; }

    // Captions, items, the year layout already made by the caller, then the rows and the values.
    // `layout` lays out the year grid (the window shares its width out); null: the model layout.
    void SetCaptions();
    void FormatGridParticular(FlexGridModel& grid) const;
    void LoadGridValues(FlexGridModel& grid) const;
    // The load steps after the layout: values, the load-time recalculations, and for PRVTAX the
    // silent save. `autoBox` is the check box's state.
    void AfterLoad(FlexGridModel& grid, bool autoBox);

    // The project flag behind the check box (nSunCr, nSunDr, nLoanDir); -1 for codes without one.
    int StoredFlag() const;
    // Stores the flag (0 or 1) in one transaction; nothing for codes without one.
    void StoreFlag(bool on);

    // Stores the grid (rows, the stores posting for STRSPR, the cash balancing for CSHBNK) in one
    // transaction, then lays the grid out again and shows the stored rows. The rows the schedule computes
    // are computed again first when the amount format stored now is not the one the grid computed them in.
    // True when it committed with at least one row statement.
    bool SaveGridValues(FlexGridModel& grid, const std::function<void(FlexGridModel&)>& relayout);
    // The particulars of the rows the last save left out because their items were deleted on another workstation.
    const QStringList& ItemsLeftOut() const { return itemsLeftOut_; }
    // The items whose figures another workstation stored since the grid listed its items (see YearGridRowStore).
    const QStringList& ItemsAddedElsewhere() const { return itemsAddedElsewhere_; }
    // Deletes every stored row of the code.
    void DeleteAll();
    // The Delete key on a stored free row: deletes it (one transaction) and removes the grid row.
    void DeleteFreeRow(FlexGridModel& grid, int row);

    // True when the edit of a cell is refused (the message to show goes into `message`).
    bool IsEditLocked(const FlexGridModel& grid, int row, int col, QString& message) const;
    // What each cell of the code's grid is: locked names and rows the loans fill, headings and blank
    // separators, the rows the schedule computes (totals, closing balances, an opening carried from the
    // year before, consumption), and the cells that take typing. `autoBox` is the check box's state.
    CellKind KindOf(const FlexGridModel& grid, int row, int col, bool autoBox) const;
    // True for a year cell of a row the program derives (DerivedRows) for this project and box state.
    bool IsDerivedCell(const FlexGridModel& grid, int row, int col, bool autoBox) const;
    // Brings the rows the engine derives for this code up to date before they are shown: the creditors or
    // debtors computed from the holding periods while the project asks for them (one transaction).
    void RefreshDerivedRows();
    // After the box of the creditors or debtors changed: the grid shows the rows as stored now (each once, the
    // engine's new rows with all their computed years); cells that take typing keep what the user typed and has
    // not saved. `relayout` lays out the year grid as at load (null: the model layout).
    void ShowDerivedRows(FlexGridModel& grid, bool autoBox, const std::function<void(FlexGridModel&)>& relayout = {});

    // What the check box switched to `autoBox` would write over the figures the user typed (`currentRow` the grid's
    // current row, which the stores and spares read), worked out before anything is stored or shown. The creditors'
    // and debtors' computation is rehearsed with the flag stored, in a transaction that is rolled back: it names, item
    // by item and year by year, each figure the user wrote whose value the switch changes (the stored figure, or the
    // one typed into the grid and not saved yet). An item the computation leaves out changes nothing. The stores and
    // spares are computed on a copy of the grid.
    OverwritePlan PlanAutoCalculate(const FlexGridModel& grid, bool autoBox, int currentRow);
    // The box switched to `autoBox` once the user agreed to `agreed` (PlanAutoCalculate): the project flag stored and
    // the engine's creditors or debtors shown, or the stores and spares computed in the grid. The creditors' or
    // debtors' change is worked out again in the transaction that stores it, under the project's lock: when it would
    // replace typed figures other than those agreed to (another computer saved meanwhile), nothing is stored and the
    // plan of now is returned. A box cleared makes the figures it placed the user's own (BoxPlaces): the creditors'
    // or debtors' as they are stored, in the transaction that stores the cleared flag; a box without a stored flag in
    // the grid, stored by the next save (KeptFiguresUnsaved). `relayout` as for ShowDerivedRows.
    std::optional<OverwritePlan> AutoCalculate(FlexGridModel& grid, bool autoBox, int currentRow,
                                               const OverwritePlan& agreed,
                                               const std::function<void(FlexGridModel&)>& relayout = {});
    // The box switched to `autoBox` by the user: what it would replace is asked first (AgreeToOverwrite) and it
    // switches at Yes; when another computer changed what it would replace while the question was up, the user is
    // told and asked again. False when the user kept the figures (nothing changed; the box goes back).
    bool SwitchAutoCalculate(FlexGridModel& grid, bool autoBox, int currentRow,
                             const std::function<void(FlexGridModel&)>& relayout = {}, bool* asked = nullptr);

    // True when the last switch cleared the box and made figures of the grid the user's that are not stored yet.
    bool KeptFiguresUnsaved() const { return keptUnsaved_; }
    // The cells whose figures the ticked box has the program place: the rows its fill copies a figure over (the
    // capacities and prices, the creditors' and debtors' overseas percentage, the imported shares of the raw material
    // and the stocks, the tax and dividend percentages, the stores' imports), the creditors' or debtors' items the
    // engine computes from the holding periods, and the stores' purchases and closings of the estimated and projected
    // years Auto mode computes.
    bool BoxPlaces(const FlexGridModel& grid, int row, int col) const;

    // The calculations on a grid, with the check box's state.
    DetailScheduleCalc Calc(FlexGridModel& grid, bool autoBox) const;

    // STRSPR's closing stocks (rows 5 and 12) into StockInHandRows::MfcStores (RecID 9) and
    // StockInHandRows::OtherStores (RecID 13).
    void PostStoresClosingToStock(const FlexGridModel& grid);

    // The sensitivity layout. Only the particulars, the direction and the percentage are stored; the
    // years show the stored amounts with the percentages applied to the estimated and projected years.
    // Fills the laid-out grid from the stored rows, applies the percentages and recomputes.
    void LoadSensitivityValues(FlexGridModel& grid) const;
    // The estimated and projected years of every row with a direction, from the stored amounts (so
    // applying twice gives what applying once gives); the actual years keep the stored amounts.
    void ApplySensitivity(FlexGridModel& grid) const;
    // The stores and spares schedule computed again on the sensitivity columns.
    void CalcStoresAndSparesSensitivity(FlexGridModel& grid) const;
    // After an edit of a direction or percentage: applies and recomputes.
    void AfterEditSensitivity(FlexGridModel& grid, const GridCursor& cursor) const;
    // Stores particulars, direction and percentage of every row (a row not stored yet is inserted
    // with 0 in every year) in one transaction, then lays the grid out again and loads it. True when
    // the last row statement matched a row.
    bool SaveSensitivityRows(FlexGridModel& grid, const std::function<void(FlexGridModel&)>& relayout);

private:
    // The sundry creditors or debtors.
    bool isTradeSchedule() const;
    // The codes whose window lists every stored row (DetailScheduleLayout::ListsEveryStoredRow), in the
    // normal layout.
    bool listsEveryStoredRow() const;
    // The stored rows that the layout's rows do not take (lines of the user's own, items or numbers the layout
    // lacks, second rows of older data), with their RecIDs: before the creditors' and debtors' total, after the
    // fixed rows elsewhere.
    void addStoredLines(FlexGridModel& grid) const;
    // Lays the grid out again (`relayout`, or the model layout) and shows the stored rows.
    void relayoutAndLoad(FlexGridModel& grid, const std::function<void(FlexGridModel&)>& relayout);
    // The captions and blank separators among the fixed rows.
    bool isHeadingRow(int row) const;
    // In the sensitivity layout only the purchase rows take a direction and a percentage.
    static bool sensitivityRowOpens(const FlexGridModel& grid, int row);
    // How the code's stored rows are written into its grid (the years from column firstYearCol).
    YearGridRowStore::LoadOptions loadOptions(int firstYearCol) const;

    // Inside a transaction under the project's lock: stores the flag as `autoBox`, runs the creditors' or debtors'
    // computation and names what it changed of the figures the user wrote, as PlanAutoCalculate tells.
    OverwritePlan tradeChanges(const FlexGridModel& grid, bool autoBox);
    // Inside the transaction that clears the creditors' or debtors' flag: every stored figure the box placed (the
    // engine's items, the filled overseas percentage) becomes the user's.
    void keepStoredBoxFiguresAsTyped();
    // True when a year cell of the creditors' or debtors' grid holds typing not stored yet: a text or figure other
    // than the one it was loaded with.
    bool typedSinceLoad(const FlexGridModel& grid, int row, int col) const;

    // The project's answers to the derived rows' conditions, read at load.
    DerivedRows::Conditions derivedConditions(bool autoBox) const;
    // Inside a save's transaction, after the lock: the grid's computed rows in the amount format stored now.
    void followStoredFormat(FlexGridModel& grid);

    AppContext& ctx_;
    DerivedRows::Conditions derived_;
    QString code_;
    bool sensitivity_ = false;
    DetailCaptions captions_;
    DetailEntryMode mode_;
    QString numberFormat_;
    QList<GoodsItem> items_;
    QStringList itemsLeftOut_;
    QStringList itemsAddedElsewhere_;
    // The sales the stores and spares' plan was worked from, used again when the user agrees to it.
    std::optional<YearValues> switchSales_;
    // The creditors' or debtors' grid as it was last loaded, to tell typing not stored yet from the stored figures.
    mutable FlexGridModel loaded_;
    // The check box's state the grid was last computed with (the window hands it to Calc).
    mutable bool autoBox_ = false;
    bool keptUnsaved_ = false;
};
