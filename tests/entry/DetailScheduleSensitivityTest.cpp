// The stores and spares schedule in the sensitivity layout: direction and percentage of the purchase
// rows, the years shown with the change applied, and a save that keeps the stored amounts.
#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "entry/DetailSchedule.h"
#include "grid/YearGridLayouts.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::Flat;

// Grid rows of the stores schedule and the columns of the sensitivity layout.
constexpr int OpeningM = 3, PurchaseM = 4, ClosingM = 5, ConsumptionM = 6, ImportedValueM = 8;
constexpr int OpeningO = 10, PurchaseO = 11, ConsumptionO = 13;
constexpr int A1 = 5, A2 = 6, Est = 7, P1 = 8, P3 = 10;

class DetailScheduleSensitivityTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::MakeCurrent(*ctx, {.unitType = 2, .projectionYears = 3});
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
        ctx->state.StatementType = "PNLMFC-SA";
    }
    // The stores schedule as a save of the normal layout numbers it (RecID 1 to 14 in grid order):
    // manufacturing opening 500 in the first year, purchases 2000 and closing 300 every year, 10 % of
    // the consumption imported; other stores purchases 1000, nothing else.
    void storeSchedule() {
        const double ids[] = {1007, 1001, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1011, 1012, 1013, 1014};
        const char* captions[] = {"STORE AND SPARES (USED FOR MANUFACTURING PURPOSE)",
                                  "OPENING STOCK",
                                  "ADD: PURCHASE",
                                  "LESS: CLOSING STOCK",
                                  "CONSUMPTION",
                                  "% OF STORES IMPORTED",
                                  "VALUE OF STORES IMPORTED",
                                  "STORE AND SPARES (OTHERS)",
                                  "OPENING STOCK",
                                  "ADD: PURCHASE",
                                  "LESS: CLOSING STOCK",
                                  "CONSUMPTION",
                                  "% OF STORES IMPORTED",
                                  "VALUE OF STORES IMPORTED"};
        for (int i = 0; i < 14; ++i) {
            YearValues v;
            if (ids[i] == 1001) v = SampleBalanceSheet::Years({500});
            if (ids[i] == 1002) v = Flat(2000);
            if (ids[i] == 1003) v = Flat(300);
            if (ids[i] == 1005) v = Flat(10);
            if (ids[i] == 1010) v = Flat(1000);
            SampleBalanceSheet::PutRow(*ctx, "STRSPR", ids[i], i + 1, captions[i], v);
        }
    }
    void setDirection(double nIGDID, const QString& direction, double percent) {
        ctx->db.exec("UPDATE DBCMAProjectionDtl SET nIncrOrDecrese=?,nIncrOrDecPer=? WHERE cType='STRSPR' AND nIGDID=?",
                     {direction, percent, nIGDID});
    }
    std::unique_ptr<DetailSchedule> open(FlexGridModel& grid) {
        auto s = std::make_unique<DetailSchedule>(*ctx, "STRSPR", true);
        s->SetCaptions();
        ctx->state.ParticularsHeading = s->captions().particularsHeading;
        FormatIncreaseGridFlag(grid, ctx->state);
        s->FormatGridParticular(grid);
        s->LoadSensitivityValues(grid);
        return s;
    }
    FigureRow storedRow(double nIGDID) {
        const QList<FigureRow> rows = FiguresStore(*ctx).rows("STRSPR", nIGDID);
        return rows.isEmpty() ? FigureRow{} : rows.first();
    }
};

}  // namespace

TEST_F(DetailScheduleSensitivityTest, DecreaseShowsInTheEstimatedAndProjectedYearsAndTheScheduleFollows) {
    storeSchedule();
    setDirection(1002, "Decrease", 5);
    FlexGridModel grid;
    auto s = open(grid);
    ASSERT_EQ(grid.Cols(), 15);
    EXPECT_EQ(grid.TextMatrix(PurchaseM, 3), "Decrease");
    EXPECT_EQ(grid.TextMatrix(PurchaseM, 4), "5");
    // Actual years as stored; 2000 - 5 % = 1900 from the estimated year on.
    struct Cell {
        int row, col;
        QString text;
    };
    const Cell cells[] = {
        {PurchaseM, A1, "2000.00"},      {PurchaseM, A2, "2000.00"},    {PurchaseM, Est, "1900.00"},
        {PurchaseM, P3, "1900.00"},      {PurchaseM, 14, "1900.00"},    {OpeningM, A1, "500.00"},
        {ConsumptionM, A1, "2200.00"},  // 500 + 2000 - 300
        {OpeningM, A2, "300.00"},        {ConsumptionM, A2, "2000.00"}, {ImportedValueM, A2, "200.00"},
        {OpeningM, Est, "300.00"},       {ClosingM, Est, "300.00"},     {ConsumptionM, Est, "1900.00"},
        {ImportedValueM, Est, "190.00"}, {ConsumptionM, P1, "1900.00"}, {ConsumptionO, Est, "1000.00"},
    };
    for (const Cell& c : cells) EXPECT_EQ(grid.TextMatrix(c.row, c.col), c.text) << c.row << "," << c.col;

    // Applying again starts from the stored amounts.
    s->ApplySensitivity(grid);
    s->ApplySensitivity(grid);
    EXPECT_EQ(grid.TextMatrix(PurchaseM, Est), "1900.00");

    // Increase after Decrease: 2000 + 5 % (not 1900 + 5 %); the other stores take their own change.
    grid.setTextMatrix(PurchaseM, 3, "Increase");
    GridCursor cursor{PurchaseM, 3};
    s->AfterEditSensitivity(grid, cursor);
    EXPECT_EQ(grid.TextMatrix(PurchaseM, Est), "2100.00");
    EXPECT_EQ(grid.TextMatrix(ConsumptionM, Est), "2100.00");
    EXPECT_EQ(grid.TextMatrix(PurchaseM, A2), "2000.00");
    grid.setTextMatrix(PurchaseO, 3, "Decrease");
    grid.setTextMatrix(PurchaseO, 4, "12.5");
    cursor = {PurchaseO, 4};
    s->AfterEditSensitivity(grid, cursor);
    EXPECT_EQ(grid.TextMatrix(PurchaseO, Est), "875.00");
    EXPECT_EQ(grid.TextMatrix(ConsumptionO, P1), "875.00");
    EXPECT_EQ(grid.TextMatrix(PurchaseO, A1), "1000.00");
    EXPECT_EQ(grid.TextMatrix(OpeningO, Est), "0.00");
}

TEST_F(DetailScheduleSensitivityTest, ADirectionWithoutAPercentageChangesNothing) {
    storeSchedule();
    FlexGridModel grid;
    auto s = open(grid);
    grid.setTextMatrix(PurchaseM, 3, "Decrease");
    grid.setTextMatrix(PurchaseM, 4, "");
    GridCursor cursor{PurchaseM, 3};
    s->AfterEditSensitivity(grid, cursor);
    EXPECT_EQ(grid.TextMatrix(PurchaseM, Est), "2000.00");
    grid.setTextMatrix(PurchaseM, 4, "10");
    cursor = {PurchaseM, 4};
    s->AfterEditSensitivity(grid, cursor);
    EXPECT_EQ(grid.TextMatrix(PurchaseM, Est), "1800.00");
    EXPECT_EQ(grid.TextMatrix(ConsumptionM, P1), "1800.00");
}

TEST_F(DetailScheduleSensitivityTest, OnlyTheDirectionAndPercentageOfThePurchaseRowsOpen) {
    storeSchedule();
    FlexGridModel grid;
    auto s = open(grid);
    QStringList open, typed;
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 3; c < grid.Cols(); ++c) {
            QString message;
            if (!s->IsEditLocked(grid, r, c, message)) open << QString("%1,%2").arg(r).arg(c);
            if (KindTakesTyping(s->KindOf(grid, r, c, false))) typed << QString("%1,%2").arg(r).arg(c);
        }
    EXPECT_EQ(open, (QStringList{"4,3", "4,4", "11,3", "11,4"}));
    // The grid's description says the same: the keys and the moves read it.
    EXPECT_EQ(typed, open);
    // The cells of the other stored rows are shaded; the purchase rows' are not.
    EXPECT_EQ(grid.CellBackColor(OpeningM, 3), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(grid.CellBackColor(ConsumptionM, 4), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_NE(grid.CellBackColor(PurchaseM, 3), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(DetailScheduleSensitivityTest, SaveStoresOnlyDirectionAndPercentage) {
    storeSchedule();
    FlexGridModel grid;
    auto s = open(grid);
    grid.setTextMatrix(PurchaseM, 3, "Decrease");
    grid.setTextMatrix(PurchaseM, 4, "5");
    GridCursor cursor{PurchaseM, 4};
    s->AfterEditSensitivity(grid, cursor);
    ASSERT_EQ(grid.TextMatrix(PurchaseM, Est), "1900.00");
    EXPECT_TRUE(s->SaveSensitivityRows(grid, {}));
    const FigureRow purchase = storedRow(1002);
    EXPECT_EQ(purchase.nIncrOrDecrese, "Decrease");
    EXPECT_EQ(purchase.nIncrOrDecPer, 5);
    EXPECT_EQ(purchase.values[2], 2000);
    EXPECT_EQ(purchase.values[9], 2000);
    // The computed rows keep their stored amounts; rows without a direction store none and 0.
    const FigureRow consumption = storedRow(1004);
    EXPECT_EQ(consumption.values[2], 0);
    EXPECT_EQ(consumption.nIncrOrDecrese, "");
    EXPECT_EQ(storedRow(1001).values[0], 500);
    // Nothing is posted into the stock in hand from the sensitivity figures.
    EXPECT_FALSE(FiguresStore(*ctx).exists("STKHND"));
    // The grid is loaded again with the change applied.
    EXPECT_EQ(grid.TextMatrix(PurchaseM, 3), "Decrease");
    EXPECT_EQ(grid.TextMatrix(PurchaseM, Est), "1900.00");
    EXPECT_EQ(grid.Cols(), 15);
}

TEST_F(DetailScheduleSensitivityTest, RowsNeverSavedAreInsertedWithZeroAmounts) {
    FlexGridModel grid;
    auto s = open(grid);
    ASSERT_EQ(grid.TextMatrix(PurchaseM, 2), "ADD: PURCHASE");
    EXPECT_EQ(grid.TextMatrix(PurchaseM, 0), "");
    grid.setTextMatrix(PurchaseM, 3, "Increase");
    grid.setTextMatrix(PurchaseM, 4, "7.5");
    EXPECT_TRUE(s->SaveSensitivityRows(grid, {}));
    const QList<FigureRow> rows = FiguresStore(*ctx).rows("STRSPR");
    ASSERT_EQ(rows.size(), 14);
    for (const FigureRow& r : rows)
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(r.values[y], 0) << r.nIGDID;
    const FigureRow purchase = storedRow(1002);
    EXPECT_EQ(purchase.RecID, 3);
    EXPECT_EQ(purchase.cParticular, "ADD: PURCHASE");
    EXPECT_EQ(purchase.nIncrOrDecrese, "Increase");
    EXPECT_EQ(purchase.nIncrOrDecPer, 7.5);
    EXPECT_EQ(storedRow(1007).RecID, 1);
    // A second save updates the same rows.
    EXPECT_TRUE(s->SaveSensitivityRows(grid, {}));
    EXPECT_EQ(FiguresStore(*ctx).rows("STRSPR").size(), 14);
}

TEST_F(DetailScheduleSensitivityTest, AFailedSaveStoresNothing) {
    storeSchedule();
    FlexGridModel grid;
    auto s = open(grid);
    grid.setTextMatrix(PurchaseM, 3, "Decrease");
    grid.setTextMatrix(PurchaseM, 4, "5");
    // A row without a number is inserted after the stored ones; the statement fails on a text too
    // long for its column, after the updates ran.
    grid.setRows(grid.Rows() + 1);
    grid.setTextMatrix(grid.Rows() - 1, 1, "1099");
    grid.setTextMatrix(grid.Rows() - 1, 2, "X");
    grid.setTextMatrix(grid.Rows() - 1, 3, QString(300, 'D'));
    ctx->db.execText("SET SESSION sql_mode='STRICT_ALL_TABLES'");
    EXPECT_ANY_THROW(s->SaveSensitivityRows(grid, {}));
    EXPECT_EQ(storedRow(1002).nIncrOrDecrese, "");
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), "");
    EXPECT_EQ(FiguresStore(*ctx).rows("STRSPR").size(), 14);
}
