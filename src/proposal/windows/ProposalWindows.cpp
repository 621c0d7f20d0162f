#include "proposal/windows/ProposalWindows.h"

#include "controls/WindowRegistry.h"
#include "core/FigureCodes.h"
#include "proposal/windows/FrmDocAttached.h"
#include "proposal/windows/FrmProposalStatus.h"
#include "proposal/windows/FrmSenctionDtl.h"
#include "proposal/windows/frmFinanceMeans.h"
#include "proposal/windows/frmGenInfo.h"
#include "proposal/windows/frmProjectCost.h"

void RegisterProposalWindows(WindowRegistry& registry) {
    registry.add("frmGenInfo", [](AppContext& ctx) { return new frmGenInfo(ctx); });
    // Loaded unseen by the combined print of all forms: prints Form I into the report document.
    registry.add("frmGenInfoFORM1", [](AppContext& ctx) { return new frmGenInfo(ctx, rpt::Form1); });
    registry.add("frmProjectCost", [](AppContext& ctx) { return new frmProjectCost(ctx); });
    registry.add("frmFinanceMeans", [](AppContext& ctx) { return new frmFinanceMeans(ctx); });
    registry.add("FrmSenctionDtl", [](AppContext& ctx) { return new FrmSenctionDtl(ctx); });
    registry.add("FrmProposalStatus", [](AppContext& ctx) { return new FrmProposalStatus(ctx); });
    registry.add("FrmDocAttached", [](AppContext& ctx) { return new FrmDocAttached(ctx); });
}
