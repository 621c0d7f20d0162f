#include "core/Connection.h"

#include "core/AppContext.h"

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
    if (IsLocalServer(st.DbServer)) s.socket = ctx.paths.mysqlDir() + "/mysql.sock";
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
        return StepResult::failure(e.description(), false);
    }
}
