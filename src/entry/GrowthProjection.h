#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "core/YearValues.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;
struct ProgramState;

// The growth rule of the item-wise amounts (sales, purchases, other income, expenses): every year
// after the first actual year has a growth percentage on its left; an edit keeps a row's amounts and
// percentages consistent and, when asked, projects the edited year's growth onto the later years. It
// works on the grid only.
class GrowthProjection {
public:
    // Amounts: the years from column 3; Expenses: from column 4 (the expense type in 3); Sensitivity:
    // from column 5 (direction and percentage of change in 3 and 4).
    enum class Layout { Amounts, Expenses, Sensitivity };

    // The carry of "Auto Calculate" ticked, as its question names it and as its figures are marked (MarkFilledFigure):
    // clearing the box makes exactly those the user's.
    static constexpr const char* kAutoCalculate = "Auto Calculate";

    struct Settings {
        QString code;  // the loaded code, upper-cased
        Layout layout = Layout::Amounts;
        int unitType = 2;
        int dataMonths = 12;
        QString amountFormat;
        bool manufacturer = false;
        // "Auto Calculate": shown, and ticked.
        bool autoCalcShown = true;
        bool autoCalcTicked = false;
        // The Auto mode of OptAuto(0): percentage columns hidden, only the actual years computed.
        bool autoMode = false;
        // The schedule as the window names it, for the question before "Auto Calculate" writes over typed figures.
        QString schedule;
    };

    GrowthProjection(FlexGridModel& grid, Settings settings);

    // The rule of a code as the project sets it up (unit type, months, amount format, business) in the given
    // layout and mode; "Auto Calculate" shown and not ticked.
    static Settings SettingsFor(const ProgramState& state, const QString& code, Layout layout, bool autoMode);

    // The rows the Auto mode handles; by default every item row and user line (nIGDID below 1001),
    // not the blank entry row at the end.
    std::function<bool(int row)> autoRow;

    int FirstYearCol() const {
        return settings_.layout == Layout::Amounts ? 3 : settings_.layout == Layout::Expenses ? 4 : 5;
    }
    bool IsPercentCol(int col) const;
    // The amount column of the year before (the first actual year before the estimated year when only
    // one actual year is in use).
    int PreviousAmountCol(int amountCol) const;
    // The months the year before an amount column covers (its amount is annualised by 12 / months).
    int PreviousMonths(int amountCol) const;

    // Writes a value the rule computes, the program's figure (Placed): plain for quantity codes, "0.00" in a
    // percentage column or percentage row, otherwise in the amount format.
    void PutCell(double value, int row, int col);
    // The growth step on a row from a column; an empty line is left alone.
    void RecalcRow(int row, int col);
    // The growth step a choice of Auto or Manual runs on the current cell: from the estimated year's growth on
    // only, so that the switch computes the estimated and projected years and the actual years keep what the user
    // typed; then the sales total summed again over the items the switch computed (with the export and excise rows
    // following it).
    void StepAtModeSwitch(int row, int col);
    // After an edit of the amount layout: format, growth, totals and the export and excise rows. False
    // when the typed figure was refused: the cell holds what it held and nothing else runs.
    bool AfterEditAmount(AppContext& ctx, int row, int col);
    // After an edit of the expense layout: format and growth (not for the type column); false as above.
    bool AfterEditExpense(AppContext& ctx, int row, int col);

    // Sums rows into a total row (columns not headed "%"), in the amount format and bold.
    void SumColumnsIntoRow(int totalRow, int rowFrom, int rowTo, int colFrom, int colTo);
    // The sales grid's "TOTAL" row: third from the bottom, fifth for a manufacturer.
    int SalesTotalRow() const;
    // The export (and a manufacturer's excise) rows set again in every column: the amounts follow the
    // total through their percentages, except an amount row `edited`, whose percentages follow it.
    void RecalcExportExciseRows(int totalRow, int edited, int colFrom, int colTo);
    // Runs a step on the sales grid (an edit's growth step, the total summed again) and then keeps its
    // export and excise rows with the step's changes, year by year: a percentage set moves its amount; else
    // an amount set moves its percentage; else a changed total moves the amount through its percentage. An
    // amount without a percentage (typed while the total was 0, or stored so) stays as it is. A year the
    // step did not change keeps its figures as they are, so a typed amount is never rebuilt from its
    // rounded percentage. `editedRow`, `editedCol`: the cell just typed, which counts as set even when it
    // reads as before.
    void RunSalesStep(const std::function<void()>& step, int editedRow = -1, int editedCol = -1);
    // The sales total summed again over the item rows in every year, the export and excise amounts following it
    // (RunSalesStep): what a save stores as the rows derived from the items. False when the grid has no total.
    bool SumSalesTotal();
    // An export (or gross receipts overseas) or excise amount of the sales grid above its year's total: the
    // message that refuses it, naming the total; empty when the cell holds no such amount.
    QString ShareAboveTotalMessage(int row, int col) const;
    // Hides the shown percentage columns in Auto mode, shows them in Manual mode.
    void TogglePercentColumns();

    // Sales growth of each year over the year before (RoundHalfUp to 2 decimals; 0 after a year
    // without sales), index 1 (second actual year) to 9.
    static YearValues SalesGrowth(const YearValues& sales);
    // Writes the growth into the expense layout's percentage columns of rows 2 to the row above the
    // last, as plain text.
    void FillSalesGrowthPercents(const YearValues& growth);
    // The direct expenses in Auto mode take the growth of the profit and loss account's sales into their
    // percentage columns; any other code or mode is left as it is.
    void FillDirectExpenseGrowth(AppContext& ctx);
    // The sales of each year of the profit and loss account, the manufacturing account's or the trading
    // account's, as the engine computes them now.
    static YearValues ProfitAndLossSales(AppContext& ctx, bool manufacturing);

private:
    // An edit computes more of its row than its own cell (with "Auto Calculate" ticked it carries its growth into
    // the later years; with the box clear an edit of the first actual year gives the second through its percentage):
    // when that would write over typed figures the edit alone leaves as they are, the user is asked first, and No
    // makes this edit change its own cell only (editAlone_). What the rule then places is the program's (PutCell).
    void agreeToCarry(AppContext& ctx, int row, int col);
    // The carry's name: kAutoCalculate with the box ticked, else the growth of the one year typed.
    QString carryAction() const;
    // Runs `step`, the carry of the edit at (row, col): what it places in the later years of that row is marked as
    // the carry's (carryAction), so that clearing the box can tell its figures from those other writers placed.
    void carryFrom(int row, int col, const std::function<void()>& step);
    bool isQuantityCode() const { return settings_.code.startsWith('Q'); }
    // The text PutCell shows a value as in a cell.
    QString cellText(double value, int row, int col) const;
    // Every figure the rule writes goes through one of these two, so that a cell never keeps the origin of the figure
    // it held before: `place` writes a figure the rule computes (Placed, the figure as shown); `keepFigure` shows the
    // cell's own figure as PutCell would, keeping who wrote it (the typed cell stays typed).
    void place(int row, int col, const QString& text);
    void keepFigure(int row, int col);
    double roundGrowth(double g) const;
    // A percentage of the export or excise rows: shown to 2 decimals, kept unrounded beside the text so
    // that the amount it came from is what it gives back.
    void putSharePercent(double percent, int row, int col);
    // An amount of the export or excise rows, as the amount format shows it.
    void putShareAmount(double amount, int row, int col);

    FlexGridModel& grid_;
    Settings settings_;
    // The next RecalcRow computes the edited cell alone (the user kept the figures the rule would replace).
    bool editAlone_ = false;
    // The edit whose carry is being placed (carryFrom); row -1: none.
    int carryRow_ = -1, carryCol_ = -1;
};
