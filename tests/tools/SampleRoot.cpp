// Puts the sample manufacturer into the program's own database under $QYLCMA_ROOT (a fresh root is
// set up as the program would: its private server, the LAN settings, the schema), and makes it the
// current client and project, so that the program started on that root opens on it. A client status given as
// the one argument ("01" a proprietor, "10" a company) replaces the partnership's; "03" keeps the partnership and
// gives it two partners.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/LanSettings.h"
#include "core/StartupSteps.h"
#include "platform/AppPaths.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"

namespace {
bool ok(const StepResult& r, const char* step) {
    if (!r.message.isEmpty()) std::fprintf(stderr, "%s: %s\n", step, qPrintable(r.message));
    return !r.fatal;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppContext ctx{AppPaths()};
    ctx.state.ProductTitle = ProgramState::BuiltInTitle;
    QDir().mkpath(ctx.paths.programDir());
    try {
        if (!ok(StartDatabaseService(ctx), "database service")) return 1;
        if (!ok(ReadLanSettings(ctx, ctx.state.ProductTitle), "LAN settings")) return 1;
        if (!ok(OpenConnection(ctx), "connection")) return 1;
        if (!ok(CreateSchema(ctx), "schema")) return 1;
        ClientRecord client = PartnerFirmClientRecord();
        if (argc > 1) client.cStatus = QString::fromLocal8Bit(argv[1]);
        ClientMaster(ctx).saveClient(client);
        const SampleProject project = WriteChosenManufacturer(ctx);
        if (argc > 1 && QString::fromLocal8Bit(argv[1]) == "03") SampleProject::writePartners(ctx.db, project);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    ctx.db.close();
    StopDatabaseServiceWhenIdle(ctx);
    std::printf("sample project C001/1 written under %s\n", qPrintable(ctx.paths.root()));
    return 0;
}
