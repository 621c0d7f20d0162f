#pragma once
#include <QString>

#include "core/LanSettings.h"

class AppContext;
struct DatabaseSettings;

// The connection settings of the program's state; `database` replaces DbName (empty: none).
DatabaseSettings ConnectionSettings(const AppContext& ctx, const QString& database);
// Opens the one connection; a failure ends the start after one message (a remote server's names it
// and the reason). The server's system schemas are refused, and so is a restored database whose
// restore did not finish.
StepResult OpenConnection(AppContext& ctx);
// The refusal of a server's system schema as the program's database.
QString SystemDatabaseText(const QString& name);
// Why `name` cannot be the program's database (a server's system schema, or a database the family's
// programs keep for themselves); empty when it can.
QString ReservedDatabaseText(const QString& name);
