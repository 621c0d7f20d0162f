#pragma once

class WindowRegistry;

// Registers every window the main window can open by name. Each library that builds windows
// offers its own registration function, called from here.
void RegisterAppWindows(WindowRegistry& registry);
