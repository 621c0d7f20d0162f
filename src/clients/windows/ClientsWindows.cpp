#include "clients/windows/ClientsWindows.h"

#include "clients/windows/frmAddInfo.h"
#include "clients/windows/frmProject.h"
#include "controls/WindowRegistry.h"

void RegisterClientsWindows(WindowRegistry& registry) {
    registry.add("frmProject", [](AppContext& ctx) { return new frmProject(ctx); });
    registry.add("frmAddInfo", [](AppContext& ctx) { return new frmAddInfo(ctx); });
}
