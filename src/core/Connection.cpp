#include "core/Connection.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DatabaseName.h"
#include "core/RestorePoints.h"
#include "platform/AppPaths.h"
#include "platform/ClientTimeouts.h"
#include "platform/DatabaseService.h"
#include "platform/ServerAnswer.h"

Database::Settings ConnectionSettings(const AppContext& ctx, const QString& database) {
    const ProgramState& st = ctx.state;
    Database::Settings s;
    s.server = st.DbServer;
    s.database = database;
    s.user = st.DbUser.compare("wym", Qt::CaseInsensitive) == 0 ? QString("root") : st.DbUser;
    s.password = st.DbPassword;
    bool ok = false;
    const int port = st.DbPort.toInt(&ok);
    s.port = ok && port > 0 ? port : 3306;
    if (IsLocalServer(st.DbServer)) {
        s.socket = ctx.paths.mysqlDir() + "/mysql.sock";
        // The private server's accounts carry the password generated for them when the settings
        // give none.
        if (s.password.isEmpty()) s.password = DatabaseService::AdminPassword(ctx.paths.mysqlDir());
    }
    return s;
}

QString SystemDatabaseText(const QString& name) {
    return "Database " + name +
           " is the database server's own system database and cannot hold the program's data. Please Check LAN "
           "Setting";
}

QString ReservedDatabaseText(const QString& name) {
    if (IsSystemDatabase(name)) return SystemDatabaseText(name);
    if (IsFamilyDatabase(name))
        return "Database " + name +
               " is kept by the family's utility programs for themselves and cannot hold the program's data. Please "
               "Check LAN Setting";
    return {};
}

StepResult OpenConnection(AppContext& ctx) {
    const QString name = ctx.state.DbName;
    if (const QString reserved = ReservedDatabaseText(name); !reserved.isEmpty())
        return StepResult::failure(reserved, true);
    try {
        const Database::Settings settings = ConnectionSettings(ctx, name);
        try {
            ctx.db.open(settings);
        } catch (const DbError& e) {
            // A server that kept the login waiting is looked at once more: one that stalled for a few seconds and
            // greets again is connected to.
            const bool waited = dynamic_cast<const NoAnswerError*>(&e) ||
                                e.serverMessage().contains("Lost connection", Qt::CaseInsensitive) ||
                                e.serverMessage().contains("gone away", Qt::CaseInsensitive);
            const ServerAnswer::Endpoint endpoint{settings.socket, settings.server, settings.port, settings.user,
                                                  settings.password};
            if (!waited || !ServerAnswer::Greets(endpoint, ClientTimeouts::LastLookSeconds * 1000)) throw;
            ctx.db.open(settings);
        }
    } catch (const NoAnswerError& e) {
        return StepResult::failure(e.description(), true);
    } catch (const DbError& e) {
        if (!IsLocalServer(ctx.state.DbServer))
            return StepResult::failure(
                "Cannot connect to the database server " + ctx.state.DbServer + ".\n\n" + e.description(), true);
        // The private server takes the connection but does not answer: named with its process.
        const DatabaseService service(ctx.paths.mysqlDir());
        if (service.isSilent()) return StepResult::failure(service.noAnswerText(), true);
        QString why = e.description();
        // The private server refuses a password: name where the program keeps it.
        if (why.contains("Access denied", Qt::CaseInsensitive) && ctx.state.DbPassword.isEmpty())
            why += "\n\nThe password of the program's database server is kept in " +
                   DatabaseService(ctx.paths.mysqlDir()).adminPasswordPath() + ".";
        // Every later step needs the connection: the start ends on this one message.
        return StepResult::failure(why, true);
    }
    // A restore that did not finish is never opened as if whole.
    try {
        const QString unfinished = RestorePoints::UnfinishedRestoreText(ctx.db, name);
        if (unfinished.isEmpty()) return StepResult::success();
        ctx.db.close();
        return StepResult::failure(unfinished, true);
    } catch (const DbError& e) {
        ctx.db.close();
        return StepResult::failure(e.description(), true);
    }
}
