#pragma once
#include <memory>
#include <vector>

#include "engine/FiguresStore.h"
#include "panels/PanelSchedule.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

// A panel schedule test on a fresh project of the test database.
class PanelDbTest : public DbTest {
protected:
    void project(int unitType, int projectionYears, const QString& nature = "Manufacturer") {
        SampleBalanceSheet::Project p;
        p.unitType = unitType;
        p.projectionYears = projectionYears;
        p.nature = nature;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
    }
    // Opens a code as the window's load does.
    std::unique_ptr<PanelSchedule> open(FlexGridModel& grid, const QString& code) {
        ctx->state.FlagType = code;
        auto s = std::make_unique<PanelSchedule>(*ctx, code);
        s->SetCaptions();
        s->UpdateGrid(grid);
        return s;
    }
    static std::vector<double> years(const YearValues& v) {
        std::vector<double> out;
        for (int i = 0; i < YearValues::Count; ++i) out.push_back(v[i]);
        return out;
    }
    // The ten years of the first stored row of a code and item; empty without one.
    std::vector<double> values(const QString& code, double nIGDID) {
        const QList<FigureRow> rows = FiguresStore(*ctx).rows(code, nIGDID);
        return rows.isEmpty() ? std::vector<double>{} : years(rows.first().values);
    }
};
