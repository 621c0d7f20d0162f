#pragma once

class WindowRegistry;

// Registers the report viewer ("frmForm2").
void RegisterReportWindows(WindowRegistry& registry);
