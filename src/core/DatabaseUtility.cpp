/*
 * Counts each run and, only when log is set, writes one line naming server, database, user,
 * atStart and port, leaving out the password.
 */
#include "core/DatabaseUtility.h"

#include "core/ProgramState.h"

QString DatabaseUtility::ConnectionText(const ProgramState& s) {
    return "Password=" + s.DbPassword + "|Port=" + s.DbPort;
}

void DatabaseUtility::RunDatabaseUtility(const ProgramState& s, bool atStart) {
    ++runs_;
    if (log)
        log(QString("Database utility: %1 %2 %3 3 %4 Port=%5")
                .arg(s.DbServer, s.DbName, s.DbUser, atStart ? "true" : "false", s.DbPort));
}
