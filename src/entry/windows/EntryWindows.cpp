/*
 * Binds each entry window's registry name to a factory that builds the window on the application
 * context. The registry can then create any of these windows from its name alone.
 */
#include "entry/windows/EntryWindows.h"

#include "controls/WindowRegistry.h"
#include "core/FigureCodes.h"
#include "entry/windows/FrmCharts.h"
#include "entry/windows/frmBSCR.h"
#include "entry/windows/frmConvertValue.h"
#include "entry/windows/frmDirectExp.h"
#include "entry/windows/frmFlagType.h"
#include "entry/windows/frmProdRatio.h"
#include "entry/windows/frmQuantitativeView.h"

void RegisterEntryWindows(WindowRegistry& registry) {
    registry.add("frmBSCR", [](AppContext& ctx) { return new frmBSCR(ctx); });
    registry.add("frmConvertValue", [](AppContext& ctx) { return new frmConvertValue(ctx); });
    registry.add("frmDirectExp", [](AppContext& ctx) { return new frmDirectExp(ctx); });
    registry.add("frmFlagType", [](AppContext& ctx) { return new frmFlagType(ctx); });
    // The cash-credit balances, opened by the windows of other features.
    registry.add("FrmCharts.CC-INTBAL", [](AppContext& ctx) { return new FrmCharts(ctx, fc::CashCreditBalances); });
    registry.add("frmProdRatio", [](AppContext& ctx) { return new frmProdRatio(ctx); });
    registry.add("frmQuantitativeView", [](AppContext& ctx) { return new frmQuantitativeView(ctx); });
}
