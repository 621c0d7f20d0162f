/*
 * Maps each schedule window's name to a factory that builds that window on the given context, so
 * the registry can open it by name. Each factory returns a new widget without a parent, and a name
 * registered here must match the one used to open it.
 */
#include "schedules/windows/ScheduleWindows.h"

#include "controls/WindowRegistry.h"
#include "schedules/windows/FrmCashCrLimit.h"
#include "schedules/windows/FrmDepreciationChart.h"
#include "schedules/windows/FrmDepreciationChart2015.h"
#include "schedules/windows/FrmShowEMI.h"

void RegisterScheduleWindows(WindowRegistry& registry) {
    registry.add("FrmCashCrLimit", [](AppContext& ctx) -> QWidget* { return new FrmCashCrLimit(ctx); });
    registry.add("frmDepreciationChart", [](AppContext& ctx) -> QWidget* { return new frmDepreciationChart(ctx); });
    registry.add("frmDepreciationChart2015",
                 [](AppContext& ctx) -> QWidget* { return new frmDepreciationChart2015(ctx); });
    registry.add("FrmShowEMI", [](AppContext& ctx) -> QWidget* { return new FrmShowEMI(ctx); });
}
