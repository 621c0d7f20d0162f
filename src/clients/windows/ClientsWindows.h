#pragma once

class WindowRegistry;

// Registers the windows of the clients, projects and proposals library under their names.
void RegisterClientsWindows(WindowRegistry& registry);
