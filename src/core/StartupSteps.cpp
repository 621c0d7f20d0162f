#include "core/StartupSteps.h"

#include "core/AppContext.h"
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

StepResult CreateSchema(AppContext&) { return StepResult::success(); }

StepResult CheckForUpdateAtStart(AppContext&, const QString&) { return StepResult::success(); }

void FlushServer(AppContext&) {}
