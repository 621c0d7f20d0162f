#include "core/StartupSteps.h"

#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/clsDBUtility.h"
#include "platform/DatabaseService.h"

StepResult StartDatabaseService(AppContext& ctx) {
    ProgramState probe = ctx.state;
    ApplyLanFields(PeekLanFields(ctx, ctx.state.ProductTitle), probe);
    if (!IsLocalServer(probe.DbServer)) return StepResult::success();
    DatabaseService service(ctx.paths.mysqlDir());
    DatabaseService::Options options;
    options.user = probe.DbUser;
    options.password = probe.DbPassword;
    QString error;
    if (!service.StartDatabaseService(options, &error)) return StepResult::failure(error, false);
    return StepResult::success();
}

StepResult CheckDatabaseVersion(AppContext&) { return StepResult::success(); }

StepResult CreateRestorePoint(AppContext&, bool) { return StepResult::success(); }

StepResult CreateSchema(AppContext& ctx) {
    try {
        clsDBUtility(ctx).CreateDBCMA();
        // The family's client tables; the main window prepares them again before it loads the client.
        ClientMaster(ctx).PrepareClientDatabase();
    } catch (const DbError& e) {
        return StepResult::failure(e.description(), true);
    }
    return StepResult::success();
}

StepResult CheckForUpdateAtStart(AppContext&, const QString&) { return StepResult::success(); }

void FlushServer(AppContext&) {}
