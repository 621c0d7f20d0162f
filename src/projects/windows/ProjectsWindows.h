#pragma once

class WindowRegistry;

// Registers the windows of the project list, the project settings and the partners' capital under their names.
void RegisterProjectsWindows(WindowRegistry& registry);
