#pragma once

class WindowRegistry;

// Registers the windows of the reminder pad and the list of reminders under their names.
void RegisterRemindersWindows(WindowRegistry& registry);
