/*
 * Binds the three project windows' names to factories that each build their window around the
 * shared application context.
 */
#include "projects/windows/ProjectsWindows.h"

#include "controls/WindowRegistry.h"
#include "projects/windows/FrmPartnerProjDtl.h"
#include "projects/windows/frmAddInfo.h"
#include "projects/windows/frmProject.h"

void RegisterProjectsWindows(WindowRegistry& registry) {
    registry.add("frmProject", [](AppContext& ctx) { return new frmProject(ctx); });
    registry.add("frmAddInfo", [](AppContext& ctx) { return new frmAddInfo(ctx); });
    registry.add("FrmPartnerProjDtl", [](AppContext& ctx) { return new FrmPartnerProjDtl(ctx); });
}
