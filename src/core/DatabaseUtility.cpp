#include "core/DatabaseUtility.h"

#include <QDebug>

#include "core/ProgramState.h"

QString DatabaseUtility::ConnectionText(const ProgramState& s) {
    return "Password=" + s.DbPassword + "|Port=" + s.DbPort;
}

void DatabaseUtility::RunDatabaseUtility(const ProgramState& s, bool atStart) {
    ++runs_;
    qInfo().noquote() << "Database utility:" << s.DbServer << s.DbName << s.DbUser << 3 << atStart
                      << ("Port=" + s.DbPort);
}
