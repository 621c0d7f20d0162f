/*
 * Registers factories for the two report windows, each building its widget around the shared
 * AppContext under its object name.
 */
#include "reports/windows/ReportWindows.h"

#include "controls/WindowRegistry.h"
#include "reports/windows/FrmReports.h"
#include "reports/windows/frmForm2.h"

void RegisterReportWindows(WindowRegistry& registry) {
    registry.add("frmForm2", [](AppContext& ctx) -> QWidget* { return new frmForm2(ctx); });
    registry.add("FrmReports", [](AppContext& ctx) -> QWidget* { return new FrmReports(ctx); });
}
