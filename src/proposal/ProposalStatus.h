#pragma once
#include "grid/FlexGridModel.h"

class AppContext;

// Every project of every client with its bank and, where the loan was sanctioned, the date and limits.
class ProposalStatus {
public:
    explicit ProposalStatus(AppContext& ctx);

    enum Filter { All = 0, Sanctioned = 1, Pending = 2 };
    // Clears and fills the grid: "S.No" from 1, client name, project, bank, date of sanction, limits.
    void FillGrid(FlexGridModel& grid, Filter filter);

private:
    AppContext& ctx_;
};
