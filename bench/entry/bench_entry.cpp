// Times what the entry windows do on the sample manufacturing project, 20 runs each on a private
// database server, and prints the median: the statement viewer's activation (engine, read, fill) for
// the manufacturing account and for the balance sheet (two cash balancings, both sides), and one unit
// conversion of the balance sheet; the panel schedules' opening of the profit-and-loss reserve, a
// side-panel switch, a full raw-material valuation and a closing-quantity run; the quantitative view's
// load and year change; the production ratios of a project with 20 inputs and 10 outputs; the
// sensitivity loads of STRSPR and SLSAMT.
// Run by hand, on two cores: taskset -c 0,1 build/bench/entry/bench_entry
#include <QCoreApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "entry/ComputedAmounts.h"
#include "entry/DetailSchedule.h"
#include "entry/GrowthProjection.h"
#include "entry/ItemAmountSensitivity.h"
#include "entry/ItemAmountStore.h"
#include "entry/LoanBalances.h"
#include "entry/ProductionRatios.h"
#include "entry/QuantitativeView.h"
#include "entry/StatementViewer.h"
#include "entry/UnitConverter.h"
#include "grid/YearGridLayouts.h"
#include "panels/PanelSchedule.h"
#include "support/SampleProject.h"

namespace {

// Lays out a statement grid the way the viewer's window does. The heading is put in the state
// before FormatYearGrid is given it, then the year columns are laid out, then a throwaway viewer
// adds the particulars column. This runs once per grid, outside the timed runs.
void layout(AppContext& ctx, FlexGridModel& grid) {
    ctx.state.ParticularsHeading = "PARTICULARS";
    FormatYearGrid(grid, ctx.state, true);
    StatementViewer(ctx).FormatGridParticular(grid);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        const SampleProject sample = SampleProject::writeManufacturing(ctx.db);
        SampleProject::writeBalanceSheetRows(ctx.db, sample);
        sample.makeCurrent(ctx.state);
        const int runs = 20;

        ctx.state.StatementType = "PNLMFC";
        FlexGridModel account;
        layout(ctx, account);
        // A new viewer is built in each run, so its construction is timed along with the refresh.
        // The grid's layout is reused.
        const double pnl = bench::MedianMs([&] { StatementViewer(ctx).RefreshStatement(account); }, runs);

        ctx.state.StatementType = "BSHT";
        FlexGridModel balance;
        layout(ctx, balance);
        // The balance sheet must be refreshed here, before the conversion below, which reads
        // balance as its source.
        const double bs = bench::MedianMs([&] { StatementViewer(ctx).RefreshStatement(balance); }, runs);

        FlexGridModel shown;
        // Converts balance into shown, passing 3 and 2 and the columns 11 and 12.
        const double convert = bench::MedianMs([&] { ConvertToUnit(shown, balance, 3, 2, {11, 12}); }, runs);

        // The detail schedule window's load: captions, layout, stored rows, the load-time rules.
        auto openSchedule = [&](FlexGridModel& grid, const QString& code) {
            // Captions come first, because the particulars heading is taken from them and must be
            // in the state before FormatYearGrid lays out the columns. The stored rows are loaded
            // only after both layout calls, and AfterLoad runs last.
            DetailSchedule s(ctx, code);
            s.SetCaptions();
            ctx.state.ParticularsHeading = s.captions().particularsHeading;
            FormatYearGrid(grid, ctx.state, false);
            s.FormatGridParticular(grid);
            s.LoadGridValues(grid);
            s.AfterLoad(grid, false);
        };
        // opening[i] holds the median for codes[i]; both are printed in that order at the end.
        double opening[3];
        const QString codes[3] = {"STKHND", "STRSPR", "PRVTAX"};
        for (int i = 0; i < 3; ++i) {
            // Each code gets one grid, which all runs of that code reuse, so later runs open the
            // schedule over an already laid-out grid.
            FlexGridModel grid;
            opening[i] = bench::MedianMs([&] { openSchedule(grid, codes[i]); }, runs);
        }
        FlexGridModel stores;
        // The stores grid is opened once, untimed, so each save run writes the same loaded rows.
        openSchedule(stores, "STRSPR");
        const double storesSave = bench::MedianMs(
            [&] {
                DetailSchedule s(ctx, "STRSPR");
                s.SetCaptions();
                s.SaveGridValues(stores, {});
            },
            runs);
        FlexGridModel loans;
        FormatYearGrid(loans, ctx.state, false);
        // The loan grid is laid out and filled once; only the save and rebuild are timed.
        LoanBalances::FillBalanceGrid(loans, ctx, "CC-INTBAL");
        const double loanBack = bench::MedianMs([&] { LoanBalances::SaveAndRebuild(loans, ctx, "CC-INTBAL"); }, runs);

        // The item-wise amounts: the sales load in Auto mode (stored rows, computed amounts, total), the
        // direct expenses' sales growth, a save with the account recomputed, one typed amount.
        ctx.state.QtyDetailsOn = true;
        ctx.state.StatementType = "PNLMFC";
        FlexGridModel sales;
        const double salesOpening = bench::MedianMs(
            [&] {
                // Laying out the grid and setting nine rows inside the run makes every run start
                // from the same grid, not from one filled by the run before.
                FormatExpenseGrid(sales, ctx.state);
                sales.setRows(9);
                ItemAmountStore(ctx, "SLSAMT", false).LoadAmountRows(sales, false);
                FillComputedAmounts(ctx, sales, "SLSAMT", true);
            },
            runs);
        FlexGridModel expenses;
        FormatExpenseTypeGrid(expenses, ctx.state);
        expenses.setRows(5);
        GrowthProjection::Settings es;
        es.code = "EXPDIR";
        es.layout = GrowthProjection::Layout::Expenses;
        const double expenseGrowth = bench::MedianMs(
            [&] {
                // Each run first recomputes the account into DBCMATmpTable, then keeps the values
                // of the row with RecID 1. If several rows had that id, the last one read would
                // win.
                clsDBCalculation(ctx).clsFuncGetPnLMFC("DBCMATmpTable");
                YearValues s;
                for (const StatementRow& r : StatementTable::Read(ctx.db, "DBCMATmpTable"))
                    if (r.RecID == 1) s = r.values;
                GrowthProjection(expenses, es).FillSalesGrowthPercents(GrowthProjection::SalesGrowth(s));
            },
            runs);
        const double salesSave = bench::MedianMs(
            [&] {
                ItemAmountStore(ctx, "SLSAMT", false).SaveAmountRows(sales, false, true);
                // The account is recomputed after the save, and this is part of the timed step.
                ItemAmountStore::RecomputePnL(ctx);
            },
            runs);
        GrowthProjection::Settings ss;
        ss.code = "SLSAMT";
        ss.amountFormat = "0.00";
        ss.manufacturer = true;
        ss.autoCalcTicked = true;
        // AfterEditAmount runs on row 2, column 7 of the sales grid, as the opening runs above
        // left it.
        const double typed = bench::MedianMs([&] { GrowthProjection(sales, ss).AfterEditAmount(ctx, 2, 7); }, runs);

        // The panel schedules, with holding periods for every item of goods.
        {
            QList<FigureRow> holding;
            for (int item = 1; item <= 5; ++item) {
                FigureRow r;
                r.cType = "HCLSTK";
                r.nIGDID = item;
                r.RecID = item;
                r.cParticular = QString("ITEM %1").arg(item);
                // Every year of an item gets the same holding period, 30 + 5 * item: 35 for item
                // 1, up to 55 for item 5.
                for (int y = 0; y < YearValues::Count; ++y) r.values[y] = 30 + 5 * item;
                holding.append(r);
            }
            // The rows are inserted before any panel opens, so every panel run below sees them.
            FiguresStore(ctx).insertRows(holding);
        }
        auto openPanel = [&](PanelSchedule& s, FlexGridModel& grid) {
            // FlagType is set to the panel's code before its captions and grid are built.
            ctx.state.FlagType = s.code();
            s.SetCaptions();
            s.UpdateGrid(grid);
        };
        const double panelOpening = bench::MedianMs(
            [&] {
                PanelSchedule s(ctx, "RAS-PNL");
                FlexGridModel grid;
                openPanel(s, grid);
            },
            runs);
        // The reserve, raw-material and quantity panels are each opened once, untimed; only the
        // action on each is measured.
        PanelSchedule reserves(ctx, "RAS-GEN");
        FlexGridModel reserveGrid;
        openPanel(reserves, reserveGrid);
        int flip = 0;
        // flip alternates the target: run 0 switches to OR, run 1 to GR, and so on.
        const double panelSwitch =
            bench::MedianMs([&] { reserves.SwitchTo(reserveGrid, flip++ % 2 ? "GR" : "OR", 2); }, runs);
        PanelSchedule raw(ctx, "RM-CLSSTK");
        FlexGridModel rawGrid;
        openPanel(raw, rawGrid);
        const double valuation = bench::MedianMs([&] { raw.ValueRawMaterialClosingStock(rawGrid); }, runs);
        PanelSchedule quantities(ctx, "QOPSTK");
        FlexGridModel quantityGrid;
        openPanel(quantities, quantityGrid);
        // Before the closing-quantity runs, the panel is switched to QCS and the nQDTLCal flag of
        // QCSSTK is stored as true.
        quantities.SwitchTo(quantityGrid, "QCS", 2);
        PanelStore(ctx, "QCSSTK").StoreFlag("nQDTLCal", true);
        const double closingQty = bench::MedianMs([&] { quantities.AutoCalcClosingQty(quantityGrid); }, runs);

        // The quantitative view: the statement built and the first year shown, then a change of year.
        FlexGridModel quantityView;
        // The year entries come from the unit type, base year and projection years. Index 0 is the
        // first year shown and index 2 the year switched to.
        const QStringList entries =
            QuantitativeView::YearEntries(ctx.state.UnitType, ctx.state.BaseYear, ctx.state.ProjectionYears);
        const double viewLoad = bench::MedianMs(
            [&] {
                QuantitativeView view(ctx);
                view.BuildStatement();
                view.ShowYearStatement(quantityView, QuantitativeView::YearColumnName(entries, 0));
                view.ShowYearStatement(quantityView, QuantitativeView::YearColumnName(entries, 0));
                view.NegativeProductionWarning(entries);
            },
            runs);
        // Only ShowYearStatement is timed here. BuildStatement ran in the load runs above, which
        // come first.
        const double yearChange = bench::MedianMs(
            [&] {
                QuantitativeView(ctx).ShowYearStatement(quantityView, QuantitativeView::YearColumnName(entries, 2));
            },
            runs);

        // The sensitivity loads under the manufacturing sensitivity account.
        ctx.state.StatementType = "PNLMFC-SA";
        const double storesSensitivity = bench::MedianMs(
            [&] {
                FlexGridModel grid;
                // Unlike the plain opening, this run builds the schedule with a third argument of
                // true and lays the grid out with FormatIncreaseGridFlag before
                // LoadSensitivityValues.
                DetailSchedule s(ctx, "STRSPR", true);
                s.SetCaptions();
                ctx.state.ParticularsHeading = s.captions().particularsHeading;
                FormatIncreaseGridFlag(grid, ctx.state);
                s.FormatGridParticular(grid);
                s.LoadSensitivityValues(grid);
            },
            runs);
        const double salesSensitivity = bench::MedianMs(
            [&] {
                FlexGridModel grid;
                ItemAmountSensitivity(ctx, grid, "SLSAMT").LoadSensitivityLayout();
            },
            runs);
        // The statement type goes back to PNLMFC for what follows.
        ctx.state.StatementType = "PNLMFC";

        // Production ratios of a bench project: 20 inputs (10 in process, 10 raw) and 10 finished goods.
        const SampleProject ratioProject = SampleProject::writeManufacturing(ctx.db, "BENCHPR", 1);
        // The ratio project is made current before its items are replaced. The sample is made
        // current again after the ratio runs.
        ratioProject.makeCurrent(ctx.state);
        ctx.db.exec("DELETE FROM DBCMAItemGoodsDtl WHERE cCodeNo='BENCHPR'");
        // Thirty items replace the project's own: 1 to 10 are IGDWRK, 11 to 20 are IGDXRW and 21
        // to 30 are IGDFIN.
        for (int i = 1; i <= 30; ++i)
            ctx.db.exec("INSERT INTO DBCMAItemGoodsDtl(cCodeNo,nProjID,nIGDID,cType,cParticular) VALUES(?,1,?,?,?)",
                        {"BENCHPR", i,
                         i <= 10   ? "IGDWRK"
                         : i <= 20 ? "IGDXRW"
                                   : "IGDFIN",
                         "ITEM " + QString::number(i)});
        FlexGridModel matrix;
        ProductionRatios ratios(ctx);
        ratios.FormatGrid(matrix, "PRFIN");
        // Cells from row 2 and column 5 onward get r * 0.25 + c. So row 2, column 5 holds 5.5, and
        // row 4, column 5 holds 6.
        for (int r = 2; r < matrix.Rows(); ++r)
            for (int c = 5; c < matrix.Cols(); ++c) matrix.setTextMatrix(r, c, QString::number(r * 0.25 + c));
        // The matrix is saved once before the load runs, so there is a stored matrix to read back.
        ratios.SaveRatioMatrix(matrix, "PRFIN");
        const double ratioLoad = bench::MedianMs(
            [&] {
                // FormatGrid runs inside each load, so every load starts from a freshly laid-out
                // matrix.
                ratios.FormatGrid(matrix, "PRFIN");
                ratios.LoadRatioMatrix(matrix);
            },
            runs);
        const double ratioSave = bench::MedianMs([&] { ratios.SaveRatioMatrix(matrix, "PRFIN"); }, runs);
        sample.makeCurrent(ctx.state);

        // The results print in a different order from the one they were measured in. The targets
        // in the labels are only printed, never checked.
        std::printf("sample manufacturing project, %d runs each, median\n", runs);
        std::printf("panel RAS-PNL opening (target 80 ms):                %.2f ms\n", panelOpening);
        std::printf("panel side-panel switch GR/OR (target 50 ms):        %.2f ms\n", panelSwitch);
        std::printf("panel RM-CLSSTK valuation, all passes (target 300 ms): %.2f ms\n", valuation);
        std::printf("panel closing quantities, all passes (target 300 ms): %.2f ms\n", closingQty);
        std::printf("quantitative view load (target 50 ms):               %.2f ms\n", viewLoad);
        std::printf("quantitative view year change (target 10 ms):        %.3f ms\n", yearChange);
        std::printf("production ratios 20 x 10 load (target 100 ms):      %.2f ms\n", ratioLoad);
        std::printf("production ratios 20 x 10 save (target 100 ms):      %.2f ms\n", ratioSave);
        std::printf("STRSPR sensitivity load (target 60 ms):              %.2f ms\n", storesSensitivity);
        std::printf("SLSAMT sensitivity load (target 60 ms):              %.2f ms\n", salesSensitivity);
        std::printf("item-wise SLSAMT opening in Auto (target 80 ms):     %.2f ms\n", salesOpening);
        std::printf("item-wise EXPDIR sales growth (target 80 ms):        %.2f ms\n", expenseGrowth);
        std::printf("item-wise save with the account (target 80 ms):      %.2f ms\n", salesSave);
        std::printf("one typed amount, Auto Calculate (target 5 ms):      %.3f ms\n", typed);
        // The three detail schedules print from the opening array, in the order of codes.
        for (int i = 0; i < 3; ++i)
            std::printf("detail schedule %s opening (target 60 ms):       %.2f ms\n", qPrintable(codes[i]), opening[i]);
        std::printf("STRSPR save with posting and reload (target 60 ms):  %.2f ms\n", storesSave);
        std::printf("loan balance Back for CC-INTBAL (target 80 ms):      %.2f ms\n", loanBack);
        std::printf("viewer activation, manufacturing account (target 40 ms): %.2f ms\n", pnl);
        std::printf("viewer activation, balance sheet (target 150 ms):        %.2f ms\n", bs);
        std::printf("one conversion of the balance sheet (target 5 ms):       %.3f ms\n", convert);
    }
    return 0;
}
