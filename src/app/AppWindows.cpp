#include "app/AppWindows.h"

#include "controls/WindowRegistry.h"
#include "entry/windows/EntryWindows.h"
#include "reports/windows/ReportWindows.h"
#include "schedules/windows/ScheduleWindows.h"

void RegisterAppWindows(WindowRegistry& registry) {
    // The libraries' window registrations join here as they are built (clients, entry,
    // schedules, reports, calculators).
    RegisterScheduleWindows(registry);
    RegisterEntryWindows(registry);
    RegisterReportWindows(registry);
}
