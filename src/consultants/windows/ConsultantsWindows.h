#pragma once

class WindowRegistry;

// Registers the windows of the register of consultants under their names.
void RegisterConsultantsWindows(WindowRegistry& registry);
