#include "core/ProjectLock.h"

#include <QSqlQuery>

#include "core/CurrentProject.h"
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

// Locks the current project's master row and reads with it, in the same statement (no request of their own in
// every computation), the amount format stored now and the one the project's derived rows were remembered in. The
// two are plain reads under the lock, of the moment the lock was granted; they lock nothing. False when the project
// has no master row.
bool lockReadingFormats(Database& db, const ProgramState& state, StoredFormats& read) {
    QSqlQuery q =
        db.query(QString("SELECT m.nProjID,(SELECT IFNULL(f.cName,'') FROM %1 f WHERE f.cType='AMTFORMAT' LIMIT 1),"
                         "EXISTS(SELECT 1 FROM %2 a WHERE a.cCodeNo=m.cCodeNo AND a.nProjID=m.nProjID),"
                         "(SELECT a.%3 FROM %2 a WHERE a.cCodeNo=m.cCodeNo AND a.nProjID=m.nProjID LIMIT 1) FROM %4 m "
                         "WHERE m.cCodeNo = ? AND m.nProjID = ? FOR UPDATE")
                     .arg(Tables::Listfill, Tables::DBCMAAdditionalInfo, CurrentProject::DerivedFormatColumn,
                          Tables::DBCMAProjectMaster),
                 {state.CurrentClientCode, state.CurrentProjectId});
    if (!q.next()) return false;
    if (!q.isNull(1)) read.amountFormat = q.value(1).toString();
    read.settingsRow = q.value(2).toInt() != 0;
    if (!q.isNull(3)) read.derivedFormat = q.value(3).toString();
    return true;
}

// Under the lock, before anything is read or computed: the workstation takes the amount format stored now, and the
// project's derived rows are brought to it, so that all the transaction computes and stores is in that one format.
// `read`: what the lock's statement read with the project's row; null when it read no row.
void followStoredFormat(const ProgramState& state, const StoredFormats* read) {
    if (state.FollowStoredFormat) state.FollowStoredFormat(read);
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
    StoredFormats read;
    const bool locked = lockReadingFormats(db, state, read);
    if (!locked &&
        !db.query(QString("SELECT 1 FROM ") + Tables::DBCMAProjectionDtl + " WHERE cCodeNo = ? AND nProjID = ? LIMIT 1",
                  {state.CurrentClientCode, state.CurrentProjectId})
             .next())
        throw removedProject(state, "Nothing was computed or saved for it.");
    followStoredFormat(state, locked ? &read : nullptr);
}

void RequireCurrentProject(Database& db, const ProgramState& state) {
    RefuseSaveIntoAnotherProject(state);
    if (db.transactionDepth() != 1) return;
    StoredFormats read;
    if (!lockReadingFormats(db, state, read)) throw removedProject(state, "Nothing was saved for it.");
    followStoredFormat(state, &read);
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
