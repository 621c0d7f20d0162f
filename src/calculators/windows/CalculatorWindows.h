#pragma once

class WindowRegistry;

// Registers the calculator windows under their window names.
void RegisterCalculatorWindows(WindowRegistry& registry);
