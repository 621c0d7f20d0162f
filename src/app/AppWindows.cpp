#include "app/AppWindows.h"

#include "clients/windows/ClientsWindows.h"
#include "controls/WindowRegistry.h"
#include "entry/windows/EntryWindows.h"
#include "schedules/windows/ScheduleWindows.h"

void RegisterAppWindows(WindowRegistry& registry) {
    // The libraries' window registrations join here as they are built (clients, entry,
    // schedules, reports, calculators).
    RegisterClientsWindows(registry);
    RegisterScheduleWindows(registry);
    RegisterEntryWindows(registry);
}
