#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "core/LanSettings.h"
#include "core/MissingTables.h"

class AppContext;
class ServerSilenceWatch;
struct ServerLaunch;

// The start-up steps that the splash and the launcher road run, each a plain function of the
// program's context so that tests can run them one by one.

// Starts the private server's process when the LAN line names this machine's server, without waiting
// for it: called first thing, so that the server comes up while the windows are built.
void LaunchDatabaseService(AppContext& ctx, const QString& commandLine);
// Starts the private database server when the LAN line names this machine's server (or finishes the
// start launched before) and waits until it answers, calling `waiting` now and then. A failure ends
// the start. `launched`, when given, receives the server process this step launched and left running (pid 0 when the
// server was running already or no private server is used), for the start to end should it give up later, and to
// say why should that server end before the start is done.
StepResult StartDatabaseService(AppContext& ctx, const std::function<void()>& waiting = {},
                                ServerLaunch* launched = nullptr);
// A watch on the private server for the steps of the start when the LAN line names this machine's server
// (none otherwise): once the server is found not answering, no step waits on it any longer.
std::unique_ptr<ServerSilenceWatch> WatchPrivateServer(AppContext& ctx);
// At the program's end, however it ends: closes the connection and, on the private server, shuts the
// server down (waiting until its process has ended) unless another client is still connected to it.
// Returns true when it stopped the server.
bool StopDatabaseServiceWhenIdle(AppContext& ctx);
// Compares the program's version with the one stored in the database (may end the program); `waiting` as
// for the restore point it may make.
StepResult CheckDatabaseVersion(AppContext& ctx, const std::function<void()>& waiting = {});
// Creates a restore point when one is due (or when forced), calling `waiting` now and then while the copy is
// made. A server that does not answer meanwhile ends the start with the program's words for it.
StepResult CreateRestorePoint(AppContext& ctx, bool forced, const std::function<void()>& waiting = {});
// Creates or upgrades the schema and the family's client tables, and brings every table's columns to
// the program's definitions; a table the program cannot use ends the start, naming its table and column.
StepResult CreateSchema(AppContext& ctx);
// The same, throwing DbError (SchemaMismatch for a table the program cannot use), and marks the database
// as checked by this version with the shape its tables have now (a restore checks what it restored, and
// says so with `rows`).
void CheckSchema(AppContext& ctx, HeldRows rows);
// The same at start-up, but only when the schema was last checked by another program version or the
// tables' columns have changed since: a database checked by this version and left as it was is current.
StepResult CreateSchemaWhenNeeded(AppContext& ctx);
// The revision of the program's table declarations (clsDBUtility::CreateDBCMA and the family's client tables):
// raised whenever a declaration changes (a column added, a kind widened), so that a database this same version
// checked before the change is checked again at its next start.
constexpr int kTableDeclarations = 3;
// The mark a whole check writes for the tables as they are now (the version, the title, the tables' shape and
// the revision of the declarations).
QString SchemaMarkOfTablesNow(AppContext& ctx);
// Looks for a newer program version.
StepResult CheckForUpdateAtStart(AppContext& ctx, const QString& title);
// Asks the server to write its tables to disk (when the splash closes). A server found not answering ends the flush.
void FlushServer(AppContext& ctx);
