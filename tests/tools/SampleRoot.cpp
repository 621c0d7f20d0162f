// Puts the sample manufacturer into the program's own database under $QYLCMA_ROOT (a fresh root is
// set up as the program would: its private server, the LAN settings, the schema), and makes it the
// current client and project, so that the program started on that root opens on it.
//
//   qyl_sample_root [<client status> | linked-trader]
//
// A client status ("01" a proprietor, "10" a company) replaces the partnership's; "03" keeps the partnership
// and gives it two partners. "linked-trader" also writes the sample trader as a private limited company C002
// kept in whole rupees (amount format "0"), with a term loan and a cash credit linked with the profit and loss
// account, and opens on it.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/LanSettings.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "platform/AppPaths.h"
#include "schedules/DepreciationChart.h"
#include "schedules/LoanRegister.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"

namespace {
bool ok(const StepResult& r, const char* step) {
    if (!r.message.isEmpty()) std::fprintf(stderr, "%s: %s\n", step, qPrintable(r.message));
    return !r.fatal;
}

// One loan saved with its terms and linked with the profit and loss account, as its Detail, Save and Back do.
void linkLoan(AppContext& ctx, const char* type, const LoanRegister::Details& d) {
    ctx.state.FlagType = type;
    LoanRegister loans(ctx);
    double id = 0;
    loans.SaveLoanDetails(d, id);
    FlexGridModel none;
    loans.LinkWithProfitAndLoss(none, id, LoanSchedule::Method::FixedPrincipal, 0);
}

void writeLinkedTrader(AppContext& ctx) {
    ClientRecord c = BlankClientRecord();
    c.cCodeNo = "C002";
    c.cStatus = "11";
    c.cName = "ACME TRADING CO PVT LTD";
    ClientMaster(ctx).saveClient(c);
    SampleProject p = SampleProject::writeTrading(ctx.db, "C002", 1);
    SampleProject::writeBalanceSheetRows(ctx.db, p);
    p.clientStatus = "11";
    p.makeCurrent(ctx.state);
    ctx.state.AmountFormat = "0";
    ctx.db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
    ctx.db.exec(QString("INSERT INTO %1 (cType,cName) VALUES ('AMTFORMAT','0')").arg(Tables::Listfill));
    LoanRegister::Details tl;
    tl.particular = "PLANT LOAN";
    tl.amount = "240";
    tl.disbursed = "31/03/2024";
    tl.repayment = "30/06/2024";
    tl.rate = "11.5";
    tl.period = "48";
    tl.mode = "Monthly";
    tl.linked = true;
    linkLoan(ctx, fc::TermLoan, tl);
    LoanRegister::Details cc;
    cc.particular = "CASH CREDIT LIMIT";
    cc.amount = "150";
    cc.disbursed = "01/10/2023";
    cc.rate = "10.25";
    cc.linked = true;
    linkLoan(ctx, fc::CashCredit, cc);
    DepreciationChart(ctx).RecalcAllYears();
    RememberSelection(ctx, "C002", 1);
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
        const QString arg = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
        ClientRecord client = PartnerFirmClientRecord();
        if (!arg.isEmpty() && arg != "linked-trader") client.cStatus = arg;
        ClientMaster(ctx).saveClient(client);
        const SampleProject project = WriteChosenManufacturer(ctx);
        if (arg == "03") SampleProject::writePartners(ctx.db, project);
        if (arg == "linked-trader") writeLinkedTrader(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    ctx.db.close();
    StopDatabaseServiceWhenIdle(ctx);
    std::printf("sample projects written under %s\n", qPrintable(ctx.paths.root()));
    return 0;
}
