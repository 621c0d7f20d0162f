/*
 * Registers FrmCaMaster under its own name, with a factory that builds it from the context.
 */
#include "consultants/windows/ConsultantsWindows.h"

#include "consultants/windows/FrmCaMaster.h"
#include "controls/WindowRegistry.h"

void RegisterConsultantsWindows(WindowRegistry& registry) {
    registry.add("FrmCaMaster", [](AppContext& ctx) { return new FrmCaMaster(ctx); });
}
