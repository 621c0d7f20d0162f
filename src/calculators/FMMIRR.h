#pragma once
#include <QList>
#include <QString>

#include "calculators/CalcOutcome.h"

class AppContext;
class FlexGridModel;

// The internal rate of return, the modified internal rate of return or the net present value of
// the cash flows typed into a grid ("S.No.", "Out/Inflow", "Amount"); for the IRR the flows can also
// come from the current project.
namespace FMMIRR {

// The frame caption and the result label of a mode; false for another mode (the designed
// captions then stay).
bool CaptionsOfMode(const QString& frmType, QString& frameCaption, QString& resultLabel);

// The flow grid with its heading row only.
void ResetGrid(FlexGridModel& grid);
// Gives the grid as many flow rows as the count text says (nothing for 0 or no number), keeping
// the texts of the rows that stay, and numbers them.
void SetGrid(FlexGridModel& grid, const QString& countText);
// After an edit: the empty cells below the edited one in its column take its text.
void FillDown(FlexGridModel& grid, int row, int col);

// The Calculate button.
CalcOutcome Calculate(const QString& frmType, const QString& countText, const FlexGridModel& grid,
                      const QString& loanRate, const QString& reinvestmentRate);

// The flows of the current project: the cost of the project (expenditure already incurred plus the
// cost) as the outflow, then each projected year's profit before tax less tax plus depreciation and
// additional depreciation as the inflows; fills the count and the grid.
struct ProjectFlows {
    double outflow = 0;
    QList<double> inflows;  // one per projected year
};
ProjectFlows ProjectCashFlows(AppContext& ctx);
// Writes the project's flows into the grid: the count text comes back.
QString LoadProjectCashFlows(AppContext& ctx, FlexGridModel& grid);

}  // namespace FMMIRR
