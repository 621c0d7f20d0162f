/*
 * Adds the client list and the client editor to the registry, each built from the shared context
 * when opened.
 */
#include "clients/windows/ClientsWindows.h"

#include "clients/windows/FrmDispalyEmpList.h"
#include "clients/windows/frmCreateClient.h"
#include "controls/WindowRegistry.h"

void RegisterClientsWindows(WindowRegistry& registry) {
    registry.add("FrmDispalyEmpList", [](AppContext& ctx) { return new FrmDispalyEmpList(ctx); });
    registry.add("frmCreateClient", [](AppContext& ctx) { return new frmCreateClient(ctx); });
}
