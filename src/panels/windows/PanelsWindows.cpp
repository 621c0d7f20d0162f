/*
 * Registers the panel schedules window under "frmPanel", built with the application context.
 */
#include "panels/windows/PanelsWindows.h"

#include "controls/WindowRegistry.h"
#include "panels/windows/frmPanel.h"

void RegisterPanelsWindows(WindowRegistry& registry) {
    registry.add("frmPanel", [](AppContext& ctx) { return new frmPanel(ctx); });
}
