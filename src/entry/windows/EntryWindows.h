#pragma once

class WindowRegistry;

// Registers the windows of the yearly figures entry: the statement viewer, the unit converter, the
// entry windows of the schedules, the production ratios and the quantitative statement view.
void RegisterEntryWindows(WindowRegistry& registry);
