#pragma once
#include <memory>

#include "entry/DetailSchedule.h"
#include "grid/YearGridLayouts.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

// The detail schedule tests' project: the sample balance sheet with two actual years from 2021 and the
// projected years the test asks for, amounts shown in "0.00".
class DetailScheduleFixture : public DbTest {
protected:
    explicit DetailScheduleFixture(int projectionYears) {
        project.unitType = 2;
        project.projectionYears = projectionYears;
    }
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::MakeCurrent(*ctx, project);
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
    }
    // Lays out and loads a code's grid as the window's load does.
    std::unique_ptr<DetailSchedule> open(FlexGridModel& grid, const QString& code) {
        auto s = std::make_unique<DetailSchedule>(*ctx, code);
        s->SetCaptions();
        ctx->state.ParticularsHeading = s->captions().particularsHeading;
        FormatYearGrid(grid, ctx->state, false);
        s->FormatGridParticular(grid);
        s->LoadGridValues(grid);
        return s;
    }

    SampleBalanceSheet::Project project;
};
