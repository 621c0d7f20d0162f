#include "reports/ReportLoader.h"

#include <utility>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "reports/clsProjectReport.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

QString NoYearInUseMessage() { return "No year is in use for this project. Please check the project settings."; }

ReportLoader::ReportLoader(AppContext& ctx) : gridWidth(clsReportDesign::DefaultGridWidth), ctx_(ctx) {}

ReportLoadResult ReportLoader::Load(FlexGridModel& grid, const QString& tFlagVal) {
    ProgramState& s = ctx_.state;
    const bool batch = !tFlagVal.isEmpty();
    if (batch) s.FlagType = tFlagVal;

    ReportLoadResult result;
    bool printNext = false;
    // The engine's steps and the fill run as one transaction: one commit for the whole load instead of
    // one for each step. A deadlock runs the load again from the start.
    RetryOnceOnDeadlock(ctx_.db, [&] {
        result = ReportLoadResult{};
        Transaction tx(ctx_.db);
        // Under the project's lock from the first read: the steps and the fill see one state of the project,
        // in the amount format stored now.
        LockCurrentProject(ctx_.db, ctx_.state);
        printNext = fill(grid, batch, result);
        tx.commit();
    });
    if (printNext && batch && print) {
        if (const auto settings = ReportPrintFor(s.FlagType, true)) {
            print(grid, *settings);
            result.printed = true;
        }
    }
    return result;
}

bool ReportLoader::fill(FlexGridModel& grid, bool batch, ReportLoadResult& result) {
    ProgramState& s = ctx_.state;
    result.code = s.FlagType;
    clsReportDesign design(s);
    design.db = &ctx_.db;

    // The forms read the capital and reserve closings, the tax and the cash as stored: whatever was typed
    // since the last balance sheet, they are brought current first, as the balance sheet viewer does it
    // (the normal profit and loss account, both sides, the balancing cash), in this load's transaction.
    // A blank form reads nothing. The combined print's preparing load brings them current for the whole
    // print; its loads of the forms follow it with nothing typed in between. So does the Cash Flow item's
    // viewer: the item balanced the cash and committed just before opening it.
    const ReportCodeEntry* found = FindReportCode(s.FlagType);
    const bool justBalanced = std::exchange(s.CashJustBalanced, false);
    if (s.FlagType == rpt::Preparing || (!batch && !justBalanced && found && (found->fill || found->projectReport)))
        BalanceCashInHand(ctx_);

    // Every load has the profit and loss account of the current project in DBCMATmpTable.
    clsDBCalculation engine(ctx_);
    if (s.BusinessNature.toUpper() == "MANUFACTURER")
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);

    s.ParticularsHeading = "PARTICULARS";
    result.entry = found;
    if (!result.entry) return false;
    const ReportCodeEntry& e = *result.entry;

    if (e.projectReport) {
        // The project report lays out and fills its own grid (no year columns).
        clsProjectReport(ctx_).CostPro(grid);
        result.laidOut = result.filled = true;
    }

    if (e.layout) {
        if (s.UnitType + s.ProjectionYears == 0) {
            // Nothing to lay out: the project has no year in use.
            grid.Clear(0, 0);
            result.noYearInUse = true;
            return false;
        }
        if (e.formulaLayout) {
            design.GetGridDetails_WithF(grid, e.code, gridWidth);
            result.laidOut = true;
        } else {
            result.laidOut = design.GetGridDetails(grid, e.code, gridWidth);
        }
    }

    if (e.fill) {
        if (e.showBeforeFill && !batch && showViewer) showViewer();
        clsReportData data(ctx_);
        data.vReportType = vReportType;
        if (!batch) data.ShowViewer = showViewer;
        data.SetReportDatas(grid, e.code);
        result.notices = data.Notices;
        result.filled = true;
    }
    return true;
}
