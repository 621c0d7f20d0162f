#include "clients/windows/ClientsWindows.h"

#include <QApplication>

#include "clients/windows/FrmCaMaster.h"
#include "clients/windows/FrmDispalyEmpList.h"
#include "clients/windows/FrmDocAttached.h"
#include "clients/windows/FrmPartnerProjDtl.h"
#include "clients/windows/FrmProposalStatus.h"
#include "clients/windows/FrmQylPAD.h"
#include "clients/windows/FrmQylReminderList.h"
#include "clients/windows/FrmSenctionDtl.h"
#include "clients/windows/frmAddInfo.h"
#include "clients/windows/frmCreateClient.h"
#include "clients/windows/frmFinanceMeans.h"
#include "clients/windows/frmGenInfo.h"
#include "clients/windows/frmProject.h"
#include "clients/windows/frmProjectCost.h"
#include "controls/WindowRegistry.h"
#include "core/FigureCodes.h"

void RegisterClientsWindows(WindowRegistry& registry) {
    registry.add("FrmDispalyEmpList", [](AppContext& ctx) { return new FrmDispalyEmpList(ctx); });
    registry.add("frmCreateClient", [](AppContext& ctx) { return new frmCreateClient(ctx); });
    registry.add("frmProject", [](AppContext& ctx) { return new frmProject(ctx); });
    registry.add("frmAddInfo", [](AppContext& ctx) { return new frmAddInfo(ctx); });
    registry.add("FrmPartnerProjDtl", [](AppContext& ctx) { return new FrmPartnerProjDtl(ctx); });
    registry.add("FrmCaMaster", [](AppContext& ctx) { return new FrmCaMaster(ctx); });
    registry.add("frmGenInfo", [](AppContext& ctx) { return new frmGenInfo(ctx); });
    // Loaded unseen by the combined print of all forms: prints Form I into the report document.
    registry.add("frmGenInfoFORM1", [](AppContext& ctx) { return new frmGenInfo(ctx, rpt::Form1); });
    registry.add("frmProjectCost", [](AppContext& ctx) { return new frmProjectCost(ctx); });
    registry.add("frmFinanceMeans", [](AppContext& ctx) { return new frmFinanceMeans(ctx); });
    registry.add("FrmSenctionDtl", [](AppContext& ctx) { return new FrmSenctionDtl(ctx); });
    registry.add("FrmProposalStatus", [](AppContext& ctx) { return new FrmProposalStatus(ctx); });
    registry.add("FrmDocAttached", [](AppContext& ctx) { return new FrmDocAttached(ctx); });
    // One reminder pad: the menu item on an open pad loads the current client's note into it again.
    registry.add("FrmQylPAD", [](AppContext& ctx) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* pad = qobject_cast<FrmQylPAD*>(w); pad && pad->isVisible()) {
                pad->reloadOnShow();
                return pad;
            }
        return new FrmQylPAD(ctx);
    });
    registry.add("FrmQylReminderList", [](AppContext& ctx) { return new FrmQylReminderList(ctx); });
}
