#include "core/ProjectLock.h"

#include <QSqlQuery>

#include "core/Database.h"
#include "core/ProgramState.h"
#include "core/Tables.h"

bool LockProjectRow(Database& db, const QString& clientCode, int projectId) {
    return db
        .query(QString("SELECT nProjID FROM ") + Tables::DBCMAProjectMaster +
                   " WHERE cCodeNo = ? AND nProjID = ? FOR UPDATE",
               {clientCode, projectId})
        .next();
}

namespace {

DbError removedProject(const ProgramState& state, const QString& nothingDone) {
    const QString name = state.CurrentProjectName.trimmed();
    return DbError("LOCK PROJECT", "The project" + (name.isEmpty() ? QString() : " \"" + name + "\"") +
                                       " no longer exists (it was removed on another computer). " + nothingDone);
}

// Under the lock, before anything is read or computed: the workstation takes the amount format stored now, and the
// project's derived rows are brought to it, so that all the transaction computes and stores is in that one format.
void followStoredFormat(const ProgramState& state) {
    if (state.FollowStoredFormat) state.FollowStoredFormat();
}

}  // namespace

void RefuseSaveIntoAnotherProject(const ProgramState& state) {
    if (!state.ProjectOfWindowInUse) return;
    const std::optional<OpenedFor> window = state.ProjectOfWindowInUse();
    if (!window || (window->clientCode == state.CurrentClientCode && window->projectId == state.CurrentProjectId))
        return;
    const auto project = [](const QString& name, const QString& client) {
        return (name.trimmed().isEmpty() ? QString("a project") : "the project \"" + name.trimmed() + "\"") +
               " of client " + client;
    };
    throw DbError("SAVE", "This window was opened for " + project(window->projectName, window->clientCode) +
                              ", but the current project is now " +
                              project(state.CurrentProjectName, state.CurrentClientCode) +
                              ". Nothing was saved: what the window holds belongs to the other project.");
}

void LockCurrentProject(Database& db, const ProgramState& state) {
    if (db.transactionDepth() != 1) return;
    // Figures without a master row (rows kept from an older program) are still computed; a removed
    // project has neither.
    if (!LockProjectRow(db, state.CurrentClientCode, state.CurrentProjectId) &&
        !db.query(QString("SELECT 1 FROM ") + Tables::DBCMAProjectionDtl + " WHERE cCodeNo = ? AND nProjID = ? LIMIT 1",
                  {state.CurrentClientCode, state.CurrentProjectId})
             .next())
        throw removedProject(state, "Nothing was computed or saved for it.");
    followStoredFormat(state);
}

void RequireCurrentProject(Database& db, const ProgramState& state) {
    RefuseSaveIntoAnotherProject(state);
    if (db.transactionDepth() != 1) return;
    if (!LockProjectRow(db, state.CurrentClientCode, state.CurrentProjectId))
        throw removedProject(state, "Nothing was saved for it.");
    followStoredFormat(state);
}

void RetryOnceOnDeadlock(Database& db, const std::function<void()>& run) {
    if (db.transactionDepth() != 0) {
        run();
        return;
    }
    try {
        run();
    } catch (const DbError& e) {
        // The server rolled the whole transaction back: nothing of the first run stays.
        if (!e.serverMessage().contains("Deadlock found")) throw;
        run();
    }
}
