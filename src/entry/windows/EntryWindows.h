#pragma once

class WindowRegistry;

// Registers the windows of the yearly figures entry: the statement viewer, the unit converter and
// the entry windows of the schedules.
void RegisterEntryWindows(WindowRegistry& registry);
