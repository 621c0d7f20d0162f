#pragma once
#include <QString>

#include "core/Database.h"
#include "core/LanSettings.h"

class AppContext;

// The connection settings of the program's state; `database` replaces DbName (empty: none).
Database::Settings ConnectionSettings(const AppContext& ctx, const QString& database);
// Opens the one connection. A local server that refuses reports and start-up goes on; a remote
// server that does not answer gives a message naming it and the reason, and the program ends.
StepResult OpenConnection(AppContext& ctx);
