// Closing stock valued from holding periods, and closing quantities from the quantitative statement.
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "PanelDbTest.h"
#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/ClosingStockValuation.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/StoredFigure.h"
#include "panels/PanelSchedule.h"
#include "platform/AppPaths.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

using SampleBalanceSheet::Flat;
using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutItem;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

namespace {

class PanelValuationTest : public PanelDbTest {};

}  // namespace

TEST(PanelValuationFormulaTest, HoldingPeriodClosing) {
    struct Case {
        double opening, inflow, days, closing;
    };
    const Case cases[] = {
        {200, 1600, 90, 360.00},  // 1800 x 90 / 450
        {100, 50, 30, 11.54},     // 150 x 30 / 390 = 11.538..
        {0, 0, 0, 0},
        {500, 0, 90, 100},    // opening alone
        {100, 20, -360, 0},   // the divisor is 0
        {0, 1000, 360, 500},  // a whole year's holding keeps half
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ClosingStockValuation::HoldingClosing(c.opening, c.inflow, c.days), c.closing)
            << c.opening << " " << c.inflow << " " << c.days;
}

TEST_F(PanelValuationTest, TradedGoodsAcrossTheProjectedYears) {
    project(2, 3, "Trader");
    PutItem(*ctx, 1, "IGDFIN", "SOAP");
    PutItem(*ctx, 2, "IGDFIN", "OIL");
    PutItem(*ctx, 3, "IGDFIN", "WAX");
    PutRow(*ctx, "HCLSTK", 1, 1, "SOAP", Flat(90));
    PutRow(*ctx, "HCLSTK", 2, 2, "OIL", Flat(90));
    // A second holding row of an item does not count.
    PutRow(*ctx, "HCLSTK", 1, 3, "SOAP", Flat(180));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "SOAP", Flat(1600));
    PutRow(*ctx, "STK-OPNSTK", 1, 1, "SOAP", Years({200}));
    PutRow(*ctx, "STK-OPNSTK", 2, 2, "OIL", Years({400}));
    PutRow(*ctx, "STK-CLSSTK", 1, 1, "SOAP", Years({300, 310}));
    PutRow(*ctx, "STK-CLSSTK", 2, 2, "OIL", Years({0, 500}));
    PutRow(*ctx, "STK-CLSSTK", 3, 3, "WAX", Flat(77));

    FlexGridModel grid;
    auto s = open(grid, "STK-CLSSTK");
    s->ValueTradedClosingStock(grid);

    // Six passes; each year's closing = (opening + 1600) x 90 / 450 once its opening is in place:
    // (310 + 1600) / 5 = 382, (382 + 1600) / 5 = 396.4, then 399.28, 399.856 -> 399.86, 399.972 -> 399.97.
    const std::vector<double> soap = values("STK-CLSSTK", 1);
    ASSERT_EQ(soap.size(), 10u);
    EXPECT_EQ(soap[0], 300);  // actual years as entered
    EXPECT_EQ(soap[1], 310);
    EXPECT_DOUBLE_EQ(soap[2], 382);
    EXPECT_DOUBLE_EQ(soap[3], 396.4);
    EXPECT_DOUBLE_EQ(soap[4], 399.28);
    EXPECT_DOUBLE_EQ(soap[5], 399.86);
    // Each projected year opens with the previous year's valued closing.
    const std::vector<double> soapOpening = values("STK-OPNSTK", 1);
    EXPECT_EQ(soapOpening[0], 200);
    EXPECT_EQ(soapOpening[1], 300);
    EXPECT_EQ(soapOpening[2], 310);
    EXPECT_DOUBLE_EQ(soapOpening[3], 382);
    EXPECT_DOUBLE_EQ(soapOpening[4], 396.4);
    EXPECT_DOUBLE_EQ(soapOpening[5], 399.28);
    // Without purchases the opening alone is valued: 500 / 5 = 100, then 20, 4, 0.8.
    const std::vector<double> oil = values("STK-CLSSTK", 2);
    EXPECT_EQ(oil[1], 500);
    EXPECT_DOUBLE_EQ(oil[2], 100);
    EXPECT_DOUBLE_EQ(oil[3], 20);
    EXPECT_DOUBLE_EQ(oil[4], 4);
    EXPECT_DOUBLE_EQ(oil[5], 0.8);
    // Without holding days the entered closing stays.
    EXPECT_EQ(values("STK-CLSSTK", 3), std::vector<double>(10, 77));
    EXPECT_EQ(grid.TextMatrix(2, 6), "396.40");
}

TEST_F(PanelValuationTest, RawMaterialNeedsPurchasesAndCountsTheOpeningOnce) {
    project(0, 1, "Manufacturer");
    PutItem(*ctx, 1, "IGDXRW", "STEEL");
    PutItem(*ctx, 2, "IGDXRW", "COAL");
    PutRow(*ctx, "HCLSTK", 1, 1, "STEEL", Flat(90));
    PutRow(*ctx, "HCLSTK", 2, 2, "COAL", Flat(90));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Years({0, 0, 1000}));
    PutDirectExp(*ctx, "PURAMT", 1, 2, "STEEL", Years({0, 0, 600}));
    PutRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", Years({0, 0, 200}));
    PutRow(*ctx, "RM-OPNSTK", 2, 2, "COAL", Years({0, 0, 500}));
    PutRow(*ctx, "RM-CLSSTK", 2, 2, "COAL", Years({0, 0, 45}));

    ASSERT_EQ(ClosingStockValuation(*ctx, "RM-CLSSTK").ValuedItems(), QList<double>{1});

    FlexGridModel grid;
    auto s = open(grid, "RM-CLSSTK");
    s->ValuationClicked(grid, true);
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 1);
    // (200 + 1000 + 600) x 90 / 450 = 360, then the first projected year on its carried opening: 360 / 5 = 72.
    const std::vector<double> steel = values("RM-CLSSTK", 1);
    EXPECT_DOUBLE_EQ(steel[2], 360);
    EXPECT_DOUBLE_EQ(steel[3], 72);
    // COAL has no purchases: not valued.
    EXPECT_EQ(values("RM-CLSSTK", 2)[2], 45);
    // Unchecking stores the flag and values nothing.
    s->ValuationClicked(grid, false);
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 0);
}

TEST_F(PanelValuationTest, WorkInProcessAndFinishedGoodsShareTheEnginesCosts) {
    project(0, 1, "Manufacturer");
    PutItem(*ctx, 1, "IGDXRW", "STEEL");
    PutItem(*ctx, 2, "IGDWRK", "BILLETS");
    PutItem(*ctx, 3, "IGDFIN", "TUBES");
    PutItem(*ctx, 4, "IGDWRK", "SCRAP");
    // Factory cost: raw material consumed 1000 + direct expenses 500 = 1500 in the estimated year;
    // cost of production: 1500 + opening work in process 100 - closing work in process 9 = 1591.
    PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Years({0, 0, 1000}));
    PutDirectExp(*ctx, "EXPDIR", 1, 1, "POWER", Years({0, 0, 500}));
    PutRow(*ctx, "WIP-OPNSTK", 2, 1, "BILLETS", Years({0, 0, 100}));
    for (double item : {2.0, 3.0, 4.0}) PutRow(*ctx, "HCLSTK", item, item, "ITEM", Flat(90));
    PutRow(*ctx, "AR-RMWIP", 2, 1, "BILLETS", Flat(40));
    PutRow(*ctx, "AR-WIPFG", 3, 1, "TUBES", Flat(50));
    PutRow(*ctx, "WIP-CLSSTK", 4, 1, "SCRAP", Years({0, 0, 9}));

    FlexGridModel grid;
    auto s = open(grid, "FG-CLSSTK");
    s->ValuationClicked(grid, true);
    // 1591 x 50 % = 795.5; 795.5 / 5 = 159.1; the next year has no cost: 159.1 / 5 = 31.82.
    std::vector<double> tubes = values("FG-CLSSTK", 3);
    EXPECT_DOUBLE_EQ(tubes[2], 159.1);
    EXPECT_DOUBLE_EQ(tubes[3], 31.82);
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkF FROM DBCMAAdditionalInfo").toInt(), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 0);

    auto w = open(grid, "WIP-CLSSTK");
    w->ValuationClicked(grid, true);
    // 1500 x 40 % = 600; (100 + 600) / 5 = 140; then 140 / 5 = 28.
    const std::vector<double> billets = values("WIP-CLSSTK", 2);
    EXPECT_DOUBLE_EQ(billets[2], 140);
    EXPECT_DOUBLE_EQ(billets[3], 28);
    // SCRAP has no allocation: not valued.
    EXPECT_EQ(values("WIP-CLSSTK", 4)[2], 9);
    EXPECT_TRUE(w->flags().valuation);
}

// A raw material valued while the project shows paise, then the amount format changed: the valued years take the
// new precision from the stored figures (what the refresh after a settings save runs), the typed ones stay; a
// project that values nothing is left alone.
TEST_F(PanelValuationTest, RevaluedClosingStockFollowsTheAmountFormat) {
    project(0, 1, "Manufacturer");
    PutItem(*ctx, 1, "IGDXRW", "STEEL");
    PutRow(*ctx, "HCLSTK", 1, 1, "STEEL", Flat(100));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Years({0, 0, 1600}));
    PutRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", Years({7.25, 0, 200}));
    PutRow(*ctx, "RM-CLSSTK", 1, 1, "STEEL", Years({3.75}));
    ClosingStockValuation::RevalueTicked(*ctx);
    EXPECT_EQ(values("RM-CLSSTK", 1)[2], 0) << "not valued";

    ctx->state.AmountFormat = "0.00";
    FlexGridModel grid;
    open(grid, "RM-CLSSTK")->ValuationClicked(grid, true);
    // 1800 x 100 / 460 = 391.30; then 391.30 x 100 / 460 = 85.07.
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[2], 391.3);
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[3], 85.07);
    // In whole numbers: 391, then 391 x 100 / 460 = 85; and back.
    const struct {
        const char* format;
        double estimated, projected;
    } steps[] = {{"0", 391, 85}, {"0.00", 391.3, 85.07}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.format);
        ctx->state.AmountFormat = step.format;
        ClosingStockValuation::RevalueTicked(*ctx);
        const std::vector<double> steel = values("RM-CLSSTK", 1);
        EXPECT_EQ(steel[0], 3.75) << "typed";
        EXPECT_DOUBLE_EQ(steel[2], step.estimated);
        EXPECT_DOUBLE_EQ(steel[3], step.projected);
        EXPECT_DOUBLE_EQ(values("RM-OPNSTK", 1)[3], step.estimated) << "carried into the next year's opening";
    }
}

TEST_F(PanelValuationTest, ClosingQuantitiesFromTheStatementKeepTheActualYear) {
    project(1, 2, "Trader");
    PutItem(*ctx, 1, "IGDFIN", "SOAP");
    PutRow(*ctx, "QOPSTK", 1, 1, "SOAP", Years({50}));
    PutRow(*ctx, "QCSSTK", 1, 1, "SOAP", Years({80}));
    PutRow(*ctx, "HCLSTK", 1, 1, "SOAP", Flat(36));
    PutDirectExp(*ctx, "QSALES", 1, 1, "SOAP", Flat(1000));
    FlexGridModel grid;
    auto s = open(grid, "QOPSTK");
    ASSERT_TRUE(s->SwitchTo(grid, "QCS", 2));
    s->CalcClicked(grid, true);
    EXPECT_EQ(ctx->db.scalar("SELECT nQDTLCal FROM DBCMAAdditionalInfo").toInt(), 1);
    // Sales 1000 held 36 days: 100 in every estimated and projected year; the actual year as entered.
    EXPECT_EQ(values("QCSSTK", 1), (std::vector<double>{80, 0, 100, 100, 100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(values("QOPSTK", 1), (std::vector<double>{50, 0, 80, 100, 100, 100, 0, 0, 0, 0}));
    EXPECT_EQ(grid.TextMatrix(2, 5), "100");
}

TEST_F(PanelValuationTest, AFailingPassLeavesEveryRowAsBefore) {
    project(0, 3, "Trader");
    PutItem(*ctx, 1, "IGDFIN", "SOAP");
    PutRow(*ctx, "HCLSTK", 1, 1, "SOAP", Flat(90));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "SOAP", Flat(1600));
    PutRow(*ctx, "STK-OPNSTK", 1, 1, "SOAP", Years({0, 0, 200}));
    PutRow(*ctx, "STK-CLSSTK", 1, 1, "SOAP", Years({0, 0, 11}));
    // The second update of the closing row fails (the second of four passes).
    ctx->db.execText("SET @passes=0");
    QSqlQuery trigger(ctx->db.handle());
    ASSERT_TRUE(
        trigger.exec("CREATE TRIGGER failSecondPass BEFORE UPDATE ON DBCMAProjectionDtl FOR EACH ROW BEGIN "
                     "IF NEW.cType='STK-CLSSTK' THEN SET @passes=@passes+1; END IF; "
                     "IF @passes=2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF; END"))
        << trigger.lastError().text().toStdString();
    FlexGridModel grid;
    auto s = open(grid, "STK-CLSSTK");
    const QStringList before = SampleBalanceSheet::Snapshot(*ctx);
    const QString shown = grid.TextMatrix(2, 5);
    EXPECT_THROW(s->ValueTradedClosingStock(grid), DbError);
    EXPECT_EQ(SampleBalanceSheet::Snapshot(*ctx), before);
    EXPECT_EQ(grid.TextMatrix(2, 5), shown);
    EXPECT_EQ(shown, "11.00");
}

// With the quantity box ticked the statement computes the estimated and projected closings itself: the window shows
// those (also on its first opening, over closings never stored, and after a holding period changed elsewhere), takes
// no typing there, and clearing the box keeps them as the user's, so that the statement goes on using them.
TEST_F(PanelValuationTest, ATickedQuantityBoxShowsTheStatementsClosingsAndClearingKeepsThem) {
    project(1, 2, "Trader");
    PutItem(*ctx, 1, "IGDFIN", "SOAP");
    PutRow(*ctx, "QOPSTK", 1, 1, "SOAP", Years({50}));
    PutRow(*ctx, "QCSSTK", 1, 1, "SOAP", Years({80}));
    PutRow(*ctx, "HCLSTK", 1, 1, "SOAP", Flat(36));
    PutDirectExp(*ctx, "QSALES", 1, 1, "SOAP", Flat(1000));
    PanelStore(*ctx, "QCSSTK").StoreFlag("nQDTLCal", true);

    FlexGridModel grid;
    auto s = open(grid, "QCSSTK");
    // Sales 1000 held 36 days: 100 in the estimated and projected years; the actual year as entered.
    EXPECT_EQ(grid.TextMatrix(2, 3), "80");
    EXPECT_EQ(grid.TextMatrix(2, 5), "100");
    EXPECT_EQ(grid.TextMatrix(2, 7), "100");
    const PanelRules ticked = s->Rules(grid, false);
    EXPECT_EQ(ticked.KindOf(2, 3), CellKind::Typed);
    for (int col = 5; col <= 7; ++col) EXPECT_EQ(ticked.KindOf(2, col), CellKind::Computed) << col;

    // The holding period changed and saved elsewhere: 1000 x 45 / 360 = 125, as the statement has it at once.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nEstimated=45,nProjected1=45,nProjected2=45 WHERE cType='HCLSTK'");
    s = open(grid, "QCSSTK");
    EXPECT_EQ(grid.TextMatrix(2, 5), "125");
    EXPECT_EQ(ClosingStockValuation::ClosingQuantities(*ctx).value(1).value(2), 125);

    EXPECT_TRUE(s->CalcClicked(grid, false));
    EXPECT_EQ(ctx->db.scalar("SELECT nQDTLCal FROM DBCMAAdditionalInfo").toInt(), 0);
    EXPECT_EQ(values("QCSSTK", 1), (std::vector<double>{80, 0, 125, 125, 125, 0, 0, 0, 0, 0}));
    EXPECT_EQ(values("QOPSTK", 1), (std::vector<double>{50, 0, 80, 125, 125, 125, 0, 0, 0, 0}));
    // The statement, now on the entered closings, uses the same figures; the cells take typing again.
    const QMap<double, QMap<int, double>> entered = ClosingStockValuation::ClosingQuantities(*ctx);
    for (int y : {2, 3, 4}) EXPECT_EQ(entered.value(1).value(y), 125) << y;
    EXPECT_TRUE(s->computedClosings().isEmpty());
    EXPECT_EQ(s->Rules(grid, false).KindOf(2, 5), CellKind::Typed);
    EXPECT_EQ(grid.TextMatrix(2, 5), "125");
}

// A valued closing stock left ticked is valued again when the window shows it, from the figures as they stand (the
// statements read the stored valuation), its valued years take no typing, and clearing the box keeps the valuation
// as the user's: a later change of the purchases values nothing.
TEST_F(PanelValuationTest, ATickedValuationIsValuedAgainWhenShownAndClearingKeepsIt) {
    project(0, 1, "Manufacturer");
    PutItem(*ctx, 1, "IGDXRW", "STEEL");
    PutItem(*ctx, 2, "IGDXRW", "COAL");
    PutRow(*ctx, "HCLSTK", 1, 1, "STEEL", Flat(90));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Years({0, 0, 1000}));
    PutRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", Years({0, 0, 200}));
    PutRow(*ctx, "RM-CLSSTK", 2, 2, "COAL", Years({0, 0, 45}));

    FlexGridModel grid;
    auto s = open(grid, "RM-CLSSTK");
    ASSERT_TRUE(s->ValuationClicked(grid, true));
    // (200 + 1000) x 90 / 450 = 240, then 240 / 5 = 48.
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[2], 240);
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[3], 48);
    EXPECT_EQ(s->computedClosings(), QSet<double>{1});
    const PanelRules ticked = s->Rules(grid, false);
    EXPECT_EQ(ticked.KindOf(2, 5), CellKind::Computed);
    EXPECT_EQ(ticked.KindOf(2, 6), CellKind::Computed);
    EXPECT_EQ(ticked.KindOf(3, 5), CellKind::Typed) << "COAL has no purchases: not valued";

    // The purchases changed elsewhere: shown again, the valuation is (200 + 2000) / 5 = 440, then 88, and stored.
    ctx->db.exec("UPDATE DBCMADirectExp SET nEstimated=2000 WHERE cType='PURAMT'");
    s = open(grid, "RM-CLSSTK");
    EXPECT_EQ(grid.TextMatrix(2, 5), "440.00");
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[2], 440);
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[3], 88);
    EXPECT_DOUBLE_EQ(values("RM-OPNSTK", 1)[3], 440);
    EXPECT_EQ(values("RM-CLSSTK", 2)[2], 45);

    ASSERT_TRUE(s->ValuationClicked(grid, false));
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 0);
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[2], 440);
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[3], 88);
    EXPECT_EQ(s->Rules(grid, false).KindOf(2, 5), CellKind::Typed);
    ctx->db.exec("UPDATE DBCMADirectExp SET nEstimated=3000 WHERE cType='PURAMT'");
    s = open(grid, "RM-CLSSTK");
    ClosingStockValuation::RevalueTicked(*ctx);
    EXPECT_EQ(grid.TextMatrix(2, 5), "440.00");
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[2], 440);
}

// A tick agreed to after another workstation stored closings of the schedule stores nothing: the grid shows the
// other's figures (a figure typed here keeps its typing), and the question asked again names them.
TEST_F(PanelValuationTest, ATickAfterAnotherWorkstationsSaveAsksAgainOverItsFigures) {
    project(0, 1, "Manufacturer");
    PutItem(*ctx, 1, "IGDXRW", "STEEL");
    PutRow(*ctx, "HCLSTK", 1, 1, "STEEL", Flat(90));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Years({0, 0, 1000}));
    PutRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", Years({0, 0, 200}));
    PutRow(*ctx, "RM-CLSSTK", 1, 1, "STEEL", Years({0, 0, 99, 97}));
    FlexGridModel grid;
    auto s = open(grid, "RM-CLSSTK");
    grid.setTextMatrix(2, 6, "95.00");  // typed here, not saved
    const auto named = [&] {
        QStringList out;
        for (const OverwriteChange& change : s->PlanOfTick(grid, false).changes) out << change.before;
        return out;
    };
    EXPECT_EQ(named(), (QStringList{"99.00", "95.00"}));

    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nEstimated=44 WHERE cType='RM-CLSSTK'");
    const QStringList before = SampleBalanceSheet::Snapshot(*ctx);
    EXPECT_THROW(s->BoxClicked(grid, false, true), PanelSchedule::StoredMeanwhile);
    EXPECT_EQ(SampleBalanceSheet::Snapshot(*ctx), before);
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 0);
    EXPECT_EQ(grid.TextMatrix(2, 5), "44.00");
    EXPECT_EQ(grid.TextMatrix(2, 6), "95.00");
    EXPECT_EQ(named(), (QStringList{"44.00", "95.00"}));

    EXPECT_TRUE(s->BoxClicked(grid, false, true));
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[2], 240);
    EXPECT_DOUBLE_EQ(values("RM-CLSSTK", 1)[3], 48);
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 1);
}

// The valued raw material, work in process and finished goods ticked, and the purchases saved again on another
// workstation (not in this window): the next account values every ticked stock afresh from them (the work in process
// on the factory cost that follows, the finished goods on the cost of production after it) before it reads them, the
// window shows the same figures, and a stock whose box was cleared keeps the figures it had.
TEST_F(PanelValuationTest, TheAccountValuesTickedStocksOnCostsSavedElsewhere) {
    project(0, 2, "Manufacturer");
    PutItem(*ctx, 1, "IGDXRW", "STEEL");
    PutItem(*ctx, 2, "IGDWRK", "BILLETS");
    PutItem(*ctx, 3, "IGDFIN", "TUBES");
    PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Years({0, 0, 1000, 1000}));
    PutDirectExp(*ctx, "EXPDIR", 1, 1, "POWER", Flat(500));
    PutRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", Years({0, 0, 200}));
    PutRow(*ctx, "WIP-OPNSTK", 2, 1, "BILLETS", Years({0, 0, 100}));
    for (double item : {1.0, 2.0, 3.0}) PutRow(*ctx, "HCLSTK", item, item, "ITEM", Flat(90));
    PutRow(*ctx, "AR-RMWIP", 2, 1, "BILLETS", Flat(40));
    PutRow(*ctx, "AR-WIPFG", 3, 1, "TUBES", Flat(50));
    FlexGridModel grid;
    for (const char* code : {"RM-CLSSTK", "WIP-CLSSTK", "FG-CLSSTK"})
        ASSERT_TRUE(open(grid, code)->ValuationClicked(grid, true));

    const auto account = [&](int recId) {
        clsDBCalculation(*ctx).clsFuncGetPnLMFC(Tables::DBCMATmpTable);
        const YearValues row = StatementTable::ReadRow(ctx->db, Tables::DBCMATmpTable, recId);
        return std::vector<double>{row[2], row[3], row[4]};
    };
    using V = std::vector<double>;
    // Raw material (200 + 1000) / 5 = 240, (240 + 1000) / 5 = 248, 248 / 5 = 49.6; factory cost 960 + 500 = 1460,
    // 1492, 698.4; work in process (100 + 40 % of it) / 5 = 136.8, 146.72, 85.22; cost of production 1423.2,
    // 1482.08, 759.9; finished goods 50 % of it / 5 = 142.32, 176.67, 111.32.
    EXPECT_EQ(account(4), (V{240, 248, 49.6}));
    EXPECT_EQ(account(10), (V{136.8, 146.72, 85.22}));
    EXPECT_EQ(account(13), (V{142.32, 176.67, 111.32}));

    // Another workstation saves the estimated year's purchases at 2000.
    AppContext other(AppPaths(root.path()), &prompt);
    other.state = ctx->state;
    other.db.open(ConnectionSettings(other, dbName));
    other.db.exec("UPDATE DBCMADirectExp SET nEstimated=2000 WHERE cType='PURAMT'");
    // Raw material 440, 288, 57.6; factory cost 2260, 1652, 730.4; work in process 200.8, 172.32, 92.9; cost of
    // production 2159.2, 1680.48, 809.82; finished goods 215.92, 211.23, 123.23.
    EXPECT_EQ(account(4), (V{440, 288, 57.6}));
    EXPECT_EQ(account(10), (V{200.8, 172.32, 92.9}));
    EXPECT_EQ(account(13), (V{215.92, 211.23, 123.23}));
    // The balance sheet's stock in hand is the same, also on the workstation that saved.
    BalanceCashInHand(other);
    EXPECT_DOUBLE_EQ(values("FG-CLSSTK", 3)[2], 215.92);
    EXPECT_DOUBLE_EQ(values("FG-OPNSTK", 3)[3], 215.92) << "carried into the next year's opening";
    auto fg = open(grid, "FG-CLSSTK");
    EXPECT_EQ(grid.TextMatrix(2, 5), "215.92");
    EXPECT_EQ(fg->Rules(grid, false).KindOf(2, 5), CellKind::Computed);

    // The work in process cleared keeps 200.8, 172.32, 92.9 as the user's; the purchases saved at 3000: the raw
    // material and the finished goods follow, the work in process stays.
    ASSERT_TRUE(open(grid, "WIP-CLSSTK")->ValuationClicked(grid, false));
    other.db.exec("UPDATE DBCMADirectExp SET nEstimated=3000 WHERE cType='PURAMT'");
    EXPECT_EQ(account(4), (V{640, 328, 65.6}));
    EXPECT_EQ(account(10), (V{200.8, 172.32, 92.9}));
    // Factory cost 3060, 1812, 762.4; cost of production 3060 + 100 - 200.8 = 2959.2, 1812 + 200.8 - 172.32 =
    // 1840.48, 762.4 + 172.32 - 92.9 = 841.82; finished goods 295.92, (295.92 + 920.24) / 5 = 243.23,
    // (243.23 + 420.91) / 5 = 132.83.
    EXPECT_EQ(account(13), (V{295.92, 243.23, 132.83}));
    const QList<FigureRow> wip = FiguresStore(*ctx).rows("WIP-CLSSTK", 2);
    ASSERT_EQ(wip.size(), 1);
    for (int y : {2, 3, 4}) EXPECT_EQ(wip[0].origins[y], FigureOrigin::Typed) << y;
}

// The traded goods' valuation is done once, at its tick (no flag is stored): its figures are the program's (placed)
// where it values them, everything else stays as typed, also in the carried openings; a statement values nothing
// again, and the next tick names only what was typed since.
TEST_F(PanelValuationTest, TheTradedGoodsTickPlacesWhatItValuesAndLeavesTheRestTyped) {
    project(2, 3, "Trader");
    PutItem(*ctx, 1, "IGDFIN", "SOAP");
    PutItem(*ctx, 2, "IGDFIN", "WAX");
    PutRow(*ctx, "HCLSTK", 1, 1, "SOAP", Flat(90));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "SOAP", Flat(1600));
    PutRow(*ctx, "STK-OPNSTK", 1, 1, "SOAP", Years({200, 300, 310}));
    PutRow(*ctx, "STK-CLSSTK", 1, 1, "SOAP", Years({300, 310, 0, 382, 7.25}));
    PutRow(*ctx, "STK-CLSSTK", 2, 2, "WAX", Flat(77));
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET cOrigin='TTTTTTTTTT'");
    const auto origins = [&](const QString& code, double item) {
        return FiguresStore(*ctx).rows(code, item).first().origins.text();
    };

    FlexGridModel grid;
    auto s = open(grid, "STK-CLSSTK");
    ASSERT_TRUE(s->ValuationClicked(grid, true));
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 0) << "no flag";
    // (310 + 1600) / 5 = 382 (typed so before: placed now all the same), then 396.4, 399.28, 399.86.
    EXPECT_EQ(values("STK-CLSSTK", 1),
              (std::vector<double>{300, 310, 382, 396.4, 399.28, 399.86, 399.97, 399.99, 400, 400}));
    EXPECT_EQ(origins("STK-CLSSTK", 1), "TTPPPPPPPP");
    EXPECT_EQ(origins("STK-CLSSTK", 2), "TTTTTTTTTT") << "WAX has no holding days";
    EXPECT_EQ(values("STK-CLSSTK", 2), std::vector<double>(10, 77));
    // The first actual year's opening is typed; every later one is carried.
    EXPECT_EQ(origins("STK-OPNSTK", 1), "TPPPPPPPPP");
    EXPECT_EQ(values("STK-OPNSTK", 1)[0], 200);
    // The grid shows who wrote each figure as stored, and every cell still takes typing.
    EXPECT_EQ(FigureOriginOf(grid, 2, 3), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(grid, 2, 5), FigureOrigin::Placed);
    EXPECT_EQ(FigureOriginOf(grid, 3, 5), FigureOrigin::Typed);
    EXPECT_EQ(s->Rules(grid, false).KindOf(2, 5), CellKind::Typed);

    // A statement values nothing again: the purchases changed, the closing stays.
    ctx->db.exec("UPDATE DBCMADirectExp SET nEstimated=2600 WHERE cType='PURAMT'");
    clsDBCalculation(*ctx).clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    BalanceCashInHand(*ctx);
    EXPECT_EQ(values("STK-CLSSTK", 1)[2], 382);

    // Reopened, a figure typed over a valued year is the only one the next tick names.
    s = open(grid, "STK-CLSSTK");
    EXPECT_EQ(FigureOriginOf(grid, 2, 6), FigureOrigin::Placed);
    grid.setTextMatrix(2, 6, "401.00");
    TakeTypedFigure(grid, 2, 6);
    QStringList named;
    for (const OverwriteChange& change : s->PlanOfTick(grid, false).changes) named << change.before;
    EXPECT_EQ(named, QStringList{"401.00"});
}
