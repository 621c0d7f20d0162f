#pragma once
// For tests that link the engine: the statements computed as the user sees them before the reports.
#include "core/AppContext.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"

// Computes the current project's profit and loss account (a manufacturer's or a trader's), then both sides
// of its balance sheet with the cash in hand balanced before each, as the user's look at the statements
// leaves them: the forms, ratios and cash flow read the rows these post.
inline void ComputeSeenStatements(AppContext& ctx, bool manufacturer) {
    clsDBCalculation engine(ctx);
    if (manufacturer)
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    BalanceCashInHand(ctx);
    engine.clsFuncGetBalSheetCr("TabBSCR");
    BalanceCashInHand(ctx);
    engine.clsFuncGetBalSheetDr("TabBSDR");
}
