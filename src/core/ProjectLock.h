#pragma once
#include <QString>
#include <functional>

class Database;
struct ProgramState;

// Locks a project's master row until the current transaction ends, so that computations and
// deletions of one project on several workstations follow one another (other projects go on side
// by side). Call it before the transaction's first read. False when the project has no master row.
bool LockProjectRow(Database& db, const QString& clientCode, int projectId);

// In the outermost transaction of a computation: locks the current project, and throws DbError
// when the project is gone (removed on another workstation: no master row and no figures), so that
// nothing is written for it.
// Inside an outer transaction it does nothing: the outer one holds the lock already.
// Both locks then bring the workstation to the amount format stored in the database (the state's
// FollowStoredFormat), so everything the transaction computes and stores is in that format.
void LockCurrentProject(Database& db, const ProgramState& state);

// In the outermost transaction of a save of what the user typed for the current project: locks the
// project, and throws DbError when its master row is gone (removed on another workstation), so that
// nothing is written under the removed number. Inside an outer transaction it only makes the check below:
// the outer one has checked the project and holds the lock. Every save of typed figures passes here.
// Throws DbError, before anything is read or written, when the window in use was opened for another project
// than the current one (RefuseSaveIntoAnotherProject).
void RequireCurrentProject(Database& db, const ProgramState& state);

// Throws DbError with a message saying so when the window in use (ProgramState::ProjectOfWindowInUse) was
// opened for another client or project than the current one: its figures never go into another project.
void RefuseSaveIntoAnotherProject(const ProgramState& state);

// Runs a computation; when the server chose it as the victim of a deadlock (with another
// workstation's transaction) and it is not part of an outer transaction, it runs once more.
void RetryOnceOnDeadlock(Database& db, const std::function<void()>& run);
