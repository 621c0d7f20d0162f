#include "app/AppWindows.h"

#include "app/FrmDataRestore.h"
#include "calculators/windows/CalculatorWindows.h"
#include "clients/windows/ClientsWindows.h"
#include "consultants/windows/ConsultantsWindows.h"
#include "controls/WindowRegistry.h"
#include "core/AppContext.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/ClosingStockValuation.h"
#include "engine/EngineSql.h"
#include "entry/StoredTotals.h"
#include "entry/windows/EntryWindows.h"
#include "panels/windows/PanelsWindows.h"
#include "projects/windows/ProjectsWindows.h"
#include "proposal/windows/ProposalWindows.h"
#include "reminders/windows/RemindersWindows.h"
#include "reports/windows/ReportWindows.h"
#include "schedules/DepreciationChart.h"
#include "schedules/LoanRegister.h"
#include "schedules/windows/ScheduleWindows.h"

void RegisterAppWindows(WindowRegistry& registry) {
    // The libraries' window registrations join here as they are built (clients, projects, consultants,
    // proposal, reminders, entry, schedules, reports, calculators).
    RegisterClientsWindows(registry);
    RegisterProjectsWindows(registry);
    RegisterConsultantsWindows(registry);
    RegisterProposalWindows(registry);
    RegisterRemindersWindows(registry);
    RegisterScheduleWindows(registry);
    RegisterEntryWindows(registry);
    RegisterPanelsWindows(registry);
    RegisterCalculatorWindows(registry);
    registry.add("FrmDataRestore", [](AppContext& ctx) { return new FrmDataRestore(ctx); });
    RegisterReportWindows(registry);
}

void InstallDerivedRowRefresh(AppContext& ctx) {
    ctx.refreshDerivedRows = [](AppContext& c) {
        // One transaction under the project's lock, inside the caller's (the settings' save, the item's
        // deletion): the change and the rows derived from it are stored together or not at all, and every row is
        // computed from what is stored while no other workstation can save into the project.
        c.derivedRowNotes.clear();
        Transaction tx(c.db);
        LockCurrentProject(c.db, c.state);
        // The totals first: nothing below reads them, but every statement does.
        const QStringList notes = RecomputeStoredTotals(c);
        DepreciationChart(c).RecalcAllYears();
        LoanRegister(c).RecomputeLinkedLoans();
        // Closing stocks valued from holding periods last: the work in process and finished goods take the
        // costs of the account, which the lines above feed.
        ClosingStockValuation::RevalueTicked(c);
        // The balancing cash last, when the statements have stored one: it takes every row above, and a project
        // whose cash was balanced in the old format would otherwise keep it until its next statement.
        if (c.db.scalar(
                    QString("SELECT COUNT(*) FROM ") + Tables::DBCMAProjectionDtl +
                        " WHERE cType=? AND cCodeNo=? AND nProjID=? AND nIGDID=?",
                    QVariantList{fc::CashAndBank} << ProjectKey::Current(c.state).params() << fc::CashAndBankRows::Cash)
                .toLongLong() > 0)
            BalanceCashInHand(c);
        // The rows are now at the precision of the current amount format: an opening of the project under this
        // format has nothing to redo.
        CurrentProject::RememberDerivedFormat(c);
        tx.commit();
        // Told by the caller once its own transaction has ended.
        c.derivedRowNotes = notes;
    };
}
