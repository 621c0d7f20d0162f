#pragma once

class WindowRegistry;

// Registers the loan and depreciation windows by name.
void RegisterScheduleWindows(WindowRegistry& registry);
