#include "reports/windows/ReportWindows.h"

#include "controls/WindowRegistry.h"
#include "reports/windows/frmForm2.h"

void RegisterReportWindows(WindowRegistry& registry) {
    registry.add("frmForm2", [](AppContext& ctx) -> QWidget* { return new frmForm2(ctx); });
}
