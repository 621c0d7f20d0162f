// Storage of the item-wise amounts.
#include <QSqlQuery>

#include "core/Database.h"
#include "entry/ItemAmountStore.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

class ItemAmountStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.nature = "Trader";
        p.unitType = 2;
        p.projectionYears = 2;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
        ctx->state.ParticularsHeading = "PARTICULARS";
        // The items the sales grids list (a save stores no row of an item the project does not hold).
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "TUBES");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "PIPES");
        SampleBalanceSheet::PutItem(*ctx, 3, "IGDFIN", "RODS");
    }
    // A sales grid: two items, TOTAL, export % and amount.
    FlexGridModel salesGrid() {
        FlexGridModel g;
        FormatExpenseGrid(g, ctx->state);
        g.setRows(7);
        const QStringList rows = {"1|TUBES", "2|PIPES", "1001|TOTAL", "1002|% of Export Sales", "1003|Export Sales"};
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList parts = rows[i].split('|');
            g.setTextMatrix(2 + i, 1, parts[0]);
            g.setTextMatrix(2 + i, 2, parts[1]);
        }
        return g;
    }
    QList<QVariantList> stored(const QString& code) {
        QSqlQuery q = ctx->db.query(
            "SELECT RecID,nIGDID,nOptAuto,cParticular,nActual1,nActual2Per,nEstimated,nFixOrVar,nIncrOrDecrese,"
            "nIncrOrDecPer FROM DBCMADirectExp WHERE cType=? ORDER BY RecID",
            {code});
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < 10; ++i) r << q.value(i);
            rows << r;
        }
        return rows;
    }
};

}  // namespace

TEST_F(ItemAmountStoreTest, FirstSaveNumbersInGridOrderAndTheSecondUpdates) {
    // The item's name as the item list holds it (a row shown under another name is another item's).
    ctx->db.exec("UPDATE DBCMAItemGoodsDtl SET cParticular=? WHERE nIGDID=1", {"Tube's \\ 1"});
    FlexGridModel g = salesGrid();
    g.setTextMatrix(2, 2, "Tube's \\ 1");
    g.setTextMatrix(2, 3, "100");
    g.setTextMatrix(2, 4, "10.00");
    g.setTextMatrix(2, 7, "121");
    ItemAmountStore store(*ctx, "slsamt", false);
    EXPECT_TRUE(store.SaveAmountRows(g, false, true));
    QList<QVariantList> rows = stored("SLSAMT");
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i][0].toInt(), i + 1);
        EXPECT_EQ(rows[i][2].toInt(), 0);  // Auto
        EXPECT_EQ(rows[i][8].toString(), "");
        EXPECT_EQ(rows[i][9].toDouble(), 0);
    }
    EXPECT_EQ(rows[0][3].toString(), "Tube's \\ 1");
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows[0][6].toDouble(), 121);
    EXPECT_EQ(rows[2][1].toInt(), 1001);
    // Reloaded into a fresh grid with an item added after the first save.
    FlexGridModel again = salesGrid();
    again.AddItem("\t3\tRODS", 4);
    EXPECT_EQ(store.LoadAmountRows(again, false), 0);
    EXPECT_EQ(again.TextMatrix(2, 2), "Tube's \\ 1");
    EXPECT_EQ(again.TextMatrix(2, 4), "10.00");
    EXPECT_EQ(again.TextMatrix(2, 7), "121.00");
    EXPECT_EQ(again.TextMatrix(4, 0), "");
    again.setTextMatrix(2, 3, "150");
    EXPECT_TRUE(store.SaveAmountRows(again, false, false));
    rows = stored("SLSAMT");
    ASSERT_EQ(rows.size(), 6);
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), 150);
    EXPECT_EQ(rows[0][2].toInt(), 1);
    EXPECT_EQ(rows[5][0].toInt(), 6);
    EXPECT_EQ(rows[5][3].toString(), "RODS");
}

TEST_F(ItemAmountStoreTest, ExpenseLinesKeepTheBlankEntryRowOutAndFailuresStoreNothing) {
    FlexGridModel g;
    FormatExpenseTypeGrid(g, ctx->state);
    g.setRows(5);
    g.setTextMatrix(2, 2, "Wages");
    g.setTextMatrix(2, 3, "Fixed");
    g.setTextMatrix(2, 4, "500");
    g.setTextMatrix(4, 4, "0.00");  // the blank entry row, as a growth step leaves it
    ItemAmountStore store(*ctx, "EXPDIR", true);
    EXPECT_TRUE(store.SaveExpenseRows(g, false));
    QList<QVariantList> rows = stored("EXPDIR");
    ASSERT_EQ(rows.size(), 2);  // Wages and the empty middle line
    EXPECT_EQ(rows[0][7].toString(), "Fixed");
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), 500);
    EXPECT_EQ(rows[1][3].toString(), "");
    FlexGridModel back;
    FormatExpenseTypeGrid(back, ctx->state);
    EXPECT_EQ(store.LoadExpenseRows(back), 1);
    EXPECT_EQ(back.Rows(), 5);
    EXPECT_EQ(back.TextMatrix(2, 3), "Fixed");
    EXPECT_EQ(back.TextMatrix(2, 4), "500.00");
    EXPECT_EQ(back.TextMatrix(4, 2), "");
    // A save that fails half-way leaves the table as it was.
    back.setTextMatrix(2, 4, "700");
    back.setRows(6);
    back.setTextMatrix(4, 2, QString(300, 'x'));  // longer than the particulars column
    ctx->db.execText("SET SESSION sql_mode='STRICT_ALL_TABLES'");
    EXPECT_THROW(store.SaveExpenseRows(back, false), DbError);
    EXPECT_DOUBLE_EQ(stored("EXPDIR")[0][4].toDouble(), 500);
    EXPECT_EQ(stored("EXPDIR").size(), 2);
    EXPECT_EQ(back.TextMatrix(4, 0), "");
    // A last row that holds what the user typed is no blank entry row: it is stored, not dropped.
    ctx->db.execText("SET SESSION sql_mode=''");
    FlexGridModel last;
    FormatExpenseTypeGrid(last, ctx->state);
    EXPECT_EQ(store.LoadExpenseRows(last), 1);
    last.setTextMatrix(last.Rows() - 1, 2, "Freight");
    last.setTextMatrix(last.Rows() - 1, 8, "75");
    EXPECT_TRUE(store.SaveExpenseRows(last, false));
    rows = stored("EXPDIR");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2][3].toString(), "Freight");
}

// Sales shown in whole numbers and saved after one figure was typed: every other figure keeps its paise.
TEST_F(ItemAmountStoreTest, FiguresShownWithFewerDecimalsKeepTheirPaiseWhenTheGridIsSaved) {
    FlexGridModel g = salesGrid();
    g.setTextMatrix(2, 3, "100.13");
    g.setTextMatrix(2, 4, "10.25");
    g.setTextMatrix(3, 3, "50.46");
    ItemAmountStore store(*ctx, "SLSAMT", false);
    ASSERT_TRUE(store.SaveAmountRows(g, false, false));
    ctx->state.AmountFormat = "0";
    FlexGridModel whole = salesGrid();
    store.LoadAmountRows(whole, false);
    ASSERT_EQ(whole.TextMatrix(2, 3), "100");
    EXPECT_EQ(whole.TextMatrix(2, 4), "10.25") << "a growth rate keeps its decimals";
    whole.setTextMatrix(3, 3, "51");
    ASSERT_TRUE(store.SaveAmountRows(whole, false, false));
    const QList<QVariantList> rows = stored("SLSAMT");
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), 100.13);
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), 10.25);
    EXPECT_DOUBLE_EQ(rows[1][4].toDouble(), 51);
}

// Each year's amount is stored with who wrote it and loaded back with it (the growth percentages have no origin): a
// typed amount and a typed 0 are the user's, a fill's amount and the computed total the program's; a row stored
// before origins were kept loads as Unknown years.
TEST_F(ItemAmountStoreTest, EachAmountIsStoredWithItsOriginAndLoadedBack) {
    FlexGridModel g = salesGrid();
    const auto type = [&](int r, int c, const QString& text) {
        g.setTextMatrix(r, c, text);
        TakeTypedFigure(g, r, c);
    };
    type(2, 3, "540.00");
    type(2, 4, "10.00");  // a growth percentage
    type(2, 5, "0");
    g.setTextMatrix(2, 7, "720.00");
    MarkFilledFigure(g, 2, 7);
    ItemAmountStore store(*ctx, "SLSAMT", false);
    ASSERT_TRUE(store.SaveAmountRows(g, false, false));
    const auto origins = [&](int nIGDID) {
        return ctx->db.scalar("SELECT cOrigin FROM DBCMADirectExp WHERE cType='SLSAMT' AND nIGDID=?", {nIGDID});
    };
    EXPECT_EQ(origins(1).toString(), "TTP.......");
    EXPECT_TRUE(origins(2).isNull()) << "nothing of PIPES was written by anyone";
    EXPECT_TRUE(origins(1001).toString().startsWith("PPP")) << "the total is computed";

    FlexGridModel again = salesGrid();
    store.LoadAmountRows(again, false);
    EXPECT_EQ(FigureOriginOf(again, 2, 3), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(again, 2, 4), FigureOrigin::Unknown) << "a percentage";
    EXPECT_EQ(FigureOriginOf(again, 2, 5), FigureOrigin::Typed);
    EXPECT_EQ(StoredFigure(again, 2, 5), 0);
    EXPECT_TRUE(IsFilledFigure(again, 2, 7));
    EXPECT_EQ(FigureOriginOf(again, 4, 3), FigureOrigin::Placed);

    // Saved again untouched, every origin stays; an older row reads as Unknown years.
    ASSERT_TRUE(store.SaveAmountRows(again, false, false));
    EXPECT_EQ(origins(1).toString(), "TTP.......");
    ctx->db.exec("UPDATE DBCMADirectExp SET cOrigin=NULL WHERE nIGDID=1");
    FlexGridModel older = salesGrid();
    store.LoadAmountRows(older, false);
    EXPECT_EQ(FigureOriginOf(older, 2, 3), FigureOrigin::Unknown);
    EXPECT_EQ(StoredFigure(older, 2, 3), 540);
}
