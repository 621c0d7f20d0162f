// A class of 200 assets (120 opening assets, 80 additions): computing every row (no database), Back
// (compute, save, reload, roll-up) and opening the class in the next year (carry forward, load); 50 runs
// each, median and statements of one run. Run by hand: build/bench/assetregister/bench_assetregister
#include <QCoreApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "schedules/AssetRegister.h"
#include "schedules/AssetRegisterRules.h"
#include "support/SampleProject.h"

using namespace AssetRegisterRules;

namespace {

// Appends 120 opening rows and 80 addition rows. Each row starts as a list of empty strings, gets
// its inputs, is completed by the rules' compute call for the year 01/04/2014 to 31/03/2015, and
// is then copied into the grid cell by cell.
void fill(FlexGridModel& opening, FlexGridModel& addition) {
    for (int i = 0; i < 120; ++i) {
        // The row written is the grid's last row before it grows by one, so each append leaves a
        // blank row after the filled ones. On a grid of two rows, r is 1 and the grid ends with
        // row 2 empty.
        const int r = opening.Rows() - 1;
        opening.setRows(opening.Rows() + 1);
        QStringList row;
        // The list is sized to Count first so that every indexed assignment below stays in range.
        for (int c = 0; c < Opening::Count; ++c) row << QString();
        row[Opening::Name] = QString("Asset %1").arg(i);
        row[Opening::PurchDate] = "01/04/2012";
        row[Opening::OrgCost] = QString::number(10000 + i * 100);
        row[Opening::AccumDep] = QString::number(1000 + i * 10);
        row[Opening::UsefulLife] = "10";
        // Opening rows use SLM with the cost column as the base. The row is copied into the grid
        // only after this call, so whatever the call writes into it reaches the grid.
        ComputeOpeningRow(row, Opening::OrgCost, "SLM", "01/04/2014", "31/03/2015");
        for (int c = 0; c < Opening::Count; ++c) opening.setTextMatrix(r, c, row[c]);
    }
    for (int i = 0; i < 80; ++i) {
        const int r = addition.Rows() - 1;
        addition.setRows(addition.Rows() + 1);
        QStringList row;
        for (int c = 0; c < Addition::Count; ++c) row << QString();
        row[Addition::Name] = QString("Added %1").arg(i);
        row[Addition::PurchDate] = "01/10/2014";
        row[Addition::PurchCost] = QString::number(5000 + i * 50);
        row[Addition::UsefulLife] = "8";
        // Additions are computed with WDV instead, from their purchase cost column.
        ComputeAdditionRow(row, Addition::PurchCost, "WDV", "01/04/2014", "31/03/2015");
        for (int c = 0; c < Addition::Count; ++c) addition.setTextMatrix(r, c, row[c]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        BenchDatabase db;
        // Without a ready database the bench exits with 1 before writing anything.
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        // The register's saves lock the project through its master row.
        SampleProject::writeMasterRow(ctx.db, "BENCH", 1, "BENCH PROJECT");
        ctx.state.CurrentClientCode = "BENCH";
        ctx.state.CurrentProjectId = 1;
        ctx.state.BaseYear = 2015;
        ctx.state.UnitType = 1;
        ctx.state.ProjectionYears = 7;
        ctx.state.AmountFormat = "0.00";
        AssetRegister reg(ctx);
        FlexGridModel main;
        reg.LoadMainGrid(main, "Act1");
        // The main grid gets one class, TANGIBLE / PLANT AND MACHINERY, in row 1. It is saved
        // before any detail grid is loaded or saved.
        main.setRows(3);
        main.setTextMatrix(1, 2, "TANGIBLE");
        main.setTextMatrix(1, 3, "PLANT AND MACHINERY");
        reg.SaveMainGrid(main, "Act1", "SLM");
        const int runs = 50;
        FlexGridModel opening, addition;
        reg.LoadDetailGrids(opening, addition, 1, "Act1");
        // Passing nullptr instead of the context leaves this measure without a statement count.
        // Each run fills fresh grids, so rows never pile up across runs.
        const bench::Measured rows = bench::Measure(
            nullptr,
            [&] {
                FlexGridModel o, a;
                reg.SetupDetailGrids(o, a);
                fill(o, a);
            },
            runs);
        // The shared grids are filled and saved once, so every Back run below starts from the same
        // 200 rows.
        fill(opening, addition);
        reg.SaveDetailGrids(opening, addition, 1, "Act1");
        const bench::Measured back = bench::Measure(
            &ctx,
            [&] {
                AssetRegister::ComputeUncomputedRows(opening, addition, "SLM", "01/04/2014", "31/03/2015");
                reg.SaveDetailGrids(opening, addition, 1, "Act1");
                reg.UpdateMainRowFromDetails(opening, addition, 1, "Act1");
                reg.LoadMainGrid(main, "Act1");
            },
            runs);
        FlexGridModel o2, a2;
        const bench::Measured next = bench::Measure(
            &ctx,
            [&] {
                // The Estd rows are cleared before each carry forward, so every run starts from
                // the same empty next year.
                ctx.db.exec("DELETE FROM DBCMA_DepChild WHERE cType='Estd'");
                reg.CarryForwardFromPreviousYear(1, "Act1", "Estd");
                reg.LoadDetailGrids(o2, a2, 1, "Estd");
            },
            runs);
        std::printf("class of 200 assets, %d runs each\n", runs);
        std::printf("computing every row (pure):            median %.2f ms\n", rows.medianMs);
        std::printf("Back (compute, save, reload, roll-up): median %.2f ms, %lld statements\n", back.medianMs,
                    static_cast<long long>(back.statements));
        std::printf("next year's opening (carry, load):     median %.2f ms, %lld statements\n", next.medianMs,
                    static_cast<long long>(next.statements));
    }
    return 0;
}
