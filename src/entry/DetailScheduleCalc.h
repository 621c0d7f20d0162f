#pragma once
#include <QString>
#include <functional>

#include "core/YearValues.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The rules by which the detail schedule window completes its grid: after each edit of a year cell,
// and the recalculations at load. They work on the grid only; nothing is stored.
class DetailScheduleCalc {
public:
    // The sales of each year of the manufacturing account, for the stores and spares in Auto mode.
    using SalesSource = std::function<YearValues()>;

    DetailScheduleCalc(AppContext& ctx, FlexGridModel& grid, const QString& code, const QString& numberFormat,
                       bool freeRows);

    // The Auto box of the window.
    bool autoBox = false;
    // The schedule and its box as the fill's question names them.
    QString schedule;
    QString autoAction = "Auto Calculate";
    // The cells the user types (null: the grid's cell kinds).
    std::function<bool(int row, int col)> typedCell;
    // Supplies the sales for CalcStoresAndSpares in Auto mode.
    SalesSource sales;
    // The whole after-edit pipeline of a year or particulars cell: format, fill across, the code's
    // rule. False when the typed figure was refused: the cell holds what it held, nothing else runs.
    bool AfterEdit(const GridCursor& cursor);

    // Base row b, its percentage row b + 1 and amount row b + 2, from the edited row.
    void RecalcPercentTriplet(int base, int edited, int firstCol, int lastCol);
    // PRVTAX at load: tax, profit after tax and dividend, plain, as the profit and loss account computes
    // them from the stored profit before tax and percentages (written plain as well).
    void RecalcProvisionForTax();
    // STKHND at load (manufacturers): the imported amounts.
    void RecalcImportedStock();
    // STKHND and PRVTAX after an edit of a row.
    void RecalcStockAndTaxPercents(int row);
    // STRSPR, manual or Auto.
    void CalcStoresAndSpares(int currentRow = 0);
    // STRSPR in the sensitivity layout: the manual rule with every year column two places right.
    void CalcStoresAndSparesSensitivity();

    // The rows the schedule computes (totals, the capital rolled forward, imported stock, tax, the stores'
    // closings and openings) computed again from the other cells in the calculation's number format, as
    // a save does after the amount format changed since the grid computed them.
    void RecalcComputedRows();

    // Rounding to 2 decimals with a half going to the even digit.
    static double Even2(double v);

private:
    double v(int r, int c) const { return grid_.ValueMatrix(r, c); }
    // A figure the schedule computes (a total, a percentage or amount from the other of the pair, the stores'
    // consumption, purchases and imports, the tax): the program's, its figure the number shown; in the number
    // format, in `format`, or as a plain number.
    void put(int r, int c, double value);
    void putWith(int r, int c, double value, const QString& format);
    void putPlain(int r, int c, double value);
    // A figure the user gave brought within its bound (a percentage over 100 taken back, a closing above what was
    // there capped): it stays his, shown anew.
    void bound(int r, int c, const QString& text);
    int firstYearCol() const;
    // The fill of the figure just typed across the later years (the rows below too unless rowMode), asked first when
    // it would write over a typed figure (FillFromTypedCell); `action` names it in the question (empty: the box).
    bool fill(const GridCursor& cursor, double maximum, bool rowMode, const QString& action = {});
    // The PRVTAX inputs of columns 3 to 12 (profit before tax, tax %, dividend %), each year the stored
    // amount while the grid shows it (the grid shows it in its format), else the grid's figure; the tax
    // rows from them as the profit and loss account computes them.
    struct TaxInputs {
        YearValues profit, taxPercent, dividendPercent;
    };
    TaxInputs taxInputs() const;
    // The manual rule with the year columns `shift` places right of the normal layout.
    void storesManual(int shift);
    void storesAuto(int currentRow);

    AppContext& ctx_;
    FlexGridModel& grid_;
    QString code_;
    QString numberFormat_;
    bool freeRows_;
    YearValues growth_;  // sales growth ratios of the Auto mode
};
