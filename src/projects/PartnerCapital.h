#pragma once
#include <QString>

#include "core/FigureCodes.h"
#include "core/YearValues.h"
#include "engine/DerivedRows.h"
#include "grid/FlexGridModel.h"

class AppContext;
struct ProgramState;

// The partners' capital accounts of a partnership's project ("SHRCAP" rows of DBCMAProjPartnerDtl): one
// block of seven grid rows per partner (name, opening balance, additions, share of net profit, total,
// deletions, closing balance) over the year columns; each year's closing balance opens the next year.
class PartnerCapital {
public:
    explicit PartnerCapital(AppContext& ctx);

    static constexpr const char* DetailCode = fc::ShareCapital;
    // The rows of a block after the name row, by their stored number (nIGDID).
    static constexpr int OpeningBalance = fc::CapitalRows::Opening;
    static constexpr int NetProfit = fc::CapitalRows::NetProfit;

    // The window's captions; the particulars column is headed "PARTICULARS".
    static void SetShareCapitalCaptions(ProgramState& state);
    // The grid's layout: always 14 columns, the name column at `particularsCol` and the years after it;
    // a project without years is only cleared.
    static void FormatGridPDtl(FlexGridModel& grid, const ProgramState& state, int gridWidthTwips = 0, int cols = 14,
                               int particularsCol = 3);
    // One block of seven rows per partner of the project, by partner number; returns the partners.
    int FillPartnerBlocks(FlexGridModel& grid);
    // Computes the profit and loss account, puts the stored account rows into their block rows and, for a
    // partnership, sets every partner's net-profit row to the share of each year's retained profit. A failing
    // computation is shown and the loaded amounts stay (when failures are reported; otherwise it goes to the
    // caller).
    void LoadCapitalValues(FlexGridModel& grid);
    // Totals and closing balances (rounded half up to paisa) of every block and year; each closing
    // balance opens the next year.
    static void ComputeCapitalTotals(FlexGridModel& grid, int unitType);
    // What each cell is: a partner's name row is a heading, the captions are locked, the rows the program
    // derives for the project (`derived`: the share of the profit in a partnership, the total, the closing
    // balance and every opening after the first year) are computed; the rest takes typing.
    static CellKind KindOf(int unitType, int row, int col, const DerivedRows::Conditions& derived);
    // A partner's share of a year's retained profit: share x profit / 100, rounded half up to paisa.
    static double ProfitShare(double sharePercent, double retainedProfit);

    // The window's load: captions, layout, blocks, stored values with the profit shares, totals.
    void Load(FlexGridModel& grid, int gridWidthTwips = 0);
    // Saves every account row in one transaction (new rows numbered from the highest plus one in grid
    // order), then rebuilds the grid from the tables. Inside the transaction, after the project's lock, the
    // rows the roll computes (totals, closings, later openings and, once the amount format changed since the
    // grid computed them, a partnership's shares of the profit) are computed again in the format stored then.
    // True when the last statement matched a row.
    bool SaveCapitalRows(FlexGridModel& grid, int gridWidthTwips = 0);
    // Deletes every partner's account rows of the project (one transaction) and rebuilds the grid.
    void DeleteCapitalRows(FlexGridModel& grid, int gridWidthTwips = 0);

    // The Cash Flow step: loads, recomputes and saves the accounts without a window. A failure goes to
    // the caller.
    static void RebuildPartnersCapital(AppContext& ctx);

    // Whether a failing profit and loss computation is shown (the window) or thrown (the Cash Flow step).
    void setReportFailures(bool on) { reportFailures_ = on; }

private:
    void rebuild(FlexGridModel& grid, int gridWidthTwips);
    // Computes the profit and loss account and reads each year's retained profit; false when the
    // computation failed and was shown.
    bool computeRetainedProfit(YearValues& retained);
    // Sets every partner's net-profit row to the share of the retained profit (partnerships only).
    void NetProfitShare(FlexGridModel& grid, const YearValues& retained);
    // Inside a save's transaction, after the lock: the grid's computed rows in the amount format stored now.
    void followStoredFormat(FlexGridModel& grid);

    AppContext& ctx_;
    bool reportFailures_ = true;
    // The amount format the grid's shares of the profit were computed in.
    QString gridFormat_;
};
