#pragma once

class WindowRegistry;

// Registers the panel schedules window ("frmPanel").
void RegisterPanelsWindows(WindowRegistry& registry);
