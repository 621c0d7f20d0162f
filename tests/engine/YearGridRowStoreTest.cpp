// The year-grid row store: stored rows into the rows of a year grid and back.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Database.h"
#include "engine/FiguresStore.h"
#include "engine/YearGridRowStore.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

class YearGridRowStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::MakeCurrent(*ctx, SampleBalanceSheet::Project{});
    }
    // Two heading rows, then one row per given number in column 1 ("" for none); 13 columns.
    static FlexGridModel grid(const QStringList& numbers) {
        FlexGridModel g;
        g.setCols(13);
        g.setRows(2 + int(numbers.size()));
        g.setFixedRows(2);
        for (int i = 0; i < numbers.size(); ++i) g.setTextMatrix(2 + i, 1, numbers[i]);
        return g;
    }
};

TEST_F(YearGridRowStoreTest, FixedRowsTakeTheStoredRowOfTheirNumber) {
    PutRow(*ctx, "TSTCOD", 1002, 1, "Second", Years({20.6}));
    PutRow(*ctx, "TSTCOD", 0, 2, "Added", Years({7}));
    PutRow(*ctx, "TSTCOD", 1001, 3, "Rate %", Years({12.75}));
    PutRow(*ctx, "TSTCOD", 1009, 4, "No row of its number", Years({1}));
    struct Case {
        bool blankMatchesZero;
        bool percentTwoDecimals;
        QString blankRowText;  // particulars of the row without a number
        QString rateText;      // first year of the "%" row
    };
    for (const Case& c : {Case{true, true, "Added", "12.75"}, Case{false, false, "", "13"}}) {
        SCOPED_TRACE(c.blankMatchesZero);
        FlexGridModel g = grid({"1001", "1002", ""});
        YearGridRowStore::LoadOptions o;
        o.numberFormat = "0";
        o.blankNumberMatchesZero = c.blankMatchesZero;
        o.percentRowsTwoDecimals = c.percentTwoDecimals;
        int placed = 0;
        o.placed = [&](int, const FigureRow&) { ++placed; };
        YearGridRowStore(*ctx, "tstcod").LoadGridValues(g, o);
        EXPECT_EQ(g.Rows(), 5);
        EXPECT_EQ(g.TextMatrix(2, 2), "Rate %");
        EXPECT_EQ(g.TextMatrix(2, 0), "3");
        EXPECT_EQ(g.TextMatrix(2, 3), c.rateText);
        EXPECT_EQ(g.TextMatrix(3, 2), "Second");
        EXPECT_EQ(g.TextMatrix(3, 3), "21");
        EXPECT_EQ(g.TextMatrix(4, 2), c.blankRowText);
        EXPECT_EQ(placed, c.blankMatchesZero ? 3 : 2);
    }
}

TEST_F(YearGridRowStoreTest, FreeRowsFollowTheHeadingsInRowOrderBeforeTheEntryRow) {
    PutRow(*ctx, "TSTCOD", 0, 5, "Later", Years({2}));
    PutRow(*ctx, "TSTCOD", 0, 1, "First", Years({1}));
    for (const bool cutBack : {false, true}) {
        SCOPED_TRACE(cutBack);
        FlexGridModel g = grid({"1001", "1002", ""});  // two layout rows and the entry row
        g.setTextMatrix(2, 2, "Layout row");
        YearGridRowStore::LoadOptions o;
        o.freeRows = true;
        o.cutBack = cutBack;
        YearGridRowStore(*ctx, "TSTCOD").LoadGridValues(g, o);
        ASSERT_EQ(g.Rows(), cutBack ? 5 : 7);
        EXPECT_EQ(g.TextMatrix(2, 2), "First");
        EXPECT_EQ(g.TextMatrix(3, 2), "Later");
        EXPECT_EQ(g.TextMatrix(3, 0), "5");
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 2), "");
    }
}

TEST_F(YearGridRowStoreTest, SavingNumbersNewRowsAndAFailureLeavesStoreAndGridAsTheyWere) {
    PutRow(*ctx, "TSTCOD", 0, 4, "Stored", Years({1}));
    FlexGridModel g = grid({"", "", "", ""});
    g.setTextMatrix(2, 0, "4");
    g.setTextMatrix(2, 2, "Stored, changed");
    g.setTextMatrix(2, 3, "11");
    g.setTextMatrix(3, 2, "New");
    g.setTextMatrix(3, 12, "9");
    g.setTextMatrix(4, 2, "Newer");
    YearGridRowStore store(*ctx, "TSTCOD");

    // The entry row (the last) is not stored in free-row mode.
    EXPECT_THROW(store.StoreRows(g, 2, YearGridRowStore::LastStoredRow(g, true),
                                 [&](FiguresStore& s, FigureRow& row, bool stored, int r) {
                                     YearGridRowStore::WriteRowYears(s, row, stored, g, r);
                                     if (r == 4) throw std::runtime_error("refused");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(g.TextMatrix(3, 0), "");
    EXPECT_EQ(g.TextMatrix(4, 0), "");
    QList<FigureRow> rows = store.RowsInOrder();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cParticular, "Stored");

    EXPECT_TRUE(store.SaveGridValues(g, true));
    EXPECT_EQ(g.TextMatrix(3, 0), "5");
    EXPECT_EQ(g.TextMatrix(4, 0), "6");
    EXPECT_EQ(g.TextMatrix(5, 0), "");
    rows = store.RowsInOrder();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cParticular, "Stored, changed");
    EXPECT_EQ(rows[0].values.Actual1, 11);
    EXPECT_EQ(rows[1].cParticular, "New");
    EXPECT_EQ(rows[1].values.Projected[6], 9);

    store.DeleteRow(5);
    EXPECT_EQ(store.RowsInOrder().size(), 2);
    store.DeleteAll();
    EXPECT_TRUE(store.RowsInOrder().isEmpty());
}

}  // namespace

// A grid shown in whole numbers keeps the paise of every figure nobody changed when it is stored again; a
// figure typed, or written by a computation, is stored as it stands.
TEST_F(YearGridRowStoreTest, FiguresShownWithFewerDecimalsAreStoredBackAsStored) {
    PutRow(*ctx, "TSTCOD", 0, 1, "Kept", Years({10.13, 20.46, 30.5}));
    PutRow(*ctx, "TSTCOD", 0, 2, "Typed", Years({1.25, 2.75}));
    FlexGridModel g = grid({""});  // the entry row
    YearGridRowStore::LoadOptions o;
    o.freeRows = true;
    o.numberFormat = "0";
    YearGridRowStore store(*ctx, "TSTCOD");
    store.LoadGridValues(g, o);
    ASSERT_EQ(g.TextMatrix(2, 3), "10");
    g.setTextMatrix(2, 5, "32");  // as a computation writes it
    g.setTextMatrix(3, 3, "2");   // typed
    g.setTextMatrix(3, 4, "");    // emptied
    g.AddItem("", 2);             // a line added above moves nothing that is kept
    EXPECT_TRUE(store.SaveGridValues(g, true));
    const QList<FigureRow> rows = store.RowsInOrder();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].values[0], 10.13);
    EXPECT_EQ(rows[0].values[1], 20.46);
    EXPECT_EQ(rows[0].values[2], 32);
    EXPECT_EQ(rows[1].values[0], 2);
    EXPECT_EQ(rows[1].values[1], 0);
}

// Each year cell is loaded with who wrote its figure and stored with it: a fill's mark survives a save and a
// reload (and is then asked about as no typed figure), a typed 0 stays the user's, an emptied cell holds nothing
// typed, and a row stored before origins were kept loads as Unknown years.
TEST_F(YearGridRowStoreTest, EachCellsOriginIsStoredWithItsFigureAndLoadedBack) {
    PutRow(*ctx, "TSTCOD", 0, 1, "Older", Years({4, 0, 6}));  // no origins stored
    FlexGridModel g = grid({""});
    YearGridRowStore::LoadOptions o;
    o.freeRows = true;
    o.numberFormat = "0.00";
    YearGridRowStore store(*ctx, "TSTCOD");
    store.LoadGridValues(g, o);
    EXPECT_EQ(FigureOriginOf(g, 2, 3), FigureOrigin::Unknown);
    EXPECT_EQ(FigureOriginOf(g, 2, 4), FigureOrigin::Unknown);

    const auto type = [&](int r, int c, const QString& text) {
        g.setTextMatrix(r, c, text);
        TakeTypedFigure(g, r, c);
    };
    type(2, 4, "0");  // a typed 0
    type(2, 5, "");   // emptied
    g.setTextMatrix(2, 6, "6.00");
    MarkFilledFigure(g, 2, 6);  // a fill's
    type(3, 2, "New");
    type(3, 3, "12000.40");
    SetComputedFigure(g, 3, 12, "9.00");
    EXPECT_TRUE(store.SaveGridValues(g, true));
    EXPECT_EQ(ctx->db.scalar("SELECT cOrigin FROM DBCMAProjectionDtl WHERE cType='TSTCOD' AND RecID=1").toString(),
              ".T.P......");

    FlexGridModel again = grid({""});
    store.LoadGridValues(again, o);
    const FigureOrigin T = FigureOrigin::Typed, P = FigureOrigin::Placed, U = FigureOrigin::Unknown;
    const QList<QPair<int, FigureOrigin>> row1 = {{3, U}, {4, T}, {5, U}, {6, P}, {7, U}};
    for (const auto& [c, origin] : row1) EXPECT_EQ(FigureOriginOf(again, 2, c), origin) << "column " << c;
    EXPECT_EQ(FigureOriginOf(again, 3, 3), T);
    EXPECT_EQ(StoredFigure(again, 3, 3), 12000.40);
    EXPECT_EQ(FigureOriginOf(again, 3, 12), P);
    EXPECT_TRUE(IsFilledFigure(again, 2, 6));

    // A fill over the row: only the typed 0 and the older non-zero figure are the user's to be asked about.
    FlexGridModel filled = again;
    for (int c = 3; c <= 6; ++c) SetComputedFigure(filled, 2, c, "7.00");
    GridOverwriteSpec spec;
    spec.cols = ColumnsFrom(again, 3);
    OverwritePlan plan;
    EXPECT_EQ(AddGridChanges(plan, again, filled, spec), (QList<QPair<int, int>>{{2, 3}, {2, 4}}));

    // Shown in whole numbers and stored again, every origin stays.
    o.numberFormat = "0";
    FlexGridModel whole = grid({""});
    store.LoadGridValues(whole, o);
    EXPECT_TRUE(store.SaveGridValues(whole, true));
    EXPECT_EQ(ctx->db.scalar("SELECT cOrigin FROM DBCMAProjectionDtl WHERE cType='TSTCOD' AND RecID=1").toString(),
              ".T.P......");
    EXPECT_EQ(store.RowsInOrder()[1].values[0], 12000.40);
}
