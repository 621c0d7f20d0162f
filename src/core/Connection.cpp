#include "core/Connection.h"

#include "core/AppContext.h"
#include "platform/DatabaseService.h"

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

StepResult OpenConnection(AppContext& ctx) {
    try {
        ctx.db.open(ConnectionSettings(ctx, ctx.state.DbName));
        return StepResult::success();
    } catch (const DbError& e) {
        if (!IsLocalServer(ctx.state.DbServer))
            return StepResult::failure(
                "Cannot connect to the database server " + ctx.state.DbServer + ".\n\n" + e.description(), true);
        QString why = e.description();
        // The private server refuses a password: name where the program keeps it.
        if (why.contains("Access denied", Qt::CaseInsensitive) && ctx.state.DbPassword.isEmpty())
            why += "\n\nThe password of the program's database server is kept in " +
                   DatabaseService(ctx.paths.mysqlDir()).adminPasswordPath() + ".";
        return StepResult::failure(why, false);
    }
}
