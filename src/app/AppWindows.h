#pragma once

class AppContext;
class WindowRegistry;

// Registers every window the main window can open by name. Each library that builds windows
// offers its own registration function, called from here.
void RegisterAppWindows(WindowRegistry& registry);

// Sets the context's refresh of the derived rows the feature schedules keep (the item-wise stored totals, the
// depreciation chart's years, the linked loans' yearly rows), which a change of the project's settings or items
// runs at once.
void InstallDerivedRowRefresh(AppContext& ctx);
