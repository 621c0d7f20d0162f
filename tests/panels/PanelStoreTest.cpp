// The panel schedules' storage: rows, carry forward of the closing codes, deletions and side-panel saves.
#include <algorithm>
#include <stdexcept>

#include "PanelDbTest.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "grid/StoredFigure.h"

namespace {

class PanelStoreTest : public PanelDbTest {
protected:
    std::vector<FigureRow> stored(const QString& code) {
        QList<FigureRow> rows = FiguresStore(*ctx).rows(code);
        std::sort(rows.begin(), rows.end(), [](const FigureRow& a, const FigureRow& b) { return a.RecID < b.RecID; });
        return {rows.begin(), rows.end()};
    }
};

}  // namespace

TEST_F(PanelStoreTest, ClosingStockSaveCarriesIntoTheNextYearsOpening) {
    struct Case {
        int unitType;
        std::vector<double> kept;      // item 1: stored opening row, first shown year untouched
        std::vector<double> inserted;  // item 2: opening row created by the save
    };
    const Case cases[] = {
        {0, {7, 7, 7, 300, 400, 500, 600, 700, 800, 900}, {0, 0, 0, 30, 40, 50, 60, 70, 80, 90}},
        {1, {7, 7, 100, 300, 400, 500, 600, 700, 800, 900}, {0, 0, 10, 30, 40, 50, 60, 70, 80, 90}},
        {2, {7, 100, 200, 300, 400, 500, 600, 700, 800, 900}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitType);
        TearDown();
        SetUp();
        project(c.unitType, 7);
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDXRW", "STEEL");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDXRW", "COAL");
        SampleBalanceSheet::PutItem(*ctx, 3, "IGDXRW", "ZINC");
        SampleBalanceSheet::PutRow(*ctx, "RM-OPNSTK", 1, 3, "STEEL", SampleBalanceSheet::Flat(7));
        FlexGridModel grid;
        auto s = open(grid, "RM-CLSSTK");
        ASSERT_EQ(grid.Rows(), 5);
        // Closing stock: 100, 200, ... for STEEL, 10, 20, ... for COAL, 1, 2, ... for ZINC.
        for (int y = 0; y < 10; ++y) {
            grid.setTextMatrix(2, 3 + y, QString::number(100 * (y + 1)));
            grid.setTextMatrix(3, 3 + y, QString::number(10 * (y + 1)));
            grid.setTextMatrix(4, 3 + y, QString::number(y + 1));
        }
        EXPECT_TRUE(s->SaveGridValues(grid));
        const std::vector<FigureRow> openings = stored("RM-OPNSTK");
        ASSERT_EQ(openings.size(), 3u);
        // STEEL keeps RecID 3; COAL takes its closing row's RecID 2; ZINC's closing RecID 3 is taken: 3 + 1.
        EXPECT_EQ(openings[0].nIGDID, 2);
        EXPECT_EQ(openings[0].RecID, 2);
        EXPECT_EQ(openings[0].cParticular, "COAL");
        EXPECT_EQ(years(openings[0].values), c.inserted);
        EXPECT_EQ(openings[1].nIGDID, 1);
        EXPECT_EQ(openings[1].RecID, 3);
        EXPECT_EQ(years(openings[1].values), c.kept);
        EXPECT_EQ(openings[2].nIGDID, 3);
        EXPECT_EQ(openings[2].RecID, 4);
        // The closing rows are numbered 1 to 3 in grid order, and a second save of the same grid adds
        // nothing and still reports success.
        std::vector<double> recIds;
        for (const FigureRow& r : stored("RM-CLSSTK")) recIds.push_back(r.nIGDID * 10 + r.RecID);
        EXPECT_EQ(recIds, (std::vector<double>{11, 22, 33}));
        EXPECT_TRUE(s->SaveGridValues(grid));
        EXPECT_EQ(stored("RM-CLSSTK").size(), 3u);
        EXPECT_EQ(stored("RM-OPNSTK").size(), 3u);
        EXPECT_EQ(grid.TextMatrix(2, 5), "300.00");
    }
}

TEST_F(PanelStoreTest, SavesWithoutRowsReportNothingWritten) {
    project(1, 2);
    FlexGridModel grid;
    auto s = open(grid, "HCLSTK");
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_FALSE(s->SaveGridValues(grid));
    // A fixed grid saved unchanged still succeeds, and never doubles its rows.
    auto b = open(grid, "BRKDMESTIC");
    EXPECT_TRUE(b->SaveGridValues(grid));
    EXPECT_TRUE(b->SaveGridValues(grid));
    EXPECT_EQ(stored("BRKDMESTIC").size(), 5u);
    // A project without years in use lays out no grid: the reserve shown stores nothing.
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 0;
    auto r = open(grid, "RAS-GEN");
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_FALSE(r->SaveGridValues(grid));
    EXPECT_TRUE(stored("RAS-GEN").empty());
}

TEST_F(PanelStoreTest, EntryRowIsSavedAndTheDeleteKeyRemovesStoredRowsAtOnce) {
    project(1, 2);
    FlexGridModel grid;
    auto s = open(grid, "STB-APPBNK");
    ASSERT_EQ(grid.Rows(), 5);
    // Typed into the entry row, without Enter.
    grid.setTextMatrix(4, 2, "Hdfc Od");
    grid.setTextMatrix(4, 5, "250.00");
    EXPECT_TRUE(s->SaveGridValues(grid));
    std::vector<FigureRow> rows = stored("STB-APPBNK");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].nIGDID, 1001);
    EXPECT_EQ(rows[1].nIGDID, 1002);
    EXPECT_EQ(rows[2].nIGDID, 0);
    EXPECT_EQ(rows[2].RecID, 3);
    EXPECT_EQ(rows[2].cParticular, "Hdfc Od");
    EXPECT_EQ(rows[2].values.Estimated, 250);
    ASSERT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.TextMatrix(4, 2), "Hdfc Od");
    EXPECT_EQ(grid.TextMatrix(5, 2), "");

    int asked = 0;
    bool answer = false;
    auto confirm = [&] {
        ++asked;
        return answer;
    };
    // Refused: nothing goes.
    EXPECT_FALSE(s->DeleteKey(grid, 4, 5, confirm));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored("STB-APPBNK").size(), 3u);
    // Confirmed: the row leaves the table at once and the grid; the entry row stays last.
    answer = true;
    EXPECT_TRUE(s->DeleteKey(grid, 4, 5, confirm));
    EXPECT_EQ(stored("STB-APPBNK").size(), 2u);
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(4, 0), "");
    // The entry row is never removed; nothing is asked for a row not stored.
    EXPECT_FALSE(s->DeleteKey(grid, 4, 2, confirm));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(asked, 2);
}

TEST_F(PanelStoreTest, DeleteAllLeavesTheCarriedOpenings) {
    project(1, 2);
    SampleBalanceSheet::PutItem(*ctx, 4, "IGDWRK", "BILLETS");
    FlexGridModel grid;
    auto s = open(grid, "WIP-CLSSTK");
    grid.setTextMatrix(2, 3, "40");
    grid.setTextMatrix(2, 5, "60");
    s->SaveGridValues(grid);
    ASSERT_EQ(stored("WIP-OPNSTK").size(), 1u);
    s->DeleteAll(grid);
    EXPECT_TRUE(stored("WIP-CLSSTK").empty());
    const std::vector<FigureRow> openings = stored("WIP-OPNSTK");
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].values.Estimated, 40);
    EXPECT_EQ(openings[0].values.Projected[0], 60);
    // The item row is back without values.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 2), "BILLETS");
    EXPECT_EQ(grid.TextMatrix(2, 0), "");
    EXPECT_EQ(grid.TextMatrix(2, 5), "");
}

TEST_F(PanelStoreTest, SidePanelClickSavesFirstAndKeepsTheBankCaptions) {
    project(1, 2);
    FlexGridModel grid;
    auto s = open(grid, "STB-APPBNK");
    EXPECT_TRUE(stored("STB-APPBNK").empty());
    EXPECT_TRUE(s->SwitchTo(grid, "OB", 2));
    // The unchanged applicant bank grid was stored under its own code.
    EXPECT_EQ(stored("STB-APPBNK").size(), 2u);
    EXPECT_TRUE(stored("STB-OTRBNK").empty());
    EXPECT_EQ(s->code(), "STB-OTRBNK");
    EXPECT_EQ(ctx->state.FlagType, "STB-OTRBNK");
    EXPECT_EQ(s->captions().windowCaption, "Short Term Borrowings");
    EXPECT_EQ(s->captions().heading, "Short Term Borrowings");
    EXPECT_FALSE(s->captions().showChart);
    EXPECT_EQ(grid.Rows(), 4);
    // The entry mode stays that of the opening code.
    EXPECT_TRUE(s->mode().freeRows);
    // A key outside the panel keeps the code.
    EXPECT_FALSE(s->SwitchTo(grid, "ZZ", 2));
    EXPECT_EQ(s->code(), "STB-OTRBNK");
}

TEST_F(PanelStoreTest, ReserveIsTotalledRolledAndStoredWhenShown) {
    project(1, 2);
    SampleBalanceSheet::PutRow(*ctx, "RAS-REV", 1001, 1, "OPENING BALANCE", SampleBalanceSheet::Years({200}));
    SampleBalanceSheet::PutRow(*ctx, "RAS-REV", 1002, 2, "ADDITIONS", SampleBalanceSheet::Years({80, 0, 10}));
    SampleBalanceSheet::PutRow(*ctx, "RAS-REV", 1005, 5, "DELETIONS", SampleBalanceSheet::Years({30}));
    FlexGridModel grid;
    auto s = open(grid, "RAS-GEN");
    ASSERT_TRUE(s->SwitchTo(grid, "RR", 2));
    EXPECT_EQ(s->captions().heading, "RESERVE AND SURPLUS (Rev. Reserve)");
    // 200 + 80 = 280, less 30 = 250, which opens the estimated year: 250 + 10 = 260, carried into every
    // later year.
    const std::vector<FigureRow> rows = stored("RAS-REV");
    ASSERT_EQ(rows.size(), 6u);
    auto row = [&](double id) {
        for (const FigureRow& r : rows)
            if (r.nIGDID == id) return years(r.values);
        return std::vector<double>{};
    };
    EXPECT_EQ(row(1001), (std::vector<double>{200, 0, 250, 260, 260, 260, 260, 260, 260, 260}));
    EXPECT_EQ(row(1004), (std::vector<double>{280, 0, 260, 260, 260, 260, 260, 260, 260, 260}));
    EXPECT_EQ(row(1006), (std::vector<double>{250, 0, 260, 260, 260, 260, 260, 260, 260, 260}));
    EXPECT_FALSE(grid.RowHidden(5));
    EXPECT_EQ(grid.TextMatrix(5, 3), "280.00");
    EXPECT_EQ(grid.TextMatrix(7, 5), "260.00");
}

TEST_F(PanelStoreTest, NetProfitRowTakesTheRetainedProfitOfACompany) {
    struct Case {
        QString status;
        QString actual, estimated;  // row 4 ("ADD: NET PROFIT")
    };
    // Sales 500 and 1000 less purchases 300 and 600 give 200 and 400 before tax; 30 % tax leaves 140 and 280.
    const Case cases[] = {{"10", "140.00", "280.00"}, {"12", "140.00", "280.00"}, {"01", "55.00", "55.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        TearDown();
        SetUp();
        project(1, 2, "Trader");
        ctx->state.CurrentClientStatus = c.status;
        SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1001, 1, "SALES", SampleBalanceSheet::Years({500, 0, 1000}));
        SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "GOODS", SampleBalanceSheet::Years({300, 0, 600}));
        SampleBalanceSheet::PutRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", SampleBalanceSheet::Flat(30));
        SampleBalanceSheet::PutRow(*ctx, "RAS-PNL", 1003, 3, "ADD: NET PROFIT", SampleBalanceSheet::Flat(55));
        FlexGridModel grid;
        open(grid, "RAS-PNL");
        EXPECT_EQ(grid.TextMatrix(4, 3), c.actual);
        EXPECT_EQ(grid.TextMatrix(4, 5), c.estimated);
        EXPECT_FALSE(grid.RowHidden(4));
        EXPECT_TRUE(grid.CellFontBold(5, 3));
    }
}

// A company's reserve stores the net profit the account posts as it stands when the save holds the project's lock,
// never the figure the window loaded: another workstation changed the sales meanwhile, then the amount format.
TEST_F(PanelStoreTest, TheReservesNetProfitIsTheAccountsUnderTheSavesLock) {
    project(1, 2, "Trader");
    ctx->state.CurrentClientStatus = "10";
    ctx->db.exec("DELETE FROM Listfill WHERE cType='AMTFORMAT'");
    ctx->db.exec("INSERT INTO Listfill (cType,cName) VALUES ('AMTFORMAT','0.00')");
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1001, 1, "SALES", SampleBalanceSheet::Years({500, 0, 1000}));
    SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "GOODS", SampleBalanceSheet::Years({300, 0, 600}));
    SampleBalanceSheet::PutRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", SampleBalanceSheet::Flat(30));
    FlexGridModel grid;
    auto s = open(grid, "RAS-PNL");
    ASSERT_EQ(grid.TextMatrix(4, 5), "280.00");

    // Sales 1000.50: 400.50 before tax, 280.35 after; in whole rupees the sales show 1001, 401 before tax, 120 tax.
    ctx->db.exec("UPDATE DBCMADirectExp SET nEstimated=1000.5 WHERE cType='SLSAMT'");
    const struct {
        const char* format;
        double estimated;
        const char* shown;
    } steps[] = {{"0.00", 280.35, "280.35"}, {"0", 281, "281"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.format);
        ctx->db.exec("UPDATE Listfill SET cName=? WHERE cType='AMTFORMAT'", {step.format});
        grid.setTextMatrix(3, 5, "10");
        ASSERT_TRUE(s->Rules(grid, false).AfterEdit({3, 5}));
        ASSERT_TRUE(s->SaveGridValues(grid));
        EXPECT_EQ(ctx->state.AmountFormat, step.format);
        EXPECT_DOUBLE_EQ(values("RAS-PNL", 1003)[2], step.estimated);
        EXPECT_DOUBLE_EQ(values("RAS-PNL", 1004)[2], values("RAS-PNL", 1001)[2] + 10 + step.estimated)
            << "the total takes it";
        EXPECT_EQ(grid.TextMatrix(4, 5), step.shown);
    }
}

TEST_F(PanelStoreTest, OverlongParticularsAreRefused) {
    project(1, 2);
    FlexGridModel grid;
    auto s = open(grid, "STB-APPBNK");
    grid.setTextMatrix(4, 2, QString(251, 'x'));
    grid.setTextMatrix(4, 5, "10");
    EXPECT_THROW(s->SaveGridValues(grid), std::runtime_error);
    EXPECT_TRUE(stored("STB-APPBNK").empty());
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(4, 2).size(), 251);
    grid.setTextMatrix(4, 2, QString(250, 'x'));
    EXPECT_TRUE(s->SaveGridValues(grid));
    ASSERT_EQ(stored("STB-APPBNK").size(), 3u);
    EXPECT_EQ(stored("STB-APPBNK")[2].cParticular.size(), 250);
}

// A holding period left blank is stored as 0 days and comes back blank, on every holding screen; typed days come
// back as typed.
TEST_F(PanelStoreTest, BlankHoldingPeriodsStayBlank) {
    project(1, 2);
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "SOAP");
    FlexGridModel grid;
    auto s = open(grid, "HCLSTK");
    for (const char* code : {"HCLSTK", "HSNDDR"}) {
        SCOPED_TRACE(code);
        if (s->code() != code) {
            ASSERT_TRUE(s->SwitchTo(grid, code, 2));
        }
        ASSERT_EQ(grid.Rows(), 3);
        grid.setTextMatrix(2, 5, "45");
        ASSERT_TRUE(s->SaveGridValues(grid));
        EXPECT_EQ(grid.TextMatrix(2, 3) + "|" + grid.TextMatrix(2, 5) + "|" + grid.TextMatrix(2, 6), "|45|");
        EXPECT_EQ(values(code, 1), (std::vector<double>{0, 0, 45, 0, 0, 0, 0, 0, 0, 0}));
    }
}

// A panel's figures are stored with who wrote them and shown again with it; the openings a closing carries into the
// next years are the program's, the first shown year of a stored opening keeps its own.
TEST_F(PanelStoreTest, OriginsAreStoredWithTheFiguresAndTheCarriedOpeningsArePlaced) {
    project(2, 7);
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDXRW", "STEEL");
    SampleBalanceSheet::PutRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", SampleBalanceSheet::Flat(7));
    FlexGridModel grid;
    auto s = open(grid, "RM-CLSSTK");
    ASSERT_EQ(grid.Rows(), 3);
    grid.setTextMatrix(2, 3, "0");
    TakeTypedFigure(grid, 2, 3);  // a typed 0
    for (int y = 1; y < 10; ++y) {
        grid.setTextMatrix(2, 3 + y, "40");
        MarkFilledFigure(grid, 2, 3 + y);  // a fill's
    }
    grid.setTextMatrix(2, 5, "45.50");
    TakeTypedFigure(grid, 2, 5);
    ASSERT_TRUE(s->SaveGridValues(grid));
    const std::vector<FigureRow> closing = stored("RM-CLSSTK");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].origins.text(), "TPTPPPPPPP");
    const std::vector<FigureRow> opening = stored("RM-OPNSTK");
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].origins.text(), ".PPPPPPPPP");

    FlexGridModel again;
    open(again, "RM-CLSSTK");
    EXPECT_EQ(FigureOriginOf(again, 2, 3), FigureOrigin::Typed);
    EXPECT_EQ(StoredFigure(again, 2, 3), 0);
    EXPECT_TRUE(IsFilledFigure(again, 2, 4));
    EXPECT_EQ(FigureOriginOf(again, 2, 5), FigureOrigin::Typed);
}
