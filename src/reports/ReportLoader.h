#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "reports/ReportCodes.h"

class AppContext;
class FlexGridModel;

// The message of a load that finds no year in use for the project.
QString NoYearInUseMessage();

// What one load of the report viewer did.
struct ReportLoadResult {
    QString code;                            // the report code the load ran for (FlagType)
    const ReportCodeEntry* entry = nullptr;  // nullptr for a code the viewer does not know
    bool noYearInUse = false;                // laid out nothing: the project uses no year
    bool laidOut = false;
    bool filled = false;
    bool printed = false;
    QStringList notices;  // what the fill wants the user told
};

// The load of the report viewer without its window: brings the figures the reports read current as the
// balance sheet viewer does (BalanceCashInHand: the normal profit and loss account, both sides and the
// balancing cash), computes the profit and loss account into DBCMATmpTable, lays out the grid for the
// report code, fills it and, in batch, prints it. The window runs it on screen; the combined print runs
// it for each chosen form.
//
// tFlagVal empty: interactive, the code is the program's FlagType. "Temp": the preparing load of the
// combined print (FlagType becomes "Temp"; nothing is laid out or printed). Any other value: batch,
// FlagType takes the code and the form is printed at the end of the load.
// Errors of the engine, the layout and the fillers go to the caller.
class ReportLoader {
public:
    explicit ReportLoader(AppContext& ctx);

    // Repayment method of the loan whose interest chart is shown (copied into the data class).
    bool vReportType = false;
    // Grid width the year columns share (twips).
    int gridWidth;
    // Shows the viewer before a long fill (interactive loads only).
    std::function<void()> showViewer;
    // Prints the laid-out grid with the settings of its code (ClsGrdPrint.PrintGrid).
    std::function<void(const FlexGridModel& grid, const ReportPrintSettings& settings)> print;

    ReportLoadResult Load(FlexGridModel& grid, const QString& tFlagVal = QString());

private:
    // Computes, lays out and fills; false when the load ends there (nothing to print).
    bool fill(FlexGridModel& grid, bool batch, ReportLoadResult& result);

    AppContext& ctx_;
};
