#pragma once

class WindowRegistry;

// Registers the windows of the client list and the client editor under their names.
void RegisterClientsWindows(WindowRegistry& registry);
